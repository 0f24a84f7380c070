#pragma once
// What the selection side reads of the configuration and the session, and the user's stores it changes:
// one record filled by the application at start-up and after logon, so that nothing here reaches for the
// application. Every change of a store is followed by Save(), which writes the user's settings file.

#include "conversation/answers.h"

#include <QFont>
#include <QString>

#include <functional>
#include <list>
#include <map>
#include <set>

class CTcp;

// One saved row of a filter: value, operator code and logical operator ("A", "O" or " ").
struct FilterRow {
    QString value;
    QString oper;
    QString log;
};

// A filter content: levels and the rows of each search field number.
struct FilterContent {
    int predLevel = 0;
    int succLevel = 0;
    std::map<int, std::list<FilterRow>> items;
};

struct Shortcut {
    int position = 0;
    FilterContent filter;
};

// Field labels of a universal netplan display, by field name ("UNIFIELD01" ...).
struct UniversalNetplan {
    std::map<QString, QString> fieldLabels;
};

struct SelectionStores {
    std::map<QString, std::map<QString, FilterContent>> filters;  // display name -> filter name
    std::map<QString, std::map<QString, QString>> sqls;  // display name -> SQL name -> text
    std::map<QString, QString> freeSqls;  // SQL name -> text
    std::map<QString, std::map<QString, Shortcut>> shortcuts;  // display name -> shortcut name
    // Writes the user settings; the stores stay changed whatever it reports.
    std::function<bool()> save;
    bool Save() const { return save ? save() : true; }
};

struct SelectionSettings {
    bool freeSqlAllowed = true;  // qorin.ini free_sql: missing or "y"
    std::set<QString> depLevelDisplays;  // graph ids whose dep_level_search is set
    std::map<QString, std::map<int, UniversalNetplan>> universalNetplans;  // graph id -> version
    QFont tableFont;  // tab_font, its size in points
};

// The connection of the session; none before logon.
struct SelectionSession {
    CTcp* tcp = nullptr;
    const CTcpHPSayVersion* version = nullptr;
    const CTcpHPDsplNames* displays = nullptr;
    // The shortcut bar takes a new shortcut of a display (it drops an item of that name first and writes
    // the positions of its list into the stores).
    std::function<void(const QString& displayName, const QString& shortcutName)> shortcutAdded;
};

SelectionStores& SelStores();
SelectionSettings& SelSettings();
SelectionSession& SelSession();

// The display list's name of an id; empty when the list lacks it.
QString DisplayNameOf(int displayId);
// The universal netplan of a display and version, or none.
const UniversalNetplan* FindUniversalNetplan(const QString& displayName, int version);
bool ServerAllowsFreeSql();
