// One table element of the XML table format: the column structure as attributes and the rows, whole, in a
// CDATA section. Attributes are escaped, "]]>" inside a row is split over two CDATA sections, characters that
// XML forbids (control characters, and CR and LF that would break a row in two) are written as blanks, and
// one that not every reader of the declaration reads as a reference, so any parser reads back exactly the rows
// of the table. Each column's text is as the grid shows it (Hebrew in reading order), in its place in the row.
#include "tables/cell_text.h"
#include "tables/document.h"
#include "tables/export_columns.h"

#include "foundation/log.h"

#include <algorithm>

namespace {

std::string Attribute(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        default:
            escaped += c.unicode() < 0x20 ? QChar(u' ') : c;
        }
    }
    return MarkupBytes(escaped);
}

// Whether every reader of the declaration reads the row's bytes as they stand: ASCII, or with no table page
// active Windows-1252 but for the five bytes it leaves unassigned.
bool ReadAsTheyStand(std::string_view row)
{
    const bool ansi = CellBytesAreCharacters();
    return std::all_of(row.begin(), row.end(), [ansi](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 || (ansi && byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D);
    });
}

// A row inside CDATA: forbidden characters as blanks, "]]>" split, and what not every reader of the
// declaration reads as a reference.
std::string CdataRow(std::string_view row)
{
    if (ReadAsTheyStand(row)) {
        std::string out;
        out.reserve(row.size());
        for (size_t at = 0; at < row.size(); ++at) {
            const char c = row[at];
            if (c == ']' && row.substr(at, 3) == "]]>") {
                out += "]]]]><![CDATA[>";
                at += 2;
                continue;
            }
            out += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? ' ' : c;
        }
        return out;
    }
    QString text = DecodeShownBytes(row);
    for (QChar& c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            c = QLatin1Char(' ');
    text.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return MarkupBytes(text, MarkupPlace::Cdata);
}

// The row with each column's field as the grid shows it. A field keeps its place and length (the structure's
// pos and len still hold) and its closing blanks: a text that came out shorter, a substitute for a pair
// without a PC character, is filled with blanks; one that would grow stays as received.
std::string ShownRow(const CTcpHPTPnl& table, std::string_view row)
{
    std::string shown(row);
    for (const auto& [number, column] : table.m_mapColumns) {
        const size_t from = size_t(std::max(column.START - 1, 0));
        if (from >= row.size() || column.LEN <= 0)
            continue;
        std::string_view field = row.substr(from, size_t(column.LEN));
        while (!field.empty() && field.back() == ' ')
            field.remove_suffix(1);
        std::string text = ShownCellBytes(field);
        if (text.size() <= field.size()) {
            text.resize(field.size(), ' ');
            shown.replace(from, text.size(), text);
        }
    }
    return shown;
}

const char* FormatOf(const ColumnDescriptor& column)
{
    switch (column.TYPE) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 13:
        return "NUM";
    case 4:
    case 5:
    case 6:
    case 11:
        return "ALPHA";
    case 8:
        return "YYYYMMDD";
    case 9:
        return column.LEN == 4 ? "hhmm" : "hhmmss";
    case 10:
        return "YYYYMMDDhhmmss";
    default:
        return "";
    }
}

}  // namespace

bool CQorinDocTab::WriteXml(
    ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const QString& title, QString& error)
{
    CLog::Process().Trace(QString(), "QorinDocTab", "CQorinDocTab::WriteXml", __LINE__);
    if (!table) {
        error = QStringLiteral("An exception while saving document");
        return false;
    }
    const QString shownTitle = title.isEmpty() ? ConvertReceivedText(table->HEADER) : title;
    // The name goes in its received bytes, read as the declaration names them.
    const QString name = DecodeShownBytes(EncodeAnsi(table->DSPL_NAME).toStdString());
    file.Line("  <table id=\"" + Attribute(name) + "\" title=\"" + Attribute(shownTitle) + "\">");
    file.Line("    <structure>");
    for (const auto& [number, column] : table->m_mapColumns) {
        const std::string id = Attribute(ConvertReceivedText(column.HEADER));
        file.Line("      <col id=\"" + id + "\" label=\"" + id + "\" pos=\"" + std::to_string(column.START - 1) +
            "\" len=\"" + std::to_string(column.LEN) + "\" format=\"" + FormatOf(column) + "\" />");
    }
    file.Line("    </structure>");
    file.Line("    <data>");
    file.Line("    <![CDATA[");
    // With no table page active a field is shown as received: the row goes out as it stands.
    const bool asReceived = CellBytesAreCharacters();
    std::string shown;
    for (const CTcpHPResultLine* row : rows) {
        std::string_view text = row->View();
        if (!asReceived)
            text = shown = ShownRow(*table, text);
        file.Line(CdataRow(text));
    }
    file.Line("]]>");
    file.Line("    </data>");
    file.Line("  </table>");
    return FinishWrite(file, error, "writing to XML file succeeded", "CQorinDocTab::WriteXml");
}
