#pragma once
// A result under test: columns and rows written as cell texts, padded to their columns.

#include "tables/result_source.h"

#include <QStringList>

namespace qorin::test {

class FixtureSource : public ResultSource {
public:
    explicit FixtureSource(const QString& graphId, int version = 1)
    {
        header.DSPL_NAME = graphId;
        m_version = version;
    }

    // A column of the given length; type 4 text, 8 date, 9 time, 10 timestamp, 2 integer.
    void Column(const QString& name, int length, int type = 4, int format = 1)
    {
        header.AddColumn(name, m_width + 1, length, 0, type, length, format);
        m_lengths.push_back(length);
        m_width += length;
        legend.m_mapLegend[static_cast<int>(m_lengths.size())] = name;
    }
    // One row of cells in column order, each padded to its column.
    void Row(const QStringList& cells)
    {
        QByteArray line;
        for (size_t i = 0; i < m_lengths.size(); ++i)
            line += EncodeAnsi(cells.value(static_cast<int>(i)).leftJustified(m_lengths[i], QLatin1Char(' '), true));
        rows.Append(CTcpHPResultLine::FromString(line));
    }

    const CTcpHPTPnl* GetTPnl() const override { return &header; }
    const CTcpHPSayLegend* GetLegend() const override { return &legend; }
    const CTcpHPLnCmd* GetLnCmd() const override { return &commands; }
    const SharedRows& GetLines() const override { return rows; }
    int GetDisplayVersion() const override { return m_version; }

    CTcpHPTPnl header;
    CTcpHPSayLegend legend;
    CTcpHPLnCmd commands;
    SharedRows rows;

private:
    int m_version = 1;
    int m_width = 0;
    std::vector<int> m_lengths;
};

}  // namespace qorin::test
