#include "selection/selection_files.h"

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "foundation/text_file.h"

#include <optional>

namespace {

const char* const kInvalidFormat = "invalid format of the file";
const QString kReadError = QStringLiteral("an error occured while reading file: ");

bool IsRowCode(const QString& code, bool selectAll)
{
    static const QStringList kCodes = {"EQ", "NE", "GT", "GE", "LT", "LE", "EN", "NN", "EB", "NB", "EX", "NX"};
    return kCodes.contains(code) || (selectAll && code == QLatin1String("SA"));
}

QString TrimRight(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    text.truncate(end);
    return text;
}

QString Numbered(const QString& prefix, int number) { return prefix + QString::asprintf("%02d", number) + '='; }

// Reads the lines of one selection file, in order, with their trailing white space removed.
class SelectionReader {
public:
    SelectionReader(const QString& path, CSearchSelection& selection, QStringList& messages)
        : m_path(path), m_selection(selection), m_messages(messages)
    {
    }

    bool Run()
    {
        if (!m_file.Open(m_path, CStdioFileEx::modeRead | CStdioFileEx::typeText)) {
            m_messages << "failed to open file: " + m_path;
            return false;
        }
        std::optional<QString> line = Next();
        while (line) {
            if (line->isEmpty()) {
                line = Next();
                continue;
            }
            if (!m_named) {
                m_selection.m_strName = *line;
                m_named = true;
                line = Next();
                continue;
            }
            std::optional<QString> following;
            if (!Handle(*line, following))
                return false;
            line = following ? following : Next();
        }
        return !ReadError();
    }

private:
    std::optional<QString> Next()
    {
        QString line;
        if (!m_file.ReadString(line))
            return std::nullopt;
        return TrimRight(line);
    }

    // A file that ended in a read error: what came before is not the whole file.
    bool ReadError()
    {
        if (m_file.Error().isEmpty())
            return false;
        Refuse(kReadError + m_path);
        return true;
    }

    // A block that the file left unfinished.
    bool EndedEarly()
    {
        if (!ReadError())
            Refuse(kInvalidFormat);
        return false;
    }

    bool Refuse(const QString& message, const char* trace = "")
    {
        m_messages << message;
        CLog::Process().Trace(QString::fromLatin1(trace), "Search", "CSearch::LoadSelection", __LINE__);
        return false;
    }

    // One outer line; a multi-row block may leave the line that ended it in `following`.
    bool Handle(const QString& line, std::optional<QString>& following)
    {
        const QString& prefix = m_selection.m_strName;
        for (const char* key : {"PRED_LEVEL=", "SUCC_LEVEL="}) {
            if (line.size() >= 12 && line.startsWith(QLatin1String(key))) {
                int level = 0;
                if (!CQoTools::ScanInt(QStringView(line).mid(11), level) || level < 0 || level > 999)
                    return Refuse(kInvalidFormat, "invalied level");
                (key[0] == 'P' ? m_selection.m_nPredLevel : m_selection.m_nSuccLevel) = level;
                return true;
            }
        }
        const qsizetype fieldStart = prefix.size() + 1;
        const qsizetype equals = line.indexOf('=', fieldStart);
        if (line.size() <= fieldStart || !line.startsWith(prefix + '_') || equals < 0)
            return Refuse(kInvalidFormat);
        const QString field = line.mid(fieldStart, equals - fieldStart).trimmed();
        if (field.isEmpty() || equals + 1 >= line.size())
            return Refuse(kInvalidFormat);
        const QString code = line.mid(equals + 1, 2);
        std::list<CSearchSelection::Row> rows;
        if (code == QLatin1String("99")) {
            if (!ReadBlock(prefix + '_' + field + '_', rows, following))
                return false;
        } else if (IsRowCode(code, true)) {
            rows.push_back({code, " ", line.mid(equals + 3)});
        } else {
            return Refuse("invalid operator found in the file: " + code);
        }
        // A field named twice keeps its first rows.
        m_selection.m_mapFields.emplace(field, std::move(rows));
        return true;
    }

    bool ReadBlock(const QString& rowPrefix, std::list<CSearchSelection::Row>& rows, std::optional<QString>& following)
    {
        std::optional<QString> rowLine = Next();
        std::optional<QString> linkLine = rowLine ? Next() : std::nullopt;
        if (!linkLine)
            return EndedEarly();
        for (int k = 0;; k += 2) {
            const QString rowKey = Numbered(rowPrefix, k);
            const QString linkKey = Numbered(rowPrefix, k + 1);
            if (!rowLine->startsWith(rowKey) || !linkLine->startsWith(linkKey))
                return Refuse(kInvalidFormat);
            const QString body = rowLine->mid(rowKey.size());
            const QString code = body.size() >= 2 ? body.left(2) : QString();
            QString link = linkLine->mid(linkKey.size());
            if (link.size() < 2)
                link.clear();
            if (!IsRowCode(code, false))
                return Refuse("invalid operator found in the file");
            if (link != QLatin1String("AND") && link != QLatin1String("OR"))
                return Refuse("invalid logical operator found in the file");
            rows.push_back({code, link.left(1), body.mid(2)});
            std::optional<QString> next = Next();
            if (!next && ReadError())
                return false;
            if (!next || !next->startsWith(Numbered(rowPrefix, k + 2))) {
                following = next;
                break;
            }
            rowLine = next;
            linkLine = Next();
            if (!linkLine)
                return EndedEarly();
        }
        rows.back().link = QStringLiteral(" ");
        return true;
    }

