#pragma once
// A result source over a table description and rows made from texts, for the chart builders.

#include "tables/result_source.h"

#include <initializer_list>
#include <string>

namespace charts::test {

struct Col {
    const char* header;
    int start, len, type, format;
};

class Source : public ResultSource {
public:
    Source(std::initializer_list<Col> columns, std::initializer_list<std::string> rows)
    {
        for (const Col& c : columns)
            table.m_mapColumns[int(table.m_mapColumns.size()) + 1] = {
                c.header, c.start, c.len, 0, c.type, c.len, c.format, c.format};
        table.DSPL_NAME = QStringLiteral("JOBS");
        for (const std::string& row : rows)
            lines.Append(CTcpHPResultLine::FromString(row));
    }
    void Add(const std::string& row) { lines.Append(CTcpHPResultLine::FromString(row)); }
    const CTcpHPTPnl* GetTPnl() const override { return &table; }
    const CTcpHPSayLegend* GetLegend() const override { return &legend; }
    const CTcpHPLnCmd* GetLnCmd() const override { return nullptr; }
    const SharedRows& GetLines() const override { return lines; }
    int GetDisplayVersion() const override { return 1; }

    CTcpHPTPnl table;
    CTcpHPSayLegend legend;
    SharedRows lines;
};

}  // namespace charts::test
