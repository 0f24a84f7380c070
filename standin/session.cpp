#include "session.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <charconv>
#include <set>

namespace standin {

namespace {

QString Quote(const QString& identifier) { return '"' + QString(identifier).replace('"', "\"\"") + '"'; }

bool IsNumeric(int type) { return type == 1 || type == 2 || type == 3 || type == 7 || type == 13; }

// A search field as a host heads it: the columns of a universal netplan by their generic names (its free
// fields "Field 01" to "Field 10", which the client names by the site's labels), every other column by its
// own name.
QString SearchHeader(const SiteColumn& column)
{
    static const std::pair<const char*, const char*> kUniversal[] = {{"UMRDATCLIENT", "Client"},
        {"UMRDATENV", "Environment"}, {"UNISYSTEM", "System"}, {"UNIPRED", "Predecessor"}, {"UNISUCC", "Successor"},
        {"UNILINK", "Linktype"}, {"UNISYMBOL", "Symboltype"}};
    for (const auto& [name, header] : kUniversal)
        if (column.name == QLatin1String(name))
            return QString::fromLatin1(header);
    if (column.name.size() == 10 && column.name.startsWith(QLatin1String("UNIFIELD")))
        return QStringLiteral("Field ") + column.name.mid(8);
    return column.name;
}

QString ColumnList(const std::vector<SiteColumn>& columns)
{
    QStringList names;
    for (const SiteColumn& column : columns)
        names << Quote(column.name);
    return names.join(", ");
}

// A statement with its placeholders written in as literals, as a text to show.
QString LiteralSql(const QString& sql, const QVariantList& values)
{
    QString text;
    qsizetype next = 0;
    for (QChar c : sql) {
        if (c != '?' || next >= values.size()) {
            text += c;
            continue;
        }
        const QVariant& value = values[next++];
        text +=
            value.typeId() == QMetaType::QString ? "'" + value.toString().replace("'", "''") + "'" : value.toString();
    }
    return text;
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    explicit Statement(sqlite3_stmt* statement) : handle(statement) { }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

void BindAll(sqlite3_stmt* statement, const QVariantList& values)
{
    for (qsizetype at = 0; at < values.size(); ++at)
        Bind(statement, static_cast<int>(at + 1), values[at]);
}

// A value bound as a number for a numeric column when it reads as one.
QVariant Typed(const SiteColumn& column, const QString& text)
{
    if (IsNumeric(column.type)) {
        bool ok = false;
        qlonglong whole = text.trimmed().toLongLong(&ok);
        if (ok)
            return whole;
        double real = text.trimmed().toDouble(&ok);
        if (ok)
            return real;
    }
    return text;
}

// The value without its padding. In a date, time or time stamp a leading blank is a part given as a wildcard
// (the year of "*-12-15"), so only trailing blanks go there.
QString Unpadded(const QString& value, bool dated)
{
    if (!dated)
        return value.trimmed();
    qsizetype end = value.size();
    while (end > 0 && value[end - 1].isSpace())
        --end;
    return value.left(end);
}

// Wildcards "*" (any run) and "?" (one character); blanks left in an unpadded value stand for one character each.
bool HasWildcard(const QString& text) { return text.contains('*') || text.contains('?') || text.contains(' '); }

QString GlobPattern(const QString& text)
{
    QString pattern;
    for (QChar c : text) {
        if (c == '[')
            pattern += "[[]";
        else if (c == ' ')
            pattern += '?';
        else
            pattern += c;
    }
    return pattern;
}

bool Condition(
    const SiteColumn& column, const protocol::Criterion& row, QString& sql, QVariantList& values, QString& error)
{
    QString name = Quote(column.name);
    QString value = DecodeAnsi(row.value);
    const QByteArray& op = row.oper;
    static const std::map<QByteArray, const char*> comparisons = {{"GT", ">"}, {"GE", ">="}, {"LT", "<"}, {"LE", "<="}};
    const bool dated = column.type == 8 || column.type == 9 || column.type == 10;
    const QString text = Unpadded(value, dated);
    // A date, time or time stamp shorter than its column had a wildcard for its last parts.
    const bool openEnd = dated && !text.isEmpty() && text.size() < column.length;
    if (op == "EQ" || op == "NE") {
        if (text.trimmed().isEmpty() && op == "EQ") {
            sql = "1";
        } else if (HasWildcard(text) || openEnd) {
            sql = QString(op == "EQ" ? "%1 GLOB ?" : "(%1 IS NULL OR %1 NOT GLOB ?)").arg(name);
            values << GlobPattern(text) + (openEnd ? "*" : "");
        } else {
            sql = QString(op == "EQ" ? "%1 = ?" : "(%1 IS NULL OR %1 <> ?)").arg(name);
            values << Typed(column, value.trimmed());
        }
    } else if (comparisons.count(op)) {
        sql = name + ' ' + comparisons.at(op) + " ?";
        values << Typed(column, value.trimmed());
    } else if (op == "EN") {
        sql = name + " IS NULL";
    } else if (op == "NN") {
        sql = name + " IS NOT NULL";
    } else if (op == "EB") {
        sql = QString("(%1 IS NULL OR trim(%1) = '')").arg(name);
    } else if (op == "NB") {
        sql = QString("trim(%1) <> ''").arg(name);
    } else if (op == "EX" || op == "NX") {
        // EXIST: the value occurs in the column somewhere in the source.
        sql = QString(op == "EX" ? "%1 IN (SELECT %1 FROM SOURCE WHERE %1 GLOB ?)"
                                 : "%1 NOT IN (SELECT %1 FROM SOURCE WHERE %1 GLOB ? AND %1 IS NOT NULL)")
                  .arg(name);
        values << GlobPattern(text.trimmed().isEmpty() ? QString("*") : text);
    } else if (op == "SA") {
        sql = "1";
    } else {
        error = "Unknown operator " + QString::fromLatin1(op);
        return false;
    }
    return true;
}

// The text in the width: its last characters when longer, blanks in front when shorter.
void AppendRight(QByteArray& row, const char* text, qsizetype size, int width)
{
    if (size >= width) {
        row.append(text + size - width, width);
        return;
    }
    row.append(width - size, ' ');
    row.append(text, size);
}

// The text in the width: its first characters when longer, blanks after when shorter.
void AppendLeft(QByteArray& row, const char* text, qsizetype size, int width)
{
    row.append(text, std::min<qsizetype>(size, width));
    if (size < width)
        row.append(width - size, ' ');
}

}  // namespace

void AppendCell(QByteArray& row, sqlite3_stmt* statement, int index, const SiteColumn& column)
{
    int kind = sqlite3_column_type(statement, index);
    if (kind == SQLITE_NULL) {
        row.append(column.length, ' ');
        return;
    }
    if (column.type == 3) {
        const QByteArray number = QByteArray::number(sqlite3_column_double(statement, index), 'f', column.precision);
        AppendRight(row, number.constData(), number.size(), column.length);
        return;
    }
    if (column.type == 1 || column.type == 2 || column.type == 13) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(statement, index)).ptr;
        AppendRight(row, digits, end - digits, column.length);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    const qsizetype size = text ? sqlite3_column_bytes(statement, index) : 0;
    // The site is UTF-8; the wire is the ANSI code page, which plain ASCII already is.
    QByteArray converted;
    if (std::any_of(text, text + size, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        converted = EncodeAnsi(QString::fromUtf8(text, size));
        text = converted.constData();
    }
    const qsizetype length = converted.isNull() ? size : converted.size();
    if (column.type == 7)
        AppendRight(row, text, length, column.length);
    else
        AppendLeft(row, text, length, column.length);
}

Session::Session(const Site& site, channel::Channel& channel, Account account)
    : m_site(site), m_channel(channel), m_account(std::move(account))
{
}

bool Session::Receive(protocol::Records& records)
{
    records.clear();
    for (;;) {
        QByteArray record;
        bool turnEnded = false;
        if (m_channel.Receive(record, turnEnded) != channel::kOk)
            return false;
        if (turnEnded)
            return true;
        records.push_back(record);
    }
}

void Session::Run()
{
    QString error;
    m_db = Connection::Open(m_site.Path(), error);
    if (m_db)
        m_db->LimitUntrusted(m_db->UntrustedSeconds(), m_clientGone);
    protocol::Records records;
    while (!m_lost && Receive(records)) {
        m_channel.StopRequested();  // a stop that came after the last answer ended
        m_stopped = false;
        m_hasPending = false;
        auto request = protocol::ParseRequest(records);
        if (!m_db) {
            Error("UMRE0001", error);
        } else if (!request) {
            Error("UMRE0002",
                "Request not understood: " +
                    QString::fromLatin1(records.empty() ? QByteArray() : records.front().left(40)));
        } else {
            Handle(*request);
        }
        if (!m_stopped)
            Finish();
    }
}

bool Session::Deliver(const QByteArray& record, bool endOfTurn)
{
    if (m_lost)
        return false;
    if (m_channel.Send(record, endOfTurn) == channel::kOk)
        return true;
    // A refused record would leave the client waiting for its turn for ever: the conversation ends instead.
    qWarning("ulmix-standin: a record of %lld bytes was refused; the conversation ends", qlonglong(record.size()));
    m_lost = true;
    m_stopped = true;
    m_channel.Shutdown();
    return false;
}

void Session::Add(const QByteArray& record)
{
    if (m_stopped)
        return;
    if (m_hasPending)
        Deliver(m_pending, false);
    m_pending = record;
    m_hasPending = true;
}

void Session::Finish()
{
    if (!m_hasPending)
        m_pending = "HPOK";
    Deliver(m_pending, true);
    m_hasPending = false;
}

void Session::Error(const QString& code, const QString& text) { Add(protocol::Message(code, text)); }

void Session::Handle(const protocol::Request& request)
{
    const QByteArray& name = request.name;
    if (name == "PHREADY" || name == "PHZOSLOGON")
        return;
    if (name == "PHOPTIONS") {
        m_options = request.options;
        return;
    }
    if (name == "PHGETVERSION") {
        CTcpHPSayVersion version;
        version.m_mapValues = {
            {"VERSION", "7.4.0 STANDIN"}, {"FREESQL", "Y"}, {"MLT", "Y"}, {"CUSTPARM", "SMFPARM:OUTPRECFULL"}};
        Add(protocol::SayVersion(version));
        return;
    }
    if (name == "PHDSPLNAMES") {
        CTcpHPDsplNames names;
        for (const auto& [id, display] : m_site.Displays())
            names.m_mapDisplays[id] = {id, display.name, 1, display.version, display.text, {}, 0};
        for (const QByteArray& record : protocol::DisplayNames(names))
            Add(record);
        return;
    }
    if (name == "PHGETDEPBYLEVEL") {
        const SiteDisplay* display = m_site.DisplayByName(QString::fromLatin1(request.graphId));
        if (!display || !display->levels)
            return Error("UMRE0010", "No dependency display " + QString::fromLatin1(request.graphId));
        QStringList keys;
        for (const QByteArray& key : request.rows)
            keys << DecodeAnsi(key);
        return DepByLevel(*display, keys, request.predLevel, request.succLevel, false);
    }
    if (name == "PHGETFREESQLRESULT" || (name == "PHGETSQLRESULT" && request.display == 0))
        return SqlResult(request);
    const SiteDisplay* display = m_site.Display(request.display);
    if (!display)
        return Error("UMRE0011", QString("Display %1 is not defined").arg(request.display));
    if (name == "PHSELDSPL") {
        CTcpHPDpnl panel;
        panel.HEADER = display->text;
        for (const SiteColumn* column : display->SearchFields())
            panel.m_mapColumns[static_cast<int>(panel.m_mapColumns.size()) + 1] = {SearchHeader(*column), column->start,
                column->length, column->precision, column->type, {}, "EQ", column->format, column->format,
                column->length};
        panel.COUNT = static_cast<int>(panel.m_mapColumns.size());
        Add(protocol::Dpnl(panel));
    } else if (name == "PHGETLEGEND") {
        CTcpHPSayLegend legend;
        for (const SiteColumn& column : display->columns)
            legend.m_mapLegend[static_cast<int>(legend.m_mapLegend.size()) + 1] = column.legend;
        Add(protocol::SayLegend(legend));
    } else if (name == "PHGETRESULT" || name == "PHGETSQLSTRING" || name == "PHGETRESULTDEP") {
        Where where;
        QString error;
        if (!CriteriaWhere(*display, request.criteria, where, error))
            return Error("UMRE0012", error);
        if (name == "PHGETSQLSTRING") {
            // The statement as a text to show; the values are written in as literals.
            QString sql = "SELECT " + ColumnList(display->columns) + " FROM " + Quote(display->source);
            Add(protocol::ResultSql(where.sql.isEmpty() ? sql : sql + " WHERE " + LiteralSql(where.sql, where.values)));
        } else if (name == "PHGETRESULTDEP" && display->levels) {
            QString sql = "SELECT " + Quote(display->levels->keyColumn) + " FROM " + Quote(display->source) +
                (where.sql.isEmpty() ? QString() : " WHERE " + where.sql);
            Statement statement(m_db->Prepare(sql.toUtf8(), false, error));
            if (!statement.handle)
                return Error("UMRE0013", error);
            BindAll(statement.handle, where.values);
            QStringList keys;
            while (sqlite3_step(statement.handle) == SQLITE_ROW && keys.size() < 100000)
                keys << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, 0)));
            DepByLevel(*display, keys, request.predLevel, request.succLevel, true);
        } else {
            Result(*display, where);
        }
    } else if (name == "PHGETSQLRESULT") {
        SqlResult(request);
    } else if (name == "PHLNCMD" || name == "PHSOMELNCMD") {
        LineCommand(request);
    } else if (name == "PHGETDATA") {
        Where where;
        QString error;
        if (!FieldNumberWhere(*display, request.sql, where, error))
            return Error("UMRE0014", error);
        Result(*display, where);
    }
}

