#include "batch/bif_parser.h"

#include "batch/statements.h"

#include "foundation/log.h"
#include "foundation/secret_text.h"

#include <algorithm>
#include <functional>
#include <set>

CBifParser::CBifParser(const QString& text, const Variables& variables, int batch, ScriptHost* host)
    : m_pHost(host), m_nBatch(batch), m_shared(std::make_shared<Shared>())
{
    for (const auto& [name, value] : variables)
        m_mapVariables[name] = QString(value).remove(QLatin1Char('^'));
    for (const QString& line : text.split(QLatin1Char('\n')))
        m_lstLines << line.trimmed();
}

namespace {

void AddClone(CBifParser& parser, int line, const CBifCmd& statement)
{
    std::unique_ptr<CBifCmd> clone = statement.Clone();
    clone->m_pParser = &parser;
    parser.m_vecStatements.emplace_back(line, std::move(clone));
}

}  // namespace

CBifParser::CBifParser(const CBifParser& other, FieldsOnly)
    : m_pHost(other.m_pHost),
      m_lstLines(other.m_lstLines),
      m_mapVariables(other.m_mapVariables),
      m_nBatch(other.m_nBatch),
      m_pRunContext(other.m_pRunContext),
      m_nDepth(other.m_nDepth),
      m_secretNames(other.m_secretNames),
      m_shared(other.m_shared),
      m_pScript(other.m_pScript)
{
}

CBifParser::CBifParser(const CBifParser& other) : CBifParser(other, FieldsOnly {})
{
    m_vecStatements.reserve(other.m_vecStatements.size());
    for (const auto& [line, statement] : other.m_vecStatements)
        AddClone(*this, line, *statement);
}

CBifParser::CBifParser(CBifParser& parent, int start) : CBifParser(parent, FieldsOnly {})
{
    m_pScript = &parent.Script();
    ++m_nDepth;
    // The script's statements stand at their own indices, so the walk starts at `start`, not at the top.
    const auto& script = m_pScript->m_vecStatements;
    int depth = 0;
    for (size_t at = size_t(std::max(start, 0)); at < script.size() && depth >= 0; ++at) {
        const CBifCmd& statement = *script[at].second;
        const bool block = statement.m_nEnabled != 0;
        if (block && statement.Kind() == BifKind::EndScan)
            --depth;
        if (depth <= 0)
            AddClone(*this, script[at].first, statement);
        if (block && statement.Kind() == BifKind::Scan)
            ++depth;
    }
}

CBifParser::~CBifParser()
{
    // The values this parser made for itself (a reference removed) are no one else's; any may be a password.
    for (auto& entry : m_mapVariables)
        CQoTools::WipeText(entry.second);
}

const CBifCmd* CBifParser::Statement(int index) const
{
    return index >= 0 && index < StatementCount() ? m_vecStatements[size_t(index)].second.get() : nullptr;
}

bool CBifParser::StripComments()
{
    bool inComment = false;
    for (QString& line : m_lstLines) {
        if (line.isEmpty())
            continue;
        QString rest = line;
        QString result;
        for (;;) {
            if (inComment) {
                // Inside a block comment only its end counts, whatever quotes or slashes it holds.
                qsizetype end = rest.indexOf(QLatin1String("*/"));
                if (end < 0)
                    break;
                rest.remove(0, end + 2);
                inComment = false;
                continue;
            }
            BifToken token = GetToken(rest);
            if (token.kind == BifToken::End || token.kind == BifToken::LineComment)
                break;
            if (token.kind == BifToken::BlockStart) {
                inComment = true;
                continue;
            }
            result += QLatin1Char(' ') + token.raw;
            if (token.kind == BifToken::Unterminated)
                break;
        }
        line = result.trimmed();
    }
    return true;
}

