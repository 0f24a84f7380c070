#pragma once
// A stand-in site: an SQLite file with data tables and the catalogue of displays over them. The catalogue is
// read once; each client gets its own read-only connection. SQL that a client sends runs under an
// authorizer that allows reading only, and values always go in as bound parameters.

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace standin {

struct SiteColumn {
    QString name;  // source column and HEADER
    int type = 4;
    int length = 1;
    int precision = 0;
    int format = 1;
    bool searchable = false;
    int start = 1;  // position in the row, from 1
    QString legend;
};

struct SiteCommand {
    int number = 0;
    QString name;
    QString text;
    bool oneRow = false;
    int resultDisplay = 0;
    QString condition;  // WHERE text of the result display's source with one ? per key
    std::vector<int> keys;  // column positions of the row whose cells bind the ?s
    bool browse = false;
    bool zosLogon = false;
};

struct SiteLevels {
    QString keyColumn;
    QString links;
    QString predColumn;
    QString succColumn;
};

struct SiteDisplay {
    int id = 0;
    QString name;
    QString text;
    int version = 0;
    QString source;
    std::vector<SiteColumn> columns;
    std::map<int, SiteCommand> commands;
    std::optional<SiteLevels> levels;
    int RowLength() const;
    // The searchable columns in panel order: search field n is element n - 1.
    std::vector<const SiteColumn*> SearchFields() const;
    const SiteColumn* Column(const QString& name) const;
};

// One read-only connection.
class Connection {
public:
    ~Connection();
    static std::unique_ptr<Connection> Open(const QString& path, QString& error);
    sqlite3* Handle() const { return m_db; }
    // Prepares one statement. Client SQL (untrusted) runs under the read-only authorizer and must be a
    // single SELECT.
    sqlite3_stmt* Prepare(const QByteArray& sql, bool untrusted, QString& error);
    // Client SQL runs for this long at most from its Prepare, and no longer once clientGone says so; either
    // ends the running step with SQLITE_INTERRUPT.
    void LimitUntrusted(int seconds, std::function<bool()> clientGone);
    int UntrustedSeconds() const { return m_limitSeconds; }

private:
    static int Progress(void* connection);
    sqlite3* m_db = nullptr;
    int m_limitSeconds = 100;  // below the client's receive time-out, so that the client hears why
    std::function<bool()> m_clientGone;
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::time_point::max();
};

class Site {
public:
    static std::unique_ptr<Site> Open(const QString& path, QString& error);
    const QString& Path() const { return m_path; }
    const std::map<int, SiteDisplay>& Displays() const { return m_displays; }
    const SiteDisplay* Display(int id) const;
    const SiteDisplay* DisplayByName(const QString& name) const;
    const std::vector<std::pair<QString, QString>>& LoadInfo() const { return m_loadInfo; }

private:
    QString m_path;
    std::map<int, SiteDisplay> m_displays;
    std::vector<std::pair<QString, QString>> m_loadInfo;
};

// Binds one value: integers and reals as numbers, everything else as text.
void Bind(sqlite3_stmt* statement, int index, const QVariant& value);

}  // namespace standin
