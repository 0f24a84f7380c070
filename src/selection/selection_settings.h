#pragma once
// What the selection side reads of the configuration and the session, and the user's stores it changes:
// one record filled by the application at start-up and after logon, so that nothing here reaches for the
// application. Every change of a store is followed by Save(), which writes the user's settings file.

#include "config/cfg.h"
#include "conversation/answers.h"

#include <QFont>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>

class CTcp;

// The saved filters, statements and shortcuts are the configuration's own records.
using FilterRow = CCfgTypes::_USR::_FILTER_ROW;  // value, oper (operator code), log ("A", "O" or " ")
using FilterContent = CCfgTypes::_USR::_FILTER;  // levels and the rows of each search field number
using Shortcut = CCfgTypes::_USR::_SHORTCUT;
// Field labels of a universal netplan display, by field name ("UNIFIELD01" ...).
using UniversalNetplan = CCfgTypes::_UNIVERSAL_NETPLAN;

// The user's part of the configuration that the selection side changes. Until the application hands it the
// configuration's own, it keeps one of its own (scripts' tests and unit tests).
class SelectionStores {
public:
    CCfgTypes::_USR& User() { return m_user ? *m_user : *m_own; }
    void SetUser(CCfgTypes::_USR* user) { m_user = user; }
    // Writes the user settings; the stores stay changed whatever it reports.
    std::function<bool()> save;
    bool Save() const { return save ? save() : true; }

private:
    std::shared_ptr<CCfgTypes::_USR> m_own = std::make_shared<CCfgTypes::_USR>();
    CCfgTypes::_USR* m_user = nullptr;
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
// Takes the settings from the configuration and makes its user part the stores, saved with it.
void UseConfiguration(CCfg& cfg);
bool ServerAllowsFreeSql();
