// Reading one settings file into the user part of the configuration.

#include "config/bar_overrides.h"
#include "config/chart_settings.h"
#include "config/settings_file.h"
#include "config/user_attributes.h"
#include "foundation/base64_text.h"
#include "foundation/connection_password.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/xml.h"

#include <functional>

namespace cfg {

namespace {

using USR = CCfgTypes::_USR;
using Net = CCfgTypes::_DEF::_NETPLAN;

// Said at the default level: a value the file holds and the program does not take is no silent default.
void Skipped(const ReadContext& context, const QString& where)
{
    CLog::Process().Warning(QStringLiteral("Setting skipped in %1: %2").arg(where, context.error));
}

void ForEach(const CXmlSection& section, const char* name, const std::function<void(const CXmlSection&)>& visit)
{
    for (const auto& child : section.Children())
        if (child->GetType() == CXmlElement::Section) {
            const auto& found = static_cast<const CXmlSection&>(*child);
            if (found.GetName() == QLatin1String(name))
                visit(found);
        }
}

const CXmlSection* Child(const CXmlSection& section, const char* name)
{
    return CXmlSection::FindSection(section.Children(), QLatin1String(name));
}

QString Attribute(const CXmlTag& tag, const char* name)
{
    QString value;
    tag.GetAttribute(QLatin1String(name), value);
    return value;
}

// A whole number and nothing else.
bool Number(const QString& text, int& value) { return CQoTools::Str2IntStrict(text.trimmed(), value); }

template <class R> void ReadRecord(const CXmlTag& tag, R& record, ReadContext& context, const QString& where)
{
    context.error.clear();
    ReadAttrs<R>(tag, record, R::Attributes(), User, context);
    if (!context.error.isEmpty())
        Skipped(context, where);
}

void ReadGlobal(const CXmlSection& global, USR::_GLOBAL& settings, ReadContext& context, const ApplyOptions& options,
    std::set<QString>& found)
{
    for (const Attr<USR::_GLOBAL>& row : GlobalSettings()) {
        const CXmlSection* element = Child(global, row.name);
        QString text;
        if (!element || context.IsLocked(row.group) || !TagValue(*element, "value", text))
            continue;
        const bool codepage = IsCodePage(row);
        // An empty code page is one not chosen: it keeps what was read before and asks nothing of the list.
        if (codepage && text.trimmed().isEmpty())
            continue;
        context.error.clear();
        if (!ReadField(row.spec(), row.field(settings), text, context)) {
            Skipped(context, QStringLiteral("global"));
            continue;
        }
        if (!codepage || (options.knownCodePage && options.knownCodePage(settings.codepage)))
            found.insert(QLatin1String(row.name));
        else if (options.knownCodePage) {
            context.error = QStringLiteral("Unknown code page: ") + settings.codepage;
            Skipped(context, QStringLiteral("global"));
        }
    }
    const CXmlSection* highlighter = Child(global, "syntax_highlighter");
    if (!highlighter || context.IsLocked(kGroupHighlighter))
        return;
    // Only languages and classes the map holds already; the map keeps all of them.
    for (auto& [language, classes] : settings.syntax_highlighter) {
        const CXmlSection* tokens = Child(*highlighter, language.toLower().toLatin1().constData());
        if (!tokens)
            continue;
        const QString where = QStringLiteral("syntax_highlighter ") + language;
        auto& colours = classes;
        ForEach(*tokens, "token", [&](const CXmlSection& token) {
            const auto known = colours.find(Attribute(token, "name"));
            int colour = 0;
            if (known == colours.end())
                return;
            if (CQoTools::Str2Color(Attribute(token, "color"), colour, false, false)) {
                known->second = colour;
                return;
            }
            context.error = QStringLiteral("Invalid colour of %1: %2").arg(known->first, Attribute(token, "color"));
            Skipped(context, where);
        });
    }
    found.insert(QStringLiteral("syntax_highlighter"));
}

// Levels and rows of a saved filter; false when the filter must be dropped.
bool ReadFilter(const CXmlSection& section, USR::_FILTER& filter)
{
    int level = 0;
    if (Number(Attribute(section, "pred"), level))
        filter.pred = level;
    if (Number(Attribute(section, "succ"), level))
        filter.succ = level;
    bool ok = true;
    ForEach(section, "item", [&](const CXmlSection& item) {
        int id = -1;
        if (!Number(Attribute(item, "id"), id) || id < 0) {
            ok = false;
            return;
        }
        std::vector<USR::_FILTER_ROW> rows;
        ForEach(item, "row", [&](const CXmlSection& row) {
            USR::_FILTER_ROW read;
            if (!row.GetAttribute(QStringLiteral("value"), read.value) ||
                !row.GetAttribute(QStringLiteral("oper"), read.oper) ||
                !row.GetAttribute(QStringLiteral("log"), read.log))
                ok = false;
            rows.push_back(read);
        });
        if (!rows.empty())
            filter.items[id] = std::move(rows);
    });
    return ok;
}

// display -> name -> filter, as the search and shortcut sections hold them.
template <class T>
void ReadFilters(const CXmlSection& section, std::map<QString, std::map<QString, T>>& stores,
    const std::function<bool(const CXmlSection&, T&)>& read)
{
    ForEach(section, "display", [&](const CXmlSection& display) {
        const QString id = Attribute(display, "id");
        ForEach(display, "filter", [&](const CXmlSection& entry) {
            const QString name = Attribute(entry, "id");
            T value;
            if (id.isEmpty() || name.trimmed().isEmpty() || !read(entry, value))
                return;
            stores[id][name] = std::move(value);
        });
    });
}

void ReadSqls(const CXmlSection& section, std::map<QString, std::map<QString, QString>>& sqls)
{
    ForEach(section, "display", [&](const CXmlSection& display) {
        const QString id = Attribute(display, "id");
        ForEach(display, "sql", [&](const CXmlSection& sql) {
            const QString name = Attribute(sql, "id");
            const QString value = Attribute(sql, "value");
            if (id.isEmpty() || name.trimmed().isEmpty() || value.trimmed().isEmpty())
                return;
            CBase64 base64;
            const QString text = base64.DecodeString(value);
            if (!text.isEmpty())
                sqls[id][name] = text;
        });
    });
}

void ReadFreeSql(const CXmlSection& section, std::map<QString, QString>& library)
{
    ForEach(section, "sql", [&](const CXmlSection& sql) {
        CBase64 base64;
        const QString text = base64.DecodeString(Attribute(sql, "value"));
        if (!text.isEmpty())
            library[Attribute(sql, "id")] = text;
    });
}

void ReadTableLayouts(const CXmlSection& section, std::map<QString, USR::_TABLE_LAYOUT>& layouts)
{
    ForEach(section, "display", [&](const CXmlSection& display) {
        USR::_TABLE_LAYOUT layout;
        bool ok = Number(Attribute(display, "frozen_columns"), layout.frozen_columns);
        ForEach(display, "column", [&](const CXmlSection& element) {
            USR::_TABLE_LAYOUT::_COLUMN column;
            int visible = 0;
            column.sort = Attribute(element, "sort");
            column.header = Attribute(element, "header");
            column.legend = Attribute(element, "legend");
            column.visible = CQoTools::Str2Bool(Attribute(element, "visible"), visible) && visible;
            ok = ok && Number(Attribute(element, "id"), column.id) &&
                CQoTools::Str2Bool(Attribute(element, "visible"), visible) &&
                (column.sort.isEmpty() || column.sort == u"A" || column.sort == u"D") && !column.header.isEmpty() &&
                !column.legend.isEmpty();
            layout.columns.push_back(column);
        });
        if (ok)
            layouts[Attribute(display, "id")] = std::move(layout);
    });
}

// A password is stored encoded in "secret"; files of earlier versions have every value in clear in "value".
void ReadVarSets(const CXmlSection& section, USR& user)
{
    const CXmlSection* list = Child(section, "var_sets");
    if (!list)
        return;
    ForEach(*list, "var_set", [&](const CXmlSection& set) {
        const QString setName = Attribute(set, "name");
        std::map<QString, QString> variables;
        ForEach(set, "var", [&](const CXmlSection& var) {
            const QString name = Attribute(var, "name");
            QString stored;
            if (!var.GetAttribute(QStringLiteral("secret"), stored)) {
                variables[name] = Attribute(var, "value");
                return;
            }
            user.secret_vars.insert(name.toUpper());
            QString& value = variables[name];
            value = stored.isEmpty() ? QString() : CQoTools::DecodeTcpPwd(stored);
            if (value.isEmpty() && !stored.isEmpty())
                user.unread_secrets[setName][name] = stored;
        });
        user.var_sets[setName] = std::move(variables);
    });
}

template <class R>
void ReadFormats(const CXmlSection& section, const char* name, std::map<int, R>& formats, ReadContext& context)
{
    ForEach(section, name, [&](const CXmlSection& element) {
        R format;
        context.error.clear();
        if (ReadAttrs<R>(element, format, R::Attributes(), User, context) && context.error.isEmpty())
            formats[format.level] = format;
        else
            Skipped(context, QLatin1String(name));
    });
}

void ReadNetplan(const CXmlSection& display, USR::_NETPLAN& netplan, ReadContext& context)
{
    const CXmlSection* graph = Child(display, "graph");
    if (graph && !context.IsLocked(kGroupNetGraph)) {
        CCfgTypes::_NET_GRAPH read;
        ReadRecord(*graph, read, context, QStringLiteral("graph"));
        if (read.bundling > 0 && read.bundling < 4)
            read.bundling = 0;
        if (const CXmlSection* rank = Child(*graph, "rank")) {
            read.rank.emplace();
            ReadRecord(*rank, *read.rank, context, QStringLiteral("rank"));
        }
        ReadFormats(*graph, "cluster_format", read.cluster_formats, context);
        netplan.graph = std::move(read);
    }
    const CXmlSection* nodes = Child(display, "nodes");
    if (nodes && !context.IsLocked(kGroupNetNode)) {
        netplan.nodes.clear();
        ForEach(*nodes, "node", [&](const CXmlSection& element) {
            Net::_NODE node;
            ReadRecord(element, node, context, QStringLiteral("node"));
            ForEach(element, "field", [&](const CXmlSection& fieldElement) {
                Net::_FIELD field = node.FieldFromNode(QString());
                ReadRecord(fieldElement, field, context, QStringLiteral("field"));
                if (!field.id.isEmpty())
                    node.fields[field.id] = field;
            });
            netplan.nodes.push_back(std::move(node));
        });
    }
    const CXmlSection* links = Child(display, "links");
    if (links && !context.IsLocked(kGroupNetLink)) {
        netplan.links.clear();
        ForEach(*links, "link", [&](const CXmlSection& element) {
            Net::_LINK link;
            ReadRecord(element, link, context, QStringLiteral("link"));
            netplan.links.push_back(std::move(link));
        });
    }
}

const char* const kKnownSections[] = {"global", "net_general", "tab_general", "workspace", "shortcut", "search",
    "free_sql", "table_layout", "bif", "netplans", "barcharts", "chart_line", "chart_pie", "chart_vbar", "chart_hbar"};

bool Known(const QString& name)
{
    return std::any_of(std::begin(kKnownSections), std::end(kKnownSections),
        [&name](const char* known) { return name == QLatin1String(known); });
}

}  // namespace

void ApplySettings(const CXmlSection& root, USR& user, const ApplyOptions& options, std::set<QString>& found)
{
    ReadContext context;
    context.locked = options.locked;
    if (const CXmlSection* global = Child(root, "global"))
        ReadGlobal(*global, user.global, context, options, found);
    if (const CXmlSection* net = Child(root, "net_general")) {
        ReadRecord(*net, user.net_general, context, QStringLiteral("net_general"));
        found.insert(QStringLiteral("net_general"));
    }
    if (const CXmlSection* tab = Child(root, "tab_general"); tab && !context.IsLocked(kGroupTableFont))
        if (const CXmlSection* appearance = Child(*tab, "appearance")) {
            LogFont font;
            if (CQoTools::Str2Font(Attribute(*appearance, "tab_font"), font) && !font.faceName.isEmpty()) {
                user.tab_font = font;
                found.insert(QStringLiteral("tab_font"));
            }
        }
    if (const CXmlSection* workspace = Child(root, "workspace")) {
        user.favourites.clear();
        ForEach(*workspace, "favourite", [&user](const CXmlSection& favourite) {
            const QString name = Attribute(favourite, "id");
            if (!name.isEmpty() && !user.favourites.contains(name))
                user.favourites.push_back(name);
        });
    }
    if (const CXmlSection* shortcuts = Child(root, "shortcut"))
        ReadFilters<USR::_SHORTCUT>(*shortcuts, user.shortcuts, [](const CXmlSection& entry, USR::_SHORTCUT& shortcut) {
            Number(Attribute(entry, "pos"), shortcut.pos);
            return ReadFilter(entry, shortcut.filter);
        });
    if (const CXmlSection* search = Child(root, "search")) {
        if (const CXmlSection* filters = Child(*search, "filters"))
            ReadFilters<USR::_FILTER>(*filters, user.filters, ReadFilter);
        if (const CXmlSection* sqls = Child(*search, "sqls"))
            ReadSqls(*sqls, user.sqls);
    }
    if (const CXmlSection* library = Child(root, "free_sql"))
        ReadFreeSql(*library, user.free_sql);
    if (const CXmlSection* layouts = Child(root, "table_layout"))
        ReadTableLayouts(*layouts, user.table_layouts);
    if (const CXmlSection* bif = Child(root, "bif"))
        ReadVarSets(*bif, user);
    if (const CXmlSection* netplans = Child(root, "netplans"))
        ForEach(*netplans, "display", [&](const CXmlSection& display) {
            const QString id = Attribute(display, "id");
            if (!id.isEmpty())
                ReadNetplan(display, user.netplans[id], context);
        });
    if (const CXmlSection* barcharts = Child(root, "barcharts"))
        ForEach(*barcharts, "display", [&](const CXmlSection& display) {
            if (const QString id = Attribute(display, "id"); !id.isEmpty())
                ReadBarOverride(display, user.barcharts[id], context);
        });
    ReadChartSections(root, user.charts);
    if (!options.keepUnknown)
        return;
    user.kept_sections.clear();
    for (const auto& child : root.Children())
        if (child->GetType() == CXmlElement::Section && !Known(static_cast<const CXmlSection&>(*child).GetName()))
            user.kept_sections.push_back(
                std::shared_ptr<const CXmlSection>(static_cast<CXmlSection*>(child->Clone().release())));
}

}  // namespace cfg
