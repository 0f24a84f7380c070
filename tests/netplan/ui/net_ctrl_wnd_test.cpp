// The net window over a current plan of the built-in definition: it paints the net, zooms by whole notches
// of the wheel, pans, toggles marks and marks by rubber band. With QORIN_NET_SHOT set it also writes what it
// painted to that file, to look at.

#include "net_fixture.h"
#include "netplan/ui/net_ctrl_wnd.h"
#include "netplan/ui/net_legend_view.h"
#include "netplan/ui/net_window_host.h"

#include <QMenu>

#include <QHBoxLayout>

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorin::test {
namespace {

// Two applications of the built-in IWS z/OS current plan: a payroll chain and a report fed by it.
struct Plan : FixtureSource {
    Plan() : FixtureSource(QStringLiteral("GRAPHOPCCP"), 4)
    {
        const std::pair<const char*, int> columns[] = {{"UMRDATCLIENT", 4}, {"UMRDATENV", 4}, {"OPGJOBN", 8},
            {"OPGADID", 10}, {"OPGOPNO", 3}, {"OPGWSID", 4}, {"OPGDESC", 20}, {"OPGADPRED", 10}, {"OPGOPPRED", 3},
            {"OPGADROPEDE", 10}, {"OPGOWNER", 8}};
        for (const auto& [name, length] : columns)
            Column(QString::fromLatin1(name), length);
        Column(QStringLiteral("OPGPLSTART"), 14, 10, 11);
        Column(QStringLiteral("OPGDURATION"), 6, 9, 8);
        Column(QStringLiteral("OPGSTATUS"), 1);
        Column(QStringLiteral("OPGCHANGED"), 1);
        Op("PAYJ010", "PAYROLL", "010", "CPU1", "Collect time sheets", {}, {}, "06", "001500");
        Op("PAYJ020", "PAYROLL", "020", "CPU1", "Compute gross pay", "PAYROLL", "010", "07", "004000");
        Op("PAYJ030", "PAYROLL", "030", "CPU1", "Tax tables", "PAYROLL", "010", "07", "002000");
        Op("PAYJ040", "PAYROLL", "040", "MADD", "Net pay", "PAYROLL", "020", "08", "003000");
        Op("PAYJ040", "PAYROLL", "040", "MADD", "Net pay", "PAYROLL", "030", "08", "003000");
        Op("PAYJ050", "PAYROLL", "050", "UC4A", "Bank transfer file", "PAYROLL", "040", "09", "001000");
        Op("REPJ010", "REPORTS", "010", "CPU1", "Monthly ledger", "PAYROLL", "040", "09", "002500");
        Op("REPJ020", "REPORTS", "020", "MEVP", "Print and archive", "REPORTS", "010", "10", "001000");
    }
    void Op(const char* job, const char* app, const char* no, const char* ws, const char* text, const char* predApp,
        const char* predNo, const char* hour, const char* duration)
    {
        Row({QStringLiteral("C01"), QStringLiteral("PROD"), QLatin1String(job), QLatin1String(app), QLatin1String(no),
            QLatin1String(ws), QLatin1String(text), QLatin1String(predApp), QLatin1String(predNo), {},
            QStringLiteral("FINANCE"), QStringLiteral("20240305%1%2").arg(QLatin1String(hour), QStringLiteral("1500")),
            QLatin1String(duration), QStringLiteral("W"), QStringLiteral("0")});
    }
};

struct Window {
    Window() : control(Build(host, plan)), wnd(*control)
    {
        wnd.resize(1100, 520);
        wnd.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&wnd));
        control->ZoomFitAll();
    }
    ScriptedPrompter prompter;
    FixtureHost host;
    Plan plan;
    std::unique_ptr<CNetCtrl> control;
    CNetCtrlWnd wnd;
};

TEST(NetCtrlWnd, PaintsTheNetAndItsLegend)
{
    ScriptedPrompter prompter;
    FixtureHost host;
    Plan plan;
    auto control = Build(host, plan);
    ASSERT_TRUE(control->IsInitialized());
    EXPECT_EQ(control->NodeCount() - static_cast<int>(control->Chart().ClusterCount()), 7);
    QWidget frame;
    auto* layout = new QHBoxLayout(&frame);
    auto* wnd = new CNetCtrlWnd(*control);
    RegisterNetLegends();
    auto* legend = new CLegendBar;
    legend->SetLegend({control->GetNodeLegend(), control->GetLinkLegend()});
    layout->addWidget(wnd, 3);
    layout->addWidget(legend, 1);
    frame.resize(1400, 560);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    control->ZoomFitAll();
    // Five node types with a legend position, two link types without annotation of 22 pixels each.
    const QImage nodes = legend->GraphLegend(CLegendBar::Nodes)->Bitmap();
    EXPECT_GT(nodes.height(), 5 * 20);
    EXPECT_EQ(legend->GraphLegend(CLegendBar::Links)->Bitmap().height(), 2 * 28);
    const QImage whole = frame.grab().toImage();
    if (const QByteArray path = qgetenv("QORIN_NET_SHOT"); !path.isEmpty())
        whole.save(QString::fromLocal8Bit(path));
    const QImage shot = wnd->viewport()->grab().toImage();
    // Something besides the background was drawn in the middle of the window.
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 10u);
}

