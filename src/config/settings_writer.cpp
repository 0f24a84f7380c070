// Writing the user part of the configuration as the user's settings file.

#include "config/bar_overrides.h"
#include "config/chart_settings.h"
#include "config/settings_file.h"
#include "config/user_attributes.h"
#include "foundation/base64_text.h"
#include "foundation/connection_password.h"
#include "foundation/texts.h"
#include "foundation/xml.h"

namespace cfg {

namespace {

using USR = CCfgTypes::_USR;
using Net = CCfgTypes::_DEF::_NETPLAN;

CXmlSection& Add(CXmlSection& parent, const char* name)
{
    return static_cast<CXmlSection&>(*parent.AddChild(std::make_unique<CXmlSection>(QLatin1String(name))));
}

void Set(CXmlSection& section, const char* name, const QString& value) { AddValue(section, name, value); }

template <class R> CXmlSection& AddRecord(CXmlSection& parent, const char* name, const R& record)
{
    CXmlSection& section = Add(parent, name);
    WriteAttrs<R>(section, record, R::Attributes(), User);
    return section;
}

void WriteGlobal(CXmlSection& root, const USR::_GLOBAL& global)
{
    CXmlSection& section = Add(root, "global");
    for (const Attr<USR::_GLOBAL>& row : GlobalSettings()) {
        // A code page not chosen is left out, so that the first start still asks for one.
        if (IsCodePage(row) && global.codepage.isEmpty())
            continue;
        Set(Add(section, row.name), "value", WriteField(row.spec(), row.field(global)));
    }
    CXmlSection& highlighter = Add(section, "syntax_highlighter");
    for (const auto& [language, classes] : global.syntax_highlighter) {
        CXmlSection& tokens = Add(highlighter, language.toLower().toLatin1().constData());
        for (const auto& [name, colour] : classes) {
            CXmlSection& token = Add(tokens, "token");
            Set(token, "name", name);
            Set(token, "color", CQoTools::Color2Str(colour, false, false));
        }
    }
}

void WriteFilter(CXmlSection& entry, const USR::_FILTER& filter)
{
    Set(entry, "pred", QString::number(filter.pred));
    Set(entry, "succ", QString::number(filter.succ));
    for (const auto& [id, rows] : filter.items) {
        CXmlSection& item = Add(entry, "item");
        Set(item, "id", QString::number(id));
        for (const USR::_FILTER_ROW& row : rows) {
            CXmlSection& element = Add(item, "row");
            Set(element, "value", row.value);
            Set(element, "oper", row.oper);
            Set(element, "log", row.log);
        }
    }
}

template <class T, class Write>
void WriteByDisplay(
    CXmlSection& parent, const std::map<QString, std::map<QString, T>>& stores, const char* name, Write write)
{
    for (const auto& [display, entries] : stores) {
        if (entries.empty())
            continue;
        CXmlSection& element = Add(parent, "display");
        Set(element, "id", display);
        for (const auto& [entryName, value] : entries) {
            CXmlSection& entry = Add(element, name);
            Set(entry, "id", entryName);
            write(entry, value);
        }
    }
}

void WriteTableLayouts(CXmlSection& root, const std::map<QString, USR::_TABLE_LAYOUT>& layouts)
{
    CXmlSection& section = Add(root, "table_layout");
    for (const auto& [display, layout] : layouts) {
        CXmlSection& element = Add(section, "display");
        Set(element, "id", display);
        Set(element, "frozen_columns", QString::number(layout.frozen_columns));
        for (const USR::_TABLE_LAYOUT::_COLUMN& column : layout.columns) {
            CXmlSection& entry = Add(element, "column");
            Set(entry, "id", QString::number(column.id));
            Set(entry, "visible", column.visible ? QStringLiteral("1") : QStringLiteral("0"));
            Set(entry, "sort", column.sort);
            Set(entry, "header", column.header);
            Set(entry, "legend", column.legend);
        }
    }
}

bool IsSecret(const USR& user, const QString& variable)
{
    return CQoTools::NameSaysPassword(variable) || user.secret_vars.count(variable.toUpper()) > 0;
}

}  // namespace

void WriteNetplans(CXmlSection& root, const std::map<QString, USR::_NETPLAN>& netplans)
{
    CXmlSection& section = Add(root, "netplans");
    for (const auto& [id, netplan] : netplans) {
        CXmlSection& display = Add(section, "display");
        Set(display, "id", id);
        if (netplan.graph) {
            CXmlSection& graph = AddRecord(display, "graph", *netplan.graph);
            if (netplan.graph->rank)
                AddRecord(graph, "rank", *netplan.graph->rank);
            for (const auto& [level, format] : netplan.graph->cluster_formats)
                AddRecord(graph, "cluster_format", format);
        }
        if (!netplan.nodes.empty()) {
            CXmlSection& nodes = Add(display, "nodes");
            for (const Net::_NODE& node : netplan.nodes) {
                CXmlSection& element = AddRecord(nodes, "node", node);
                for (const auto& [fieldId, field] : node.fields)
                    AddRecord(element, "field", field);
            }
        }
        if (!netplan.links.empty()) {
            CXmlSection& links = Add(display, "links");
            for (const Net::_LINK& link : netplan.links)
                AddRecord(links, "link", link);
        }
    }
}

std::unique_ptr<CXmlDoc> BuildSettings(const USR& user, const QString& version)
{
    CXmlElements elements;
    auto header = std::make_unique<CXmlHeader>(QStringLiteral("xml"));
    header->AddAttribute(QStringLiteral("version"), CQoTools::Quote(QStringLiteral("1.0")));
    header->AddAttribute(QStringLiteral("encoding"), CQoTools::Quote(QStringLiteral("UTF-8")));
    elements.push_back(std::move(header));
    auto root = std::make_unique<CXmlSection>(kSettingsRoot);
    root->AddAttribute(QStringLiteral("version"), CQoTools::Quote(version));

    WriteGlobal(*root, user.global);
    AddRecord(*root, "net_general", user.net_general);
    Set(Add(Add(*root, "tab_general"), "appearance"), "tab_font", FontText(user.tab_font));

    CXmlSection& workspace = Add(*root, "workspace");
    for (const QString& favourite : user.favourites)
        Set(Add(workspace, "favourite"), "id", favourite);

    WriteByDisplay(
        Add(*root, "shortcut"), user.shortcuts, "filter", [](CXmlSection& entry, const USR::_SHORTCUT& shortcut) {
            Set(entry, "pos", QString::number(shortcut.pos));
            WriteFilter(entry, shortcut.filter);
        });
    CXmlSection& search = Add(*root, "search");
    WriteByDisplay(Add(search, "filters"), user.filters, "filter", WriteFilter);
    WriteByDisplay(Add(search, "sqls"), user.sqls, "sql", [](CXmlSection& entry, const QString& text) {
        CBase64 base64;
        Set(entry, "value", base64.EncodeString(text));
    });
    CXmlSection& library = Add(*root, "free_sql");
    for (const auto& [name, text] : user.free_sql) {
        CXmlSection& entry = Add(library, "sql");
        CBase64 base64;
        Set(entry, "id", name);
        Set(entry, "value", base64.EncodeString(text));
    }
    WriteTableLayouts(*root, user.table_layouts);

    CXmlSection& sets = Add(Add(*root, "bif"), "var_sets");
    for (const auto& [name, variables] : user.var_sets) {
        CXmlSection& set = Add(sets, "var_set");
        Set(set, "name", name);
        for (const auto& [variable, value] : variables) {
            CXmlSection& var = Add(set, "var");
            Set(var, "name", variable);
            if (!IsSecret(user, variable)) {
                Set(var, "value", value);
                continue;
            }
            // A password is never written in clear: when it cannot be encoded it is not stored at all.
            QString stored = value.isEmpty() ? QString() : CQoTools::EncodeTcpPwd(value);
            if (value.isEmpty())
                if (const auto kept = user.unread_secrets.find(name); kept != user.unread_secrets.end())
                    if (const auto entry = kept->second.find(variable); entry != kept->second.end())
                        stored = entry->second;
            Set(var, "secret", stored);
        }
    }
    WriteNetplans(*root, user.netplans);
    WriteBarOverrides(*root, user.barcharts);
    WriteChartSections(*root, user.charts);
    for (const auto& kept : user.kept_sections)
        root->AddChild(kept->Clone());

    elements.push_back(std::move(root));
    auto doc = std::make_unique<CXmlDoc>();
    doc->SetElements(std::move(elements));
    return doc;
}

QByteArray SettingsBytes(const USR& user, const QString& version)
{
    QString text = BuildSettings(user, version)->ToText();
    // The reader refuses a file with a NUL, so none is written: a value that holds one keeps a mark in its place.
    text.replace(QChar(0), QChar::ReplacementCharacter);
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text.toUtf8();
}

}  // namespace cfg
