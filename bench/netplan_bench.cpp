// netplan-bench [NODES]: an IWS z/OS current plan of NODES operations (default 10,000) in applications of
// 4 to 24 operations, each after one or two of the five before it and each application after one to three
// earlier ones, with clusters by application and ranks by the hour. It times the whole road from result rows
// to the first paint of the window against the layout of the same net alone, and the paint of one window at
// 100 % against the same on a net of 500 nodes (panning), also per item in view, and the layout as the net asks
// for it (ranks, bundles) against the plain layout of the same net, and prints the ratios (best of three).
// netplan-bench layout ranked|plain [NODES]: only that layout of the plan once; prints its seconds, its crossings
// and a digest of what it draws, so that a change meant to keep the layout can be checked on this net.
// netplan-bench window SITE_DB: the sample site's job net (display GRAPHUNI over v_jobnet) from its rows in
// memory to the first paint of the net window in a shown frame, as the net view builds it; the frame pumps
// and repaints while the net is laid out. Prints "seconds nodes links clusters frame_paints stillest_s".
// netplan_road.py compares these with their peers.

#include "config/cfg.h"
#include "foundation/prompter.h"
#include "netkit/net_layout.h"
#include "netkit/net_renderer.h"
#include "netplan/net_ctrl.h"

#include "netplan/ui/net_ctrl_wnd.h"
#include "netplan/ui/net_window_host.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

namespace {

class Rows : public ResultSource {
public:
    const CTcpHPTPnl* GetTPnl() const override { return &header; }
    const CTcpHPSayLegend* GetLegend() const override { return &legend; }
    const CTcpHPLnCmd* GetLnCmd() const override { return &commands; }
    const SharedRows& GetLines() const override { return rows; }
    int GetDisplayVersion() const override { return version; }

