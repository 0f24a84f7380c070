#pragma once
// The embedded display definitions: XML files under src/config/definitions, one per graph id or family,
// compiled in as resources (":/definitions/"). Each has the root qorin_init; together they fill the definition
// maps, graph id -> version -> record. Any fault in any file fails the whole load, since a display drawn from
// half a definition would mislead the operator.

#include "config/bar_definitions.h"
#include "config/definition_records.h"

#include <QString>
#include <QStringList>

#include <map>

class CXmlSection;

namespace cfg {

using Def = CCfgTypes::_DEF;
template <class R> using VersionMap = std::map<int, R>;
template <class R> using GraphMap = std::map<QString, VersionMap<R>>;

struct DefinitionMaps {
    GraphMap<Def::_NETPLAN> netplans;
    std::map<QString, Def::_GRAPH_COMMON_OPTIONS> graph_common_options;
    GraphMap<Def::_DUMMY> dummies;
    GraphMap<Def::_TABLE> tables;
    GraphMap<Def::_TABLE_NETPLAN_EXPLORER> table_netplan_explorers;
    GraphMap<Def::_NETPLAN_EXPLORER> netplan_explorers;
    GraphMap<Def::_BARCHART> barcharts;
};

// Why a load failed; `reported` when the fault has shown its box already (a cluster).
struct DefinitionFault {
    QString text;
    bool reported = false;
};

// The resource files, in name order.
QStringList EmbeddedDefinitionFiles();
// Reads every file; false at the first fault, the maps then as they were. `whole`: the files are all of the
// program's definitions, so one of them must hold the <explorers> section.
bool LoadDefinitionFiles(const QStringList& paths, DefinitionMaps& maps, DefinitionFault& fault, bool whole = false);
// One document's root; false at the first fault.
bool ReadDefinitions(const CXmlSection& root, DefinitionMaps& maps, DefinitionFault& fault, bool* explorers = nullptr);
// The netplan of one <graph> element.
bool ReadNetplan(const CXmlSection& graph, const QString& graphId, Def::_NETPLAN& netplan, DefinitionFault& fault);
// The <explorers> section: <netplan_explorer> elements first, then <table_netplan_explorer>, each in document
// order; of equal id and ver the first counts.
bool ReadExplorers(const CXmlSection& section, DefinitionMaps& maps, DefinitionFault& fault);
// Columns of <column_names>: pos 1 to 1000, each once, a db_name each.
bool ReadColumns(const CXmlSection& owner, Def::_COLUMNS& columns, QString& error);

}  // namespace cfg
