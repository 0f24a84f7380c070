// Time-bar charts built and drawn as the program does, for the scripts beside this program:
//   timebar-bench picture OUT.png   2,000 rows of 50 bars from rows in memory, the whole chart in a 1600 x 1200
//                                   PNG through the image road (timebar_vs_gnuplot.py)
//   timebar-bench paint bar|table ROWS   rows of the job history's bar display to the first paint of the bar
//                                   window, or of the table grid on the same rows; prints "seconds peak_bytes
//                                   row_bytes"
//   timebar-bench repaint ROWS      milliseconds of one repaint of the bar window after a scroll step and after a
//                                   zoom step, all groups expanded; prints "scroll_ms zoom_ms"
#include "bench_support.h"
#include "timebar/bar_ctrl.h"
#include "timebar/bar_ctrl_bif.h"
#include "timebar/ui/bar_ctrl_wnd.h"

#include "config/cfg.h"
#include "foundation/image_file.h"
#include "foundation/prompter.h"
#include "tables/ui/tab_grid_ctrl.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

using bench::Now;
using bench::PeakBytes;

class Rows : public ResultSource {
public:
    explicit Rows(const QString& graphId) { header.DSPL_NAME = graphId; }
    void Column(const char* name, int length, int type, int format)
    {
        header.AddColumn(QLatin1String(name), m_width + 1, length, 0, type, length, format);
        legend.m_mapLegend[int(header.m_mapColumns.size())] = QLatin1String(name);
        m_width += length;
    }
    void Row(const char* text, size_t length)
    {
        rows.Append(CTcpHPResultLine::FromString(std::string_view(text, length)));
        bytes += length;
    }
    const CTcpHPTPnl* GetTPnl() const override { return &header; }
    const CTcpHPSayLegend* GetLegend() const override { return &legend; }
    const CTcpHPLnCmd* GetLnCmd() const override { return &commands; }
    const SharedRows& GetLines() const override { return rows; }
    int GetDisplayVersion() const override { return 1; }

    CTcpHPTPnl header;
    CTcpHPSayLegend legend;
    CTcpHPLnCmd commands;
    SharedRows rows;
    size_t bytes = 0;

private:
    int m_width = 0;
};

class Host : public BarCtrlHost {
public:
    const CCfg& Config() const override { return config; }
    CCfg config;
};

class Quiet : public Prompter {
public:
    int Ask(const MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "timebar-bench: %s\n", request.text.toLocal8Bit().constData());
        return request.defaultButton;
    }
    QStringList ChooseOpenFiles(const FileChoice&) override { return {}; }
    QString ChooseSaveFile(const FileChoice&) override { return {}; }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
};

// --- The picture: 2,000 rows of 50 bars, the same bars timebar_vs_gnuplot.py gives gnuplot.

constexpr int kPictureRows = 2000;
constexpr int kBarsPerRow = 50;

// Bar b of row r: start in seconds after 1 March 2024 00:00, and its duration.
int64_t BarStart(int r, int b) { return int64_t(b) * 4 * 3600 + (int64_t(r) * 7919 + int64_t(b) * 104729) % 7200; }
int64_t BarSeconds(int r, int b) { return 1800 + (int64_t(r) * 31 + int64_t(b) * 17) % 5400; }