bool Session::CriteriaWhere(const SiteDisplay& display, const std::map<int, std::vector<protocol::Criterion>>& criteria,
    Where& where, QString& error)
{
    std::vector<const SiteColumn*> fields = display.SearchFields();
    QStringList parts;
    for (const auto& [number, rows] : criteria) {
        if (number < 1 || number > static_cast<int>(fields.size())) {
            error = QString("Display %1 has no search field %2").arg(display.id).arg(number);
            return false;
        }
        QString combined;
        for (size_t at = 0; at < rows.size(); ++at) {
            QString sql;
            if (!Condition(*fields[number - 1], rows[at], sql, where.values, error))
                return false;
            sql.replace("FROM SOURCE", "FROM " + Quote(display.source));
            if (at == 0) {
                combined = sql;
            } else {
                // A blank before a further row comes from IN SELECTION: a list of values, any of which fits.
                char link = rows[at - 1].link;
                combined = "(" + combined + (link == 'A' ? " AND " : " OR ") + sql + ")";
            }
        }
        if (!combined.isEmpty() && combined != "1")
            parts << "(" + combined + ")";
    }
    where.sql = parts.join(" AND ");
    return true;
}

bool Session::FieldNumberWhere(const SiteDisplay& display, const QByteArray& text, Where& where, QString& error)
{
    QString input = DecodeAnsi(text).trimmed();
    qsizetype at = 0;
    auto skipBlanks = [&] {
        while (at < input.size() && input[at] == ' ')
            ++at;
    };
    QString sql;
    while (true) {
        skipBlanks();
        if (!input.mid(at).startsWith("&FLDNUM(")) {
            error = "Expected &FLDNUM( at " + QString::number(at + 1);
            return false;
        }
        at += 8;
        qsizetype close = input.indexOf(')', at);
        bool ok = false;
        int number = close < 0 ? 0 : input.mid(at, close - at).toInt(&ok);
        if (!ok || number < 1 || number > static_cast<int>(display.columns.size())) {
            error = "Bad field number in the criteria";
            return false;
        }
        at = close + 1;
        skipBlanks();
        QString op;
        for (const char* candidate : {"<>", "<=", ">=", "=", "<", ">"})
            if (input.mid(at).startsWith(candidate)) {
                op = candidate;
                break;
            }
        if (op.isEmpty()) {
            error = "Expected a comparison at " + QString::number(at + 1);
            return false;
        }
        at += op.size();
        skipBlanks();
        if (at >= input.size() || input[at] != '\'') {
            error = "Expected a quoted value at " + QString::number(at + 1);
            return false;
        }
        QString value;
        for (++at;; ++at) {
            if (at >= input.size()) {
                error = "Unterminated value in the criteria";
                return false;
            }
            if (input[at] == '\'') {
                if (at + 1 < input.size() && input[at + 1] == '\'') {
                    value += '\'';
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            value += input[at];
        }
        const SiteColumn& column = display.columns[static_cast<size_t>(number - 1)];
        sql += Quote(column.name) + ' ' + op + " ?";
        where.values << Typed(column, value);
        skipBlanks();
        if (at >= input.size())
            break;
        QString rest = input.mid(at);
        if (rest.startsWith("AND ")) {
            sql += " AND ";
            at += 4;
        } else if (rest.startsWith("OR ")) {
            sql += " OR ";
            at += 3;
        } else {
            error = "Expected AND or OR at " + QString::number(at + 1);
            return false;
        }
    }
    where.sql = sql;
    return true;
}

void Session::Describe(const SiteDisplay& display, int id, const QString& name, const QString& header,
    const std::vector<SiteColumn>& columns)
{
    CTcpHPLnCmd commands;
    for (const auto& [number, command] : display.commands)
        commands.m_mapCommands[number] = {command.name, command.text, command.oneRow ? 1 : 0};
    Add(protocol::LnCmds(commands));
    CTcpHPTPnl table;
    table.DSPL_ID = id;
    table.DSPL_NAME = name;
    table.HEADER = header;
    table.FIX_COL = columns.empty() ? 0 : 1;
    table.COL_CNT = static_cast<int>(columns.size());
    CTcpHPSayLegend legend;
    for (const SiteColumn& column : columns) {
        table.AddColumn(
            column.name, column.start, column.length, column.precision, column.type, column.length, column.format);
        legend.m_mapLegend[static_cast<int>(legend.m_mapLegend.size()) + 1] = column.legend;
    }
    Add(protocol::TPnl(table));
    Add(protocol::SayLegend(legend));
}

bool Session::SendRows(
    sqlite3_stmt* statement, const std::vector<SiteColumn>& columns, int limit, bool tellCut, bool tellEmpty)
{
    int sent = 0;
    QByteArray row;
    const int width = columns.empty() ? 0 : columns.back().start + columns.back().length - 1;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (m_lost)
            return false;
        if (m_channel.StopRequested()) {
            // The stop ends the turn with the end marker; the rows sent so far stay sent.
            if (m_hasPending)
                Deliver(m_pending, false);
            m_hasPending = false;
            Deliver(wire::kEndMarker.toByteArray(), true);
            m_stopped = true;
            return false;
        }
        if (limit > 0 && sent >= limit) {
            Add(protocol::MoreLines());
            if (tellCut)
                Add(protocol::Message("UMRI0003", QString("More lines exist; %1 were sent").arg(sent)));
            return true;
        }
        row.clear();
        row.reserve(width);
        for (size_t at = 0; at < columns.size(); ++at)
            AppendCell(row, statement, static_cast<int>(at), columns[at]);
        Add(protocol::ResultLine(row));
        ++sent;
    }
    if (rc == SQLITE_INTERRUPT)
        Error("UMRE0021",
            QString("The statement ran longer than %1 seconds and was ended").arg(m_db->UntrustedSeconds()));
    else if (rc != SQLITE_DONE)
        Error("UMRE0020", "SQL error: " + QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))));
    else if (sent == 0 && tellEmpty)
        Add(protocol::Message("UMRI0001", "No data found for this selection"));
    return true;
}

