// create_<ext>_file: the newest snapshot into an output file, through the run's file manager and the result
// document's writers.
#include "batch/bif_parser.h"
#include "batch/current_row.h"
#include "batch/html_report.h"
#include "batch/output_columns.h"
#include "batch/path_values.h"
#include "batch/run_state.h"
#include "batch/statements.h"

#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "tables/cell_text.h"
#include "tables/table_settings.h"

namespace {

const QStringList kDataFormats = {"txt", "csv", "json", "xlsx", "xml", "dat"};

bool Compatible(const QString& open, const QString& statement)
{
    static const QStringList same = {"txt", "csv", "xml"};
    static const QStringList never = {"dat", "xlsx"};
    static const QStringList tables = {"txt", "dat", "csv", "xlsx", "xml"};
    if (same.contains(open))
        return open == statement;
    if (never.contains(open))
        return false;
    return !tables.contains(statement);
}

QString FormatName(const QString& format)
{
    return format == QLatin1String("xlsx") ? QStringLiteral("XLS(X)") : format.toUpper();
}

}  // namespace

bool CBifCmdCreateFile::Parse()
{
    if (m_strFormat == QLatin1String("vmf") || m_strFormat == QLatin1String("gif") ||
        m_strFormat == QLatin1String("pcx")) {
        Warning(QStringLiteral("requested graphic format is not supported, using PNG format instead"));
        m_strFormat = QStringLiteral("png");
    }
    if (!TakeValue(m_strText, m_strTemplate, this)) {
        Error(QStringLiteral("='filename' expected"));
        return false;
    }
    m_setColumns = script_paths::ColumnNames(m_strTemplate);
    return true;
}

bool CBifCmdCreateFile::Exec(
    CBifDataManager* data, CBifOptionManager* options, CBifLoopManager*, CBifFileManager* files)
{
    CBifData* snapshot = data->Latest();
    if (snapshot && !snapshot->HasRows()) {
        Uncounted('W', QStringLiteral("No data, the file is not written"), {}, 'I');
        return true;
    }
    if (!m_strTemplate.isEmpty()) {
        QString path = m_strTemplate;
        if (!m_setColumns.empty()) {
            CurrentRow row(*m_pParser);
            if (!row.Available()) {
                Error(QStringLiteral("the current line is not available (no parent scan block found)"));
                return false;
            }
            if (!row.Build()) {
                Error(QStringLiteral("failed to get record data of a line"));
                return false;
            }
            std::map<QString, QString> values;
            for (const QString& name : m_setColumns) {
                const CRecordData::CField* field = row.Field(name);
                if (!field) {
                    Error(QStringLiteral("column not found in the result set: "), name);
                    return false;
                }
                values[name] = field->GetText();
            }
            path = script_paths::Substitute(path, values);
        }
        QString footer;
        if (m_strFormat == QLatin1String("xml"))
            footer = QStringLiteral("</qorin>\n");
        else if (m_strFormat == QLatin1String("htm"))
            footer = kHtmlReportFooter;
        if (!files->GetFile(m_strFormat, path, GetHeader(*options), footer)) {
            Error(files->ShownError());
            return false;
        }
        m_bOpenedHere = true;
    } else {
        m_bOpenedHere = false;
        if (!files->File()) {
            files->m_strLastError = QStringLiteral("no file is opened");
            Error(files->ShownError());
            return false;
        }
        if (!Compatible(files->Format(), m_strFormat)) {
            Warning("incompatible data formats are saved to the same file: " + files->Format() + "/" + m_strFormat);
            // A workbook replaces its file: it must not take the place of what is already written there.
            if (m_strFormat == QLatin1String("xlsx")) {
                Error(QStringLiteral("failed to write XLS(X) data"));
                ResetOneShotOptions(*options);
                return false;
            }
        }
    }
    bool result = snapshot ? Write(*snapshot, *options, *files) : false;
    if (!snapshot)
        Error(QStringLiteral("no active document found"));
    ResetOneShotOptions(*options);
    return result;
}

QString CBifCmdCreateFile::GetHeader(const CBifOptionManager& options)
{
    if (m_strFormat == QLatin1String("htm")) {
        const QString css = options.GetString(QStringLiteral("css"));
        m_bExternalCss = !css.isEmpty();
        return HtmlReportHeader(css);
    }
    if (m_strFormat == QLatin1String("xml"))
        return QString::fromStdString(XmlDeclaration()) + "\n<qorin version=\"" + TablesConfig().programVersion +
            "\">\n";
    return {};
}

