#include "foundation/display_lookup.h"

#include <atomic>

namespace CQoTools {

namespace {

std::atomic<const DisplayLookup*> g_lookup = nullptr;

QString Label(std::initializer_list<DefinitionKind> kinds, const QString& graphId, int version)
{
    const DisplayLookup* lookup = g_lookup.load();
    if (!lookup)
        return {};
    // The first map that holds the graph id decides, even when it lacks that version.
    for (DefinitionKind kind : kinds)
        if (lookup->HasDefinition(kind, graphId))
            return lookup->DefinitionLabel(kind, graphId, version).value_or(QString());
    return {};
}

}  // namespace

void SetDisplayLookup(const DisplayLookup* lookup) { g_lookup = lookup; }
const DisplayLookup* GetDisplayLookup() { return g_lookup.load(); }

int GetDisplayId(const QString& name)
{
    const DisplayLookup* lookup = g_lookup.load();
    if (!lookup)
        return 0;
    for (const auto& [number, displayName] : lookup->DisplayNames())
        if (displayName == name)
            return number;
    return 0;
}

int GetDisplayVersion(const QString& name)
{
    const DisplayLookup* lookup = g_lookup.load();
    if (!lookup)
        return 0;
    const std::map<QString, int> versions = lookup->DisplayVersions();
    const auto found = versions.find(name);
    return found == versions.end() ? 0 : found->second;
}

int GetDisplayKind(const QString& graphId)
{
    const DisplayLookup* lookup = g_lookup.load();
    if (!lookup)
        return DisplayKindTable;
    const std::pair<DefinitionKind, int> order[] = {
        {DefinitionKind::Netplan, DisplayKindNetplan},
        {DefinitionKind::TableNetplanExplorer, DisplayKindTableNetplanExplorer},
        {DefinitionKind::NetplanExplorer, DisplayKindNetplanExplorer},
        {DefinitionKind::BarChart, DisplayKindBarChart},
        {DefinitionKind::NetDefinition, DisplayKindNetplan},
    };
    for (const auto& [kind, result] : order)
        if (lookup->HasDefinition(kind, graphId))
            return result;
    return DisplayKindTable;
}

int GetDisplayKindById(int displayNumber)
{
    const DisplayLookup* lookup = g_lookup.load();
    if (!lookup)
        return DisplayKindTable;
    const std::map<int, QString> names = lookup->DisplayNames();
    const auto found = names.find(displayNumber);
    return GetDisplayKind(found == names.end() ? QString() : found->second);
}

QString GetNetplanLabel(const QString& graphId, int version)
{
    return Label({DefinitionKind::Netplan}, graphId, version);
}

QString GetExplorerLabel(const QString& graphId, int version)
{
    return Label({DefinitionKind::TableNetplanExplorer, DefinitionKind::NetplanExplorer}, graphId, version);
}

QString GetBarChartLabel(const QString& graphId, int version)
{
    return Label({DefinitionKind::BarChart}, graphId, version);
}

QString GetNetplanClass(const QString& graphId, int version)
{
    const DisplayLookup* lookup = g_lookup.load();
    return lookup ? lookup->DefinitionClass(DefinitionKind::Netplan, graphId, version).value_or(QString()) : QString();
}

QString GetBarChartClass(const QString& graphId, int version)
{
    const DisplayLookup* lookup = g_lookup.load();
    return lookup ? lookup->DefinitionClass(DefinitionKind::BarChart, graphId, version).value_or(QString()) : QString();
}

QString GetExplorerClass(const QString& graphId, int version)
{
    const DisplayLookup* lookup = g_lookup.load();
    if (!lookup)
        return {};
    for (DefinitionKind kind : {DefinitionKind::NetplanExplorer, DefinitionKind::TableNetplanExplorer})
        if (auto found = lookup->DefinitionClass(kind, graphId, version))
            return *found;
    return {};
}

}  // namespace CQoTools
