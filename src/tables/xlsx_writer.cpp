// The XLSX export: a title row, a header row and typed cells, written by libxlsxwriter in constant-memory
// mode (rows go out in order, so a million rows need no tree in memory). The library writes a temporary
// workbook, which is read back whole before its bytes go through the safe-file writer, so a failed export,
// also one inside the library's own temporary files, leaves the old file.
#include "tables/cell_text.h"
#include "tables/document.h"
#include "tables/export_columns.h"
#include "tables/table_texts.h"
#include "tables/xlsx_parts.h"

#include "foundation/log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

constexpr lxw_row_t kSheetRows = 1048576;

void Check(lxw_error result, const char* what)
{
    if (result != LXW_NO_ERROR)
        throw std::runtime_error(what);
}

lxw_format* Format(lxw_workbook* book, const char* what, bool bold, int size, lxw_color_t background, bool right)
{
    lxw_format* format = workbook_add_format(book);
    if (!format)
        throw std::runtime_error(what);
    if (bold)
        format_set_bold(format);
    format_set_font_size(format, size);
    if (background)
        format_set_bg_color(format, background);
    format_set_align(format, right ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(format, LXW_BORDER_THIN);
    return format;
}

// A number only when the whole text is a plain decimal of at most 15 significant digits (a double holds
// those exactly); negative numbers stay texts.
bool PlainNumber(std::string_view text, double& value)
{
    if (text.empty())
        return false;
    int digits = 0, significant = 0, points = 0;
    for (char c : text) {
        if (c == '.') {
            if (++points > 1)
                return false;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            if (significant || c != '0')
                ++significant;
        } else
            return false;
    }
    if (!digits || significant > 15)
        return false;
    value = std::strtod(std::string(text).c_str(), nullptr);
    return true;
}

std::string Utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

class ColumnWidths {
public:
    ColumnWidths(size_t count, const TextMeasure& measure) : m_widths(count, 0), m_measure(measure) { }
    void Take(size_t column, const QString& text)
    {
        int& width = m_widths[column];
        if (m_measure.widestCharacter > 0 && text.size() * m_measure.widestCharacter <= width)
            return;
        width = std::max(width, m_measure.width ? m_measure.width(text) : int(text.size()) * 7);
    }
    double Characters(size_t column) const { return m_widths[column] * 1.08 / 7 + 2; }

private:
    std::vector<int> m_widths;
    const TextMeasure& m_measure;
};

// Copies the finished workbook into the target through the safe-file writer.
bool Store(const QString& from, const QString& path, QString& error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("storing XLSX file failed");
        return false;
    }
    ExportFile target(path);
    for (QByteArray chunk; !(chunk = source.read(1 << 20)).isEmpty();)
        target.Write(std::string_view(chunk.constData(), size_t(chunk.size())));
    if (source.error() != QFileDevice::NoError || !target.Commit()) {
        error = QStringLiteral("storing XLSX file failed: ") + target.Error();
        return false;
    }
    return true;
}

}  // namespace

