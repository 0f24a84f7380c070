// load_pred, load_succ, lncmd_exec and lncmd_exec_scan. The two line commands share one class: they differ
// in the rows they send and in the rows their loop check reads.
#include "batch/bif_parser.h"
#include "batch/current_row.h"
#include "batch/result_store.h"
#include "batch/run_state.h"
#include "batch/statements.h"
#include "foundation/texts.h"

bool CBifCmdLevels::Parse()
{
    QStringList groups;
    if (!Match(QStringLiteral("^=[[:blank:]]*([0-9]|[0-9][0-9])[[:blank:]]*$"), groups)) {
        Error(QStringLiteral("=[0-99] expected"));
        return false;
    }
    m_nLevels = groups[0].toInt();
    return true;
}

bool CBifCmdLevels::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetLevel(m_strOption, m_nLevels);
    Message(m_strOption + " option set to " + QString::number(m_nLevels));
    return true;
}

std::unique_ptr<CBifCmd> CBifCmdLnCmd::Clone() const
{
    auto clone = std::make_unique<CBifCmdLnCmd>(*this);
    clone->m_nLoop = 0;
    return clone;
}

void CBifCmdLnCmd::Reset()
{
    CBifCmd::Reset();
    m_nLoop = 0;
}

bool CBifCmdLnCmd::Parse()
{
    const QString expected =
        m_bScan ? QStringLiteral("='cmd' expected") : QStringLiteral("='cmd' or ='title;cmd' expected");
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(expected);
        return false;
    }
    if (m_bScan) {
        m_strCommand = value;
    } else {
        // A leading separator is no cut, so ";Run times" names a command of that text.
        const std::vector<QString> parts = CQoTools::Split(value, QStringLiteral(";"), false);
        if (parts.size() == 1) {
            m_strCommand = parts[0].trimmed();
        } else if (parts.size() == 2) {
            m_strTitle = parts[0].trimmed();
            m_strCommand = parts[1].trimmed();
        } else {
            Error(expected);
            return false;
        }
    }
    if (m_strCommand.isEmpty()) {
        Error(QStringLiteral("empty line command found"));
        return false;
    }
    return true;
}

namespace {

const std::pair<const int, CTcpHPLnCmd::LnCmd>* FindCommand(const CTcpHPLnCmd* commands, const QString& text)
{
    if (commands)
        for (const auto& entry : commands->m_mapCommands)
            if (entry.second.text.compare(text, Qt::CaseInsensitive) == 0)
                return &entry;
    return nullptr;
}

void StoreEmpty(CBifCmd& statement, CBifDataManager& data, CBifOptionManager& options)
{
    statement.Message(QStringLiteral("no data found in the parent table, the line command is not executed"));
    data.Append(std::make_unique<CBifData>());
    options.Reset(QStringLiteral("title"));
}

}  // namespace

bool CBifCmdLnCmd::Exec(CBifDataManager* data, CBifOptionManager* options, CBifLoopManager* loops, CBifFileManager*)
{
    CTcp* tcp = ScriptConnection(*this);
    if (!tcp)
        return false;
    const CBifData* source = nullptr;
    std::vector<QByteArray> rows;
    if (m_bScan) {
        source = m_pParser->CurrentSnapshot();
        if (!source || size_t(m_pParser->CurrentRow()) >= source->RowCount()) {
            Error(QStringLiteral("the current line is not available (no parent scan block found)"));
            return false;
        }
    } else {
        source = data->Find(m_strTitle);
        if (!source) {
            Error(QStringLiteral("document not found: "),
                m_strTitle.isEmpty() ? QStringLiteral("<current>") : m_strTitle);
            return false;
        }
        if (!source->HasRows()) {
            StoreEmpty(*this, *data, *options);
            return true;
        }
    }
    const auto* command = FindCommand(source->GetLnCmd(), m_strCommand);
    if (!command) {
        Error(QStringLiteral("unknown line command requested: "), m_strCommand);
        return false;
    }
    const SharedRows& lines = source->GetLines();
    if (m_bScan) {
        std::string_view row = lines.Row(size_t(m_pParser->CurrentRow()));
        rows.emplace_back(row.data(), qsizetype(row.size()));
    } else {
        if (lines.empty()) {
            StoreEmpty(*this, *data, *options);
            return true;
        }
        rows.reserve(lines.size());
        for (size_t at = 0; at < lines.size(); ++at) {
            std::string_view row = lines.Row(at);
            rows.emplace_back(row.data(), qsizetype(row.size()));
        }
    }
    requests::LineCommand request;
    request.display = source->GetTPnl() ? source->GetTPnl()->DSPL_ID : 0;
    request.command = command->first;
    request.oneRow = command->second.flag == 1;
    request.rows = std::move(rows);
    if (!m_bScan) {
        request.predLevel = options->GetLevel(QStringLiteral("load_pred"));
        request.succLevel = options->GetLevel(QStringLiteral("load_succ"));
    }
    protocol::Answers answers;
    ERequestStatus status;
    if (!RunScriptRequest(
            *this, [&](RequestContext& context) { return requests::GetLnCmdResult(*tcp, request, answers, context); },
            answers, status)) {
        ReportRequestFailure(*this, status, true);
        return false;
    }
    QString title = options->GetString(QStringLiteral("title"));
    if (title.isEmpty() && answers.table)
        title = answers.table->HEADER;

    // Loop check, in a scan row only: the column's values already followed under this title.
    if (m_pParser->CurrentSnapshot()) {
        const auto conditions = options->GetMap(QStringLiteral("loop_condition"));
        auto condition = conditions.find(title);
        if (condition == conditions.end()) {
            if (m_pParser->HasGotoAfter(this))
                Warning(QStringLiteral("no loop condition defined for document: "), title);
        } else {
            const QString& column = condition->second;
            // lncmd_exec checks the answer's rows; lncmd_exec_scan the scanned row, cut by its own description.
            std::vector<CurrentRow> checked;
            if (m_bScan) {
                checked.emplace_back(source->GetTPnl(), lines.Row(size_t(m_pParser->CurrentRow())));
            } else {
                for (const CTcpHPResultLine* row : answers.rows)
                    checked.emplace_back(answers.table.get(), row->View());
            }
            QStringList values;
            for (CurrentRow& row : checked) {
                if (!row.Build()) {
                    Error(QStringLiteral("failed to get fields of the current line"));
                    return false;
                }
                const CRecordData::CField* field = row.Field(column);
                if (!field) {
                    Error(QStringLiteral("field set by the loop condition was not found: "), column);
                    return false;
                }
                const QString value = field->GetText();
                if (loops->Contains(title, value)) {
                    Message(QStringLiteral("loop detected for: "), column + "=" + value);
                    m_nLoop = 1;
                    return true;
                }
                values << value;
            }
            for (const QString& value : values)
                loops->Add(title, value);
        }
    }
    int version = 0;
    if (const CTcpHPDsplNames* list = m_pParser->DisplayList(); list && answers.table)
        for (const auto& entry : list->m_mapDisplays)
            if (entry.second.name == answers.table->DSPL_NAME) {
                version = entry.second.version;
                break;
            }
    return StoreResult(*this, *data, *options, answers, {version, false, true});
}
