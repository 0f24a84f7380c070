#pragma once
// Small tables for the tests: a description from a list of columns, rows from texts, and the document F of
// two columns (NAME text, COUNT decimal) that the file and export tests share.

#include "tables/document.h"

#include <initializer_list>
#include <string>

namespace qorin::test {

struct Col {
    const char* header;
    int start, len, prec, type, plen, format;
};

inline std::unique_ptr<CTcpHPTPnl> MakeTable(
    std::initializer_list<Col> columns, const char* header = "Jobs", const char* name = "JOBS", int id = 1)
{
    auto table = std::make_unique<CTcpHPTPnl>();
    table->HEADER = header;
    table->DSPL_NAME = name;
    table->DSPL_ID = id;
    for (const Col& c : columns)
        table->m_mapColumns[int(table->m_mapColumns.size()) + 1] = {
            c.header, c.start, c.len, c.prec, c.type, c.plen, c.format, c.format};
    table->COL_CNT = int(table->m_mapColumns.size());
    return table;
}

inline SharedRows MakeRows(std::initializer_list<std::string> texts)
{
    SharedRows rows;
    for (const std::string& text : texts)
        rows.Append(CTcpHPResultLine::FromString(text));
    return rows;
}

inline std::unique_ptr<CTcpHPSayLegend> LegendOf(const CTcpHPTPnl& table)
{
    auto legend = std::make_unique<CTcpHPSayLegend>();
    for (const auto& [number, column] : table.m_mapColumns)
        legend->m_mapLegend[number] = column.HEADER;
    return legend;
}

// F: NAME (text, bytes 1 to 6), COUNT (integer, bytes 7 to 11, right-aligned); two rows.
inline void FillF(CQorinDocTab& doc)
{
    auto table = MakeTable({{"NAME", 1, 6, 0, 4, 6, 1}, {"COUNT", 7, 5, 0, 1, 5, 2}});
    auto legend = std::make_unique<CTcpHPSayLegend>();
    legend->m_mapLegend = {{1, "Job name"}, {2, ""}};
    doc.SetData(std::make_unique<CTcpHPLnCmd>(), nullptr, std::move(legend), std::move(table),
        MakeRows({"ABC       7", "A<B \"x   12"}), {}, 0, 0);
}

}  // namespace qorin::test
