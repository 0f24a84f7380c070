// The statistics workbook: a title row, the headers and one row per column of the table, the "Found" column
// as numbers and all else as text, column widths from the widest text.

#include "shell/statistics.h"

#include "foundation/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace stats {

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Check(lxw_error rc, const char* what)
{
    if (rc != LXW_NO_ERROR)
        throw Failure(what);
}

lxw_format* Format(lxw_workbook* book, const char* what, bool bold, int size, int background, bool right)
{
    lxw_format* format = workbook_add_format(book);
    if (!format)
        throw Failure(what);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_align(format, right ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
    if (bold)
        format_set_bold(format);
    format_set_font_size(format, size);
    if (background >= 0)
        format_set_bg_color(format, lxw_color_t(background));
    return format;
}

int TextWidth(const QString& text)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return int(text.size()) * 7;
    static const QFontMetrics metrics(QGuiApplication::font());
    return metrics.horizontalAdvance(text);
}

}  // namespace

bool WriteXls(const QString& path, const std::vector<QStringList>& rows, QString& error)
{
    // Written beside the target and renamed over it only once it is complete.
    const QFileInfo target(path);
    const QString temp = target.absolutePath() + "/." + target.fileName() + ".part";
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook* book = workbook_new(tempName.constData());
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, nullptr) : nullptr;
    if (!sheet) {
        QO_TRACE("failed to allocate workbook/worksheet");
        if (book)
            lxw_workbook_free(book);
        error = QStringLiteral("failed to allocate workbook/worksheet");
        return false;
    }
    try {
        std::vector<int> widths(6, 0);
        Check(worksheet_ignore_errors(sheet, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:XFD1048576"),
            "worksheet: worksheet_ignore_errors failed");
        lxw_format* title = Format(book, "title: workbook_add_format failed", true, 14, 0x66CCFF, false);
        lxw_format* headLeft = Format(book, "headerLeft: workbook_add_format failed", true, 12, 0xB3E2FF, false);
        lxw_format* headRight = Format(book, "headerRight: workbook_add_format failed", true, 12, 0xB3E2FF, true);
        lxw_format* dataLeft = Format(book, "dataLeft: workbook_add_format failed", false, 12, -1, false);
        lxw_format* dataRight = Format(book, "dataRight: workbook_add_format failed", false, 12, -1, true);
        Check(worksheet_merge_range(sheet, 0, 0, 0, 5, "Statistics", title), "title: worksheet_merge_range failed");
        Check(worksheet_set_row(sheet, 0, 24, nullptr), "title: worksheet_set_row failed");
        if (!rows.empty()) {
            for (int c = 0; c < 6 && c < rows[0].size(); ++c) {
                Check(worksheet_write_string(
                          sheet, 1, lxw_col_t(c), rows[0][c].toUtf8().constData(), c == 1 ? headRight : headLeft),
                    "header: worksheet_write_string failed");
                widths[size_t(c)] = TextWidth(rows[0][c]);
            }
        }
        Check(worksheet_set_row(sheet, 1, 20, nullptr), "header: worksheet_set_row failed");
        lxw_row_t r = 2;
        for (size_t i = 2; i < rows.size(); ++i, ++r) {
            for (int c = 0; c < 6 && c < rows[i].size(); ++c) {
                const QString& text = rows[i][c];
                if (c == 1) {
                    bool ok = false;
                    const long long number = text.trimmed().toLongLong(&ok);
                    Check(worksheet_write_number(sheet, r, 1, ok ? double(number) : -1.0, dataRight),
                        "data: worksheet_write_number failed");
                } else {
                    Check(worksheet_write_string(sheet, r, lxw_col_t(c), text.toUtf8().constData(), dataLeft),
                        "data: worksheet_write_string failed");
                }
                widths[size_t(c)] = std::max(widths[size_t(c)], TextWidth(text));
            }
            Check(worksheet_set_row(sheet, r, 16, nullptr), "data: worksheet_set_row failed");
        }
        for (int c = 0; c < 6; ++c)
            Check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[size_t(c)] * 1.08 / 7 + 2, nullptr),
                "column width: worksheet_set_column failed");
    } catch (const Failure& failure) {
        lxw_workbook_free(book);
        QFile::remove(temp);
        error = QString::fromLatin1(failure.what());
        QO_TRACE("export failed: " + error);
        return false;
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(temp);
        error = QStringLiteral("storing XLSX file failed");
        QO_TRACE(error);
        return false;
    }
    std::error_code code;
    std::filesystem::rename(tempName.toStdString(), QFile::encodeName(path).toStdString(), code);
    if (code) {
        QFile::remove(temp);
        error = QString::fromStdString(code.message());
        QO_TRACE("storing XLSX file failed");
        return false;
    }
    QO_TRACE("export ok");
    return true;
}

}  // namespace stats