namespace {

using Factory = std::function<std::unique_ptr<CBifCmd>(CBifParser*, const QString&, int, int)>;

template <class T> Factory Make()
{
    return [](CBifParser* p, const QString& t, int l, int i) { return std::make_unique<T>(p, t, l, i); };
}
template <class T, class A> Factory MakeWith(A argument)
{
    return
        [argument](CBifParser* p, const QString& t, int l, int i) { return std::make_unique<T>(p, t, l, i, argument); };
}

const std::map<QString, Factory>& Keywords()
{
    static const std::map<QString, Factory> table = [] {
        std::map<QString, Factory> t;
        for (const char* flag : {"stop_on_empty", "use_runtime_variables"})
            t[flag] = MakeWith<CBifCmdFlagOption>(QString::fromLatin1(flag));
        t["csv_separator"] = Make<CBifCmdCsvSeparator>();
        t["max_data_rows"] = MakeWith<CBifCmdLimit>(false);
        t["max_browse_rows"] = MakeWith<CBifCmdLimit>(true);
        for (const char* removed : {"close_on_empty", "legend", "logfile"})
            t[removed] = MakeWith<CBifCmdRemoved>(QString::fromLatin1(removed));
        t["logon"] = Make<CBifCmdLogon>();
        t["pkilogon"] = Make<CBifCmdPkiLogon>();
        for (const char* levels : {"load_pred", "load_succ"})
            t[levels] = MakeWith<CBifCmdLevels>(QString::fromLatin1(levels));
        t["lncmd_exec"] = MakeWith<CBifCmdLnCmd>(false);
        t["lncmd_exec_scan"] = MakeWith<CBifCmdLnCmd>(true);
        t["if"] = Make<CBifCmdIf>();
        t["end-if"] = Make<CBifCmdEndIf>();
        t["loop_condition"] = Make<CBifCmdLoopCondition>();
        t["goto"] = Make<CBifCmdGoto>();
        t["scan"] = Make<CBifCmdScan>();
        t["end-scan"] = Make<CBifCmdEndScan>();
        t["set_title"] = Make<CBifCmdSetTitle>();
        t["separator"] = t["seperator"] = Make<CBifCmdSeperator>();
        t["open_document"] = Make<CBifCmdOpenDocument>();
        t["close"] = Make<CBifCmdClose>();
        t["exit"] = Make<CBifCmdExit>();
        for (const char* list : {"heading", "arrange", "arrange_distinct"})
            t[list] = MakeWith<CBifCmdListOption>(QString::fromLatin1(list));
        for (const char* text : {"table_style", "table_color", "css"})
            t[text] = MakeWith<CBifCmdTextOption>(QString::fromLatin1(text));
        t["sort"] = Make<CBifCmdSort>();
        t["link"] = Make<CBifCmdLink>();
        t["annotation"] = Make<CBifCmdAnnotation>();
        t["image_size"] = Make<CBifCmdImageSize>();
        for (const char* chart : {"line_chart", "pie_chart", "vbar_chart", "hbar_chart"})
            t[chart] = MakeWith<CBifCmdChartName>(QString::fromLatin1(chart));
        for (const QString& keyword : CBifParser::GetAllKeywords())
            if (keyword.startsWith(QLatin1String("create_")) && keyword.endsWith(QLatin1String("_file")))
                t[keyword] = MakeWith<CBifCmdCreateFile>(keyword.mid(7, keyword.size() - 12));
        return t;
    }();
    return table;
}

}  // namespace

std::unique_ptr<CBifCmd> CBifParser::MakeStatement(QString line, int lineIndex, int statementIndex)
{
    BifToken first = GetToken(line);
    const QString word = first.value.toLower();
    if (first.kind != BifToken::Word)
        return std::make_unique<CBifCmdRemoved>(this, line, lineIndex, statementIndex, QString());
    if (word == QLatin1String("sql")) {
        BifToken second = GetToken(line);
        if (second.value.toLower() == QLatin1String("selection_file"))
            return std::make_unique<CBifCmdSqlSelectionFile>(this, line, lineIndex, statementIndex);
        QString text = second.value.toLower() + QLatin1Char(' ') + line;
        return std::make_unique<CBifCmdSql>(this, text, lineIndex, statementIndex);
    }
    if (word == QLatin1String("selection_file")) {
        auto selection = std::make_unique<CBifCmdSelectionFile>(this, line, lineIndex, statementIndex);
        if (selection->Try())
            return selection;
        auto sql = std::make_unique<CBifCmdSqlSelectionFile>(this, line, lineIndex, statementIndex);
        if (!sql->Try())
            return selection;
        sql->Warning(QStringLiteral("SQL SELECTION_FILE command should be used when the selection contains SQL"));
        return sql;
    }
    auto keyword = Keywords().find(word);
    if (keyword != Keywords().end())
        return keyword->second(this, line, lineIndex, statementIndex);
    if (word.endsWith(QLatin1Char(':'))) {
        QString name = word.chopped(1).trimmed();
        if (name.isEmpty())
            return nullptr;
        // "logon: STANDIN;..." is a statement written with a colon, not a label whose rest goes unread: its own
        // parse reports what is wrong with it. A keyword alone before the colon stays a label.
        if (!line.trimmed().isEmpty() && GetAllKeywords().contains(name))
            return MakeStatement(name + QStringLiteral(" : ") + line, lineIndex, statementIndex);
        return std::make_unique<CBifCmdLabel>(this, name, lineIndex, statementIndex);
    }
    return std::make_unique<CBifCmdRemoved>(this, line, lineIndex, statementIndex, QString());
}

namespace {

// A label's name as a writer gives one ("follow", "step_2"); a word of binary data that happens to end with
// a colon is none.
bool IsLabelName(QStringView name)
{
    return !name.isEmpty() &&
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'-'; });
}

}  // namespace

