// The small statements that do not talk to the server: run options and limits, removed and unknown
// statements, the HTML rule, showing and dropping results.
#include "batch/bif_parser.h"
#include "batch/run_state.h"
#include "batch/script_host.h"
#include "batch/statements.h"

#include "conversation/settings.h"

namespace {

const char* const kFlagForm = "^=[[:blank:]]*([YN])[[:blank:]]*$";

}  // namespace

bool CBifCmdFlagOption::Parse()
{
    QStringList groups;
    if (!Match(QString::fromLatin1(kFlagForm), groups)) {
        Error(QStringLiteral("=N|Y expected"));
        return false;
    }
    m_nFlag = groups[0].compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    return true;
}

bool CBifCmdFlagOption::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetFlag(m_strOption, m_nFlag);
    Message(m_strOption + " option set to " + QString::number(m_nFlag));
    return true;
}

bool CBifCmdCsvSeparator::Parse()
{
    QString value;
    if (!TakeValue(m_strText, value, this)) {
        Error(QStringLiteral("= expected after csv_separator command"));
        return false;
    }
    QStringList groups;
    if (!Match(QStringLiteral("^[[:blank:]]*([[:print:]])[[:blank:]]*$"), groups, value)) {
        Error(QStringLiteral("= followed with just one character (csv separator) expected"));
        return false;
    }
    m_cSeparator = groups[0][0];
    return true;
}

bool CBifCmdCsvSeparator::Exec(CBifDataManager*, CBifOptionManager* options, CBifLoopManager*, CBifFileManager*)
{
    options->SetChar(QStringLiteral("csv_separator"), m_cSeparator);
    Message(QStringLiteral("csv_separator option set to "), QString(m_cSeparator));
    return true;
}

bool CBifCmdLimit::Parse()
{
    QStringList groups;
    if (!Match(QStringLiteral("^=[[:blank:]]*([[:digit:]]+)[[:blank:]]*$"), groups)) {
        Error(QStringLiteral("=INTEGER expected"));
        return false;
    }
    bool ok = false;
    m_nLimit = groups[0].toInt(&ok);
    if (!ok)
        m_nLimit = -1;
    return true;
}

bool CBifCmdLimit::Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager*)
{
    // The executor gives both limits back at the end of the top-level run.
    (m_bBrowse ? ConversationConfig().browseLines : ConversationConfig().maxRows) = m_nLimit;
    Message(QString::fromLatin1(m_bBrowse ? "max_browse_rows" : "max_data_rows") + " option set to " +
        QString::number(m_nLimit));
    return true;
}

bool CBifCmdRemoved::Parse()
{
    m_nEnabled = 0;
    if (m_strKeyword.isEmpty()) {
        Warning(QStringLiteral("unknown statement found; it is skipped"));
    } else if (m_strKeyword == QLatin1String("close_on_empty")) {
        Warning(QStringLiteral("close_on_empty command has been removed"));
    } else if (m_strKeyword == QLatin1String("logfile")) {
        Warning(QStringLiteral("logfile command has been removed, all logs are now written to one file"));
    } else {
        QStringList groups;
        if (!Match(QString::fromLatin1(kFlagForm), groups) ||
            groups[0].compare(QLatin1String("N"), Qt::CaseInsensitive) != 0)
            Warning(QStringLiteral("legend command has been removed, long names are shown as tooltips of the table "
                                   "header"));
    }
    return true;
}

bool CBifCmdSeperator::Exec(CBifDataManager*, CBifOptionManager*, CBifLoopManager*, CBifFileManager* files)
{
    if (!files->File()) {
        files->m_strLastError = QStringLiteral("no file is opened");
        Error(files->ShownError());
        return false;
    }
    // The rule is HTML: another kind of file gets nothing.
    if (files->Format().compare(QLatin1String("htm"), Qt::CaseInsensitive) != 0) {
        Warning("incompatible data formats are saved to the same file: " + files->Format() + "/htm");
        return true;
    }
    files->File()->Write(ScriptFileText(QStringLiteral("<p></p><hr><p></p>\n")));
    return true;
}

bool CBifCmdOpenDocument::Exec(CBifDataManager* data, CBifOptionManager*, CBifLoopManager*, CBifFileManager*)
{
    if (m_pParser->m_nBatch) {
        Error(QStringLiteral("open_document can't be used in BIF mode - use /showclient flag to display full GUI"));
        return false;
    }
    const CBifData* latest = data->Latest();
    if (!latest || !latest->HasRows()) {
        Uncounted('W', QStringLiteral("No data, the new document is not displayed"), {}, 'I');
        return true;
    }
    if (m_pParser->m_pHost)
        m_pParser->m_pHost->OpenDocument(*latest);
    return true;
}

bool CBifCmdClose::Parse()
{
    if (m_strText.isEmpty())
        return true;
    if (!TakeValue(m_strText, m_strTarget, this)) {
        Error(QStringLiteral("empty or =all or ='title' expected"));
        return false;
    }
    if (m_strTarget.compare(QLatin1String("log"), Qt::CaseInsensitive) == 0) {
        m_strTarget = QStringLiteral("log");
        Warning(QStringLiteral("close=log command has been removed"));
        m_nEnabled = 0;
    } else if (m_strTarget.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        m_strTarget = QStringLiteral("all");
    }
    return true;
}

bool CBifCmdClose::Exec(CBifDataManager* data, CBifOptionManager*, CBifLoopManager*, CBifFileManager*)
{
    if (m_strTarget == QLatin1String("all")) {
        data->m_snapshots.clear();
        Message(QStringLiteral("all documents closed"));
        return true;
    }
    const QString name = m_strTarget.isEmpty() ? QStringLiteral("<current>") : m_strTarget;
    auto& snapshots = data->m_snapshots;
    for (auto at = snapshots.rbegin(); at != snapshots.rend(); ++at) {
        if (m_strTarget.isEmpty() || (*at)->m_strTitle.compare(m_strTarget, Qt::CaseInsensitive) == 0) {
            snapshots.erase(std::next(at).base());
            Message(QStringLiteral("document closed ("), name + ")");
            return true;
        }
    }
    Warning(QStringLiteral("document not found ("), name + ")");
    return true;
}