TEST(NetCtrlWnd, ABuiltInNetsBackgroundIsTheWindowsOnScreenAndWhiteOnPaper)
{
    Window w;
    const QColor dark(30, 30, 34);
    QPalette palette = w.wnd.palette();
    palette.setColor(QPalette::Base, dark);
    w.wnd.setPalette(palette);
    const QImage shot = w.wnd.viewport()->grab().toImage();
    long same = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            same += shot.pixelColor(x, y) == dark;
    EXPECT_GT(double(same) / (double(shot.width()) * shot.height()), 0.3);
    // Pages and images draw with the control's own options.
    EXPECT_EQ(w.control->RenderOptions().background, QColor(Qt::white));
}

TEST(NetCtrlWnd, WheelZoomsByWholeNotchesAndScrolls)
{
    Window w;
    const int zoom = w.control->GetZoom();
    const QPoint centre = w.wnd.viewport()->rect().center();
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(centre, w.wnd.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
            modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.wnd.viewport(), &event);
    };
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(w.control->GetZoom(), zoom);
    wheel(60, Qt::ControlModifier);
    EXPECT_NEAR(w.control->GetZoom(), zoom * 1.1, 1);
    // Small downward deltas never zoom in.
    wheel(-30, Qt::ControlModifier);
    EXPECT_LE(w.control->GetZoom(), static_cast<int>(zoom * 1.1) + 1);

    // The zoom counts whole per cents down; just below 300 % one more step is allowed and passes 400 %.
    w.control->SetZoom(2.99995, QPointF());
    EXPECT_EQ(w.control->GetZoom(), 299);
    ASSERT_TRUE(w.control->CanZoomIn());
    w.control->ZoomIn();
    EXPECT_GT(w.control->GetZoom(), 400);
    EXPECT_FALSE(w.control->CanZoomIn());

    // Large enough to scroll.
    w.control->SetZoom(3.0, QPointF());
    const double top = w.control->Origin().y();
    wheel(-120, Qt::NoModifier);
    EXPECT_GT(w.control->Origin().y(), top);
    EXPECT_EQ(w.wnd.verticalScrollBar()->value(), static_cast<int>(w.control->Origin().y() / 10));
}

TEST(NetCtrlWnd, ClicksMarkAndBandsSelect)
{
    Window w;
    CNetCtrl& c = *w.control;
    // The window point of a data node's middle.
    auto at = [&](int node) {
        for (size_t s = 0; s < c.Scene().nodes.size(); ++s)
            if (c.SceneNodeHandle(static_cast<int>(s)) == node)
                return c.ToWindow(c.Scene().nodes[s].rect.center()).toPoint();
        return QPoint();
    };
    QTest::mouseClick(w.wnd.viewport(), Qt::LeftButton, Qt::ControlModifier, at(1));
    EXPECT_TRUE(c.IsNodeMarked(1));
    QTest::mouseClick(w.wnd.viewport(), Qt::LeftButton, Qt::ControlModifier, at(1));
    EXPECT_FALSE(c.IsNodeMarked(1));
    QTest::mouseClick(w.wnd.viewport(), Qt::LeftButton, Qt::ControlModifier, at(2));
    // A plain click with marks only clears them.
    QTest::mouseClick(w.wnd.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_FALSE(c.HasSelection());
    // A band round the whole window marks every data node.
    QTest::mousePress(w.wnd.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseMove(w.wnd.viewport(), QPoint(1098, 518));
    QTest::mouseRelease(w.wnd.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(1098, 518));
    EXPECT_EQ(c.GetSelectedCount(), 7);
}

}  // namespace
}  // namespace qorin::test

namespace qorin::test {
namespace {

TEST(NetWindowHost, MenusRunTheControlsCommands)
{
    Window w;
    CNetCtrl& c = *w.control;
    QMenu analysis;
    CNetWindowHost::FillAnalysisMenu(analysis, c);
    QStringList texts;
    for (QAction* action : analysis.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Searchable types by legend position, then the analyses; the plan has durations.
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("-"))),
        QStringList({QStringLiteral("-"), QStringLiteral("Loops"), QStringLiteral("Route"),
            QStringLiteral("Redundant links"), QStringLiteral("Critical Route"), QStringLiteral("Critical Path")}));

    QMenu node;
    CNetWindowHost::FillNodeMenu(node, c, 1);
    QMenu* find = nullptr;
    for (QAction* action : node.actions())
        if (action->menu() && action->text() == QStringLiteral("Find"))
            find = action->menu();
    ASSERT_TRUE(find);
    QMenu* route = find->actions().back()->menu();
    ASSERT_TRUE(route);
    EXPECT_EQ(route->actions().front()->text(), QStringLiteral("Start node: <not selected>"));
    route->actions().front()->trigger();
    EXPECT_EQ(c.RouteStart(), 1);
}

}  // namespace
}  // namespace qorin::test
