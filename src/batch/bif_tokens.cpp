// The tokens of a script line and the ^NAME^ variables. Both scan by hand: a line is read once from the
// front, and the variable search finds the same reference that a greedy match from the right would.
#include "batch/bif_parser.h"

#include "foundation/log.h"
#include "foundation/secret_text.h"

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

void TrimFront(QString& line)
{
    qsizetype at = 0;
    while (at < line.size() && line[at].isSpace())
        ++at;
    line.remove(0, at);
}

// Where a word that starts at `from` ends.
qsizetype WordEnd(const QString& line, qsizetype from)
{
    for (qsizetype at = from; at < line.size(); ++at) {
        QChar c = line[at];
        if (IsBlank(c) || c == QLatin1Char(';') || c == QLatin1Char('=') || c == QLatin1Char('<') ||
            c == QLatin1Char('>') || c == QLatin1Char('"') || c == QLatin1Char('\''))
            return at;
        if (at + 1 < line.size()) {
            QChar next = line[at + 1];
            if ((c == QLatin1Char('*') && next == QLatin1Char('/')) ||
                (c == QLatin1Char('/') && (next == QLatin1Char('/') || next == QLatin1Char('*'))))
                return at;
        }
    }
    return line.size();
}

BifToken Take(QString& line, int kind, qsizetype length)
{
    BifToken token;
    token.kind = kind;
    token.raw = line.left(length);
    token.value = token.raw;
    line.remove(0, length);
    return token;
}

bool IsGraph(QChar c) { return c.isPrint() && !c.isSpace(); }

// The name of the last reference, as a greedy "^.*\^([[:graph:]]+)\^.*$" captures it; empty when none.
QString LastReference(const QString& text)
{
    for (qsizetype start = text.lastIndexOf(QLatin1Char('^')); start >= 0;
         start = start > 0 ? text.lastIndexOf(QLatin1Char('^'), start - 1) : -1) {
        qsizetype end = start + 1;
        while (end < text.size() && IsGraph(text[end]))
            ++end;
        // The closing caret is the last one within the run of printable characters, past one of them.
        for (qsizetype close = end - 1; close > start + 1; --close)
            if (text[close] == QLatin1Char('^'))
                return text.mid(start + 1, close - start - 1);
    }
    return {};
}

}  // namespace

BifToken CBifParser::GetToken(QString& line)
{
    TrimFront(line);
    if (line.isEmpty())
        return {};
    QChar first = line[0];
    QChar second = line.size() > 1 ? line[1] : QChar();
    BifToken token;
    if (first == QLatin1Char('*') && second == QLatin1Char('/'))
        token = Take(line, BifToken::BlockEnd, 2);
    else if (first == QLatin1Char('/') && second == QLatin1Char('/'))
        token = Take(line, BifToken::LineComment, 2);
    else if (first == QLatin1Char('/') && second == QLatin1Char('*'))
        token = Take(line, BifToken::BlockStart, 2);
    else if (first == QLatin1Char(';'))
        token = Take(line, BifToken::Separator, 1);
    else if (first == QLatin1Char('<') || first == QLatin1Char('=') || first == QLatin1Char('>')) {
        bool pair = (first == QLatin1Char('<') && (second == QLatin1Char('=') || second == QLatin1Char('>'))) ||
            (first == QLatin1Char('>') && second == QLatin1Char('='));
        token = Take(line, BifToken::Comparison, pair ? 2 : 1);
    } else if (first == QLatin1Char('\'') || first == QLatin1Char('"')) {
        // One buffer for the whole string: each growth would leave a copy of it on the heap.
        token.value.reserve(line.size());
        token.value += first;
        qsizetype at = 1;
        bool closed = false;
        while (at < line.size()) {
            if (line[at] == first) {
                if (at + 1 < line.size() && line[at + 1] == first) {
                    token.value += first;
                    at += 2;
                    continue;
                }
                closed = true;
                break;
            }
            token.value += line[at++];
        }
        if (closed) {
            token.value += first;
            token.kind = BifToken::Quoted;
            token.raw = line.left(at + 1);
            line.remove(0, at + 1);
        } else {
            token.kind = BifToken::Unterminated;
            token.raw = line;
            return token;  // an unterminated string leaves the line as it was
        }
    } else {
        qsizetype end = WordEnd(line, 0);
        token = Take(line, BifToken::Word, end > 0 ? end : 1);
    }
    TrimFront(line);
    return token;
}

bool CBifParser::ReplaceVariables(QString& text, std::vector<QString>* secrets) const
{
    bool result = true;
    for (int passes = 1;; ++passes) {
        QString name = LastReference(text);
        bool replaced = false;
        if (!name.isEmpty()) {
            bool known = false;
            QString reference = QLatin1Char('^') + name + QLatin1Char('^');
            for (const auto& [variable, value] : m_mapVariables) {
                if (variable.compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                known = true;
                if (text.contains(reference)) {
                    // Into a buffer of its own, so that the one before, which may hold a value already, is wiped.
                    QString next = text;
                    next.replace(reference, value);
                    if (secrets && !value.isEmpty() && m_secretNames.count(variable.toUpper()))
                        secrets->push_back(value);
                    CQoTools::WipeText(text);
                    text = std::move(next);
                    replaced = true;
                }
            }
            if (!known)
                result = false;
        }
        if (passes > 100) {
            QO_TRACE(QStringLiteral("loop in the expressions - in variables"));
            CLog::Process().Status(QStringLiteral("loop in the expressions - in variables"), 'E');
            return false;
        }
        if (!replaced)
            return result;
    }
}

QStringList CBifParser::GetAllKeywords()
{
    return {"stop_on_empty", "use_runtime_variables", "close_on_empty", "legend", "logon", "pkilogon", "logfile",
        "load_pred", "load_succ", "selection_file", "sql", "lncmd_exec", "lncmd_exec_scan", "if", "end-if",
        "loop_condition", "goto", "scan", "end-scan", "set_title", "seperator", "separator", "open_document",
        "create_txt_file", "create_dat_file", "create_csv_file", "create_json_file", "create_xlsx_file",
        "create_xml_file", "create_htm_file", "create_vmf_file", "create_wmf_file", "create_emf_file",
        "create_bmp_file", "create_jpg_file", "create_gif_file", "create_tif_file", "create_png_file",
        "create_pcx_file", "link", "heading", "annotation", "arrange", "arrange_distinct", "table_style", "table_color",
        "css", "image_size", "sort", "close", "exit", "max_data_rows", "max_browse_rows", "line_chart", "pie_chart",
        "vbar_chart", "hbar_chart", "csv_separator"};
}

QStringList CBifParser::GetKeywords()
{
    static const QStringList removed = {
        "close_on_empty", "legend", "logfile", "seperator", "create_vmf_file", "create_gif_file", "create_pcx_file"};
    QStringList keywords;
    for (const QString& keyword : GetAllKeywords())
        if (!removed.contains(keyword))
            keywords << keyword;
    return keywords;
}