QString PictureDefinition()
{
    QString bars, columns = QStringLiteral("<column pos=\"1\" db_name=\"ROW\" dspl_name=\"Row\"/>");
    for (int b = 1; b <= kBarsPerRow; ++b) {
        const QString n = QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
        bars += QStringLiteral("<bar expr=\"1=1\" start_time=\"S%1\" duration=\"D%1\" bar_style=\"%2\"/>")
                    .arg(n, b % 2 ? QStringLiteral("ODD") : QStringLiteral("EVEN"));
        columns += QStringLiteral("<column pos=\"%1\" db_name=\"S%2\" dspl_name=\"Start %2\"/>"
                                  "<column pos=\"%3\" db_name=\"D%2\" dspl_name=\"Seconds %2\"/>")
                       .arg(2 * b)
                       .arg(n)
                       .arg(2 * b + 1);
    }
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><qorin_init><barcharts>"
        "<barchart id=\"BENCHBARS\" ver=\"1\" label=\"Bars\" bar_class=\"\"><column_names>%2</column_names>"
        "<table bgcolor=\"255;255;255\" empty_time_info=\"show\" percent_width=\"10\" percent_height=\"100\">"
        "<header lncolor=\"205;210;218\"><field label=\"Row\" width=\"60\" align=\"left\" bgcolor=\"232;236;242\" "
        "txcolor=\"40;48;60\" font=\"Arial,8,bold\"/></header>"
        "<data_line_style id=\"ROW\" bgcolor=\"255;255;255\" txcolor=\"45;50;58\" font=\"Arial,8\"/>"
        "<data_lines columns=\"ROW\"><data_line expr=\"1=1\" data_line_style=\"ROW\">%1</data_line></data_lines>"
        "</table>"
        "<area gridline=\"0\" bgcolor=\"255;255;255\" bgcolor_ruler_top=\"232;236;242\" "
        "bgcolor_ruler_bottom=\"244;246;249\" txcolor_ruler_top=\"40;48;60\" txcolor_ruler_bottom=\"70;78;90\" "
        "lncolor=\"190;196;206\" font_ruler_top=\"Arial,9,bold\" font_ruler_bottom=\"Arial,8\">"
        "<bar_style id=\"ODD\" bgcolor=\"122;160;204\" txcolor=\"0;0;0\" lncolor=\"80;115;160\" lntype=\"solid\" "
        "align=\"center\" percent_height=\"70\" font=\"Arial,8\" legend_pos=\"1\" legend=\"Odd\"/>"
        "<bar_style id=\"EVEN\" bgcolor=\"214;150;96\" txcolor=\"0;0;0\" lncolor=\"170;110;60\" lntype=\"solid\" "
        "align=\"center\" percent_height=\"70\" font=\"Arial,8\" legend_pos=\"2\" legend=\"Even\"/>"
        "</area></barchart></barcharts></qorin_init>")
        .arg(bars, columns);
}

// Digits of a value into `width` places, zero-padded or, with `blank`, right-aligned.
char* Digits(char* at, int64_t value, int width, bool blank = false)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = value == 0 && blank && i < width - 1 ? ' ' : char('0' + value % 10);
    return at + width;
}

void PictureRows(Rows& rows)
{
    rows.Column("ROW", 5, 4, 1);
    for (int b = 1; b <= kBarsPerRow; ++b) {
        rows.Column(QStringLiteral("S%1").arg(b, 2, 10, QLatin1Char('0')).toLatin1().constData(), 14, 10, 10);
        rows.Column(QStringLiteral("D%1").arg(b, 2, 10, QLatin1Char('0')).toLatin1().constData(), 5, 2, 2);
    }
    // 1 March 2024 and the days after it; the bars span nine days.
    const QDate base(2024, 3, 1);
    char line[5 + kBarsPerRow * 19];
    for (int r = 0; r < kPictureRows; ++r) {
        char* at = line;
        *at++ = 'R';
        at = Digits(at, r, 4);
        for (int b = 0; b < kBarsPerRow; ++b) {
            const int64_t start = BarStart(r, b);
            const int s = int(start % 86400);
            at = Digits(at, 2024, 4);
            at = Digits(at, 3, 2);
            at = Digits(at, base.day() + start / 86400, 2);
            at = Digits(at, s / 3600, 2);
            at = Digits(at, s / 60 % 60, 2);
            at = Digits(at, s % 60, 2);
            at = Digits(at, BarSeconds(r, b), 5, true);
        }
        rows.Row(line, size_t(at - line));
    }
}

int Picture(const char* out)
{
    QTemporaryDir folder;
    const QString definitions = folder.filePath(QStringLiteral("bars.xml"));
    QFile file(definitions);
    if (!file.open(QIODevice::WriteOnly) || file.write(PictureDefinition().toUtf8()) < 0)
        return 1;
    file.close();
    Host host;
    if (!host.config.LoadDef({definitions}))
        return 1;
    Rows rows(QStringLiteral("BENCHBARS"));
    PictureRows(rows);
    const std::unique_ptr<CBarCtrlBif> chart = CBarCtrlBif::CreateBifInstance(&host, &rows, QString());
    chart->InitAll();
    if (!chart->IsInitialized())
        return 1;
    // The time scale widened until the whole chart has the image's shape, as a user zooms before exporting.
    CBarCtrl& ctrl = chart->Control();
    const int height = ctrl.TableLayout().ContentHeight();
    ctrl.SetScaleUnit(timebar::Hour, height * 4 / 3 - ctrl.TableLayout().ContentWidth());
    const QImage image = timebar::RenderChartImage(ctrl, QSize(1600, 1200));
    return !image.isNull() && CQoTools::ExportImage(image, QString::fromLocal8Bit(out)) ? 0 : 1;
}