void Session::Result(
    const SiteDisplay& display, const Where& where, const QString& extraHeader, bool browse, bool tellEmpty)
{
    QString sql = "SELECT " + ColumnList(display.columns) + " FROM " + Quote(display.source) +
        (where.sql.isEmpty() ? QString() : " WHERE " + where.sql);
    QString error;
    Statement statement(m_db->Prepare(sql.toUtf8(), false, error));
    if (!statement.handle)
        return Error("UMRE0013", error);
    BindAll(statement.handle, where.values);
    Describe(display, display.id, display.name, extraHeader.isEmpty() ? display.text : extraHeader, display.columns);
    // A display's result carries its statement, which "Show SQL" opens.
    Add(protocol::ResultSql(LiteralSql(sql, where.values)));
    if (SendRows(statement.handle, display.columns, browse ? m_options.browseLines : m_options.maxRows, !browse,
            tellEmpty)) {
        CTcpHPLoadInfo info;
        for (const auto& [source, stamp] : m_site.LoadInfo())
            info.m_mapLoadTimes[source] = QDateTime::fromString(stamp, "yyyyMMddHHmmss");
        if (!info.m_mapLoadTimes.empty())
            Add(protocol::LoadInfo(info));
    }
}

void Session::SqlResult(const protocol::Request& request)
{
    QString error;
    QByteArray sql = DecodeAnsi(request.sql).toUtf8();
    Statement statement(m_db->Prepare(sql, true, error));
    if (!statement.handle)
        return Error("UMRE0030", "SQL refused: " + error);
    const SiteDisplay* display = m_site.Display(request.display);
    int count = sqlite3_column_count(statement.handle);
    // A statement over the display's own columns keeps its description; any other is described freely.
    std::vector<SiteColumn> columns;
    bool own = display && request.name == "PHGETSQLRESULT";
    for (int at = 0; own && at < count; ++at) {
        const SiteColumn* column = display->Column(QString::fromUtf8(sqlite3_column_name(statement.handle, at)));
        if (!column) {
            own = false;
            break;
        }
        columns.push_back(*column);
    }
    if (!own) {
        columns.assign(static_cast<size_t>(count), SiteColumn());
        std::vector<bool> whole(static_cast<size_t>(count), true);
        std::vector<bool> real(static_cast<size_t>(count), true);
        for (int at = 0; at < count; ++at) {
            columns[at].name = QString::fromUtf8(sqlite3_column_name(statement.handle, at)).toUpper();
            columns[at].legend = columns[at].name;
            columns[at].length = qMax<int>(1, static_cast<int>(columns[at].name.size()));
        }
        // A first pass finds the widths and kinds; the second sends.
        int rows = 0;
        while (
            sqlite3_step(statement.handle) == SQLITE_ROW && (m_options.maxRows <= 0 || rows++ <= m_options.maxRows)) {
            for (int at = 0; at < count; ++at) {
                int kind = sqlite3_column_type(statement.handle, at);
                if (kind == SQLITE_NULL)
                    continue;
                whole[at] = whole[at] && kind == SQLITE_INTEGER;
                real[at] = real[at] && (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT);
                int length = 16;
                if (kind == SQLITE_INTEGER) {
                    // As many as its text has, without making SQLite write the text.
                    char digits[24];
                    length = static_cast<int>(
                        std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(statement.handle, at)).ptr -
                        digits);
                } else if (kind != SQLITE_FLOAT) {
                    length = sqlite3_column_bytes(statement.handle, at);
                }
                columns[at].length = qBound(columns[at].length, length, 254);
            }
        }
        int start = 1;
        for (int at = 0; at < count; ++at) {
            SiteColumn& column = columns[at];
            if (whole[at]) {
                column.type = 13, column.format = 2;
                column.length = qMax(column.length, 1);
            } else if (real[at]) {
                column.type = 3, column.format = 2, column.precision = 2;
            } else {
                column.type = 5, column.format = 16;
            }
            column.start = start;
            start += column.length;
        }
        sqlite3_reset(statement.handle);
    } else {
        int start = 1;
        for (SiteColumn& column : columns) {
            column.start = start;
            start += column.length;
        }
    }
    SiteDisplay none;
    Describe(own ? *display : none, own ? display->id : 0, own ? display->name : QString("FREESQL"),
        own ? display->text : QString("SQL result"), columns);
    Add(protocol::ResultSql(DecodeAnsi(request.sql)));
    SendRows(statement.handle, columns, m_options.maxRows);
}