    CTcpHPTPnl header;
    CTcpHPSayLegend legend;
    CTcpHPLnCmd commands;
    SharedRows rows;
    int version = 4;
};

// Boxes of a failed build, for the error output.
class Boxes : public Prompter {
public:
    int Ask(const MessageBoxRequest& request) override
    {
        asked.push_back(request);
        return request.defaultButton;
    }
    QStringList ChooseOpenFiles(const FileChoice&) override { return {}; }
    QString ChooseSaveFile(const FileChoice&) override { return {}; }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
    std::vector<MessageBoxRequest> asked;
};
Boxes prompter;

class Host : public NetCtrlHost {
public:
    Host()
    {
        if (!config.LoadDef()) {
            std::fprintf(stderr, "netplan-bench: the built-in definitions do not load\n");
            std::exit(1);
        }
    }
    const CCfg& Config() const override { return config; }
    CCfg config;
};

struct Column {
    const char* name;
    int length, type, format;
};
// The columns of GRAPHOPCCP in position order: text 4, integer 2, time 9, timestamp 10.
const Column kColumns[] = {{"UMRDATCLIENT", 4, 4, 1}, {"UMRDATENV", 4, 4, 1}, {"OPGJOBN", 8, 4, 1},
    {"OPGADID", 12, 4, 1}, {"OPGOPNO", 3, 4, 1}, {"OPGWSID", 4, 4, 1}, {"OPGDESC", 20, 4, 1}, {"OPGADPRED", 12, 4, 1},
    {"OPGOPPRED", 3, 4, 1}, {"OPGADROPEDE", 12, 4, 1}, {"OPGOWNER", 8, 4, 1}, {"OPGPLSTART", 14, 10, 11},
    {"OPGDURATION", 6, 9, 8}, {"OPGSTATUS", 1, 4, 1}, {"OPGCHANGED", 1, 4, 1}};

// One row per dependency of every operation (one with empty predecessor columns for a start operation).
void MakePlan(Rows& out, int nodes, unsigned seed)
{
    out.header.DSPL_NAME = QStringLiteral("GRAPHOPCCP");
    int start = 1;
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        const Column& c = kColumns[i];
        out.header.AddColumn(QString::fromLatin1(c.name), start, c.length, 0, c.type, c.length, c.format);
        out.legend.m_mapLegend[static_cast<int>(i) + 1] = QString::fromLatin1(c.name);
        start += c.length;
    }
    std::mt19937 random(seed);
    struct Op {
        QString app, no;
    };
    std::vector<Op> ops;
    std::vector<std::pair<int, int>> apps;  // first op, count
    auto row = [&out](const QStringList& cells) {
        QByteArray line;
        for (size_t i = 0; i < std::size(kColumns); ++i)
            line +=
                cells.value(static_cast<int>(i)).leftJustified(kColumns[i].length, QLatin1Char(' '), true).toLatin1();
        out.rows.Append(CTcpHPResultLine::FromString(line));
    };
    while (static_cast<int>(ops.size()) < nodes) {
        const int first = static_cast<int>(ops.size());
        const int count = std::min(nodes - first, 4 + static_cast<int>(random() % 21));
        const QString app = QStringLiteral("APPL%1").arg(apps.size(), 6, 10, QLatin1Char('0'));
        for (int k = 0; k < count; ++k) {
            const QString no = QStringLiteral("%1").arg((k + 1) * 5, 3, 10, QLatin1Char('0'));
            ops.push_back({app, no});
            const int hour = (static_cast<int>(apps.size()) / 40 + k / 6) % 24;
            const QString planned = QStringLiteral("2024030%1%2%3")
                                        .arg(1 + k % 3)
                                        .arg(hour, 2, 10, QLatin1Char('0'))
                                        .arg(static_cast<int>(random() % 60), 2, 10, QLatin1Char('0'));
            const QString duration = QStringLiteral("00%1%2")
                                         .arg(static_cast<int>(random() % 60), 2, 10, QLatin1Char('0'))
                                         .arg(0, 2, 10, QLatin1Char('0'));
            QStringList cells {QStringLiteral("C01"), QStringLiteral("PROD"),
                QStringLiteral("J%1").arg(ops.size(), 7, 10, QLatin1Char('0')), app, no, QStringLiteral("CPU1"),
                QStringLiteral("Operation %1").arg(no), {}, {}, {}, QStringLiteral("OWNER%1").arg(apps.size() % 7),
                planned + QStringLiteral("00"), duration, QStringLiteral("W"), QStringLiteral("0")};
            std::vector<int> preds;
            if (k > 0) {
                const int links = 1 + static_cast<int>(random() % 2);
                for (int l = 0; l < links; ++l)
                    preds.push_back(first + k - 1 - static_cast<int>(random() % std::min(k, 5)));
            } else if (!apps.empty()) {
                const int links = 1 + static_cast<int>(random() % 3);
                for (int l = 0; l < links; ++l) {
                    const auto& [from, n] = apps[random() % apps.size()];
                    preds.push_back(from + n - 1);
                }
            }
            std::sort(preds.begin(), preds.end());
            preds.erase(std::unique(preds.begin(), preds.end()), preds.end());
            if (preds.empty())
                row(cells);
            for (int p : preds) {
                cells[7] = ops[p].app;
                cells[8] = ops[p].no;
                row(cells);
            }
        }
        apps.emplace_back(first, count);
    }
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Run {
    double road = 1e9, layout = 1e9, plain = 1e9, pan = 1e9, stillest = 1e9;
    int nodes = 0, links = 0;
    double items = 0;  // nodes, links and frames in view, per window
};

Run Measure(int nodes, int rounds)
{
    Run best;
    Host host;
    Rows rows;
    MakePlan(rows, nodes, 7);
    const QSize window(1600, 1000);
    for (int round = 0; round < rounds; ++round) {
        QImage image(window, QImage::Format_ARGB32_Premultiplied);
        auto began = std::chrono::steady_clock::now();
        CNetCtrl control(&host, &rows);
        control.SetWindowSize(window, 96);
        control.InitAll();
        if (!control.IsInitialized()) {
            for (const MessageBoxRequest& box : prompter.asked)
                std::fprintf(stderr, "%s\n", qPrintable(box.text));
            std::fprintf(stderr, "netplan-bench: the net was not built\n");
            std::exit(1);
        }
        auto paint = [&control, &image] {
            QPainter painter(&image);
            painter.scale(control.PixelsPerUnit(), control.PixelsPerUnit());
            painter.translate(-control.Origin());
            netkit::renderNet(painter, control.Scene(), control.RenderOptions(), control.VisibleRect());
        };
        paint();
        best.road = std::min(best.road, Seconds(began));
        best.nodes = control.NodeCount();
        best.links = control.LinkCount();

        const netkit::LayoutInput input = control.CurrentLayoutInput();
        began = std::chrono::steady_clock::now();
        // The window pumps on every report: the longest stretch without one is how long it stops painting.
        auto lastReport = began;
        double stillest = 0;
        const netkit::LayoutResult layout = netkit::layoutNet(input, [&](int, int) {
            stillest = std::max(stillest, Seconds(lastReport));
            lastReport = std::chrono::steady_clock::now();
            return true;
        });
        stillest = std::max(stillest, Seconds(lastReport));
        best.layout = std::min(best.layout, Seconds(began));
        best.stillest = std::min(best.stillest, stillest);
        // The same net without ranks and bundles: what the options cost on top of the layout itself.
        netkit::LayoutInput plain = input;
        plain.options.useRanks = false;
        plain.options.bundleThreshold = 0;
        began = std::chrono::steady_clock::now();
        netkit::layoutNet(plain);
        best.plain = std::min(best.plain, Seconds(began));

        // Panning at 100 %: ten windows across the middle of the net.
        control.SetZoom(1.0, QPointF());
        const QRectF extent = control.Scene().extent;
        began = std::chrono::steady_clock::now();
        for (int step = 0; step < 10; ++step) {
            control.SetOrigin(QPointF(extent.width() * step / 10, extent.height() / 2));
            paint();
        }
        best.pan = std::min(best.pan, Seconds(began) / 10);
        // What those windows hold: a dense net shows more in each, at the same cost per item if only the
        // items in view are touched.
        size_t inView = 0;
        for (int step = 0; step < 10; ++step) {
            control.SetOrigin(QPointF(extent.width() * step / 10, extent.height() / 2));
            std::vector<int> shownNodes, shownLinks, shownFrames;
            control.Scene().itemsIn(control.VisibleRect(), &shownNodes, &shownLinks, &shownFrames);
            inView += shownNodes.size() + shownLinks.size() + shownFrames.size();
        }
        best.items = inView / 10.0;
    }
    return best;
}

}  // namespace

