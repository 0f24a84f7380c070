#pragma once
// The user part of the configuration: what the administrator's and the user's settings files (XML root
// qorin_setting) hold, read in that order and written back as the user's file. Sections this build does not
// read yet are kept as they were read and written back unchanged.

#include "config/chart_records.h"
#include "config/definition_records.h"
#include "foundation/xml.h"

#include <QChar>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

struct CCfgTypes::_USR {
    // The general settings (section `global`).
    struct _GLOBAL {
        int msglevel = 3;
        int trclevel = 0;
        int netlevel = 0;
        int outputlines = 10000;  // 0 or less: no limit
        QChar wild_all = QLatin1Char('*');
        QChar wild_one = QLatin1Char('?');
        QChar default_view = QLatin1Char('G');  // 'T' opens graphic displays as tables
        QChar default_view_tab = QLatin1Char('T');  // 'C' offers chart definitions
        QChar date_format = QLatin1Char('S');  // 'W' the locale's forms
        QChar csv = QLatin1Char(';');
        int maxrows = 0;
        int browselines = 0;
        int win_codepage = 0;  // of `codepage`; derived, not written
        QString codepage;
        int startuplogon = 0;
        int keepfilter = 0;
        std::optional<std::vector<std::pair<int, int>>> custom_mapping;  // of `codepage`; derived, not written
        // Language ("JCL", "Cobol") -> token class -> colour.
        std::map<QString, std::map<QString, int>> syntax_highlighter;
        bool operator==(const _GLOBAL& other) const = default;
    };

    // One saved search row.
    struct _FILTER_ROW {
        QString value;
        QString oper;
        QString log;  // "A", "O" or " "
        bool operator==(const _FILTER_ROW& other) const = default;
    };

    // A saved filter: the levels and, per search field number, its rows.
    struct _FILTER {
        int pred = 0;
        int succ = 0;
        std::map<int, std::vector<_FILTER_ROW>> items;
        bool operator==(const _FILTER& other) const = default;
    };

    struct _SHORTCUT {
        int pos = 0;
        _FILTER filter;
        bool operator==(const _SHORTCUT& other) const = default;
    };

    // A saved table layout; the grid matches it against a display's columns.
    struct _TABLE_LAYOUT {
        struct _COLUMN {
            int id = 0;
            bool visible = true;
            QString sort;  // "", "A" or "D"
            QString header;
            QString legend;
            bool operator==(const _COLUMN& other) const = default;
        };
        int frozen_columns = 0;
        std::vector<_COLUMN> columns;
        bool operator==(const _TABLE_LAYOUT& other) const = default;
    };

    // The user's settings of one netplan display.
    struct _NETPLAN {
        std::optional<_NET_GRAPH> graph;
        std::vector<_DEF::_NETPLAN::_NODE> nodes;
        std::vector<_DEF::_NETPLAN::_LINK> links;
    };

    // The marking of nets (section `net_general`).
    struct _NET_GENERAL {
        int mark_style = 1;  // 1 invert, 2 pickmark, 3 surround, 4 color
        int tooltips = 2;  // 1 disabled, 2 enabled, 3 ctrl
        int bgcolor = 0xFFFFFF;
        int lncolor = 0;
        static std::span<const cfg::Attr<_NET_GENERAL>> Attributes();
        bool operator==(const _NET_GENERAL& other) const = default;
    };

    // The user's override of one time-bar display (section `barcharts`, element `display`): the styles and
    // the data pages of the options, each absent until the user saved it.
    struct _BARCHART {
        struct _STYLES {
            struct _BAR {
                int bgcolor = 0xFFFFFF;
                int lncolor = 0;
                int lntype = 1;
                int percent_height = 100;
                static std::span<const cfg::Attr<_BAR>> Attributes();
                bool operator==(const _BAR&) const = default;
            };
            struct _CURVE {
                int bgcolor = 0xFFFFFF;
                int lncolor = 0;
                static std::span<const cfg::Attr<_CURVE>> Attributes();
                bool operator==(const _CURVE&) const = default;
            };
            std::map<QString, _BAR> bars;  // by bar style id
            std::map<QString, _CURVE> curves;  // by curve style id
            int bgcolor = 0xFFFFFF;
            int gridline = 0;
            QString sort;
            static std::span<const cfg::Attr<_STYLES>> Attributes();
        };
        struct _EXPRESSION {
            CLogExpr expr;
            QString style;
        };
        struct _DATA {
            QString tab_title_format;
            QStringList group_by;
            std::vector<_EXPRESSION> expressions;  // one per bar of the first data line, in order
        };
        std::optional<_STYLES> styles;
        std::optional<_DATA> data;
    };
    using _CHART_LINE = ChartLineDefinition;
    using _CHART_PIE = ChartPieDefinition;
    using _CHART_BAR = ChartBarDefinition;
    using _VIRTUAL_COLUMN = VirtualColumnRecord;

    _GLOBAL global;
    _NET_GENERAL net_general;
    LogFont tab_font = cfg::DefaultFont();
    QStringList favourites;  // display names, in order
    std::map<QString, std::map<QString, _SHORTCUT>> shortcuts;  // display -> name -> shortcut
    std::map<QString, std::map<QString, _FILTER>> filters;  // display -> name -> filter
    std::map<QString, std::map<QString, QString>> sqls;  // display -> name -> SQL text
    std::map<QString, QString> free_sql;  // name -> SQL text
    std::map<QString, _TABLE_LAYOUT> table_layouts;  // display -> layout
    std::map<QString, std::map<QString, QString>> var_sets;  // set -> variable -> value
    // Variables (upper case) whose values are passwords beyond those whose name says so: a script's logon
    // takes them as its password. Their values are stored encoded, as connection passwords are.
    std::set<QString> secret_vars;
    // Encoded values that could not be decoded (set -> variable -> stored form): written back as they were
    // while the variable stays empty, so that a missing key file costs no stored password.
    std::map<QString, std::map<QString, QString>> unread_secrets;
    std::map<QString, _NETPLAN> netplans;  // graph id -> the user's settings
    std::map<QString, _BARCHART> barcharts;  // graph id -> the user's override
    ChartLibrary charts;  // sections chart_line, chart_pie, chart_vbar and chart_hbar

    // Top-level sections of the user's file that this build does not read, in file order.
    std::vector<std::shared_ptr<const CXmlSection>> kept_sections;
};

// The highlighter colours a new user starts with; every language and class the explorers know.
std::map<QString, std::map<QString, int>> DefaultHighlightColors();
