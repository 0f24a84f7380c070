#pragma once
// One interface for every table export: a format, a path and what to write. Each file goes through the
// safe-file writer, so a failed export leaves the old file and reports why. The grid's export (file choice,
// format by extension, XML frame, the error box) sits on top, free of widgets, for the grid window to call.

#include "tables/document.h"

#include <QString>
#include <QStringList>

#include <optional>

enum class ExportFormat { Html, Csv, Txt, Json, Xml, Xlsx };

struct ExportRequest {
    const CTcpHPTPnl* table = nullptr;
    RowSpan rows;
    std::vector<int> columns;  // column numbers in output order; XML writes every column
    const HeaderNames* headerNames = nullptr;  // TXT, CSV, XLSX
    bool distinct = false;  // not for HTML and XML
    char separator = 0;  // CSV; 0: the configured one
    QString title;  // XML, XLSX; empty: the table's HEADER
    TextMeasure measure;  // XLSX
};

struct ExportOutcome {
    bool ok = false;
    bool opened = true;  // false when the file could not even be created
    QString error;
    QString notice;  // a warning for the user even on success (XLSX row limit)
};

ExportOutcome ExportTable(ExportFormat format, const QString& path, const ExportRequest& request);

// The format a file name's extension names, in any case; none for another extension.
std::optional<ExportFormat> ExportFormatOfPath(const QString& path);
// The export dialog's filters, in the order HTML, CSV, TXT, JSON, XML, XLSX, and their formats.
QStringList ExportFilters();
ExportFormat ExportFormatOfFilter(int index);

// The grid's export: every row of the document in document order, whatever the grid's sort and filter, with
// the visible columns (XML: every column). A failure shows string 159 (file not created) or string 165 once;
// the XLSX row limit shows string 700; success is logged. filterIndex is the dialog's chosen filter, used when
// the extension names no format (-1: HTML).
bool ExportGridFile(const ResultSource& source, const std::vector<int>& visibleColumns, const QString& path,
    int filterIndex, const TextMeasure& measure);
// The same after asking for the file through the process's prompter, starting in the folder of the last
// export (else the home folder); false also when cancelled.
bool ExportGrid(const ResultSource& source, const std::vector<int>& visibleColumns, const TextMeasure& measure);
