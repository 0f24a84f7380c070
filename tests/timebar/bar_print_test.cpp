// The chart on pages and in images: the content fitted with its shape, pages that join into the whole, page
// labels, the image size caps and the windowless export's files and failures.

#include "bar_fixture.h"
#include "timebar/bar_ctrl_bif.h"
#include "timebar/bar_print.h"
#include "timebar/bar_renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace qorin::test;

struct BifChart {
    explicit BifChart(int rows) : source("BARJOBRUN")
    {
        JobRuns(source, rows);
        bif = CBarCtrlBif::CreateBifInstance(&host, &source, QString());
        bif->InitAll();
    }
    BarFixtureHost host;
    FixtureSource source;
    std::unique_ptr<CBarCtrlBif> bif;
};

// The share of pixels that differ by more than a little.
double Differing(const QImage& a, const QImage& b)
{
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 60)
                ++differ;
        }
    return double(differ) / (a.width() * a.height());
}

}  // namespace

TEST(BarPrint, ImageSizesKeepTheShapeUnderBothCaps)
{
    const struct {
        double w, h;
        int wanted;
        QSize size;
    } cases[] = {
        {3000, 800, 0, {3000, 800}},
        {3000, 800, 1500, {1500, 400}},
        {20000, 5000, 0, {16000, 4000}},  // area cap
        {2000000, 100, 0, {1000000, 50}},  // width cap; 50,000,000 pixels pass the area cap
        {100, 2000000, 0, {50, 1000000}},  // height cap
        {0, 800, 0, {}},
        {3000, 0, 1500, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBarCtrlBif::ImageSize(c.w, c.h, c.wanted), c.size) << c.w << " x " << c.h << " at " << c.wanted;
}

TEST(BarPrint, TheContentIsCentredWithItsShapeAndPagesJoinIntoTheWhole)
{
    ScriptedPrompter prompter;
    BifChart chart(40);
    ASSERT_TRUE(chart.bif->IsInitialized());
    const CBarCtrl& ctrl = chart.bif->Control();
    const timebar::BarContent content = timebar::ContentOf(ctrl);
    ASSERT_GT(content.Width(), 0);
    ASSERT_TRUE(content.histogram);

    // A square page: bands above and below a wide chart, left and right of a tall one.
    const CBarPrintLayout one(ctrl, 1, 1, QSize(1000, 1000), QPointF(96, 96));
    ASSERT_TRUE(one.IsValid());
    const QRect fitted = one.Fitted();
    EXPECT_NEAR(double(fitted.width()) / fitted.height(), double(content.Width()) / content.Height(), 0.01);
    EXPECT_TRUE(fitted.left() == 0 || fitted.top() == 0);
    EXPECT_NEAR(fitted.center().x(), 500, 1);
    EXPECT_NEAR(fitted.center().y(), 500, 1);
    EXPECT_EQ(one.TableRect().right() + 1, one.AreaRect().left());
    EXPECT_EQ(one.HistRect().top(), one.TableRect().bottom() + 1);
    EXPECT_EQ(one.HistRect().bottom(), fitted.bottom());

    // The same canvas as 2 x 2 pages of half the size: the tiles put together are the whole picture.
    const QSize whole(1200, 800);
    const QImage single = timebar::RenderChartImage(ctrl, whole);
    QImage tiled(whole, QImage::Format_RGB32);
    tiled.fill(Qt::white);
    const CBarPrintLayout four(ctrl, 2, 2, QSize(600, 400), QPointF(96, 96));
    {
        QPainter painter(&tiled);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                EXPECT_TRUE(four.PaintPage(painter, QRect(column * 600, row * 400, 600, 400), column, row, false));
    }
    EXPECT_LT(Differing(single, tiled), 0.01);
    EXPECT_FALSE(four.HasContent(2, 0));
}

TEST(BarPrint, AnImagePaintedBandByBandIsThePicturePaintedAtOnceAndItsTextsKeepToTheirColumns)
{
    ScriptedPrompter prompter;
    BifChart chart(400);
    CBarCtrl& ctrl = chart.bif->Control();
    // The first column too narrow for its job names.
    ctrl.Table()->headerFields[0].width = 20;
    ctrl.LayOut(96);
    const timebar::BarContent content = timebar::ContentOf(ctrl);
    const QSize size(int(content.Width()), int(content.Height()));
    ASSERT_GT(size.height(), 3 * 512);  // several bands
    const QImage banded = timebar::RenderChartImage(ctrl, size);
    QImage once(size, QImage::Format_RGB32);
    once.fill(Qt::white);
    {
        QPainter painter(&once);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const CBarPrintLayout layout(ctrl, 1, 1, size, QPointF(96, 96));
        ASSERT_TRUE(layout.PaintPage(painter, once.rect(), 0, 0, false));
    }
    EXPECT_EQ(Differing(banded, once), 0.0);

    // Where the second column's cells begin, before their own text, only their background: the job names end
    // at their column's edge.
    const CBarTab& table = ctrl.TableLayout();
    const int edge = table.ColumnLeft(1);
    int lines = 0, foreign = 0;
    for (const CBarTab::Row& row : table.Rows()) {
        if (row.line < 0)
            continue;
        ++lines;
        const QRgb background =
            CBarRenderer::Colour(ctrl.Table()->groups[row.group].lines[row.line].style->bgcolor).rgb();
        for (int y = row.top; y < row.top + row.height; ++y)
            for (int x = edge; x < edge + 3; ++x)
                foreign += banded.pixel(x, y) != background;
    }
    EXPECT_EQ(lines, 400);
    EXPECT_EQ(foreign, 0);
}

// A page of a given size that keeps the height in device pixels of every text drawn on it.
class TextHeights : public QPaintDevice {
public:
    explicit TextHeights(QSize size) : m_size(size) { }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }
    const std::vector<double>& Heights() const { return m_engine.heights; }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPath(const QPainterPath&) override { }
        void drawRects(const QRectF*, int) override { }
        void drawLines(const QLineF*, int) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            heights.push_back(item.font().pixelSize() * painter()->combinedTransform().m22());
        }
        Type type() const override { return User; }
        std::vector<double> heights;
    };
    QSize m_size;
    mutable Engine m_engine;
};