bool CBifParser::HoldsOnlyUnknownText() const
{
    bool text = false;
    for (const QString& line : m_lstLines) {
        if (line.isEmpty())
            continue;
        text = true;
        QString rest = line;
        const BifToken first = GetToken(rest);
        CQoTools::WipeText(rest);  // a copy of its own once the token is off: a password may stand in it
        if (first.kind != BifToken::Word)
            continue;
        const QString word = first.value.toLower();
        if (GetAllKeywords().contains(word) || (word.endsWith(u':') && IsLabelName(QStringView(word).chopped(1))))
            return false;
    }
    return text;
}

void CBifParser::KeepRunSecret(const SecretText& secret) { KeepLongestFirst(m_shared->secrets, secret); }

void CBifParser::WipeSecrets()
{
    const std::set<QString> secret = SecretVariables();
    for (const auto& [name, value] : m_mapVariables)
        if (secret.count(name.toUpper()))
            CQoTools::WipeEveryCopy(value);
}

bool CBifParser::Parse()
{
    CLog::Process().Status(QStringLiteral("parsing started"), 'I');
    m_vecStatements.clear();
    m_shared->displays.reset();
    m_secretNames = SecretVariables();
    bool result = true;
    for (int lineIndex = 0; lineIndex < m_lstLines.size(); ++lineIndex) {
        if (m_lstLines[lineIndex].isEmpty())
            continue;
        std::unique_ptr<CBifCmd> statement = MakeStatement(m_lstLines[lineIndex], lineIndex, StatementCount());
        if (!statement)
            continue;
        if (!statement->Parse())
            result = false;
        m_vecStatements.emplace_back(lineIndex, std::move(statement));
    }
    if (!CheckLabels())
        result = false;
    if (!CheckBlocks())
        result = false;
    int errors = 0, warnings = 0;
    for (const auto& entry : m_vecStatements) {
        errors += entry.second->m_nErrors;
        warnings += entry.second->m_nWarnings;
    }
    CLog::Process().Status(QStringLiteral("parsing finished, %1 commands found, errors: %2, warnings: %3")
                               .arg(StatementCount())
                               .arg(errors)
                               .arg(warnings),
        'I');
    return result;
}

bool CBifParser::CheckLabels()
{
    bool result = true;
    std::set<QString> names;
    for (const auto& entry : m_vecStatements) {
        CBifCmd* statement = entry.second.get();
        if (statement->Kind() != BifKind::Label)
            continue;
        if (!names.insert(statement->m_strText).second) {
            statement->Error(QStringLiteral("more labels with the same name exist"));
            result = false;
        }
    }
    return result;
}

bool CBifParser::CheckBlocks()
{
    bool result = true;
    std::set<QString> labels;
    for (const auto& entry : m_vecStatements)
        if (entry.second->Kind() == BifKind::Label)
            labels.insert(entry.second->m_strText);
    std::vector<CBifCmd*> scans, ifs;
    auto fail = [&](CBifCmd* statement, const char* text) {
        statement->Error(QString::fromLatin1(text));
        result = false;
    };
    for (const auto& entry : m_vecStatements) {
        CBifCmd* statement = entry.second.get();
        if (!statement->m_nEnabled)
            continue;
        switch (statement->Kind()) {
        case BifKind::Goto: {
            auto* jump = static_cast<CBifCmdGoto*>(statement);
            jump->m_strLabel = jump->m_strLabel.toLower();
            if (!labels.count(jump->m_strLabel))
                fail(statement, "unknown label is referred");
            break;
        }
        case BifKind::Scan:
            scans.push_back(statement);
            break;
        case BifKind::If:
            if (scans.empty())
                fail(statement, "if statement must be located inside of scan block");
            ifs.push_back(statement);
            break;
        case BifKind::EndScan:
            if (scans.empty())
                fail(statement, "no matching scan command found");
            else
                scans.pop_back();
            break;
        case BifKind::EndIf:
            if (ifs.empty())
                fail(statement, "no matching if command found");
            else
                ifs.pop_back();
            break;
        case BifKind::LnCmdExecScan:
            if (scans.empty())
                fail(statement, "lncmd_exec_scan statement must be located inside of scan block");
            break;
        default:
            break;
        }
    }
    for (CBifCmd* scan : scans)
        fail(scan, "missing matching end-scan");
    for (CBifCmd* open : ifs)
        fail(open, "missing matching end-if");
    return result;
}

bool CBifParser::HasGotoAfter(const CBifCmd* statement) const
{
    bool reached = false;
    int depth = 0;
    for (const auto& entry : m_vecStatements) {
        const CBifCmd* current = entry.second.get();
        if (!reached) {
            reached = current == statement;
            continue;
        }
        if (current->Kind() == BifKind::Scan)
            ++depth;
        else if (current->Kind() == BifKind::EndScan && --depth < 0)
            return false;
        else if (current->Kind() == BifKind::Goto && depth == 0)
            return true;
    }
    return false;
}
