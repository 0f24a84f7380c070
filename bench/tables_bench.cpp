// One timed operation of the result tables on a .dat file, for tables_vs_sqlite.py to compare with the sqlite3
// shell on the same rows. Prints "seconds peak_bytes rows": the time of the operation alone (the file is
// opened first unless the operation is the opening) and the process's peak resident memory.
//   tables-bench open FILE | csv FILE OUT | xlsx FILE OUT | sort FILE COLUMN | filter FILE COLUMN TEXT |
//                group FILE COLUMN | paint FILE | scroll FILE
// "paint" times the opening up to the grid window's first painted picture; "scroll" prints the mean seconds
// of one repaint after a jump to another part of the rows, and the cells one repaint reads.
#include "bench_support.h"
#include "tables/document.h"
#include "tables/grid_model.h"
#include "tables/grouping.h"
#include "tables/table_export.h"
#include "tables/ui/tab_grid_ctrl.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using bench::Now;
using bench::PeakBytes;

bool Open(const char* path, CQorinDocTab& doc)
{
    DocumentParts parts;
    QString error;
    if (!CQorinDocTab::ParseDocument(QString::fromLocal8Bit(path), parts, error)) {
        std::fprintf(stderr, "cannot open %s: %s\n", path, error.toLocal8Bit().constData());
        return false;
    }
    doc.SetData(std::move(parts.m_pTcpHPLnCmd), std::move(parts.m_pTcpHPResultSql), std::move(parts.m_pTcpHPSayLegend),
        std::move(parts.m_pTcpHPTPnl), std::move(parts.m_pLines), {}, parts.m_nDisplayVersion, parts.m_bSqlModified);
    return true;
}

std::vector<int> AllColumns(const CQorinDocTab& doc)
{
    std::vector<int> columns;
    for (const auto& [number, column] : doc.GetTPnl()->m_mapColumns)
        columns.push_back(number);
    return columns;
}

// The grid's picture, painted as on screen.
void Paint(CTabGridCtrlVirt& grid)
{
    QImage image(grid.size(), QImage::Format_RGB32);
    grid.render(&image);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tables-bench open|csv|xlsx|sort|filter|group FILE [ARGS]\n");
        return 2;
    }
    const std::string what = argv[1];
    if (what == "paint" || what == "scroll") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        double start = Now();
        CQorinDocTab doc;
        if (!Open(argv[2], doc))
            return 1;
        bench::SourceOwner owner(doc);
        CTabGridCtrlVirt grid(&owner);
        grid.resize(1200, 800);
        grid.InitAll();
        Paint(grid);
        double seconds = Now() - start;
        size_t cells = 0;
        if (what == "scroll") {
            constexpr int kJumps = 200;
            QScrollBar* bar = grid.verticalScrollBar();
            grid.ResetPaintedCells();
            start = Now();
            for (int jump = 0; jump < kJumps; ++jump) {
                bar->setValue(int(int64_t(bar->maximum()) * ((jump * 37) % kJumps) / kJumps));
                Paint(grid);
            }
            seconds = (Now() - start) / kJumps;
            cells = grid.PaintedCells() / kJumps;
        }
        std::printf("%.6f %lld %zu\n", seconds, PeakBytes(), what == "scroll" ? cells : doc.GetLines().size());
        return 0;
    }
    CQorinDocTab doc;
    GridModel model;
    size_t count = 0;
    double start = Now();
    if (what == "open") {
        if (!Open(argv[2], doc))
            return 1;
        model.Attach(&doc);
        count = model.VisibleCount();
    } else {
        if (!Open(argv[2], doc) || argc < 4)
            return 1;
        start = Now();
        if (what == "csv" || what == "xlsx") {
            ExportRequest request;
            request.table = doc.GetTPnl();
            request.rows = doc.GetLines().Span();
            request.columns = AllColumns(doc);
            const ExportOutcome outcome = ExportTable(
                what == "csv" ? ExportFormat::Csv : ExportFormat::Xlsx, QString::fromLocal8Bit(argv[3]), request);
            if (!outcome.ok) {
                std::fprintf(stderr, "export failed: %s\n", outcome.error.toLocal8Bit().constData());
                return 1;
            }
            count = doc.GetLines().size();
        } else if (what == "sort") {
            model.Attach(&doc);
            start = Now();
            model.Sort({{std::atoi(argv[3]) - 1, true}});
            count = model.VisibleCount();
        } else if (what == "filter" && argc >= 5) {
            model.Attach(&doc);
            start = Now();
            model.SetFilterText(std::atoi(argv[3]) - 1, QString::fromLocal8Bit(argv[4]));
            count = model.VisibleCount();
        } else if (what == "group") {
            GroupRequest request;
            request.columns = {{std::atoi(argv[3])}};
            const GroupedTable grouped = GroupRows(*doc.GetTPnl(), doc.GetLegend(), doc.GetLines(), request);
            count = grouped.rows.size();
        } else
            return 2;
    }
    const double seconds = Now() - start;
    std::printf("%.6f %lld %zu\n", seconds, PeakBytes(), count);
    return 0;
}