TEST(BarPrint, TextShrinksWithTheChartButNeverBelowOnePixel)
{
    ScriptedPrompter prompter;
    BifChart chart(400);
    const CBarCtrl& ctrl = chart.bif->Control();
    const timebar::BarContent content = timebar::ContentOf(ctrl);
    const struct {
        int width;  // of the one page, with the content's shape
        bool floor;  // whether the chart is shrunk so far that its text meets the floor of one pixel
    } cases[] = {{int(content.Width()), false}, {int(content.Width() / 2), false}, {int(content.Width() / 100), true}};
    double largest = 0;
    for (const auto& c : cases) {
        const QSize size(c.width, int(double(content.Height()) / double(content.Width()) * c.width + 0.5));
        TextHeights page(size);
        QPainter painter(&page);
        const CBarPrintLayout layout(ctrl, 1, 1, size, QPointF(96, 96));
        ASSERT_TRUE(layout.PaintPage(painter, QRect(QPoint(), size), 0, 0, false)) << c.width;
        painter.end();
        ASSERT_FALSE(page.Heights().empty()) << c.width;
        const auto [low, high] = std::minmax_element(page.Heights().begin(), page.Heights().end());
        EXPECT_GE(*low, 1.0 - 1e-6) << c.width;
        if (c.floor) {
            EXPECT_LT(*high, 2.0) << c.width;  // every text at the floor: one pixel and a little
        } else if (largest > 0) {
            EXPECT_NEAR(*high, largest / 2, 1.0) << c.width;  // half the size, half the text
        }
        largest = *high;
    }
}

