#include "config/definitions.h"

#include "foundation/numbers.h"
#include "foundation/whole_file.h"
#include "foundation/xml.h"

#include <QDir>
#include <QFile>

#include <functional>

static void InitDefinitionResources() { Q_INIT_RESOURCE(definitions); }

namespace cfg {

namespace {

void ForEach(
    const CXmlSection& section, const char* name, const std::function<bool(const CXmlSection&)>& visit, bool& ok)
{
    for (const auto& child : section.Children()) {
        if (!ok)
            return;
        if (child->GetType() == CXmlElement::Section) {
            const auto& found = static_cast<const CXmlSection&>(*child);
            if (found.GetName() == QLatin1String(name))
                ok = visit(found);
        }
    }
}

bool Fail(DefinitionFault& fault, const QString& text)
{
    if (fault.text.isEmpty())
        fault.text = text;
    return false;
}

// The id and version that key a definition.
bool ReadKey(const CXmlSection& element, QString& id, int& version, DefinitionFault& fault)
{
    QString text;
    element.GetAttribute(QStringLiteral("id"), id);
    element.GetAttribute(QStringLiteral("ver"), text);
    if (id.trimmed().isEmpty() || !CQoTools::Str2IntStrict(text.trimmed(), version) || version < 0)
        return Fail(
            fault, QStringLiteral("Missing or invalid id or ver attribute in <%1> (id %2)").arg(element.GetName(), id));
    return true;
}

template <class R>
bool Insert(GraphMap<R>& map, const QString& id, int version, R record, const QString& section, DefinitionFault& fault)
{
    auto& versions = map[id];
    if (!versions.emplace(version, std::move(record)).second)
        return Fail(fault, QStringLiteral("%1 %2 version %3 is defined twice").arg(section, id).arg(version));
    return true;
}

bool ReadCommonOptions(const CXmlSection& element, DefinitionMaps& maps, DefinitionFault& fault)
{
    QString id;
    element.GetAttribute(QStringLiteral("id"), id);
    Def::_GRAPH_COMMON_OPTIONS options;
    ReadContext context;
    context.strict = true;
    if (id.trimmed().isEmpty() ||
        !ReadAttrs<Def::_GRAPH_COMMON_OPTIONS>(
            element, options, Def::_GRAPH_COMMON_OPTIONS::Attributes(), Definition, context) ||
        (options.bundling > 0 && options.bundling < 4))
        return Fail(fault, QStringLiteral("Invalid <graph_common_options> of %1 %2").arg(id, context.error));
    if (!maps.graph_common_options.emplace(id, options).second)
        return Fail(fault, QStringLiteral("<graph_common_options> of %1 given twice").arg(id));
    return true;
}

bool ReadDummy(const CXmlSection& element, DefinitionMaps& maps, DefinitionFault& fault)
{
    QString id, error;
    int version = 0;
    Def::_DUMMY dummy;
    if (!ReadKey(element, id, version, fault))
        return false;
    element.GetAttribute(QStringLiteral("label"), dummy.label);
    if (!ReadColumns(element, dummy.column_names, error))
        return Fail(fault, QStringLiteral("<dummy> %1: %2").arg(id, error));
    return Insert(maps.dummies, id, version, std::move(dummy), QStringLiteral("Dummy"), fault);
}

bool ReadTable(const CXmlSection& element, DefinitionMaps& maps, DefinitionFault& fault)
{
    QString id;
    int version = 0;
    Def::_TABLE table;
    if (!ReadKey(element, id, version, fault))
        return false;
    if (!element.GetAttribute(QStringLiteral("tab_class"), table.tab_class) || table.tab_class.isEmpty())
        return Fail(fault, QStringLiteral("<table> %1 has no tab_class").arg(id));
    return Insert(maps.tables, id, version, std::move(table), QStringLiteral("Table"), fault);
}

bool ReadBarchartEntry(const CXmlSection& element, DefinitionMaps& maps, DefinitionFault& fault)
{
    QString id, error;
    int version = 0;
    Def::_BARCHART barchart;
    if (!ReadKey(element, id, version, fault))
        return false;
    if (!ReadBarchart(element, barchart, error))
        return Fail(fault, QStringLiteral("Bar chart %1: %2").arg(id, error));
    return Insert(maps.barcharts, id, version, std::move(barchart), QStringLiteral("Bar chart"), fault);
}

// Every version of a graph id takes the options common to the id.
void ApplyCommonOptions(DefinitionMaps& maps)
{
    for (auto& [id, versions] : maps.netplans) {
        const auto common = maps.graph_common_options.find(id);
        if (common == maps.graph_common_options.end())
            continue;
        for (auto& [version, netplan] : versions) {
            netplan.dep_level_search = common->second.dep_level_search;
            netplan.lncmd_pred = common->second.lncmd_pred;
            netplan.lncmd_succ = common->second.lncmd_succ;
            netplan.bundling = common->second.bundling;
        }
    }
}

}  // namespace

bool ReadColumns(const CXmlSection& owner, Def::_COLUMNS& columns, QString& error)
{
    const CXmlSection* list = CXmlSection::FindSection(owner.Children(), QStringLiteral("column_names"));
    if (!list)
        return true;
    bool ok = true;
    ForEach(
        *list, "column",
        [&](const CXmlSection& element) {
            QString text;
            int pos = 0;
            Def::_COLUMN column;
            element.GetAttribute(QStringLiteral("pos"), text);
            element.GetAttribute(QStringLiteral("db_name"), column.db_name);
            element.GetAttribute(QStringLiteral("dspl_name"), column.dspl_name);
            if (!CQoTools::Str2IntStrict(text.trimmed(), pos) || pos < 1 || pos > 1000 || column.db_name.isEmpty()) {
                error = QStringLiteral("invalid <column> %1 %2").arg(text, column.db_name);
                return false;
            }
            if (!columns.emplace(pos, column).second) {
                error = QStringLiteral("column position %1 given twice").arg(pos);
                return false;
            }
            return true;
        },
        ok);
    return ok;
}

bool ReadDefinitions(const CXmlSection& root, DefinitionMaps& maps, DefinitionFault& fault, bool* explorers)
{
    if (root.GetName() != QLatin1String("qorin_init"))
        return Fail(fault, QStringLiteral("The root element is <%1>, not <qorin_init>").arg(root.GetName()));
    bool ok = true;
    if (const CXmlSection* netplans = CXmlSection::FindSection(root.Children(), QStringLiteral("netplans")))
        ForEach(
            *netplans, "graph",
            [&](const CXmlSection& graph) {
                QString id;
                int version = 0;
                Def::_NETPLAN netplan;
                return ReadKey(graph, id, version, fault) && ReadNetplan(graph, id, netplan, fault) &&
                    Insert(maps.netplans, id, version, std::move(netplan), QStringLiteral("Netplan"), fault);
            },
            ok);
    if (const CXmlSection* common = CXmlSection::FindSection(root.Children(), QStringLiteral("graph_common_options")))
        ForEach(
            *common, "graph", [&](const CXmlSection& element) { return ReadCommonOptions(element, maps, fault); }, ok);
    if (const CXmlSection* dummies = CXmlSection::FindSection(root.Children(), QStringLiteral("dummies")))
        ForEach(
            *dummies, "dummy", [&](const CXmlSection& element) { return ReadDummy(element, maps, fault); }, ok);
    if (const CXmlSection* barcharts = CXmlSection::FindSection(root.Children(), QStringLiteral("barcharts")))
        ForEach(
            *barcharts, "barchart", [&](const CXmlSection& element) { return ReadBarchartEntry(element, maps, fault); },
            ok);
    if (const CXmlSection* tables = CXmlSection::FindSection(root.Children(), QStringLiteral("tables")))
        ForEach(
            *tables, "table", [&](const CXmlSection& element) { return ReadTable(element, maps, fault); }, ok);
    const CXmlSection* section = CXmlSection::FindSection(root.Children(), QStringLiteral("explorers"));
    if (section && explorers)
        *explorers = true;
    if (ok && section)
        ok = ReadExplorers(*section, maps, fault);
    return ok;
}

QStringList EmbeddedDefinitionFiles()
{
    InitDefinitionResources();
    QStringList files;
    const QDir folder(QStringLiteral(":/definitions"));
    for (const QString& name : folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        files.push_back(folder.filePath(name));
    return files;
}

bool LoadDefinitionFiles(const QStringList& paths, DefinitionMaps& maps, DefinitionFault& fault, bool whole)
{
    DefinitionMaps read;
    bool explorers = false;
    for (const QString& path : paths) {
        QString error;
        const std::optional<QByteArray> bytes = CQoTools::ReadWholeFile(path, CQoTools::FileOrigin::Named, error);
        if (!bytes)
            return Fail(fault, QStringLiteral("Cannot open %1: %2").arg(path, error));
        CXmlDoc doc;
        if (!doc.Parse(QString::fromUtf8(*bytes)) || !doc.GetRoot())
            return Fail(fault, QStringLiteral("%1: %2").arg(path, doc.GetError()));
        if (!ReadDefinitions(*doc.GetRoot(), read, fault, &explorers)) {
            fault.text = path + QStringLiteral(": ") + fault.text;
            return false;
        }
    }
    // The sections are spread over the files; only the explorers' must be present.
    if (whole && !explorers)
        return Fail(fault, QStringLiteral("Failed to locate <explorers> section"));
    ApplyCommonOptions(read);
    maps = std::move(read);
    return true;
}

}  // namespace cfg
