#pragma once
// The HTML report of a script: the page header with the built-in or a linked style sheet, the footer, and the
// pieces that tables and image blocks share.

#include <QString>

#include <string>

const QString& ReportStyleSheet();
// The page header; the built-in style sheet when `css` is empty, else a link to that address.
QString HtmlReportHeader(const QString& css);
inline const QString kHtmlReportFooter = QStringLiteral("</body>\n</html>\n");
// For attribute values: & " ' < > as entities, blanks kept.
QString AttributeEscape(const QString& text);
// The title paragraph: `<p>` + escaped title + `</p>` and a line end.
QString HtmlTitleParagraph(const QString& title);