    QString m_path;
    CSearchSelection& m_selection;
    QStringList& m_messages;
    CStdioFileEx m_file;
    bool m_named = false;
};

}  // namespace

bool CSearchFiles::LoadSelection(const QString& path, CSearchSelection& selection, QStringList& messages)
{
    return SelectionReader(path, selection, messages).Run();
}

bool CSearchFiles::LoadSqlFile(const QString& path, QString& display, QString& sql, QStringList& messages, int codePage)
{
    display.clear();
    sql.clear();
    CStdioFileEx file;
    file.m_codePage = codePage;
    if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText)) {
        messages << "failed to open file: " + path;
        return false;
    }
    bool first = true;
    QString line;
    while (file.ReadString(line)) {
        for (QChar& c : line)
            if (c == '\r' || c == '\n' || c == '\t')
                c = ' ';
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (first) {
            first = false;
            const QString word = line.toLower();
            if (!line.contains(' ') && word != QLatin1String("select") && word != QLatin1String("with")) {
                display = line.toUpper();
                if (display.startsWith('-'))
                    display.remove(0, 1);
                continue;
            }
        }
        sql += (sql.isEmpty() ? QString() : QStringLiteral(" ")) + line;
    }
    if (!file.Error().isEmpty()) {
        messages << kReadError + path;
        return false;
    }
    if (sql.isEmpty())
        messages << kInvalidFormat;
    const qsizetype blank = sql.indexOf(' ');
    const QString keyword = sql.left(blank).toLower();
    if (blank < 1 || (keyword != QLatin1String("select") && keyword != QLatin1String("with"))) {
        messages << QStringLiteral("invalid format of the file - the SQL must start with SELECT or WITH");
        return false;
    }
    return true;
}

bool CSearchFiles::SelectionFileLines(
    const CSearchRequest& request, const QString& displayText, const CTcpHPDpnl& panel, bool levels, QStringList& lines)
{
    lines.clear();
    for (const auto& [number, rows] : request.m_mapRows)
        for (const CSearchElement& row : rows)
            if (row.m_strOperator == QLatin1String("IN"))
                return false;
    const QString prefix = CQoTools::StripSpecialChars(displayText);
    lines << prefix;
    for (const auto& [number, rows] : request.m_mapRows) {
        if (rows.empty())
            continue;
        auto column = panel.m_mapColumns.find(number);
        const QString header =
            column != panel.m_mapColumns.end() ? column->second.HEADER : rows.front().m_column.HEADER;
        const QString key = prefix + '_' + CQoTools::StripSpecialChars(header);
        if (rows.size() == 1) {
            lines << key + '=' + rows.front().m_strOperator + rows.front().m_strValue;
            continue;
        }
        lines << key + QStringLiteral("=99");
        int index = 0;
        for (const CSearchElement& row : rows) {
            lines << key + QString::asprintf("_%02d=", 2 * index) + row.m_strOperator + row.m_strValue;
            lines << key + QString::asprintf("_%02d=", 2 * index + 1) +
                    (row.m_strLink == QLatin1String("A") ? "AND" : "OR");
            ++index;
        }
    }
    if (levels) {
        lines << "PRED_LEVEL=" + QString::number(request.m_nPredLevel);
        lines << "SUCC_LEVEL=" + QString::number(request.m_nSuccLevel);
    }
    return true;
}

QStringList CSearchFiles::SqlFileLines(const CSearchRequest& request, const QString& displayName)
{
    QStringList lines;
    if (request.m_nFreeSql == 0)
        lines << displayName;
    // Line feeds become blanks; a carriage return stays in the line.
    QString text = QString(request.m_strSql).replace('\n', ' ');
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    lines << text.mid(first, last - first);
    return lines;
}

bool CSearchFiles::WriteLines(const QString& path, const QStringList& lines, int codePage)
{
    CStdioFileEx file;
    file.m_codePage = codePage;
    if (!file.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeText))
        return false;
    bool ok = true;
    for (const QString& line : lines)
        ok = ok && file.WriteString(line + '\n');
    // A failed line leaves the old file: Close commits only what was written whole.
    return file.Close() && ok;
}
