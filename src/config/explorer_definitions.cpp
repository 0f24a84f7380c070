// The <explorers> section of the embedded definitions. Its faults have texts of their own, which the trace
// shows behind box 191, so that a broken definition names the attribute and the graph.

#include "config/definitions.h"

#include "foundation/numbers.h"
#include "foundation/xml.h"

namespace cfg {

namespace {

std::vector<const CXmlSection*> Sections(const CXmlSection& parent, const QString& name = {})
{
    std::vector<const CXmlSection*> found;
    for (const auto& child : parent.Children())
        if (child->GetType() == CXmlElement::Section) {
            const auto* section = static_cast<const CXmlSection*>(child.get());
            if (name.isEmpty() || section->GetName() == name)
                found.push_back(section);
        }
    return found;
}

bool Fail(DefinitionFault& fault, const QString& text)
{
    if (fault.text.isEmpty())
        fault.text = text;
    return false;
}

QString Text(const CXmlSection& element, const char* name)
{
    QString value;
    element.GetAttribute(QLatin1String(name), value);
    return value;
}

// A number of 0 or more.
bool Version(const CXmlSection& element, const char* name, int& value)
{
    QString text;
    return element.GetAttribute(QLatin1String(name), text) && CQoTools::Str2IntStrict(text.trimmed(), value) &&
        value >= 0;
}

bool ReadColumnNames(
    const CXmlSection& owner, const QString& where, const QString& id, Def::_EXPLORER_COLUMNS& columns, QString& error)
{
    const CXmlSection* list = CXmlSection::FindSection(owner.Children(), QStringLiteral("column_names"));
    const std::vector<const CXmlSection*> entries =
        list ? Sections(*list, QStringLiteral("column")) : std::vector<const CXmlSection*>();
    if (entries.empty()) {
        error = QStringLiteral("Missing <column_names><column> section in <explorers><%1> in graph %2").arg(where, id);
        return false;
    }
    for (const CXmlSection* column : entries) {
        int pos = 0;
        const QString db = Text(*column, "db_name");
        const QString shown = Text(*column, "dspl_name");
        if (!CQoTools::Str2IntStrict(Text(*column, "pos").trimmed(), pos) || pos < 1 || pos > 1000)
            error = QStringLiteral("Missing or invalid pos attribute in <column> section in graph ") + id;
        else if (db.isEmpty())
            error = QStringLiteral("Missing or invalid db_name attribute in <column> section in graph ") + id;
        else if (shown.isEmpty())
            error = QStringLiteral("Missing or invalid dspl_name attribute in <column> section in graph ") + id;
        if (!error.isEmpty())
            return false;
        columns.emplace(pos, std::make_pair(db, shown));
    }
    return true;
}

// The attributes both kinds share; `error` names the first that is missing.
bool ReadHead(const CXmlSection& element, const QString& where, QString& id, int& version, QString& label,
    QString& expClass, QString& error)
{
    const QString in = QStringLiteral(" attribute in <explorers><%1>").arg(where);
    label = Text(element, "label");
    id = Text(element, "id");
    expClass = Text(element, "exp_class");
    if (label.isEmpty())
        error = QStringLiteral("Missing label") + in;
    else if (id.isEmpty())
        error = QStringLiteral("Missing id") + in;
    else if (!Version(element, "ver", version))
        error = QStringLiteral("Missing or invalid ver") + in;
    return error.isEmpty();
}

bool ReadNetplanExplorer(const CXmlSection& element, DefinitionMaps& maps, DefinitionFault& fault)
{
    const QString where = QStringLiteral("netplan_explorer");
    QString id, error;
    int version = 0;
    Def::_NETPLAN_EXPLORER record;
    if (!ReadHead(element, where, id, version, record.label, record.exp_class, error))
        return Fail(fault, error);
    record.graph_id = Text(element, "graph_id");
    if (record.graph_id.isEmpty())
        return Fail(fault, QStringLiteral("Missing graph_id attribute in <explorers><netplan_explorer>"));
    if (!Version(element, "graph_ver", record.graph_ver))
        return Fail(fault, QStringLiteral("Missing or invalid graph_ver attribute in <explorers><netplan_explorer>"));
    if (record.exp_class.isEmpty())
        return Fail(fault, QStringLiteral("Missing exp_class attribute in <explorers><netplan_explorer>"));
    if (!ReadColumnNames(element, where, id, record.column_names, error))
        return Fail(fault, error);
    maps.netplan_explorers[id].emplace(version, std::move(record));
    return true;
}

bool ReadDocuments(const CXmlSection& element, const QString& id, Def::_TABLE_NETPLAN_EXPLORER& record, QString& error)
{
    const CXmlSection* documents = CXmlSection::FindSection(element.Children(), QStringLiteral("documents"));
    if (!documents) {
        error = QStringLiteral("Missing <documents> section in <explorers><table_netplan_explorer> in graph ") + id;
        return false;
    }
    const QString in = QStringLiteral(" attribute in <table_netplan_explorer><documents><...> in graph ") + id;
    for (const CXmlSection* document : Sections(*documents)) {
        if (document->GetName() != QLatin1String("graph") && document->GetName() != QLatin1String("dummy"))
            continue;
        int version = 0;
        const QString type = Text(*document, "type");
        const QString graph = Text(*document, "id");
        if (type.isEmpty())
            error = QStringLiteral("Missing type") + in;
        else if (graph.isEmpty())
            error = QStringLiteral("Missing id") + in;
        else if (!Version(*document, "ver", version))
            error = QStringLiteral("Missing or invalid ver") + in;
        if (!error.isEmpty())
            return false;
        record.documents.emplace(type, std::make_pair(graph, version));
    }
    return true;
}

bool ReadTableNetplanExplorer(const CXmlSection& element, DefinitionMaps& maps, DefinitionFault& fault)
{
    const QString where = QStringLiteral("table_netplan_explorer");
    QString id, error;
    int version = 0;
    Def::_TABLE_NETPLAN_EXPLORER record;
    if (!ReadHead(element, where, id, version, record.label, record.exp_class, error))
        return Fail(fault, error);
    if (record.exp_class.isEmpty())
        return Fail(fault, QStringLiteral("Missing exp attribute in <explorers><table_netplan_explorer>"));
    if (!ReadColumnNames(element, where, id, record.column_names, error) || !ReadDocuments(element, id, record, error))
        return Fail(fault, error);
    maps.table_netplan_explorers[id].emplace(version, std::move(record));
    return true;
}

}  // namespace

bool ReadExplorers(const CXmlSection& section, DefinitionMaps& maps, DefinitionFault& fault)
{
    for (const CXmlSection* element : Sections(section, QStringLiteral("netplan_explorer")))
        if (!ReadNetplanExplorer(*element, maps, fault))
            return false;
    for (const CXmlSection* element : Sections(section, QStringLiteral("table_netplan_explorer")))
        if (!ReadTableNetplanExplorer(*element, maps, fault))
            return false;
    return true;
}

}  // namespace cfg