bool CBifCmdCreateFile::Write(CBifData& snapshot, CBifOptionManager& options, CBifFileManager& files)
{
    if (m_strFormat == QLatin1String("htm"))
        return SortSnapshot(*this, snapshot, options) && WriteHtm(snapshot, options, *files.File());
    if (!kDataFormats.contains(m_strFormat)) {
        const bool ok = WriteImage(snapshot, options, files);
        if (m_bOpenedHere)
            files.ReleaseFile();
        return ok;
    }
    const CTcpHPTPnl* table = snapshot.GetTPnl();
    if (m_strFormat == QLatin1String("dat")) {
        bool ok = false;
        const bool refused = table && table->DSPL_NAME == QLatin1String("BROWSEDSN1");
        if (refused) {
            // The refusal is the statement's one error; nothing was written that could have failed.
            Error(QStringLiteral("a result of the Browse command can not be saved as DAT file"));
        } else {
            QString error;
            ok = CQorinDocTab::WriteDat(*files.File(), table, snapshot.GetLnCmd(), snapshot.GetLegend(),
                snapshot.GetResultSql(), snapshot.GetLines().Span(), snapshot.GetDisplayVersion(), error);
            Settle(ok, error, files);
            if (!ok && !error.isEmpty())
                QO_TRACE(MaskedForRun(error));
        }
        // Closed whatever the result: a failure takes back its own part, what earlier statements wrote stays.
        if (!ok)
            files.EndStatement(false);
        QString closeError;
        if (!files.CloseFile()) {
            closeError = files.ShownError();
            ok = false;
        }
        if (!refused)
            Report(ok, closeError);
        else if (!closeError.isEmpty())
            Error(closeError);
        Message(QStringLiteral("file closed automatically"));
        return ok;
    }
    if (!SortSnapshot(*this, snapshot, options)) {
        if (m_strFormat == QLatin1String("xlsx")) {
            files.ReleaseFile();
            Message(QStringLiteral("file closed automatically"));
        }
        return false;
    }
    const bool withColumns = m_strFormat != QLatin1String("xml");
    OutputSelection selection;
    if (withColumns && table)
        selection = SelectColumns(*this, *table, options, false);
    const bool distinct = options.GetFlag(QStringLiteral("arrange_distinct")) != 0;
    RowSpan rows = snapshot.GetLines().Span();
    QString error;
    bool ok = false;
    if (!table) {
        error = QStringLiteral("the result has no table description");
    } else if (m_strFormat == QLatin1String("xlsx")) {
        // The workbook writer replaces the file itself; the empty text file opened for it is never committed.
        const QString path = files.File()->Path();
        files.ReleaseFile();
        QString notice;
        ok = CQorinDocTab::WriteXls(path, table, rows, selection.columns, snapshot.m_strTitle, &selection.headings,
            distinct, {}, error, &notice);
        // The sheet's row limit cut the table: the box that the window's export shows, the log's line in a run
        // without windows.
        if (!notice.isEmpty())
            CQoTools::MessageBoxError(notice);
    } else {
        ExportFile& file = *files.File();
        if (m_strFormat == QLatin1String("txt"))
            ok = CQorinDocTab::WriteTxt(file, table, rows, selection.columns, &selection.headings, distinct, error);
        else if (m_strFormat == QLatin1String("csv")) {
            QChar separator = options.GetChar(QStringLiteral("csv_separator"));
            char c = separator.isNull() ? TablesConfig().csvSeparator : EncodeAnsi(QString(separator)).at(0);
            ok = CQorinDocTab::WriteCsv(file, table, rows, selection.columns, &selection.headings, distinct, c, error);
        } else if (m_strFormat == QLatin1String("json"))
            ok = CQorinDocTab::WriteJson(file, table, rows, selection.columns, distinct, error);
        else
            ok = CQorinDocTab::WriteXml(file, table, rows, snapshot.m_strTitle, error);
    }
    Settle(ok, error, files);
    Report(ok, error);
    if (m_strFormat == QLatin1String("xlsx"))
        Message(QStringLiteral("file closed automatically"));
    return ok;
}

void CBifCmdCreateFile::Settle(bool& ok, QString& error, CBifFileManager& files)
{
    // On the disk before the log says written: a full disk fails this statement, not the close of the file.
    if (ok && !files.Settle()) {
        ok = false;
        error = files.ShownError();
    }
}

void CBifCmdCreateFile::Report(bool ok, const QString& error)
{
    const QString format = FormatName(m_strFormat);
    QO_TRACE(QStringLiteral("Write%1: %2").arg(format, ok ? "ok" : "failed"));
    if (ok) {
        Message(format + " data have been written successfully");
        return;
    }
    // The statement's error is its format's alone; the writer's own reason is for the trace, which may name
    // a file that an earlier statement opened.
    if (!error.isEmpty())
        QO_TRACE(MaskedForRun(error));
    Error("failed to write " + format + " data");
}
