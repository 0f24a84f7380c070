#pragma once
// Small result tables for the table tests: columns as (header, start, len, prec, type, plen, format) and rows
// as texts, owned by the fixture.

#include "conversation/answers.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

namespace qorin::test {

struct Column {
    const char* header;
    int start, len, prec, type, plen, format;
};

struct Table {
    CTcpHPTPnl tpnl;
    CTcpHPSayLegend legend;
    CTcpHPLnCmd commands;
    ResultRows rows;

    Table(std::initializer_list<Column> columns, std::initializer_list<std::string> lines = {})
    {
        tpnl.DSPL_ID = 7;
        tpnl.DSPL_NAME = "JOBS";
        tpnl.HEADER = "Jobs";
        for (const Column& c : columns) {
            tpnl.m_mapColumns[int(tpnl.m_mapColumns.size()) + 1] = {
                c.header, c.start, c.len, c.prec, c.type, c.plen, c.format, c.format};
            legend.m_mapLegend[int(legend.m_mapLegend.size()) + 1] = QString(c.header).toLower() + " text";
        }
        tpnl.COL_CNT = int(tpnl.m_mapColumns.size());
        for (const std::string& line : lines)
            Add(line);
    }
    Table(const Table&) = delete;
    ~Table() { DeleteRows(rows); }
    void Add(const std::string& line) { rows.push_back(CTcpHPResultLine::FromString(line).release()); }
    const ColumnDescriptor& Col(int number) const { return tpnl.m_mapColumns.at(number); }
};

}  // namespace qorin::test
