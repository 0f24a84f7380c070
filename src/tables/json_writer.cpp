// The JSON export: an object with one member per row ("0", "1", ...), each an object of the exported columns
// with string values, pretty-printed by Boost's property-tree writer. Every row is its own small tree, written
// as Boost writes a member of the root, so a million rows never sit in one tree. Texts go in as UTF-8, so
// non-ASCII cells give valid JSON.
#include "tables/cell_text.h"
#include "tables/document.h"
#include "tables/export_columns.h"

#include "foundation/log.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <map>
#include <sstream>

namespace {

std::string Utf8(std::string_view cellBytes)
{
    const QByteArray utf8 = DecodeCellText(cellBytes).toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

// A header is one member name; one that holds all of ". \ ~ - $" has its dots turned into "-". Later columns
// with an earlier column's name are named name_2, name_3, ...
std::vector<std::string> MemberNames(const std::vector<ExportColumn>& columns)
{
    std::vector<std::string> names;
    std::map<std::string, int> seen;
    for (const ExportColumn& column : columns) {
        QString header = ShownHeader(column);
        bool all = true;
        for (QChar c : QStringLiteral(".\\~-$"))
            all = all && header.contains(c);
        if (all)
            header.replace(QLatin1Char('.'), QLatin1Char('-'));
        const QByteArray utf8 = header.toUtf8();
        std::string name(utf8.constData(), size_t(utf8.size()));
        const int count = ++seen[name];
        names.push_back(count == 1 ? name : name + "_" + std::to_string(count));
    }
    return names;
}

// Boost's text of a row object as a member of the root: one level deeper, line ends as CR LF.
std::string NestedText(const boost::property_tree::ptree& row)
{
    std::ostringstream stream;
    boost::property_tree::write_json(stream, row, true);
    std::string text = stream.str();
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::string nested;
    nested.reserve(text.size() + 64);
    for (char c : text) {
        if (c == '\n')
            nested += "\r\n    ";
        else
            nested += c;
    }
    return nested;
}

}  // namespace

bool CQorinDocTab::WriteJson(ExportFile& file, const CTcpHPTPnl* table, RowSpan rows, const std::vector<int>& columns,
    bool distinct, QString& error)
{
    CLog::Process().Trace(QString(), "QorinDocTab", "CQorinDocTab::WriteJson", __LINE__);
    ExportColumns exported;
    if (!exported.Resolve(table, columns, nullptr, !rows.empty(), error))
        return false;
    const std::vector<std::string> names = MemberNames(exported.Columns());
    for (const std::string& name : names)
        if (name.empty()) {
            error = QStringLiteral("ptree contains data that cannot be represented in JSON format");
            return false;
        }
    try {
        file.Write("{\r\n");
        DistinctRows seen(distinct);
        std::vector<std::string> cells;
        int64_t counter = 0;
        for (const CTcpHPResultLine* row : rows) {
            exported.Cells(row->View(), cells);
            if (!seen.Admit(cells))
                continue;
            file.Write(counter ? ",\r\n    \"" : "    \"");
            file.Write(std::to_string(counter++));
            file.Write("\": ");
            if (cells.empty()) {
                file.Write("\"\"");
                continue;
            }
            boost::property_tree::ptree object;
            for (size_t c = 0; c < cells.size(); ++c)
                object.push_back({names[c], boost::property_tree::ptree(Utf8(cells[c]))});
            file.Write(NestedText(object));
        }
        file.Write(counter ? "\r\n}\r\n" : "}\r\n");
    } catch (const std::exception& exception) {
        error = QString::fromUtf8(exception.what());
        return false;
    }
    return FinishWrite(file, error, "writing to JSON file succeeded", "CQorinDocTab::WriteJson");
}