// The plan's layout as the net asks for it or plain, once.
int LayoutOnce(bool ranked, int nodes)
{
    Host host;
    Rows rows;
    MakePlan(rows, nodes, 7);
    CNetCtrl control(&host, &rows);
    control.SetWindowSize(QSize(1600, 1000), 96);
    control.InitAll();
    netkit::LayoutInput input = control.CurrentLayoutInput();
    if (!ranked) {
        input.options.useRanks = false;
        input.options.bundleThreshold = 0;
    }
    const auto began = std::chrono::steady_clock::now();
    const netkit::LayoutResult layout = netkit::layoutNet(input);
    const double seconds = Seconds(began);
    // FNV-1a over every coordinate's bits, in the result's order.
    uint64_t digest = 0xcbf29ce484222325ull;
    auto mix = [&digest](double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int k = 0; k < 8; ++k, bits >>= 8)
            digest = (digest ^ (bits & 0xff)) * 0x100000001b3ull;
    };
    auto mixRect = [&mix](const QRectF& r) {
        for (double value : {r.x(), r.y(), r.width(), r.height()})
            mix(value);
    };
    for (const QRectF& node : layout.nodes)
        mixRect(node);
    for (const netkit::ClusterGeometry& cluster : layout.clusters)
        mixRect(cluster.frame);
    for (const netkit::LinkGeometry& link : layout.links) {
        for (const QPointF& point : link.points) {
            mix(point.x());
            mix(point.y());
        }
        mixRect(link.annotation);
    }
    std::printf("%.3f %lld %016llx\n", seconds, static_cast<long long>(layout.crossings),
        static_cast<unsigned long long>(digest));
    return 0;
}

// A display's rows from the sample site, in its columns, as the server sends them.
bool ReadSite(const char* path, int display, const char* view, Rows& out)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    auto query = [db](const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            return false;
        while (sqlite3_step(statement) == SQLITE_ROW)
            each(statement);
        sqlite3_finalize(statement);
        return true;
    };
    auto text = [](sqlite3_stmt* s, int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
    };
    std::vector<int> lengths;
    QStringList names;
    bool ok =
        query("SELECT name, version FROM displays WHERE id = " + QByteArray::number(display), [&](sqlite3_stmt* s) {
            out.header.DSPL_NAME = text(s, 0);
            out.version = sqlite3_column_int(s, 1);
        });
    int start = 1;
    ok = ok &&
        query("SELECT name, length, type, format FROM display_columns WHERE display = " + QByteArray::number(display) +
                " ORDER BY position",
            [&](sqlite3_stmt* s) {
                const int length = sqlite3_column_int(s, 1);
                out.header.AddColumn(
                    text(s, 0), start, length, 0, sqlite3_column_int(s, 2), length, sqlite3_column_int(s, 3));
                names << text(s, 0);
                out.legend.m_mapLegend[static_cast<int>(names.size())] = text(s, 0);
                lengths.push_back(length);
                start += length;
            });
    ok = ok && !names.isEmpty() &&
        query("SELECT " + names.join(QLatin1Char(',')).toUtf8() + " FROM " + view, [&](sqlite3_stmt* s) {
            QByteArray line;
            for (int i = 0; i < names.size(); ++i)
                line += text(s, i).leftJustified(lengths[i], QLatin1Char(' '), true).toLatin1();
            out.rows.Append(CTcpHPResultLine::FromString(line));
        });
    sqlite3_close(db);
    return ok && out.rows.size() > 0;
}

