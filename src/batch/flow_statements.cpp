// scan, if, goto, exit, loop_condition and set_title.
#include "batch/bif_parser.h"
#include "batch/current_row.h"
#include "batch/run_state.h"
#include "batch/statements.h"

#include "foundation/log.h"

namespace {

// Adds the counts of a run's statements to those of the script's statements they were cloned from.
void AddCounts(const CBifParser& from, CBifParser& script)
{
    for (const auto& entry : from.m_vecStatements) {
        const CBifCmd& run = *entry.second;
        if (run.m_nIndex < 0 || run.m_nIndex >= script.StatementCount())
            continue;
        CBifCmd& own = *script.m_vecStatements[size_t(run.m_nIndex)].second;
        own.m_nErrors += run.m_nErrors;
        own.m_nWarnings += run.m_nWarnings;
    }
}

// Each scan row and goto run is a nested call; a chain of them must end before the stack does.
bool TooDeep(const CBifParser& parser) { return parser.m_nDepth >= CBifParser::MaxRunDepth; }

void ResetAll(CBifParser& parser)
{
    for (auto& entry : parser.m_vecStatements)
        entry.second->Reset();
    parser.m_pRunContext = nullptr;
    parser.m_nExit = 0;
}

}  // namespace

bool CBifCmdScan::Parse()
{
    if (!TakeValue(m_strText, m_strTitle, this)) {
        Error(QStringLiteral("='title' or ='' expected"));
        return false;
    }
    return true;
}

void CBifCmdScan::Reset()
{
    CBifCmd::Reset();
    m_pSnapshot.reset();
}

bool CBifCmdScan::Exec(
    CBifDataManager* data, CBifOptionManager* options, CBifLoopManager* loops, CBifFileManager* files)
{
    if (m_nIndex + 1 >= m_pParser->Script().StatementCount()) {
        Error(QStringLiteral("no statement follows scan command"));
        return false;
    }
    CBifData* document = data->Find(m_strTitle);
    if (!document) {
        Error(QStringLiteral("document not found: "), m_strTitle.isEmpty() ? QStringLiteral("<current>") : m_strTitle);
        return false;
    }
    if (TooDeep(*m_pParser)) {
        Error(QStringLiteral("too many nested scan runs (more than %1)").arg(CBifParser::MaxRunDepth));
        return false;
    }
    m_pSnapshot = document->Clone();
    CBifParser rows(*m_pParser, m_nIndex + 1);
    bool result = true;
    const size_t count = m_pSnapshot->RowCount();
    for (size_t row = 0; row < count; ++row) {
        ResetAll(rows);
        CBifParser::_RUN_CONTEXT context {m_pSnapshot.get(), int(row), m_nIndex + 1, m_nLine + 1};
        result = rows.Execute(data, options, loops, files, &context);
        // Counted after every row, so that every row's warnings and errors reach the editor's marks.
        AddCounts(rows, m_pParser->Script());
        if (!result)
            break;
        if (rows.m_nExit) {
            QO_TRACE(QStringLiteral("scan ended due to exit_now of the child parser"));
            break;
        }
    }
    return result;
}

bool CBifCmdIf::Parse()
{
    // The expression's errors quote pieces of the statement's text, cut where the expression's words end, also
    // inside a secret ("secretPW" of "secretPW Zq7"): no piece of one shows, and the expression's own words stay.
    m_expression.m_shown = [this](const QString& piece) { return MaskSecretPieces(m_secrets, piece); };
    m_bCompiled = m_expression.Parse(m_strText);
    if (!m_bCompiled) {
        if (m_strText.trimmed().isEmpty())
            Error(QStringLiteral("invalid expression: no expression is specified"));
        else
            Error("invalid expression: " + m_expression.m_error);
        return false;
    }
    return true;
}

void CBifCmdIf::Reset()
{
    CBifCmd::Reset();
    m_nResult = 0;
}

