#pragma once
// The records of the embedded display definitions (XML root qorin_init), one graph id and version each, and
// the user's graph settings that are merged into a netplan definition. The records copy deeply; their
// attribute tables (definition_attributes.cpp) say how each field is read, written, merged and compared.
// The bar-control records are declared here and defined by the views that read them.

#include "config/attributes.h"
#include "config/cfg_types.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

struct CCfgTypes::_DEF {
    // One column of a display: `pos` of <column_names>, 1 to 1000.
    struct _COLUMN {
        QString db_name;
        QString dspl_name;
        bool operator==(const _COLUMN&) const = default;
    };
    using _COLUMNS = std::map<int, _COLUMN>;

    struct _NETPLAN {
        // The format of one field inside a node.
        struct _FIELD {
            QString id;
            LogFont font = cfg::DefaultFont();
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            int width = 0;
            int halign = 1;
            int lines = 1;
            static std::span<const cfg::Attr<_FIELD>> Attributes();
            bool operator==(const _FIELD& other) const;
        };

        struct _NODE {
            QString id;
            CLogExpr expr;
            CNodeLayout layout;
            int shadow = 0;
            int strike_through = 0;
            int visible = 1;
            int shape = 1;
            int lntype = 1;
            int thickness = 1;
            int halign = 1;
            int width = 0;  // millimetres; 0 as wide as the text
            int lines = 1;
            int legend_pos = -1;
            LogFont font = cfg::DefaultFont();
            int lncolor = 0;
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            cfg::ColumnPairs list_fields_include;
            cfg::ColumnPairs search_fields_include;
            QStringList tooltip;
            std::map<QString, _FIELD> fields;  // by field id
            static std::span<const cfg::Attr<_NODE>> Attributes();
            bool operator==(const _NODE& other) const;
            // A field format made from the node's own values.
            _FIELD FieldFromNode(const QString& field) const;
        };

        struct _LINK {
            QString id;
            CLogExpr expr;
            CNodeLayout layout;  // of the annotation; empty: no annotation
            int thickness = 1;
            int lntype = 1;
            int routing = 1;
            int lncolor = 0;
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            LogFont font = cfg::DefaultFont();
            int visible = 1;
            int disable_layout_changes = 0;
            int show_arrow = 1;
            int hide_empty_annotation = 0;
            int legend_pos = -1;
            QStringList tooltip;
            static std::span<const cfg::Attr<_LINK>> Attributes();
            bool operator==(const _LINK& other) const;
        };

        struct _CLUSTER {
            QString id;  // top-level clusters only
            std::set<QString> match;
            CNodeLayout layout;
            std::unique_ptr<_CLUSTER> child;
            _CLUSTER() = default;
            _CLUSTER(const _CLUSTER& other);
            _CLUSTER& operator=(const _CLUSTER& other);
            _CLUSTER(_CLUSTER&&) noexcept = default;
            _CLUSTER& operator=(_CLUSTER&&) noexcept = default;
        };

        // The look of one cluster level.
        struct _CLUSTER_FORMAT {
            int level = 0;
            int frcolor = 0xFFFFFF;
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            LogFont font = cfg::DefaultFont();
            static std::span<const cfg::Attr<_CLUSTER_FORMAT>> Attributes();
            bool operator==(const _CLUSTER_FORMAT& other) const;
        };

        // The time ruler.
        struct _RANK {
            QString id;  // the rank column
            LogFont font = cfg::DefaultFont();
            int bgcolor = 0xFFFFFF;
            int txcolor = 0;
            int show_borders = 0;
            int time_unit = 3;
            static std::span<const cfg::Attr<_RANK>> Attributes();
            bool operator==(const _RANK& other) const;
        };

        QString label;
        QString net_class;
        int orientation = 1;
        int bgcolor = -1;  // absent: left to the program
        _COLUMNS column_names;
        std::set<QString> columns;  // the db_name of every column
        QStringList pred;  // key columns of predecessors and successors (<links>)
        QStringList succ;
        std::vector<_NODE> nodes;
        std::vector<_LINK> links;
        QString selected;  // the active cluster; empty: none
        int collapsed = 0;
        std::vector<_CLUSTER> clusters;
        std::map<int, _CLUSTER_FORMAT> cluster_formats;  // by level, from 1
        std::optional<_RANK> rank;
        std::optional<QString> critical_path_duration;
        QStringList dep_by_level;
        QStringList dep_by_level_no_mlt;
        // From <graph_common_options> of the graph id.
        int dep_level_search = 0;
        int lncmd_pred = 0;
        int lncmd_succ = 0;
        int bundling = 0;

        static std::span<const cfg::Attr<_NETPLAN>> Attributes();
        bool HasCluster(const QString& id) const;
    };

    // Options shared by every version of a graph id.
    struct _GRAPH_COMMON_OPTIONS {
        int dep_level_search = 0;
        int lncmd_pred = 0;
        int lncmd_succ = 0;
        int bundling = 0;
        static std::span<const cfg::Attr<_GRAPH_COMMON_OPTIONS>> Attributes();
    };

    // A label and columns that explorers borrow.
    struct _DUMMY {
        QString label;
        _COLUMNS column_names;
    };

    // A display shown by a grid of its own: tab_class names the grid class ("CTabGridCtrlCallChain", ...).
    struct _TABLE {
        QString tab_class;
    };

    // Column position -> (field name, display name), as the explorers keep it.
    using _EXPLORER_COLUMNS = std::map<int, std::pair<QString, QString>>;

    // A COBOL or PL/I explorer: its categories name the definitions of their answers' columns.
    struct _TABLE_NETPLAN_EXPLORER {
        QString exp_class;
        QString label;
        _EXPLORER_COLUMNS column_names;
        std::map<QString, std::pair<QString, int>> documents;  // category -> (graph id, version)
    };

    // A JCL explorer: its net is drawn by the netplan definition graph_id, graph_ver.
    struct _NETPLAN_EXPLORER {
        QString exp_class;
        QString label;
        QString graph_id;
        int graph_ver = 0;
        _EXPLORER_COLUMNS column_names;
    };

    struct _BARCHART;
};

// The user's graph settings of one netplan display (element `graph` of the user's file).
struct CCfgTypes::_NET_GRAPH {
    std::optional<_DEF::_NETPLAN::_RANK> rank;
    std::map<int, _DEF::_NETPLAN::_CLUSTER_FORMAT> cluster_formats;
    int orientation = 1;
    int bgcolor = -1;  // absent: the definition's
    QString cluster;
    int dep_pred = 0;
    int dep_succ = 0;
    int bundling = 0;
    static std::span<const cfg::Attr<_NET_GRAPH>> Attributes();
};
