#include "site.h"

#include <QFileInfo>

#include <cctype>

namespace standin {

namespace {

QString ColumnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// Reading only: a SELECT, the columns it reads, functions and recursive common table expressions.
int ReadOnlyAuthorizer(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

}  // namespace

void Bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    default:
        if (value.isNull())
            sqlite3_bind_null(statement, index);
        else
            sqlite3_bind_text(statement, index, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
}

int SiteDisplay::RowLength() const { return columns.empty() ? 0 : columns.back().start + columns.back().length - 1; }

std::vector<const SiteColumn*> SiteDisplay::SearchFields() const
{
    std::vector<const SiteColumn*> fields;
    for (const SiteColumn& column : columns)
        if (column.searchable)
            fields.push_back(&column);
    return fields;
}

const SiteColumn* SiteDisplay::Column(const QString& name) const
{
    for (const SiteColumn& column : columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

Connection::~Connection() { sqlite3_close(m_db); }

void Connection::LimitUntrusted(int seconds, std::function<bool()> clientGone)
{
    m_limitSeconds = seconds;
    m_clientGone = std::move(clientGone);
}

int Connection::Progress(void* self)
{
    auto* connection = static_cast<Connection*>(self);
    if (std::chrono::steady_clock::now() > connection->m_deadline)
        return 1;
    return connection->m_clientGone && connection->m_clientGone() ? 1 : 0;
}

std::unique_ptr<Connection> Connection::Open(const QString& path, QString& error)
{
    auto connection = std::unique_ptr<Connection>(new Connection);
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection->m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
            nullptr) != SQLITE_OK) {
        error = "Cannot open the site " + path + ": " + QString::fromUtf8(sqlite3_errmsg(connection->m_db));
        return nullptr;
    }
    sqlite3_db_config(connection->m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(connection->m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(connection->m_db, SQLITE_LIMIT_ATTACHED, 0);
    return connection;
}

sqlite3_stmt* Connection::Prepare(const QByteArray& sql, bool untrusted, QString& error)
{
    sqlite3_set_authorizer(m_db, untrusted ? ReadOnlyAuthorizer : nullptr, nullptr);
    // Untrusted SQL (a recursive query, say) must not keep the serving process busy for ever.
    m_deadline = untrusted ? std::chrono::steady_clock::now() + std::chrono::seconds(m_limitSeconds)
                           : std::chrono::steady_clock::time_point::max();
    sqlite3_progress_handler(m_db, untrusted ? 100000 : 0, untrusted ? Progress : nullptr, this);
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &statement, &tail);
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (!statement) {
        error = "No SQL statement";
        return nullptr;
    }
    // Blanks and semicolons may follow the statement; one pass over them, however many there are.
    bool more = false;
    for (const char* at = tail; at && *at && !more; ++at)
        more = *at != ';' && !std::isspace(static_cast<unsigned char>(*at));
    if (untrusted && (more || !sqlite3_stmt_readonly(statement))) {
        error = more ? "Only one SQL statement is allowed" : "Only reading statements are allowed";
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

const SiteDisplay* Site::Display(int id) const
{
    auto found = m_displays.find(id);
    return found == m_displays.end() ? nullptr : &found->second;
}

const SiteDisplay* Site::DisplayByName(const QString& name) const
{
    for (const auto& [id, display] : m_displays)
        if (display.name == name)
            return &display;
    return nullptr;
}

std::unique_ptr<Site> Site::Open(const QString& path, QString& error)
{
    if (!QFileInfo(path).isFile()) {
        error = "No site file " + path;
        return nullptr;
    }
    auto connection = Connection::Open(path, error);
    if (!connection)
        return nullptr;
    auto site = std::make_unique<Site>();
    site->m_path = path;
    auto query = [&](const char* sql, auto&& row) {
        Statement statement;
        if (sqlite3_prepare_v2(connection->Handle(), sql, -1, &statement.handle, nullptr) != SQLITE_OK)
            return false;
        while (sqlite3_step(statement.handle) == SQLITE_ROW)
            row(statement.handle);
        return true;
    };
    if (!query("SELECT id, name, text, version, source FROM displays ORDER BY id", [&](sqlite3_stmt* s) {
            SiteDisplay display;
            display.id = sqlite3_column_int(s, 0);
            display.name = ColumnText(s, 1);
            display.text = ColumnText(s, 2);
            display.version = sqlite3_column_int(s, 3);
            display.source = ColumnText(s, 4);
            site->m_displays[display.id] = display;
        })) {
        error = path + " has no displays table";
        return nullptr;
    }
    bool columnsOk = query("SELECT display, name, type, length, precision, format, searchable FROM display_columns "
                           "ORDER BY display, position",
        [&](sqlite3_stmt* s) {
            auto found = site->m_displays.find(sqlite3_column_int(s, 0));
            if (found == site->m_displays.end())
                return;
            SiteColumn column;
            column.name = ColumnText(s, 1);
            column.type = sqlite3_column_int(s, 2);
            column.length = qBound(1, sqlite3_column_int(s, 3), 4000);
            column.precision = sqlite3_column_int(s, 4);
            column.format = sqlite3_column_int(s, 5);
            column.searchable = sqlite3_column_int(s, 6) != 0;
            column.start = found->second.RowLength() + 1;
            column.legend = column.name;
            found->second.columns.push_back(column);
        });
    if (!columnsOk) {
        error = path + " has no display_columns table";
        return nullptr;
    }
    // The optional catalogue tables.
    query("SELECT display, position, text FROM legends", [&](sqlite3_stmt* s) {
        auto found = site->m_displays.find(sqlite3_column_int(s, 0));
        size_t position = static_cast<size_t>(sqlite3_column_int(s, 1));
        if (found != site->m_displays.end() && position >= 1 && position <= found->second.columns.size())
            found->second.columns[position - 1].legend = ColumnText(s, 2);
    });
    query("SELECT display, number, name, text, one_row, result_display, condition, keys, browse, zos_logon "
          "FROM line_commands ORDER BY display, number",
        [&](sqlite3_stmt* s) {
            auto found = site->m_displays.find(sqlite3_column_int(s, 0));
            if (found == site->m_displays.end())
                return;
            SiteCommand command;
            command.number = sqlite3_column_int(s, 1);
            command.name = ColumnText(s, 2);
            command.text = ColumnText(s, 3);
            command.oneRow = sqlite3_column_int(s, 4) != 0;
            command.resultDisplay = sqlite3_column_int(s, 5);
            command.condition = ColumnText(s, 6);
            for (const QString& key : ColumnText(s, 7).split(',', Qt::SkipEmptyParts))
                command.keys.push_back(key.trimmed().toInt());
            command.browse = sqlite3_column_int(s, 8) != 0;
            command.zosLogon = sqlite3_column_int(s, 9) != 0;
            found->second.commands[command.number] = command;
        });
    query("SELECT display, key_column, links, pred_column, succ_column FROM display_levels", [&](sqlite3_stmt* s) {
        auto found = site->m_displays.find(sqlite3_column_int(s, 0));
        if (found != site->m_displays.end())
            found->second.levels = SiteLevels {ColumnText(s, 1), ColumnText(s, 2), ColumnText(s, 3), ColumnText(s, 4)};
    });
    query("SELECT name, stamp FROM load_info ORDER BY name",
        [&](sqlite3_stmt* s) { site->m_loadInfo.emplace_back(ColumnText(s, 0), ColumnText(s, 1)); });
    return site;
}

}  // namespace standin