bool CBifCmdIf::Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*)
{
    CurrentRow row(*m_pParser);
    if (!row.Available()) {
        Error(QStringLiteral("the current line is not available (no parent scan block found)"));
        return false;
    }
    if (!row.Build()) {
        Error(QStringLiteral("failed to get fields of the current line"));
        return false;
    }
    QString error;
    if (!m_bCompiled) {
        error = QStringLiteral("the expression is not compiled");
    } else {
        m_expression.m_context = &row;
        m_expression.m_shown = [this](const QString& piece) { return MaskSecretPieces(m_secrets, piece); };
        m_expression.m_valueFunction = [](const QString& name, void* context, QString& value) -> int {
            return static_cast<CurrentRow*>(context)->ConditionValue(name, value) ? 1 : 0;
        };
        // Whole numbers are compared as numbers, without their text made and read back for every row.
        m_expression.m_numberFunction = [](const QString& name, void* context, int64_t& number) -> int {
            return static_cast<CurrentRow*>(context)->ConditionNumber(name, number) ? 1 : 0;
        };
        if (m_expression.Evaluate()) {
            m_nResult = m_expression.m_result ? 1 : 0;
            return true;
        }
        error = m_expression.m_error;
    }
    Error("failed to evaluate the expression: " + error);
    return false;
}

bool CBifCmdGoto::Parse()
{
    QString name = m_strText.trimmed();
    if (name.startsWith(QLatin1Char('=')))
        name = name.mid(1).trimmed();
    if (name.isEmpty()) {
        Error(QStringLiteral("label or =label expected"));
        return false;
    }
    m_strLabel = name;
    return true;
}

bool CBifCmdGoto::Exec(
    CBifDataManager* data, CBifOptionManager* options, CBifLoopManager* loops, CBifFileManager* files)
{
    const CBifCmd* label = nullptr;
    for (const auto& entry : m_pParser->Script().m_vecStatements)
        if (entry.second->Kind() == BifKind::Label &&
            entry.second->m_strText.compare(m_strLabel, Qt::CaseInsensitive) == 0) {
            label = entry.second.get();
            break;
        }
    if (!label) {
        Error(QStringLiteral("unknown label: "), m_strLabel);
        return false;
    }
    if (TooDeep(*m_pParser)) {
        Error(QStringLiteral("too many nested goto runs (more than %1): ").arg(CBifParser::MaxRunDepth), m_strLabel);
        return false;
    }
    CBifParser run(*m_pParser, label->m_nIndex);
    ResetAll(run);
    CBifParser::_RUN_CONTEXT context {nullptr, 0, label->m_nIndex, label->m_nLine + 1};
    bool result = run.Execute(data, options, loops, files, &context);
    AddCounts(run, m_pParser->Script());
    return result;
}

bool CBifCmdExit::Parse()
{
    if (!m_pParser->m_nBatch)
        Message(QStringLiteral("exit command does not exit the application in GUI mode"));
    return true;
}

bool CBifCmdExit::Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*)
{
    m_nReached = 1;
    const CBifParser::_RUN_CONTEXT* context = m_pParser->m_pRunContext;
    if (context && context->snapshot)
        Message(QStringLiteral("exit command reached, stopping the scan"));
    else if (context)
        Message(QStringLiteral("exit command reached, stopping the procedure"));
    else if (m_pParser->m_nBatch)
        Message(QStringLiteral("exit command reached, closing the application"));
    else
        Message(QStringLiteral("exit command reached, stopping the script"));
    return true;
}

bool CBifCmdLoopCondition::Parse()
{
    QString value;
    QStringList parts;
    if (TakeValue(m_strText, value, this))
        parts = value.split(QLatin1Char(';'));
    if (parts.size() != 2) {
        Error(QStringLiteral("='title;column' expected"));
        return false;
    }
    m_strTitle = parts[0].trimmed();
    m_strColumn = parts[1].trimmed();
    if (m_strTitle.isEmpty() || m_strColumn.isEmpty()) {
        Error(QStringLiteral("empty title or column found"));
        return false;
    }
    return true;
}

bool CBifCmdLoopCondition::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetMap(QStringLiteral("loop_condition"), {{m_strTitle, m_strColumn}});
    Message(QStringLiteral("loop_condition inserted: "), m_strTitle + QLatin1Char(';') + m_strColumn);
    return true;
}

bool CBifCmdSetTitle::Parse()
{
    if (!TakeValue(m_strText, m_strTitle, this)) {
        Error(QStringLiteral("='title' expected"));
        return false;
    }
    if (m_strTitle.isEmpty()) {
        Error(QStringLiteral("empty title found"));
        return false;
    }
    return true;
}

bool CBifCmdSetTitle::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetString(QStringLiteral("title"), m_strTitle);
    Message(QStringLiteral("title set: "), m_strTitle);
    return true;
}
