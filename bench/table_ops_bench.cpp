// table-ops-bench ROWS [--csv FILE]: sorts, filters and groups ROWS job-run rows the way the table grid does and
// prints the seconds of each; with --csv it only writes the same rows as CSV for the peer to import.
#include "table_rows.h"

#include "tables/grid_rows.h"
#include "tables/grouping.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

double Seconds(auto&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: table-ops-bench ROWS [--csv FILE]\n";
        return 2;
    }
    const long count = std::atol(argv[1]);
    bench::RunRows generator;
    if (argc >= 4 && std::strcmp(argv[2], "--csv") == 0) {
        std::ofstream csv(argv[3]);
        csv << "jobname,appl,rundate,start,duration,cpu,status\n";
        for (long i = 0; i < count; ++i) {
            const bench::RunRow r = generator.Next();
            csv << r.name << ',' << r.application << ',' << r.date << ',' << r.start << ',' << r.duration << ','
                << r.cpu << ',' << r.status << '\n';
        }
        return csv ? 0 : 1;
    }
    CTcpHPTPnl table;
    bench::RunRows::Describe(table);
    CTcpHPSayLegend legend;
    for (const auto& [number, column] : table.m_mapColumns)
        legend.m_mapLegend[number] = column.HEADER;
    ResultRows rows;
    rows.reserve(size_t(count));
    for (long i = 0; i < count; ++i)
        rows.push_back(CTcpHPResultLine::FromString(bench::RunRows::Line(generator.Next())).release());

    GridRows grid;
    grid.Attach(table, rows);
    const double sort = Seconds([&] {
        grid.Sort({{0, true}});
        grid.RebuildVisibleRows(false);
    });
    GridRows plain;
    plain.Attach(table, rows);
    const double filter = Seconds([&] {
        plain.SetFilterText(0, "ab");
        plain.RebuildVisibleRows(false);
    });
    size_t groups = 0;
    const double group = Seconds([&] {
        GroupedTable grouped;
        GroupTable(table, legend, rows, {{{2}}, {}}, grouped);
        groups = grouped.rows.size();
    });
    std::cout << "sort " << sort << "\nfilter " << filter << "\ngroup " << group << "\n";
    std::cerr << "first " << grid.CellText(grid.DocumentRowAt(0), 0).toStdString() << ", matching "
              << plain.VisibleCount() << ", groups " << groups << "\n";
    DeleteRows(rows);
    return 0;
}
