// selection_file, sql selection_file and sql: ask the server for a result and store it as a snapshot.
#include "batch/bif_parser.h"
#include "batch/current_row.h"
#include "batch/path_values.h"
#include "batch/result_store.h"
#include "batch/run_state.h"
#include "batch/statements.h"

#include "foundation/date_input.h"
#include "foundation/display_lookup.h"
#include "foundation/files.h"
#include "foundation/sql_compare.h"
#include "selection/normalize.h"
#include "selection/selection_files.h"
#include "selection/selection_settings.h"

namespace {

bool TakeFileName(CBifCmd& statement, QString& path)
{
    if (TakeValue(statement.m_strText, path, &statement))
        return true;
    statement.Error(QStringLiteral("='filename' expected"));
    return false;
}

const CTcpHPDsplNames::_DSPL* FindDisplay(
    const CBifParser& parser, const std::function<bool(const CTcpHPDsplNames::_DSPL&)>& test)
{
    if (const CTcpHPDsplNames* list = parser.DisplayList())
        for (const auto& entry : list->m_mapDisplays)
            if (test(entry.second))
                return &entry.second;
    return nullptr;
}

// Runs the result request and stores its answer.
bool GetAndStore(CBifCmd& statement, CBifDataManager& data, CBifOptionManager& options, CTcp& tcp, int display,
    const CSearchRequest& request, int version, bool failureIsError, bool pivot = false)
{
    protocol::Answers answers;
    ERequestStatus status;
    if (!RunScriptRequest(
            statement,
            [&](RequestContext& context) { return requests::GetResult(tcp, display, request, 0, answers, context); },
            answers, status)) {
        ReportRequestFailure(statement, status, failureIsError);
        return false;
    }
    return StoreResult(statement, data, options, answers, {version, true, false, pivot});
}

}  // namespace

bool CBifCmdSelectionFile::Try()
{
    QString path;
    if (!TakeValue(m_strText, path))
        return false;
    CSearchSelection scratch;
    QStringList messages;
    return CSearchFiles::LoadSelection(path, scratch, messages);
}

bool CBifCmdSelectionFile::Parse()
{
    QString path;
    if (!TakeFileName(*this, path))
        return false;
    QStringList messages;
    m_selection = CSearchSelection();
    if (!CSearchFiles::LoadSelection(path, m_selection, messages)) {
        for (const QString& message : messages)
            Error(MaskedWithin(message, {path}));
        return false;
    }
    for (auto& [field, entries] : m_selection.m_mapFields)
        for (CSearchSelection::Row& entry : entries) {
            const std::set<QString> names = script_paths::ColumnNames(entry.value);
            m_setRuntimeVariables.insert(names.begin(), names.end());
            if (!PutVariables(entry.value))
                Warning(QStringLiteral("unknown variable(s) found in the selection file"));
        }
    return true;
}

bool CBifCmdSelectionFile::Exec(CBifDataManager* data, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    CTcp* tcp = ScriptConnection(*this);
    if (!tcp)
        return false;
    const CTcpHPDsplNames::_DSPL* display = FindDisplay(*m_pParser, [&](const CTcpHPDsplNames::_DSPL& entry) {
        return CQoTools::StripSpecialChars(entry.text).compare(m_selection.m_strName, Qt::CaseInsensitive) == 0;
    });
    if (!display) {
        Error(QStringLiteral("unknown display specified in the selection file"));
        return false;
    }
    protocol::Answers selected;
    ERequestStatus status = StatusTcpError;
    ScriptHost* host = m_pParser->m_pHost;
    const int id = display->id;
    bool ok =
        host->RunRequest([&](RequestContext& context) { return requests::SelectDisplay(*tcp, id, selected, context); },
            selected, status);
    if (ok && status == StatusStoppedByUser) {
        Message(QStringLiteral("processing has been stopped"));
        return false;
    }
    if (!ok || status == StatusTcpError) {
        Error(QStringLiteral("failed to select the display"));
        return false;
    }

    std::map<QString, QString> values;
    if (!m_setRuntimeVariables.empty() && options->GetFlag(QStringLiteral("use_runtime_variables"))) {
        CurrentRow row(*m_pParser);
        if (!row.Available()) {
            Error(QStringLiteral("the current line is not available (no parent scan block found)"));
            return false;
        }
        if (!row.Build()) {
            Error(QStringLiteral("failed to get record data of a line"));
            return false;
        }
        for (const QString& name : m_setRuntimeVariables) {
            if (const CRecordData::CField* field = row.Field(name))
                values[name] = field->GetText();
            else
                Warning(QStringLiteral("column not found in the result set: "), name);
        }
    }

    CSearchRequest request;
    for (const auto& [field, entries] : m_selection.m_mapFields) {
        const DpnlColumn* column = nullptr;
        int number = 0;
        if (selected.panel)
            for (const auto& [n, c] : selected.panel->m_mapColumns)
                if (CQoTools::StripSpecialChars(c.HEADER).compare(field, Qt::CaseInsensitive) == 0) {
                    column = &c;
                    number = n;
                    break;
                }
        if (!column) {
            Error(QStringLiteral("unknown field found in the selection file: "), field);
            return false;
        }
        for (const CSearchSelection::Row& entry : entries) {
            CSearchElement element;
            element.m_column = *column;
            element.m_nType = column->TYPE;
            element.m_nFormat = column->FORMAT;
            element.m_strOperator = entry.oper;
            element.m_strLink = entry.link;
            QString value = entry.value;
            for (const auto& [name, text] : values)
                value.replace(QLatin1Char('%') + name + QLatin1Char('%'), text);
            static const QStringList noValue = {"NN", "EB", "NB", "EN"};
            if (!noValue.contains(entry.oper)) {
                QString converted;
                int digits = 0;
                if (!CQoTools::ParseDateInput(
                        value, converted, digits, unsigned(column->TYPE), unsigned(column->FORMAT), true)) {
                    Error(QStringLiteral("Invalid value specified in the selection file: "), entry.value);
                    return false;
                }
                element.m_strConvertedValue = converted;
                element.m_nSignificantLength = digits;
            }
            element.m_strValue = value;
            request.m_mapRows[number].push_back(element);
        }
    }
    CSearchRequest sent;
    if (SelectionRequest::NormalizeRequest(request, nullptr, sent, false))
        request = sent;
    if (CQoTools::GetDisplayKind(display->name) == CQoTools::DisplayKindNetplan) {
        auto level = [&](const char* option, int fromFile) {
            int value = options->GetLevel(QString::fromLatin1(option));
            if (value < 0)
                value = fromFile;
            return value < 0 ? 0 : value;
        };
        request.m_nPredLevel = level("load_pred", m_selection.m_nPredLevel);
        request.m_nSuccLevel = level("load_succ", m_selection.m_nSuccLevel);
        request.m_nLevels = request.m_nPredLevel > 0 || request.m_nSuccLevel > 0 ? 1 : 0;
    }
    return GetAndStore(*this, *data, *options, *tcp, id, request, display->version, true, true);
}

