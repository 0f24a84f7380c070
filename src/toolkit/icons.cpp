#include "toolkit/icons.h"

#include <QDirIterator>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <map>
#include <memory>

// The icons live in this static library; its resources must be registered by hand.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace {

// The drawings use these two colours for outline and fill; they are replaced when an icon is rendered.
const QByteArray kInk = "#010203";
const QByteArray kPaper = "#fdfeff";

struct InkColours {
    QColor ink = QColor(0x33, 0x41, 0x55);
    QColor paper = QColor(0xff, 0xff, 0xff);
    int generation = 0;
};

InkColours& Ink()
{
    static InkColours colours;
    return colours;
}

QString PathOf(const QString& name)
{
    static const bool registered = (InitIconResources(), true);
    (void)registered;
    return QStringLiteral(":/qorin/icons/%1.svg").arg(name);
}

class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QByteArray svg) : m_svg(std::move(svg)) { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        QSvgRenderer renderer(Coloured(mode));
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.38);
        renderer.render(painter, rect);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // Qt passes the size in device pixels already multiplied by the scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const QString key =
            QStringLiteral("%1x%2-%3-%4").arg(size.width()).arg(size.height()).arg(int(mode)).arg(scale);
        auto it = m_cache.find(key);
        if (it != m_cache.end() && it->second.generation == Ink().generation)
            return it->second.pixmap;
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        m_cache[key] = {pixmap, Ink().generation};
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new SvgIconEngine(m_svg); }
    QString key() const override { return QStringLiteral("qorin-svg"); }

private:
    QByteArray Coloured(QIcon::Mode mode) const
    {
        QByteArray svg = m_svg;
        QColor ink = Ink().ink;
        if (mode == QIcon::Selected)
            ink = Qt::white;
        svg.replace(kInk, ink.name().toLatin1());
        // On a selection white strokes over white paper would leave a blank shape: the paper goes clear.
        svg.replace(kPaper, mode == QIcon::Selected ? QByteArray("none") : Ink().paper.name().toLatin1());
        return svg;
    }

    struct Cached {
        QPixmap pixmap;
        int generation = 0;
    };
    QByteArray m_svg;
    std::map<QString, Cached> m_cache;
};

}  // namespace

namespace Icons {

bool Has(const QString& name) { return QFile::exists(PathOf(name)); }

QIcon Get(const QString& name)
{
    QFile file(PathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QIcon(new SvgIconEngine(file.readAll()));
}

QStringList Names()
{
    QStringList names;
    PathOf({});
    QDirIterator it(QStringLiteral(":/qorin/icons"));
    while (it.hasNext())
        names << it.next().section('/', -1).chopped(4);
    names.sort();
    return names;
}

void SetInk(const QColor& ink, const QColor& paper)
{
    Ink().ink = ink;
    Ink().paper = paper;
    ++Ink().generation;
}

QIcon ApplicationImage(int index)
{
    static const char* const names[ApplicationImageCount] = {"table", "net", "timebar", "folder", "job", "library_dd",
        "dd", "program", "file", "copy_member", "proc", "call", "cics", "element", "explorer"};
    if (index < 0 || index >= ApplicationImageCount)
        return {};
    return Get(QString::fromLatin1(names[index]));
}

}  // namespace Icons
