#include "tables/table_export.h"

#include "tables/cell_text.h"
#include "tables/table_settings.h"
#include "tables/table_texts.h"

#include "foundation/last_values.h"
#include "foundation/log.h"
#include "foundation/message_boxes.h"
#include "foundation/prompter.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct FormatEntry {
    ExportFormat format;
    const char* extension;
    TableText filter;
};

constexpr FormatEntry kFormats[] = {
    {ExportFormat::Html, "html", TableText::HtmlFile},
    {ExportFormat::Csv, "csv", TableText::CsvFile},
    {ExportFormat::Txt, "txt", TableText::TxtFile},
    {ExportFormat::Json, "json", TableText::JsonFile},
    {ExportFormat::Xml, "xml", TableText::XmlFile},
    {ExportFormat::Xlsx, "xlsx", TableText::XlsxFile},
};

const char* ExtensionOf(ExportFormat format)
{
    for (const FormatEntry& entry : kFormats)
        if (entry.format == format)
            return entry.extension;
    return "";
}

bool WriteText(ExportFormat format, ExportFile& file, const ExportRequest& r, QString& error)
{
    switch (format) {
    case ExportFormat::Html:
        return CQorinDocTab::WriteHtm(file, r.table, r.rows, r.columns, error);
    case ExportFormat::Csv:
        return CQorinDocTab::WriteCsv(file, r.table, r.rows, r.columns, r.headerNames, r.distinct, r.separator, error);
    case ExportFormat::Txt:
        return CQorinDocTab::WriteTxt(file, r.table, r.rows, r.columns, r.headerNames, r.distinct, error);
    case ExportFormat::Json:
        return CQorinDocTab::WriteJson(file, r.table, r.rows, r.columns, r.distinct, error);
    case ExportFormat::Xml: {
        file.Line(XmlDeclaration());
        file.Line("<qorin version=\"" + EncodeAnsi(TablesConfig().programVersion).toStdString() + "\">");
        if (!CQorinDocTab::WriteXml(file, r.table, r.rows, r.title, error))
            return false;
        file.Line("</qorin>");
        return true;
    }
    case ExportFormat::Xlsx:
        break;
    }
    return false;
}

}  // namespace

ExportOutcome ExportTable(ExportFormat format, const QString& path, const ExportRequest& request)
{
    ExportOutcome outcome;
    CLog::Process().Trace(
        QStringLiteral("exporting to ") + QLatin1String(ExtensionOf(format)), "TableExport", "ExportTable", __LINE__);
    if (format == ExportFormat::Xlsx) {
        outcome.ok = CQorinDocTab::WriteXls(path, request.table, request.rows, request.columns, request.title,
            request.headerNames, request.distinct, request.measure, outcome.error, &outcome.notice);
        return outcome;
    }
    ExportFile file(path);
    if (!file.Open()) {
        outcome.opened = false;
        outcome.error = file.Error();
        return outcome;
    }
    outcome.ok = WriteText(format, file, request, outcome.error) && file.Commit();
    if (!outcome.ok && outcome.error.isEmpty())
        outcome.error = file.Error();
    return outcome;
}

std::optional<ExportFormat> ExportFormatOfPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const FormatEntry& entry : kFormats)
        if (suffix.compare(QLatin1String(entry.extension), Qt::CaseInsensitive) == 0)
            return entry.format;
    return std::nullopt;
}

QStringList ExportFilters()
{
    QStringList filters;
    for (const FormatEntry& entry : kFormats)
        filters << TableString(entry.filter) + QStringLiteral(" (*.") + QLatin1String(entry.extension) +
                QLatin1Char(')');
    return filters;
}

ExportFormat ExportFormatOfFilter(int index)
{
    return index >= 0 && index < int(std::size(kFormats)) ? kFormats[index].format : ExportFormat::Html;
}

bool ExportGridFile(const ResultSource& source, const std::vector<int>& visibleColumns, const QString& path,
    int filterIndex, const TextMeasure& measure)
{
    const ExportFormat format = ExportFormatOfPath(path).value_or(ExportFormatOfFilter(filterIndex));
    ExportRequest request;
    request.table = source.GetTPnl();
    request.rows = source.GetLines().Span();
    if (format != ExportFormat::Xml)
        request.columns = visibleColumns;
    request.measure = measure;
    const ExportOutcome outcome = ExportTable(format, path, request);
    if (!outcome.ok) {
        CLog::Process().Trace(outcome.error, "TableExport", "CTabGridCtrlVirt::Export", __LINE__);
        CQoTools::MessageBoxError(TableString(outcome.opened ? TableText::SaveFailed : TableText::FileCantBeOpened));
        return false;
    }
    if (!outcome.notice.isEmpty())
        CQoTools::MessageBoxError(outcome.notice);
    CLog::Process().Info(QStringLiteral("%1 rows exported to %2").arg(request.rows.size()).arg(path));
    return true;
}

bool ExportGrid(const ResultSource& source, const std::vector<int>& visibleColumns, const TextMeasure& measure)
{
    CLog::Process().Trace(QString(), "TableExport", "CTabGridCtrlVirt::Export", __LINE__);
    const QString section = QStringLiteral("export");
    QString folder = CQoTools::ReadLastValue(section, QStringLiteral("folder"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    FileChoice choice;
    choice.caption = TableString(TableText::Export);
    choice.path = QDir(folder).filePath(TableString(TableText::Export));
    choice.filters = ExportFilters();
    choice.defaultSuffix = QStringLiteral("html");
    choice.confirmOverwrite = true;
    QString filter;
    choice.chosenFilter = &filter;
    const QString path = Prompter::Process().ChooseSaveFile(choice);
    if (path.isEmpty())
        return false;
    CQoTools::WriteLastValue(section, QStringLiteral("folder"), QFileInfo(path).absolutePath());
    // A name whose extension names no format is written in the format of the filter the user chose.
    return ExportGridFile(source, visibleColumns, path, int(choice.filters.indexOf(filter)), measure);
}