bool CBifCmdSqlSelectionFile::Try()
{
    QString path, display, sql;
    QStringList messages;
    return TakeValue(m_strText, path) && CSearchFiles::LoadSqlFile(path, display, sql, messages);
}

bool CBifCmdSqlSelectionFile::Parse()
{
    QString path;
    if (!TakeFileName(*this, path))
        return false;
    QStringList messages;
    if (!CSearchFiles::LoadSqlFile(path, m_strDisplay, m_strSql, messages)) {
        for (const QString& message : messages)
            Error(MaskedWithin(message, {path}));
        return false;
    }
    if (!PutVariables(m_strSql))
        Warning(QStringLiteral("unknown variable(s) found in the sql selection file"));
    return true;
}

bool CBifCmdSqlSelectionFile::Exec(
    CBifDataManager* data, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    CTcp* tcp = ScriptConnection(*this);
    if (!tcp)
        return false;
    CSearchRequest request;
    request.m_strSql = m_strSql;
    int id = 0, version = 0;
    if (!m_strDisplay.isEmpty()) {
        const CTcpHPDsplNames::_DSPL* display = FindDisplay(*m_pParser, [&](const CTcpHPDsplNames::_DSPL& entry) {
            return entry.name.compare(m_strDisplay, Qt::CaseInsensitive) == 0;
        });
        if (!display) {
            Error(QStringLiteral("unknown display specified in the sql selection file"));
            return false;
        }
        id = display->id;
        version = display->version;
        protocol::Answers own;
        ERequestStatus status;
        if (!RunScriptRequest(
                *this,
                [&](RequestContext& context) {
                    return requests::GetResultSql(*tcp, id, CSearchRequest(), own, context);
                },
                own, status)) {
            Error(QStringLiteral("failed to get SQL from the server, dispaly: "), m_strDisplay);
            return false;
        }
        const QString serverSql = own.sql ? own.sql->m_strSql : QString();
        if (CQoTools::SqlStatementsDiffer(serverSql, m_strSql)) {
            if (!SelSettings().freeSqlAllowed) {
                Error(QStringLiteral("free sql statements are disabled by the security settings"));
                return false;
            }
            Warning(QStringLiteral("the selection SQL differs from the server SQL, freesql state has been set"));
            request.m_nFreeSql = 1;
            id = 0;
        }
    } else {
        if (!SelSettings().freeSqlAllowed) {
            Error(QStringLiteral("free sql statements are disabled by the security settings"));
            return false;
        }
        request.m_nFreeSql = 1;
    }
    return GetAndStore(*this, *data, *options, *tcp, id, request, version, false);
}

bool CBifCmdSql::Parse()
{
    if (!TakeFileName(*this, m_strSql))
        return false;
    for (QChar& c : m_strSql)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return true;
}

bool CBifCmdSql::Exec(CBifDataManager* data, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    CTcp* tcp = ScriptConnection(*this);
    if (!tcp)
        return false;
    if (!SelSettings().freeSqlAllowed) {
        Error(QStringLiteral("free sql statements are disabled by the security settings"));
        return false;
    }
    CSearchRequest request;
    request.m_strSql = m_strSql;
    request.m_nFreeSql = 1;
    return GetAndStore(*this, *data, *options, *tcp, 0, request, 0, false);
}
