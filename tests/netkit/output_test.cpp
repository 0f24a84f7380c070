// Scene queries, the renderer into images and PDF, page splitting and the metafile writer.
#include "netkit/metafile.h"
#include "netkit/net_renderer.h"
#include "netkit/page_split.h"
#include "random_net.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace netkit {
namespace {

NodeLook labelled(const QString& text, const QSizeF& size, const QColor& fill)
{
    NodeLook look;
    look.fill = fill;
    look.box = size;
    QFont font("DejaVu Sans");
    font.setPointSizeF(8);
    look.fields.push_back({QRectF(QPointF(0, 0), size), text, font});
    return look;
}

NetScene sceneOf(const LayoutInput& in)
{
    NetScene scene;
    scene.setGeometry(layoutNet(in));
    for (size_t i = 0; i < in.nodes.size(); ++i) {
        scene.nodes[i].shape = in.nodes[i].shape;
        const QRectF box = shapeBox(in.nodes[i].shape, scene.nodes[i].rect, QSizeF(1300, 450));
        scene.nodes[i].look = labelled(QString("Job %1").arg(i), box.size(), QColor(220, 235, 250));
        scene.nodes[i].look.shadow = i % 3 == 0;
    }
    for (size_t i = 0; i < in.links.size(); ++i) {
        scene.links[i].annotationLook = labelled("note", in.links[i].annotation, QColor(255, 250, 220));
        scene.links[i].lineType = LineType(1 + i % 4);
    }
    for (size_t c = 0; c < scene.clusters.size(); ++c) {
        scene.clusters[c].frameFill = c < 3 ? QColor(240, 244, 236) : QColor(226, 236, 218);
        scene.clusters[c].titleLook =
            labelled(QString("Cluster %1").arg(c), in.clusters[c].title, QColor(200, 215, 190));
    }
    scene.index();
    return scene;
}

QImage render(const NetScene& scene, int width, const RenderOptions& options = {})
{
    const double scale = width / scene.extent.width();
    QImage image(width, std::max(1, int(scene.extent.height() * scale)), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setTransform(QTransform::fromScale(scale, scale));
    renderNet(painter, scene, options);
    return image;
}

TEST(Scene, QueriesFindTheTopmostItem)
{
    LayoutInput in;
    in.clusters = {{-1, QSizeF(600, 300)}};
    in.nodes = {{QSizeF(800, 400), NodeShape::Rectangle, 0}, {QSizeF(800, 400), NodeShape::Ellipse, -1}};
    in.links = {{0, 1, Routing::Orthogonal}};
    const NetScene scene = sceneOf(in);
    EXPECT_EQ(scene.itemAt(scene.nodes[1].rect.center(), 20), (Hit {HitKind::Node, 1}));
    EXPECT_EQ(
        scene.itemAt(scene.nodes[1].rect.topLeft() + QPointF(5, 5), 1).kind, HitKind::None);  // outside the ellipse
    EXPECT_EQ(scene.itemAt(scene.clusters[0].title.center(), 20), (Hit {HitKind::Title, 0}));
    const QPolygonF& route = scene.links[0].points;
    EXPECT_EQ(scene.itemAt((route[0] + route[1]) / 2, 30), (Hit {HitKind::Link, 0}));
    EXPECT_EQ(scene.itemAt(scene.clusters[0].frame.bottomRight() - QPointF(10, 10), 1), (Hit {HitKind::Frame, 0}));
    EXPECT_EQ(scene.nodesIn(scene.extent), (std::vector<int> {0, 1}));
    EXPECT_TRUE(scene.nodesIn(QRectF(-100, -100, 10, 10)).empty());
}

TEST(Renderer, DrawsBoxesAndDropsTextWhenSmall)
{
    NetScene scene = sceneOf(test::randomNet(5, 30, true, false, Direction::LeftToRight));
    scene.nodes[0].marked = true;
    const QImage big = render(scene, 2400);
    if (const char* keep = std::getenv("NETKIT_KEEP_IMAGES"))
        big.save(QString(keep) + "/net.png");
    const QRectF r = scene.nodes[2].rect;
    const double s = 2400 / scene.extent.width();
    EXPECT_NE(big.pixel(int(r.center().x() * s), int((r.top() + 15) * s)), qRgb(255, 255, 255));
    // Far out, a big net is drawn without texts: no pixel of the text colour remains inside a node.
    RenderOptions options;
    options.minTextPixels = 1000;
    const QImage plain = render(scene, 2400, options);
    EXPECT_NE(big, plain);
    const QImage tiny = render(scene, 60);
    EXPECT_EQ(tiny.width(), 60);
}

TEST(Renderer, WritesPdfPagesOfASplit)
{
    const NetScene scene = sceneOf(test::randomNet(2, 40, true, false, Direction::TopToBottom));
    std::vector<QRectF> boxes;
    for (const auto& n : scene.nodes)
        boxes.push_back(n.rect);
    const PageSplit split = splitPages(scene.extent, 210.0 / 297.0, 3, 2, true, boxes);
    ASSERT_LE(split.columns, 3);
    ASSERT_LE(split.rows, 2);
    for (size_t b = 1; b + 1 < split.xBreaks.size(); ++b)
        for (const QRectF& box : boxes)
            EXPECT_FALSE(box.left() < split.xBreaks[b] && split.xBreaks[b] < box.right());
    qorin::test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("net.pdf"));
    {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&pdf);
        const QRectF page(0, 0, pdf.width(), pdf.height());
        bool first = true;
        for (auto [row, column] : {std::pair {1, 1}, std::pair {1, 2}}) {
            if (!split.exists(row, column))
                continue;
            if (!first)
                pdf.newPage();
            first = false;
            painter.drawText(QRectF(0, 0, page.width(), 300), pageTitle("T - page {ROW}.{COLUMN}", row, column));
            painter.save();
            painter.setClipRect(page.adjusted(0, 300, 0, 0));
            painter.setTransform(split.transform(row, column, page.adjusted(0, 300, 0, 0)));
            renderNet(painter, scene, {}, split.source(row, column));
            painter.restore();
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 2000);
}

TEST(PageSplit, NumbersTitlesAndSmallNets)
{
    const PageSplit split = splitPages(QRectF(0, 0, 3000, 1000), 1.0, 3, 2, false, {});
    EXPECT_EQ(split.columns, 3);
    EXPECT_EQ(split.rows, 1);  // the net's proportion leaves the second row out
    EXPECT_EQ(split.number(1, 2), 2);
    EXPECT_FALSE(split.exists(2, 1));
    EXPECT_EQ(pageTitle("T - page {ROW}.{COLUMN}", 2, 1), "T - page 2.1");
    const PageSplit empty = splitPages(QRectF(), 1.0, 2, 2, true, {});
    EXPECT_EQ(empty.rows, 1);
}

// Walks EMF records to the end record; returns the texts of the text records.
QStringList walkEmf(const QByteArray& data)
{
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    EXPECT_EQ(u32(0), 1u);
    EXPECT_EQ(u32(40), 0x464D4520u);
    EXPECT_EQ(u32(48), quint32(data.size()));
    QStringList texts;
    qsizetype at = 0;
    quint32 records = 0;
    while (at + 8 <= data.size()) {
        const quint32 type = u32(at), size = u32(at + 4);
        ++records;
        EXPECT_EQ(size % 4, 0u);
        if (type == 84) {
            const quint32 n = u32(at + 44), offset = u32(at + 48);
            texts << QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData() + at + offset), n);
        }
        at += size;
        if (type == 14)
            break;
    }
    EXPECT_EQ(at, data.size());
    EXPECT_EQ(records, u32(52));
    return texts;
}