void Session::LineCommand(const protocol::Request& request)
{
    const SiteDisplay* display = m_site.Display(request.display);
    auto found = display->commands.find(request.command);
    if (found == display->commands.end())
        return Error("UMRE0040", QString("Line command %1 is not defined").arg(request.command));
    const SiteCommand& command = found->second;
    const SiteDisplay* target = m_site.Display(command.resultDisplay);
    if (!target)
        return Error("UMRE0041", "The line command has no result display");
    if (command.zosLogon && !m_zosLogged) {
        // The server's demand: the client answers with PHZOSLOGON in its next turn.
        Add(protocol::ZosLogonWanted());
        Finish();
        protocol::Records records;
        if (!Receive(records))
            return;
        m_hasPending = false;
        auto logon = protocol::ParseRequest(records);
        if (!logon || logon->name != "PHZOSLOGON" || logon->user.isEmpty())
            return Error("UMRE0042", "The line command was abandoned without a z/OS logon");
        if (DecodeAnsi(logon->user) != m_account.user || DecodeAnsi(logon->password) != m_account.password)
            return Error("UMRE0043", "z/OS logon refused for " + DecodeAnsi(logon->user));
        m_zosLogged = true;
    }
    std::vector<QByteArray> rows = request.rows;
    if (command.oneRow && rows.size() > 1)
        rows.resize(1);
    if (rows.size() * std::max<size_t>(1, command.keys.size()) > 30000)
        return Error("UMRE0044", "Too many rows for one line command");
    Where where;
    QStringList conditions;
    for (const QByteArray& row : rows) {
        for (int key : command.keys) {
            if (key < 1 || key > static_cast<int>(display->columns.size()))
                return Error("UMRE0045", "The line command names a column the display lacks");
            const SiteColumn& column = display->columns[static_cast<size_t>(key - 1)];
            QByteArray cell = row.mid(column.start - 1, column.length);
            where.values << Typed(column, DecodeAnsi(cell).trimmed());
        }
        conditions << "(" + command.condition + ")";
    }
    // Paired up level by level, the OR of thousands of rows stays far below the SQL parser's depth limit.
    while (conditions.size() > 1) {
        QStringList paired;
        for (qsizetype at = 0; at < conditions.size(); at += 2)
            paired << (at + 1 < conditions.size() ? "(" + conditions[at] + " OR " + conditions[at + 1] + ")"
                                                  : conditions[at]);
        conditions.swap(paired);
    }
    where.sql = conditions.value(0);
    if (command.browse && !rows.empty()) {
        CTcpHPSayBrowseDsn browse;
        browse.m_strDsn = where.values.value(0).toString();
        browse.m_strMember = where.values.value(1).toString();
        // A third key names the line the browse starts at; it selects nothing.
        browse.m_nStartLine = where.values.size() > 2 ? qMax(0, where.values.value(2).toInt()) : 1;
        while (where.values.size() > 2)
            where.values.removeLast();
        Add(protocol::SayBrowseDsn(browse));
    }
    Result(*target, where, command.text, command.browse, false);
}

