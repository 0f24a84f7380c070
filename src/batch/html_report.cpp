// create_htm_file: the newest snapshot as a titled table of the open report, in the normal layout (one row per
// result row) or the record layout (one small table per row).
#include "batch/html_report.h"

#include "batch/output_columns.h"
#include "batch/path_values.h"
#include "batch/run_state.h"
#include "batch/statements.h"

#include "foundation/files.h"
#include "foundation/format_types.h"
#include "foundation/log.h"
#include "foundation/texts.h"
#include "tables/cell_text.h"
#include "tables/export_columns.h"

#include <QUrl>

namespace {

std::string Ansi(const QString& text) { return ScriptFileText(text, true); }

std::string CellHtml(std::string_view cell) { return MarkupBytes(CQoTools::HtmlEscape(DecodeCellText(cell))); }

// The address of a link cell: the template with the cell's value, which stays inside its folder level and is
// percent-encoded; folders written with "/", and "#" of the file name as the file manager writes it.
QString LinkAddress(const QString& pattern, const QString& column, const QString& value)
{
    QString address = script_paths::Substitute(
        QString(pattern).replace(QLatin1Char('\\'), QLatin1Char('/')),
        [&](const QString& name) { return name.compare(column, Qt::CaseInsensitive) == 0 ? &value : nullptr; },
        [](const QString& clean, bool last) {
            QString name = clean;
            if (last)
                name.replace(QLatin1Char('#'), QLatin1Char('@'));
            return QString::fromLatin1(QUrl::toPercentEncoding(name, "@"));
        });
    return AttributeEscape(CQoTools::MakeValidFilePath(address));
}

}  // namespace

QString AttributeEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString HtmlTitleParagraph(const QString& title)
{
    return QStringLiteral("<p>") + CQoTools::HtmlEscape(title) + QStringLiteral("</p>\n");
}

QString HtmlReportHeader(const QString& css)
{
    QString header = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n") + QString::fromStdString(HtmlCharsetMeta()) +
        QStringLiteral("\n<style type=\"text/css\">\n");
    if (css.isEmpty()) {
        header += QStringLiteral("body,pre {font-family: Arial; font-size: 9pt}\n</style>\n") + ReportStyleSheet() +
            QLatin1Char('\n');
    } else {
        header += QStringLiteral(
                      "body,table,th,td,pre{font-family:Arial;font-size:9pt}\ntable,th,td{border-collapse:collapse;"
                      "padding:2px 3px;border-color:black;border-style:solid;border-width:1px;alignment:left;margin:0;"
                      "white-space:nowrap;text-align:left;}\nth{background-color:silver}\n</style>\n"
                      "<link rel=\"stylesheet\" type=\"text/css\" href=\"") +
            AttributeEscape(css) + QStringLiteral("\">\n");
    }
    return header + QStringLiteral("</head>\n<body>\n");
}