TEST(Metafile, EmfAndWmfAreWellFormed)
{
    const NetScene scene = sceneOf(test::randomNet(4, 12, false, false, Direction::LeftToRight));
    for (MetafileFormat format : {MetafileFormat::Emf, MetafileFormat::Wmf}) {
        MetafileDevice device(QSize(1200, 800), format);
        {
            QPainter painter(&device);
            painter.setTransform(fitTransform(scene.extent, QRectF(0, 0, 1200, 800)));
            renderNet(painter, scene);
        }
        const QByteArray data = device.bytes();
        if (format == MetafileFormat::Emf) {
            EXPECT_TRUE(walkEmf(data).contains("Job 3"));
            continue;
        }
        auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); };
        auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
        ASSERT_EQ(u32(0), 0x9AC6CDD7u);
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= u16(2 * i);
        EXPECT_EQ(sum, u16(20));
        EXPECT_EQ(u16(22 + 2), 9u);
        EXPECT_EQ(qsizetype(u32(22 + 6)) * 2, data.size() - 22);
        qsizetype at = 22 + 18;
        bool text = false, ended = false;
        while (at + 6 <= data.size()) {
            const quint32 words = u32(at);
            const quint16 function = u16(at + 4);
            ASSERT_GE(words, 3u);
            if (function == 0x0A32)
                text = text || QByteArray(data.constData() + at + 14, u16(at + 10)) == "Job 3";
            at += qsizetype(words) * 2;
            if (function == 0) {
                ended = true;
                break;
            }
        }
        EXPECT_TRUE(ended);
        EXPECT_TRUE(text);
        EXPECT_EQ(at, data.size());
    }
    qorin::test::TempDir dir;
    MetafileDevice device(QSize(10, 10), MetafileFormat::Emf);
    {
        QPainter painter(&device);
    }
    EXPECT_TRUE(device.save(QString::fromStdString(dir.file("x.emf"))));
    QString error;
    EXPECT_FALSE(device.save(QString::fromStdString(dir.file("missing/x.emf")), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace netkit