QStringList Session::Walk(const SiteDisplay& display, QStringList keys, int predLevel, int succLevel, QString& error)
{
    const SiteLevels& levels = *display.levels;
    std::set<QString> seen(keys.begin(), keys.end());
    for (int direction = 0; direction < 2; ++direction) {
        int depth = qBound(0, direction == 0 ? predLevel : succLevel, 999);
        QString from = direction == 0 ? levels.succColumn : levels.predColumn;
        QString to = direction == 0 ? levels.predColumn : levels.succColumn;
        QString sql = "SELECT " + Quote(to) + " FROM " + Quote(levels.links) + " WHERE " + Quote(from) + " = ?";
        Statement statement(m_db->Prepare(sql.toUtf8(), false, error));
        if (!statement.handle)
            return {};
        QStringList frontier = keys;
        for (int level = 0; level < depth && !frontier.isEmpty(); ++level) {
            QStringList next;
            for (const QString& key : frontier) {
                sqlite3_reset(statement.handle);
                Bind(statement.handle, 1, key);
                while (sqlite3_step(statement.handle) == SQLITE_ROW) {
                    QString found =
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, 0)));
                    if (seen.insert(found).second)
                        next << found;
                }
            }
            frontier = next;
        }
    }
    return QStringList(seen.begin(), seen.end());
}

void Session::DepByLevel(const SiteDisplay& display, QStringList keys, int predLevel, int succLevel, bool tellEmpty)
{
    QString error;
    QStringList all = Walk(display, keys, predLevel, succLevel, error);
    if (!error.isEmpty())
        return Error("UMRE0050", error);
    Where where;
    where.sql = Quote(display.levels->keyColumn) + " IN (SELECT value FROM json_each(?))";
    where.values << QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(all)).toJson(QJsonDocument::Compact));
    Result(display, where, {}, false, tellEmpty);
}

}  // namespace standin