// The net window's road: a shown frame whose clock repaints it every 20 ms, the control built as the net view
// builds it (its host pumps the frame's events on every progress report), then the window in the frame and its
// first paint.
int Window(const char* site)
{
    Rows rows;
    if (!ReadSite(site, 140, "v_jobnet", rows)) {
        std::fprintf(stderr, "netplan-bench: cannot read the job net of %s\n", site);
        return 1;
    }
    Host definitions;
    QWidget frame;
    frame.resize(1600, 1000);
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    frame.show();
    QCoreApplication::processEvents();

    struct PaintCounter : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
        int paints = 0;
    } counter;
    frame.installEventFilter(&counter);
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, &frame, [&frame] { frame.update(); });
    clock.start(20);

    class WindowHost : public CNetWindowHost {
    public:
        WindowHost(const CCfg& cfg, QWidget* window) : CNetWindowHost(window), m_cfg(cfg) { }
        const CCfg& Config() const override { return m_cfg; }
        void Pump() override
        {
            const auto now = std::chrono::steady_clock::now();
            stillest = std::max(stillest, std::chrono::duration<double>(now - last).count());
            last = now;
            CNetWindowHost::Pump();
        }
        std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
        double stillest = 0;

    private:
        const CCfg& m_cfg;
    } host(definitions.config, &frame);

    const auto began = std::chrono::steady_clock::now();
    host.last = began;
    const QString netClass = definitions.config.GetNetplanDef(rows.header.DSPL_NAME, rows.version, false).net_class;
    std::unique_ptr<CNetCtrl> control = CNetCtrl::CreateInstance(&host, &rows, netClass);
    if (!control) {
        std::fprintf(stderr, "netplan-bench: no control of class %s\n", qPrintable(netClass));
        return 1;
    }
    control->SetWindowSize(QSizeF(1000, 700), frame.logicalDpiX());
    control->InitAll();
    if (!control->IsInitialized()) {
        std::fprintf(stderr, "netplan-bench: the job net was not built\n");
        return 1;
    }
    host.Pump();
    auto* window = new CNetCtrlWnd(*control, &frame);
    layout->addWidget(window);
    window->show();
    window->viewport()->repaint();
    const double seconds = Seconds(began);
    std::printf("%.3f %d %d %d %d %.3f\n", seconds, control->NodeCount(), control->LinkCount(),
        static_cast<int>(control->Scene().clusters.size()), counter.paints, host.stillest);
    return 0;
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Prompter::SetProcess(&prompter);
    if (argc > 2 && std::strcmp(argv[1], "layout") == 0)
        return LayoutOnce(std::strcmp(argv[2], "ranked") == 0, argc > 3 ? std::atoi(argv[3]) : 10000);
    if (argc > 2 && std::strcmp(argv[1], "window") == 0)
        return Window(argv[2]);
    const int nodes = argc > 1 ? std::atoi(argv[1]) : 10000;
    const Run big = Measure(nodes, 3);
    const Run small = Measure(500, 3);
    std::printf("nodes %d links %d\n", big.nodes, big.links);
    std::printf("rows to first paint %.3f s, layout alone %.3f s, ratio %.2f (at most 2)\n", big.road, big.layout,
        big.road / big.layout);
    std::printf("layout with ranks and bundles %.3f s, plain layout %.3f s, ratio %.2f (at most 1.5)\n", big.layout,
        big.plain, big.layout / big.plain);
    std::printf(
        "longest stretch of the layout without a progress report (the window does not paint) %.3f s\n", big.stillest);
    std::printf("one window at 100 %%: %.2f ms at %d nodes, %.2f ms at %d nodes, ratio %.2f\n", big.pan * 1e3,
        big.nodes, small.pan * 1e3, small.nodes, big.pan / small.pan);
    std::printf("items in view: %.0f and %.0f per window; per item %.1f us and %.1f us, ratio %.2f\n", big.items,
        small.items, big.pan * 1e6 / big.items, small.pan * 1e6 / small.items,
        (big.pan / big.items) / (small.pan / small.items));
    return 0;
}
