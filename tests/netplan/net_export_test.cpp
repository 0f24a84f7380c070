// Image sizes of the two exports and the script export's files and failures.

#include "net_fixture.h"
#include "netplan/net_export.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace qorin::test {
namespace {

using netplan::ImageFormat;

// A PDF device whose jobs and page breaks are counted rather than written.
struct JobCounter : QPdfWriter {
    struct Engine : QPaintEngine {
        int jobs = 0, ended = 0;
        bool begin(QPaintDevice*) override { return ++jobs > 0; }
        bool end() override { return ++ended > 0; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        Type type() const override { return QPaintEngine::User; }
    };
    explicit JobCounter(const std::string& path) : QPdfWriter(QString::fromStdString(path)) { }
    QPaintEngine* paintEngine() const override { return &engine; }
    bool newPage() override { return ++newPages > 0; }
    mutable Engine engine;
    int newPages = 0;
};

TEST(NetExport, ImageSizes)
{
    struct Case {
        QSizeF extent;
        int width;
        QSize script;
    };
    const Case cases[] = {
        {{100, 400}, 1000, {1000, 4000}},
        {{100, 400}, 2000, {1500, 6000}},
        {{400, 100}, 800, {800, 200}},
        {{100000, 1}, 10, {10, 1}},  // never 0 pixels high
        {{100, 400}, 0, {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(netplan::ScriptImageSize(test.extent, test.width), test.script) << test.width;
    EXPECT_EQ(netplan::InteractiveImageSize({200, 100}), QSize(6000, 3000));
    EXPECT_EQ(netplan::InteractiveImageSize({100, 400}), QSize(1500, 6000));
    EXPECT_EQ(netplan::InteractiveImageSize({1, 100000}), QSize(1, 6000));
    EXPECT_EQ(netplan::InteractiveImageSize({50, 50}), QSize(6000, 6000));
    EXPECT_EQ(netplan::InteractiveImageSize({}), QSize(1, 1));
    // 10 cm at 96 dpi; a huge net is capped at 6000.
    EXPECT_EQ(netplan::OwnImageSize({10000, 5000}), QSize(378, 189));
    EXPECT_EQ(netplan::OwnImageSize({2540000, 254000}).width(), 6000);

    EXPECT_EQ(netplan::ScriptImageFormat(QStringLiteral("JPG")), std::nullopt);
    EXPECT_EQ(netplan::ScriptImageFormat(QStringLiteral("vmf")), std::nullopt);
    EXPECT_EQ(netplan::ScriptImageFormat(QStringLiteral("emf")), ImageFormat::Emf);
}

const std::string kNet = R"(<qorin_init><netplans>
  <graph id="GRAPHIMG" ver="1" label="Image net" net_class="">
    <column_names>
      <column pos="1" db_name="PRED" dspl_name="Predecessor"/>
      <column pos="2" db_name="SUCC" dspl_name="Job"/>
    </column_names>
    <nodes><node id="JOB" legend_pos="1" expr="1=1" layout="[[$SUCC]]"/></nodes>
    <links pred="PRED" succ="SUCC"><link id="L" expr="1=1" layout=""/></links>
  </graph></netplans></qorin_init>)";

TEST(NetExport, ScriptExportWritesOrReportsWhy)
{
    ScriptedPrompter prompter;
    FixtureHost host(kNet);
    FixtureSource rows(QStringLiteral("GRAPHIMG"));
    rows.Column(QStringLiteral("PRED"), 8);
    rows.Column(QStringLiteral("SUCC"), 8);
    rows.Row({{}, QStringLiteral("A")});
    rows.Row({QStringLiteral("A"), QStringLiteral("B")});
    auto net = Build(host, rows);
    ASSERT_TRUE(net->IsInitialized());

    QString error;
    const QString folder = QString::fromStdString(host.dir.file("")).chopped(1);
    CNetCtrl::BifExportResult written = net->BifExport(QStringLiteral("png"), folder, 300, error, false);
    ASSERT_FALSE(written.path.isEmpty()) << error.toStdString();
    EXPECT_TRUE(QFileInfo(written.path).fileName().startsWith(QStringLiteral("net")));
    EXPECT_EQ(written.width, 300);
    EXPECT_EQ(QImageReader(written.path).size(), QSize(written.width, written.height));

    written = net->BifExport(QStringLiteral("emf"), folder + QStringLiteral("/x.emf"), 0, error, true);
    EXPECT_EQ(written.path, folder + QStringLiteral("/x.emf"));
    EXPECT_EQ(written.width, 0);
    EXPECT_GT(QFileInfo(written.path).size(), 100);

    error.clear();
    written = net->BifExport(QStringLiteral("png"), QStringLiteral("/proc/none/x.png"), 300, error, true);
    EXPECT_TRUE(written.path.isEmpty());
    EXPECT_FALSE(error.isEmpty());
    written = net->BifExport(QStringLiteral("JPG"), folder, 300, error, false);
    EXPECT_TRUE(written.path.isEmpty());
    EXPECT_EQ(error, CQoTools::kUnsupportedPictureFormat);
}

}  // namespace
}  // namespace qorin::test

namespace qorin::test {
namespace {

TEST(NetPrint, TitlesAndPagesOfAPdf)
{
    CNetCtrl::_PRINT_SETTINGS settings;
    settings.title = QStringLiteral("T");
    EXPECT_EQ(CNetCtrl::PageTitle(settings, 1, 2), QStringLiteral("T - page 1.2"));
    settings.title = QStringLiteral("- Plan");
    EXPECT_EQ(CNetCtrl::PageTitle(settings, 2, 1), QStringLiteral("Plan - page 2.1"));
    settings.title.clear();
    EXPECT_EQ(CNetCtrl::PageTitle(settings, 1, 1), QStringLiteral("page 1.1"));

    ScriptedPrompter prompter;
    FixtureHost host(kNet);
    FixtureSource rows(QStringLiteral("GRAPHIMG"));
    rows.Column(QStringLiteral("PRED"), 8);
    rows.Column(QStringLiteral("SUCC"), 8);
    // Eight chains of eight: about twice as wide as high.
    for (int chain = 0; chain < 8; ++chain) {
        rows.Row({{}, QStringLiteral("C%1J0").arg(chain)});
        for (int i = 1; i < 8; ++i)
            rows.Row({QStringLiteral("C%1J%2").arg(chain).arg(i - 1), QStringLiteral("C%1J%2").arg(chain).arg(i)});
    }
    auto net = Build(host, rows);
    ASSERT_TRUE(net->IsInitialized());

    // No node is cut by a break of a split without cuts.
    const netkit::PageSplit split = net->SplitPages(3, 2, true, 297.0 / 210.0);
    ASSERT_EQ(split.columns, 3);
    ASSERT_EQ(split.rows, 2);
    for (const netkit::SceneNode& node : net->Scene().nodes)
        for (size_t b = 1; b + 1 < split.xBreaks.size(); ++b)
            EXPECT_FALSE(node.rect.left() < split.xBreaks[b] && node.rect.right() > split.xBreaks[b]);

    settings.title = QStringLiteral("T");
    settings.across = 3;
    settings.down = 2;
    settings.noCut = 1;
    settings.pages = {{1, 2}, {2, 1}};
    net->SetPrintSettings(settings);
    const QString path = QString::fromStdString(host.dir.file("net.pdf"));
    auto pagesInFile = [&](int copies, bool oneJob) {
        {
            QPdfWriter pdf(path);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageOrientation(QPageLayout::Landscape);
            EXPECT_TRUE(net->PrintChart(pdf, copies, oneJob));
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        return bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ");
    };
    EXPECT_EQ(pagesInFile(1, false), 2);
    // A file holds one job: its copies are the chosen pages over again.
    EXPECT_EQ(pagesInFile(3, true), 6);

    // Three copies are three identical jobs of the two chosen pages; no copy is no job.
    for (const int copies : {3, 0}) {
        JobCounter jobs(host.dir.file("jobs.pdf"));
        jobs.setPageSize(QPageSize(QPageSize::A4));
        jobs.setPageOrientation(QPageLayout::Landscape);
        EXPECT_TRUE(net->PrintChart(jobs, copies));
        EXPECT_EQ(jobs.engine.jobs, copies);
        EXPECT_EQ(jobs.engine.ended, copies);
        EXPECT_EQ(jobs.newPages, copies);
    }

    QImage thumbnail(200, 140, QImage::Format_RGB32);
    QPainter painter(&thumbnail);
    EXPECT_TRUE(net->RenderPageThumbnail(painter, 3, 2, 1, 1, true, 200, 140));
    EXPECT_FALSE(net->RenderPageThumbnail(painter, 1, 1, 2, 1, false, 200, 140));
}

}  // namespace
}  // namespace qorin::test
