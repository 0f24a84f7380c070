#include "options/opt_display_tree.h"

#include "config/cfg.h"

#include <map>

namespace {

const QString kGroupSeparator = QStringLiteral(" - ");
const QString kUniversalGraph = QStringLiteral("GRAPHUNI");

// The label of a graph id's highest version.
template <class Versions> QString HighestLabel(const Versions& versions)
{
    return versions.empty() ? QString() : versions.rbegin()->second.label;
}

}  // namespace

std::vector<OptDisplay> ArrangeDisplays(const std::vector<std::vector<std::pair<QString, QString>>>& sources)
{
    std::map<QString, QString> byLabel;  // QString orders by code units: ordinal and case-sensitive
    for (const auto& source : sources)
        for (const auto& [label, graphId] : source)
            byLabel.emplace(label, graphId);
    std::vector<OptDisplay> displays;
    displays.reserve(byLabel.size());
    for (const auto& [label, graphId] : byLabel) {
        OptDisplay display {label, graphId, {}, label};
        if (const qsizetype at = label.indexOf(kGroupSeparator); at >= 0) {
            display.group = label.left(at).trimmed();
            display.text = label.mid(at + kGroupSeparator.size()).trimmed();
        }
        displays.push_back(std::move(display));
    }
    return displays;
}

std::vector<OptDisplay> NetplanDisplays(const CCfg& cfg)
{
    const auto& universal = cfg.m_ini.universal_netplans;
    std::vector<std::pair<QString, QString>> definitions, universals;
    for (const auto& [graphId, versions] : cfg.m_def.netplans) {
        // A universal netplan's definition is a copy of GRAPHUNI's, label included; its own label is the INI's.
        if (graphId != kUniversalGraph && universal.count(graphId))
            continue;
        definitions.emplace_back(HighestLabel(versions), graphId);
    }
    for (const auto& [graphId, versions] : universal)
        if (graphId != kUniversalGraph)
            universals.emplace_back(HighestLabel(versions), graphId);
    return ArrangeDisplays({definitions, universals});
}

QString DisplayPageCaption(const OptDisplay& display, const QString& child)
{
    return display.label + kGroupSeparator + child;
}
