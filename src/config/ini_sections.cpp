// The three sections of qorin.ini: web links per display, universal netplans and locked option groups.
//
//   [web_link_ln_cmd]                       [universal_netplans]
//   graphopc.1.name = Job documentation     graphuni.1.label = Universal net
//   graphopc.1.link_base = http://h/${JOB}  graphuni.1.node.rect = Job
//   graphopc.1.link_parm[] = J=JOB          graphuni.1.field.unifield01 = Owner
//                                           graphuni.1.details.rect = UNIFIELD01;UNISYSTEM
//   [disabled_options]                      graphuni.1.search.rect = UNIFIELD01
//   general.basic.logging = 1

#include "config/ini_settings.h"

#include "config/startup_messages.h"
#include "config/user_attributes.h"
#include "foundation/ini_parser.h"
#include "foundation/numbers.h"
#include "foundation/texts.h"

#include <algorithm>

namespace {

using Option = CIniParser::_OPT;

// The children of an option whose names are whole numbers, in numeric order.
std::vector<std::pair<int, const Option*>> Numbered(const Option& option, std::vector<QString>* others = nullptr)
{
    std::vector<std::pair<int, const Option*>> children;
    for (const auto& [name, child] : option.children) {
        int number = -1;
        if (CQoTools::Str2IntStrict(name, number) && number >= 0)
            children.emplace_back(number, child.get());
        else if (others)
            others->push_back(name);
    }
    std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return children;
}

QString Value(const Option& option, const char* name)
{
    const auto found = option.values.find(QLatin1String(name));
    return found == option.values.end() ? QString() : found->second;
}

// A parameter value as the link language reads it: a bare field name is put in quotes first.
std::shared_ptr<const CSimpleParser::CValue> ParseParameter(QString value)
{
    if (!value.contains(QLatin1Char('(')) && value != QLatin1String("NULL") && !value.startsWith(QLatin1Char('"')))
        value = CQoTools::Quote(value);
    CSimpleParser parser(value);
    return std::shared_ptr<const CSimpleParser::CValue>(std::move(parser.m_root));
}

// One display's links; reading stops at the first link that is not whole.
void ReadDisplayLinks(const QString& display, const Option& option, std::vector<CCfgTypes::_WEB_LINK_LN_CMD>& links,
    StartupMessages& messages)
{
    for (const auto& [number, entry] : Numbered(option)) {
        CCfgTypes::_WEB_LINK_LN_CMD link;
        link.display = display;
        link.name = Value(*entry, "name");
        link.link_base = Value(*entry, "link_base");
        link.tcp_file = Value(*entry, "tcp_file");
        if (link.name.isEmpty()) {
            messages.Add(4014, {display});
            return;
        }
        if (link.link_base.isEmpty()) {
            messages.Add(4015, {display});
            return;
        }
        if (const auto parms = entry->children.find(QStringLiteral("link_parm")); parms != entry->children.end()) {
            std::vector<std::pair<int, QString>> items;
            for (const auto& [index, text] : parms->second->values)
                items.emplace_back(CQoTools::Str2IntDef(index), text);
            std::sort(items.begin(), items.end());
            for (const auto& [index, text] : items) {
                const qsizetype equals = text.indexOf(QLatin1Char('='));
                const QString name = equals > 0 ? text.left(equals).trimmed() : QString();
                auto value = name.isEmpty() ? nullptr : ParseParameter(text.mid(equals + 1).trimmed());
                if (!value) {
                    messages.Add(4016, {text});
                    return;
                }
                link.link_parm[name] = std::move(value);
            }
        }
        links.push_back(std::move(link));
    }
}

const char* const kNodeIds[] = {"RECT", "OVAL", "ARROW-LEFT", "ARROW-RIGHT", "ROUNDED-RECT", "PARALLELOGRAM", "IF",
    "ELLIPSE", "TRIANGLE", "TRIANGLE-UP"};
const char* const kLinkIds[] = {"LINK-SOLID", "LINK-DOTTED", "LINK-DASHED", "LINK-DASHED-DOTTED"};

template <size_t N> bool Listed(const char* const (&ids)[N], const QString& id)
{
    return std::any_of(std::begin(ids), std::end(ids), [&id](const char* known) { return id == QLatin1String(known); });
}

bool IsGraphId(const QString& name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

// Reads the labels and columns of one version; false names the first option that is not understood.
bool ReadUniversalVersion(const Option& option, CCfgTypes::_UNIVERSAL_NETPLAN& netplan, QString& bad)
{
    const std::map<QString, QString> defaults = DefaultUniversalFieldLabels();
    netplan.fields = defaults;
    for (const auto& [name, value] : option.values) {
        if (name != QLatin1String("label") || value.isEmpty()) {
            bad = name;
            return false;
        }
        netplan.label = value;
    }
    for (const auto& [part, child] : option.children) {
        for (const auto& [key, value] : child->values) {
            const QString id = key.toUpper();
            bool ok = !value.isEmpty();
            if (part == QLatin1String("node"))
                ok = ok && Listed(kNodeIds, id) && (netplan.nodes[id] = value, true);
            else if (part == QLatin1String("link"))
                ok = ok && Listed(kLinkIds, id) && (netplan.links[id] = value, true);
            else if (part == QLatin1String("field"))
                ok = ok && defaults.count(id) && (netplan.fields[id] = value, true);
            else if (part == QLatin1String("details") || part == QLatin1String("search")) {
                QStringList columns;
                for (const QString& column : CQoTools::Split2List(value.toUpper(), QStringLiteral(";"), false))
                    if (!column.trimmed().isEmpty())
                        columns.push_back(column.trimmed());
                ok = ok && Listed(kNodeIds, id) && std::all_of(columns.begin(), columns.end(), [&](const QString& c) {
                    return defaults.count(c) > 0;
                });
                if (ok)
                    (part == QLatin1String("details") ? netplan.details : netplan.search)[id] = columns;
            } else {
                ok = false;
            }
            if (!ok) {
                bad = part + QLatin1Char('.') + key + QLatin1Char('=') + value;
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::map<QString, QString> DefaultUniversalFieldLabels()
{
    std::map<QString, QString> labels = {{QStringLiteral("UMRDATCLIENT"), QStringLiteral("Client")},
        {QStringLiteral("UMRDATENV"), QStringLiteral("Environment")},
        {QStringLiteral("UNISYSTEM"), QStringLiteral("System")},
        {QStringLiteral("UNIPRED"), QStringLiteral("Predecessor")},
        {QStringLiteral("UNISUCC"), QStringLiteral("Successor")},
        {QStringLiteral("UNILINK"), QStringLiteral("Linktype")},
        {QStringLiteral("UNISYMBOL"), QStringLiteral("Symboltype")}};
    for (int i = 1; i <= 10; ++i)
        labels[QStringLiteral("UNIFIELD%1").arg(i, 2, 10, QLatin1Char('0'))] =
            QStringLiteral("Field %1").arg(i, 2, 10, QLatin1Char('0'));
    return labels;
}

void ReadWebLinks(const CIniParser& ini, IniSettings::WebLinks& links, StartupMessages& messages)
{
    const Option* section = ini.GetOption(QStringLiteral("web_link_ln_cmd"));
    if (!section)
        return;
    for (const auto& [key, display] : section->children) {
        std::vector<CCfgTypes::_WEB_LINK_LN_CMD> read;
        ReadDisplayLinks(key.toUpper(), *display, read, messages);
        if (!read.empty())
            links[key.toUpper()] = std::move(read);
    }
}

void ReadUniversalNetplans(const CIniParser& ini, IniSettings::UniversalNetplans& netplans, StartupMessages& messages)
{
    const Option* section = ini.GetOption(QStringLiteral("universal_netplans"));
    if (!section)
        return;
    for (const auto& [key, value] : section->values)
        messages.Add(4002, {key + QLatin1Char('=') + value});
    for (const auto& [key, graph] : section->children) {
        const QString name = key.toUpper();
        std::vector<QString> others;
        const auto versions = Numbered(*graph, &others);
        if (!IsGraphId(name) || !others.empty() || !graph->values.empty() || versions.empty()) {
            messages.Add(4002, {name});
            continue;
        }
        for (const auto& [version, option] : versions) {
            CCfgTypes::_UNIVERSAL_NETPLAN netplan;
            netplan.label = name;
            QString bad;
            if (!ReadUniversalVersion(*option, netplan, bad)) {
                messages.Add(4003, {name + QLatin1Char(' ') + bad});
                continue;
            }
            netplans[name][version] = std::move(netplan);
        }
    }
}

void ReadDisabledOptions(const CIniParser& ini, std::set<QString>& groups, StartupMessages& messages)
{
    const Option* section = ini.GetOption(QStringLiteral("disabled_options"));
    if (!section)
        return;
    const auto groupsKnown = cfg::OptionGroups();
    // The reader nests dotted keys; walking the tree with a list of its own joins them again.
    std::vector<std::pair<QString, const Option*>> pending = {{QString(), section}};
    while (!pending.empty()) {
        const auto [prefix, option] = pending.back();
        pending.pop_back();
        for (const auto& [name, child] : option->children)
            pending.emplace_back(prefix + name + QLatin1Char('.'), child.get());
        for (const auto& [name, value] : option->values) {
            const QString key = prefix + name;
            if (std::none_of(
                    groupsKnown.begin(), groupsKnown.end(), [&key](const char* g) { return key == QLatin1String(g); }))
                messages.Add(4008, {key});
            else if (value.isEmpty())
                messages.Add(4010, {key});
            else if (value == QLatin1String("1"))
                groups.insert(key);
            else if (value != QLatin1String("0"))
                messages.Add(4009, {key + QLatin1Char('=') + value});
        }
    }
}