bool CQorinDocTab::WriteXls(const QString& path, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
    const QString& title, const HeaderNames* names, bool distinct, const TextMeasure& measure, QString& error,
    QString* notice)
{
    CLog::Process().Trace(QString(), "QorinDocTab", "CQorinDocTab::WriteXls", __LINE__);
    ExportColumns exported;
    if (!exported.Resolve(table, columns, names, !rows.empty(), error))
        return false;
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/qorin-XXXXXX.xlsx"));
    if (!scratch.open()) {
        error = QStringLiteral("failed to allocate workbook/worksheet: ") + scratch.errorString();
        return false;
    }
    scratch.close();
    const QByteArray scratchName = QFile::encodeName(scratch.fileName());
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(scratchName.constData(), &options);
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, nullptr) : nullptr;
    if (!sheet) {
        if (book)
            lxw_workbook_free(book);
        error = QStringLiteral("failed to allocate workbook/worksheet");
        return false;
    }
    const auto& cols = exported.Columns();
    const lxw_col_t last = lxw_col_t(cols.empty() ? 0 : cols.size() - 1);
    ColumnWidths widths(cols.size(), measure);
    try {
        Check(worksheet_ignore_errors(sheet, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:XFD1048576"),
            "worksheet: worksheet_ignore_errors failed");
        lxw_format* titleFormat = Format(book, "title: workbook_add_format failed", true, 14, 0x66CCFF, false);
        lxw_format* headerLeft = Format(book, "headerLeft: workbook_add_format failed", true, 12, 0xB3E2FF, false);
        lxw_format* headerRight = Format(book, "headerRight: workbook_add_format failed", true, 12, 0xB3E2FF, true);
        lxw_format* dataLeft = Format(book, "dataLeft: workbook_add_format failed", false, 12, 0, false);
        lxw_format* dataRight = Format(book, "dataRight: workbook_add_format failed", false, 12, 0, true);

        Check(worksheet_set_row(sheet, 0, 24, nullptr), "title: worksheet_set_row failed");
        const std::string titleText = Utf8(title.isEmpty() ? ConvertReceivedText(table->HEADER) : title);
        // The library refuses a merge of one cell.
        if (cols.size() >= 2)
            Check(worksheet_merge_range(sheet, 0, 0, 0, last, titleText.c_str(), titleFormat),
                "title: worksheet_merge_range failed");
        else
            Check(worksheet_write_string(sheet, 0, 0, titleText.c_str(), titleFormat),
                "title: worksheet_merge_range failed");
        Check(worksheet_set_row(sheet, 1, 20, nullptr), "title: worksheet_set_row failed");
        for (size_t c = 0; c < cols.size(); ++c) {
            const QString header = ConvertReceivedText(cols[c].header);
            widths.Take(c, header);
            const bool right = cols[c].format.format == 2 || cols[c].format.format == 3;
            Check(
                worksheet_write_string(sheet, 1, lxw_col_t(c), Utf8(header).c_str(), right ? headerRight : headerLeft),
                "header: worksheet_write_string failed");
        }
        DistinctRows seen(distinct);
        std::vector<std::string> cells;
        lxw_row_t sheetRow = 2;
        for (const CTcpHPResultLine* row : rows) {
            if (sheetRow >= kSheetRows) {
                CLog::Process().Trace(
                    QStringLiteral("too big file"), "QorinDocTab", "CQorinDocTab::WriteXls", __LINE__);
                if (notice)
                    *notice = TableString(TableText::XlsxRowLimit);
                break;
            }
            exported.Cells(row->View(), cells);
            if (!seen.Admit(cells))
                continue;
            Check(worksheet_set_row(sheet, sheetRow, 16, nullptr), "data: worksheet_set_row failed");
            for (size_t c = 0; c < cells.size(); ++c) {
                const QString text = DecodeCellText(cells[c]);
                widths.Take(c, text);
                const int format = cols[c].format.format;
                double number = 0;
                if ((format == 2 || format == 3) && PlainNumber(cells[c], number))
                    Check(worksheet_write_number(sheet, sheetRow, lxw_col_t(c), number, dataRight),
                        "data: worksheet_write_number failed");
                else
                    Check(worksheet_write_string(sheet, sheetRow, lxw_col_t(c), Utf8(text).c_str(), dataLeft),
                        "data: worksheet_write_string failed");
            }
            ++sheetRow;
        }
        for (size_t c = 0; c < cols.size(); ++c)
            Check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths.Characters(c), nullptr),
                "column width: worksheet_set_column failed");
    } catch (const std::exception& exception) {
        lxw_workbook_free(book);
        error = QStringLiteral("export failed: ") + QString::fromLatin1(exception.what());
        return false;
    }
    errno = 0;
    if (const lxw_error closed = workbook_close(book); closed != LXW_NO_ERROR) {
        // The library's own text says which step failed; errno says why (a full temporary folder).
        const int reason = errno;
        error = QStringLiteral("storing XLSX file failed: ") + QString::fromLatin1(lxw_strerror(closed));
        if (reason)
            error += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(reason)) + QLatin1Char(')');
        return false;
    }
    // The library does not see a failed write of a part into its temporary files (a full temporary folder, a
    // file-size limit): the zip it closes then holds the part cut short.
    if (QString reason; !WorkbookPartsWhole(scratch.fileName(), reason)) {
        error = QStringLiteral("storing XLSX file failed: ") + reason;
        return false;
    }
    if (!Store(scratch.fileName(), path, error))
        return false;
    CLog::Process().Trace(QStringLiteral("export ok"), "QorinDocTab", "CQorinDocTab::WriteXls", __LINE__);
    return true;
}