bool CBifCmdCreateFile::WriteHtm(CBifData& snapshot, CBifOptionManager& options, ExportFile& file)
{
    const CTcpHPTPnl* table = snapshot.GetTPnl();
    if (!table) {
        Error(QStringLiteral("no active document found"));
        return false;
    }
    const QString color = options.GetString(QStringLiteral("table_color"));
    const bool record = options.GetString(QStringLiteral("table_style")) == QLatin1String("record");
    const QStringList link = options.GetList(QStringLiteral("link"));
    const bool linked = link.size() == 3;
    if (linked && std::none_of(table->m_mapColumns.begin(), table->m_mapColumns.end(), [&](const auto& column) {
            return column.second.HEADER.compare(link[1], Qt::CaseInsensitive) == 0;
        })) {
        Error(QStringLiteral("unknown field found in the link: "), link[1]);
        return false;
    }
    OutputSelection selection = SelectColumns(*this, *table, options, true);
    if (!selection.ok)
        return false;
    ExportColumns exported;
    QString error;
    if (!exported.Resolve(table, selection.columns, &selection.headings, snapshot.RowCount() > 0, error)) {
        Error(QStringLiteral("failed to get record data of a line"));
        return false;
    }

    QString title = snapshot.m_strTitle;
    if (const CTcpHPSayBrowseDsn* browse = snapshot.m_pTcpHPSayBrowseDsn.get())
        title += ": " + CQoTools::AppendInParentheses(browse->m_strDsn, browse->m_strMember);
    file.Write(Ansi(HtmlTitleParagraph(title)));
    if (!m_bExternalCss)
        file.Write(Ansi("<div class=\"table " + AttributeEscape(color) +
            (snapshot.m_pTcpHPSayBrowseDsn ? QStringLiteral(" source") : QString()) + "\">\n"));

    // Per column: the header cell's parts, and whether it carries the link.
    struct Column {
        std::string tooltip, heading;
        bool right = false;
        bool link = false;
    };
    std::vector<Column> columns;
    const CTcpHPSayLegend* legend = snapshot.GetLegend();
    for (size_t at = 0; at < exported.Columns().size(); ++at) {
        const ExportColumn& column = exported.Columns()[at];
        const int number = selection.columns[at];
        QString tooltip = ShownHeader(column);
        if (legend) {
            auto text = legend->m_mapLegend.find(number);
            if (text != legend->m_mapLegend.end())
                tooltip = ConvertReceivedText(text->second);
        }
        const QString& header = table->m_mapColumns.at(number).HEADER;
        columns.push_back(
            {MarkupBytes(CQoTools::HtmlEscape(tooltip)), MarkupBytes(CQoTools::HtmlEscape(ShownHeader(column))),
                column.format.rightAligned, linked && header.compare(link[1], Qt::CaseInsensitive) == 0});
    }
    const std::string target = linked && !link[2].isEmpty() ? " target=\"_blank\"" : "";
    const std::string tableOpen = Ansi("<table class=\"" + AttributeEscape(table->DSPL_NAME) + "\">\n");
    const std::string alignRight = " style=\"text-align:right\"";
    auto linkCell = [&](std::string& out, const std::string& cell) {
        out += "<a href=\"";
        out += Ansi(LinkAddress(link[0], link[1], DecodeCellText(cell)));
        out += "\"" + target + ">" + CellHtml(cell) + "</a>";
    };

    std::string out;
    if (!record) {
        out = tableOpen + "<tr>\r\n";
        for (const Column& column : columns)
            out += "<th title=\"" + column.tooltip + "\"" + (column.right ? alignRight : "") + ">" + column.heading +
                "</th>\r\n";
        out += "</tr>\r\n";
        file.Write(out);
    }
    DistinctRows seen(options.GetFlag(QStringLiteral("arrange_distinct")) != 0);
    std::vector<std::string> cells;
    bool first = true;
    for (const CTcpHPResultLine* row : snapshot.GetLines().Span()) {
        exported.Cells(row->View(), cells);
        if (!seen.Admit(cells))
            continue;
        out.clear();
        if (record) {
            if (!first)
                out += "<br>\r\n";
            out += tableOpen;
            for (size_t c = 0; c < columns.size(); ++c) {
                out += "<tr>\r\n<th title=\"" + columns[c].tooltip + "\">" + columns[c].heading + "</th>\r\n<td>";
                if (columns[c].link)
                    linkCell(out, cells[c]);
                else
                    out += CellHtml(cells[c]);
                out += "</td>\r\n</tr>\r\n";
            }
            out += "</table>\r\n";
        } else {
            out += "<tr>\r\n";
            for (size_t c = 0; c < columns.size(); ++c) {
                out += columns[c].right ? "<td" + alignRight + ">" : std::string("<td>");
                if (columns[c].link)
                    linkCell(out, cells[c]);
                else
                    out += CellHtml(cells[c]);
                out += "</td>\r\n";
            }
            out += "</tr>\r\n";
        }
        file.Write(out);
        first = false;
    }
    out = record ? std::string() : "</table>\r\n";
    if (!m_bExternalCss)
        out += "</div>\r\n";
    file.Write(out);
    // On the disk before the log says written, as the data files.
    if (!file.Settle()) {
        QO_TRACE(MaskedForRun(file.Error()));
        Error(QStringLiteral("failed to write HTM data"));
        return false;
    }
    Message(QStringLiteral("HTM data have been written successfully"));
    return true;
}