// --- The job history's bar display: the rows of the sample site's million-row view.

void HistoryRows(Rows& rows, int count)
{
    rows.Column("SEQNO", 7, 4, 1);
    rows.Column("JOBNAME", 8, 4, 1);
    rows.Column("APPLICATION", 3, 4, 1);
    rows.Column("START_STAMP", 14, 10, 10);
    rows.Column("SECONDS", 6, 2, 2);
    rows.rows.Reserve(size_t(count));
    static const char* const applications[] = {"PAY", "LDG", "CRD", "LON", "INV", "HRM", "TAX", "WHS"};
    const QDate first(2026, 1, 1);
    char line[64];
    for (int i = 0; i < count; ++i) {
        const int job = i % 3000;
        const QDate day = first.addDays(i / 2800);
        const int second = int((int64_t(i) * 7919) % 86400);
        std::snprintf(line, sizeof line, "%07d%-8s%-3s%04d%02d%02d%02d%02d%02d%6d", i + 1,
            QStringLiteral("JOB%1").arg(job, 5, 10, QLatin1Char('0')).toLatin1().constData(), applications[job % 8],
            day.year(), day.month(), day.day(), second / 3600, second / 60 % 60, second % 60,
            int((int64_t(i) * 37) % 7200 + 5));
        rows.Row(line, std::strlen(line));
    }
}

void Paint(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
}

int PaintFirst(bool bars, int count)
{
    Host host;
    if (!host.config.LoadDef())
        return 1;
    Rows rows(QStringLiteral("BARJOBHIST"));
    HistoryRows(rows, count);
    const double start = Now();
    std::unique_ptr<CBarCtrl> ctrl;
    bench::SourceOwner owner(rows);
    std::unique_ptr<QWidget> window;
    if (bars) {
        ctrl = CBarCtrl::CreateInstance(&host, &rows, QString());
        ctrl->InitAll();
        if (!ctrl->IsInitialized())
            return 1;
        auto* wnd = new CBarCtrlWnd(*ctrl);
        window.reset(wnd);
        wnd->resize(1200, 800);
        wnd->show();
        wnd->ApplyContent();
    } else {
        auto* grid = new CTabGridCtrlVirt(&owner);
        window.reset(grid);
        grid->resize(1200, 800);
        grid->InitAll();
    }
    Paint(*window);
    const double seconds = Now() - start;
    std::printf("%.6f %lld %zu\n", seconds, PeakBytes(), rows.bytes);
    return 0;
}

int Repaint(int count)
{
    Host host;
    if (!host.config.LoadDef())
        return 1;
    Rows rows(QStringLiteral("BARJOBHIST"));
    HistoryRows(rows, count);
    auto ctrl = CBarCtrl::CreateInstance(&host, &rows, QString());
    ctrl->InitAll();
    if (!ctrl->IsInitialized())
        return 1;
    CBarCtrlWnd wnd(*ctrl);
    wnd.resize(1200, 800);
    wnd.show();
    wnd.ApplyContent();
    ctrl->TableLayout().SetAllExpanded(true);
    wnd.Relayout();
    Paint(wnd);
    QScrollBar* down = nullptr;
    for (QScrollBar* bar : wnd.findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical)
            down = bar;
    constexpr int kSteps = 100;
    double start = Now();
    for (int step = 0; step < kSteps; ++step) {
        down->setValue(int(int64_t(down->maximum()) * ((step * 37) % kSteps) / kSteps));
        Paint(wnd);
    }
    const double scroll = (Now() - start) / kSteps;
    start = Now();
    for (int step = 0; step < kSteps; ++step) {
        wnd.SetZoom(1 + (step * 7) % 100);
        Paint(wnd);
    }
    const double zoom = (Now() - start) / kSteps;
    std::printf("%.3f %.3f\n", scroll * 1e3, zoom * 1e3);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Quiet quiet;
    Prompter::SetProcess(&quiet);
    const QByteArray what = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (what == "picture" && argc == 3)
        return Picture(argv[2]);
    if (what == "paint" && argc == 4)
        return PaintFirst(QByteArray(argv[2]) == "bar", std::atoi(argv[3]));
    if (what == "repaint" && argc == 3)
        return Repaint(std::atoi(argv[2]));
    std::fprintf(stderr, "usage: timebar-bench picture OUT.png | paint bar|table ROWS | repaint ROWS\n");
    return 2;
}
