// The text exports: fixed-width text with " | " between columns, CSV with every field quoted, and an HTML
// page with one table. Cell texts and headers are the grid's display texts (Hebrew in reading order), in the
// bytes of the active table page.
#include "tables/cell_text.h"
#include "tables/document.h"
#include "tables/export_columns.h"
#include "tables/prefetched_rows.h"
#include "tables/table_settings.h"

#include "foundation/log.h"
#include "foundation/texts.h"

namespace {

void Trace(const QString& text, const char* function) { CLog::Process().Trace(text, "QorinDocTab", function, 0); }

std::string HeaderBytes(const ExportColumn& column) { return EncodeCellText(ShownHeader(column)).toStdString(); }

// The text padded with blanks to the width: in front when right-aligned; a longer text stays whole.
void AppendPadded(std::string& line, std::string_view text, int width, bool right)
{
    const qsizetype length = CellTextLength(text);
    const size_t fill = length < width ? size_t(width - length) : 0;
    if (right)
        line.append(fill, ' ');
    line.append(text);
    if (!right)
        line.append(fill, ' ');
}

bool MayHoldQuote(CellKind kind)
{
    return kind == CellKind::String || kind == CellKind::Timestamp || kind == CellKind::None;
}

void AppendQuoted(std::string& line, std::string_view text)
{
    line += '"';
    for (size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        line.append(text.substr(0, quote + 1));
        line += '"';
    }
    line.append(text);
    line += '"';
}

}  // namespace

bool CQorinDocTab::TextTableLines(const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
    const HeaderNames* names, bool distinct, const std::function<void(std::string_view)>& line, QString& error)
{
    ExportColumns exported;
    if (!exported.Resolve(table, columns, names, !rows.empty(), error))
        return false;
    std::vector<int> widths;
    if (!GetColumnsWidth(table, rows, widths)) {
        error = RecordDataFailure();
        return false;
    }
    // Widths are kept by position in the table description.
    std::vector<int> widthOf;
    for (const ExportColumn& column : exported.Columns()) {
        int position = 0;
        for (const auto& entry : table->m_mapColumns) {
            if (entry.first == column.format.number)
                break;
            ++position;
        }
        widthOf.push_back(widths[size_t(position)]);
    }
    std::string text;
    const auto& cols = exported.Columns();
    for (size_t c = 0; c < cols.size(); ++c) {
        if (c)
            text += " | ";
        AppendPadded(text, HeaderBytes(cols[c]), widthOf[c], cols[c].format.rightAligned);
    }
    line(text);
    line(std::string(size_t(CellTextLength(text)), '-'));
    DistinctRows seen(distinct);
    std::vector<std::string> cells;
    const bool convert = !CellBytesAreCharacters();
    for (const CTcpHPResultLine* row : PrefetchedRows(rows)) {
        exported.Cells(row->View(), cells);
        if (!seen.Admit(cells))
            continue;
        text.clear();
        for (size_t c = 0; c < cols.size(); ++c) {
            if (c)
                text += " | ";
            if (convert)
                cells[c] = ShownCellBytes(cells[c]);
            AppendPadded(text, cells[c], widthOf[c], cols[c].format.rightAligned);
        }
        line(text);
    }
    return true;
}

bool CQorinDocTab::WriteTxt(ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
    const HeaderNames* names, bool distinct, QString& error)
{
    Trace(QString(), "CQorinDocTab::WriteTxt");
    if (!TextTableLines(
            table, rows, columns, names, distinct, [&](std::string_view text) { file.Line(text); }, error))
        return false;
    return FinishWrite(file, error, "writing to TXT file succeeded", "CQorinDocTab::WriteTxt");
}

bool CQorinDocTab::WriteCsv(ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
    const HeaderNames* names, bool distinct, char separator, QString& error)
{
    Trace(QString(), "CQorinDocTab::WriteCsv");
    ExportColumns exported;
    if (!exported.Resolve(table, columns, names, !rows.empty(), error))
        return false;
    if (!separator)
        separator = TablesConfig().csvSeparator;
    std::string line;
    for (const ExportColumn& column : exported.Columns()) {
        if (!line.empty())
            line += separator;
        AppendQuoted(line, HeaderBytes(column));
    }
    file.Line(line);
    DistinctRows seen(distinct);
    std::vector<std::string> cells;
    for (const CTcpHPResultLine* row : PrefetchedRows(rows)) {
        line.clear();
        if (distinct || !CellBytesAreCharacters()) {
            exported.Cells(row->View(), cells);
            if (!seen.Admit(cells))
                continue;
            for (size_t c = 0; c < cells.size(); ++c) {
                if (c)
                    line += separator;
                AppendQuoted(line, ShownCellBytes(cells[c]));
            }
        } else {
            // Cells straight into the line; one with a quote is quoted again from its text. Numbers, dates and
            // times are written from their values, so no quote can be in them.
            for (size_t c = 0; c < exported.Columns().size(); ++c) {
                if (c)
                    line += separator;
                const size_t from = line.size();
                const ColumnFormat& format = exported.Columns()[c].format;
                format.AppendText(row->View(), line);
                if (MayHoldQuote(format.kind) && line.find('"', from) != std::string::npos) {
                    const std::string text = line.substr(from);
                    line.resize(from);
                    AppendQuoted(line, text);
                } else {
                    line.insert(line.begin() + long(from), '"');
                    line += '"';
                }
            }
        }
        file.Line(line);
    }
    return FinishWrite(file, error, "writing to CSV file succeeded", "CQorinDocTab::WriteCsv");
}

bool CQorinDocTab::WriteHtm(
    ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns, QString& error)
{
    Trace(QString(), "CQorinDocTab::WriteHtm");
    ExportColumns exported;
    if (!exported.Resolve(table, columns, nullptr, !rows.empty(), error))
        return false;
    for (const char* line : {"<!DOCTYPE html>", "<html>", "<head>"})
        file.Line(line);
    file.Line(HtmlCharsetMeta());
    for (const char* line : {"<style type=\"text/css\">", "th {background-color: lightgrey; font-size: 12pt;}",
             "td, th {border: 1px solid; padding: 0px 5px;}",
             "table {border-collapse: collapse; border-spacing: 0; font-family: monospace; "
             "font-size: 10pt;}"})
        file.Line(line);
    const auto& cols = exported.Columns();
    for (size_t c = 0; c < cols.size(); ++c)
        if (cols[c].format.rightAligned)
            file.Line("table tr td:nth-child(" + std::to_string(c + 1) + ") {text-align: right;}");
    for (const char* line : {"</style>", "</head>", "<body>", "<table border=\"1\">", "<tr>"})
        file.Line(line);
    for (const ExportColumn& column : cols)
        file.Line("<th>" + MarkupBytes(CQoTools::HtmlEscape(ShownHeader(column))) + "</th>");
    file.Line("</tr>");
    std::vector<std::string> cells;
    for (const CTcpHPResultLine* row : PrefetchedRows(rows)) {
        exported.Cells(row->View(), cells);
        file.Line("<tr>");
        for (const std::string& cell : cells)
            file.Line("<td>" + MarkupBytes(CQoTools::HtmlEscape(DecodeCellText(cell))) + "</td>");
        file.Line("</tr>");
    }
    for (const char* line : {"</table>", "</body>", "</html>"})
        file.Line(line);
    return FinishWrite(file, error, "writing to HTML file succeeded", "CQorinDocTab::WriteHtm");
}