TEST(BarPrint, PagesWithContentCarryOneLabelAndEmptyPagesNone)
{
    ScriptedPrompter prompter;
    BifChart chart(40);
    const CBarCtrl& ctrl = chart.bif->Control();
    // A wide chart on a tall grid of 1 x 3 pages leaves the first and last page blank.
    const CBarPrintLayout layout(ctrl, 1, 3, QSize(800, 1600), QPointF(96, 96));
    EXPECT_FALSE(layout.HasContent(0, 0));
    EXPECT_TRUE(layout.HasContent(0, 1));
    EXPECT_FALSE(layout.HasContent(0, 2));
    QImage page(800, 1600, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    EXPECT_FALSE(layout.PaintPage(painter, page.rect(), 0, 0, true));
    painter.end();
    EXPECT_EQ(page.pixelColor(30, 1560), QColor(Qt::white));

    auto corner = [&](bool label) {
        QImage image(800, 1600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        EXPECT_TRUE(layout.PaintPage(p, image.rect(), 0, 1, label));
        return image.copy(0, 1500, 100, 100);
    };
    // Only the labelled page has the framed white box in its bottom-left corner.
    EXPECT_NE(corner(true), corner(false));
}

TEST(BarPrint, TheWindowlessExportWritesEachFormatAndTellsItsFailures)
{
    ScriptedPrompter prompter;
    BifChart chart(30);
    ASSERT_TRUE(chart.bif->IsInitialized());
    const QString folder = QString::fromStdString(chart.host.dir.path());
    for (const char* type : {"png", "bmp", "jpg", "tif"}) {
        const BarExportResult written = chart.bif->Export(QLatin1String(type), folder, 800, false);
        ASSERT_FALSE(written.path.isEmpty()) << type;
        EXPECT_TRUE(QFileInfo(written.path).fileName().startsWith(QLatin1String("bar"))) << type;
        EXPECT_TRUE(written.path.endsWith(QLatin1Char('.') + QLatin1String(type))) << type;
        const QImage read(written.path);
        EXPECT_EQ(read.size(), QSize(written.width, written.height)) << type;
        EXPECT_EQ(written.width, 800);
    }
    // The own content's width, into a named file.
    const QString named = folder + QStringLiteral("/Out.tmp/chart.png");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Out.tmp")));
    const BarExportResult own = chart.bif->Export(QStringLiteral("png"), named, 0, true);
    EXPECT_EQ(own.path, named);
    EXPECT_EQ(QSize(own.width, own.height), chart.bif->ContentSize());
    // The type asked for, whatever the name says.
    const QString pdf = folder + QStringLiteral("/chart.pdf");
    ASSERT_EQ(chart.bif->Export(QStringLiteral("jpg"), pdf, 800, true).path, pdf);
    QFile jpeg(pdf);
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    EXPECT_EQ(jpeg.read(2), QByteArray("\xff\xd8"));

    // Nothing written reports nothing: a missing folder, a chart that was never built.
    EXPECT_TRUE(
        chart.bif->Export(QStringLiteral("png"), folder + QStringLiteral("/missing"), 800, false).path.isEmpty());
    EXPECT_TRUE(
        chart.bif->Export(QStringLiteral("png"), folder + QStringLiteral("/missing/a.png"), 800, true).path.isEmpty());
    // JPEG holds no side above 65,500 pixels; the other formats are written.
    EXPECT_TRUE(
        timebar::ImageSizeProblem(QStringLiteral("/x/a.jpg"), QSize(65501, 10)).contains(QLatin1String("65500")));
    EXPECT_FALSE(timebar::ImageSizeProblem(QStringLiteral("/x/a.JPEG"), QSize(10, 65501)).isEmpty());
    EXPECT_TRUE(timebar::ImageSizeProblem(QStringLiteral("/x/a.jpg"), QSize(65500, 10)).isEmpty());
    EXPECT_TRUE(timebar::ImageSizeProblem(QStringLiteral("/x/a.png"), QSize(100000, 10)).isEmpty());

    prompter.Add(1);
    prompter.Add(1);
    FixtureSource empty("NOSUCHGRAPH");
    auto unbuilt = CBarCtrlBif::CreateBifInstance(&chart.host, &empty, QString());
    unbuilt->InitAll();
    EXPECT_FALSE(unbuilt->IsInitialized());
    EXPECT_TRUE(unbuilt->Export(QStringLiteral("png"), folder, 0, false).path.isEmpty());
    EXPECT_EQ(CBarCtrlBif::CreateBifInstance(&chart.host, &empty, QStringLiteral("CBarCtrlOther")), nullptr);
    EXPECT_EQ(BoxTexts(prompter),
        QStringList({CBarCtrl::kDefinitionNotFound, CBarCtrl::kUnknownClass + QStringLiteral(": CBarCtrlOther")}));
}
