#include "netkit/metafile.h"

#include "foundation/basekit/safe_file.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace netkit {

namespace {

// Little-endian record bytes.
struct Bytes {
    QByteArray data;
    void u16(uint32_t v) { data.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
    void u32(uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void i16(int v) { u16(uint16_t(int16_t(std::clamp(v, -32768, 32767)))); }
    void i32(int v) { u32(uint32_t(v)); }
    void f32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void pad4()
    {
        while (data.size() % 4)
            data.append('\0');
    }
};

uint32_t colorRef(const QColor& c)
{
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

}  // namespace

class MetafileEngine : public QPaintEngine {
public:
    MetafileEngine(const QSize& size, MetafileFormat format)
        : QPaintEngine(QPaintEngine::AllFeatures), size_(size), format_(format)
    {
    }

    bool begin(QPaintDevice*) override
    {
        records_.clear();
        count_ = 0;
        largest_ = 0;
        if (format_ == MetafileFormat::Wmf) {
            Bytes r;  // window origin and extent, then the three object slots
            r.i16(0);
            r.i16(0);
            wmf(0x020B, r);
            r = {};
            r.i16(size_.height());
            r.i16(size_.width());
            wmf(0x020C, r);
        }
        Bytes mode;
        if (format_ == MetafileFormat::Wmf) {
            mode.u16(1);
            mode.u16(0);
            wmf(0x0102, mode);
        } else {
            mode.u32(1);
            emf(18, mode);
        }
        createPen(QPen(Qt::black), false);
        createBrush(QBrush(Qt::NoBrush), false);
        createFont(QFont(), 12, false);
        setActive(true);
        return true;
    }

    bool end() override
    {
        if (format_ == MetafileFormat::Wmf)
            wmf(0x0000, {});
        else {
            Bytes r;
            r.u32(0);
            r.u32(16);
            r.u32(20);
            emf(14, r);
        }
        finished_ = format_ == MetafileFormat::Wmf ? wmfFile() : emfFile();
        return true;
    }

    void updateState(const QPaintEngineState& state) override
    {
        const auto flags = state.state();
        if (flags & DirtyPen)
            pen_ = state.pen();
        if (flags & DirtyBrush)
            brush_ = state.brush();
        if (flags & DirtyFont)
            font_ = state.font();
        if (flags & DirtyTransform)
            transform_ = state.transform();
        penDirty_ = penDirty_ || (flags & (DirtyPen | DirtyTransform));
        brushDirty_ = brushDirty_ || (flags & DirtyBrush);
    }

    void drawPath(const QPainterPath& path) override
    {
        const auto polygons = path.toSubpathPolygons(transform_);
        const bool filled = brush_.style() != Qt::NoBrush;
        for (const QPolygonF& p : polygons)
            poly(p, filled && p.isClosed() ? true : filled);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF p;
        for (int i = 0; i < count; ++i)
            p << transform_.map(points[i]);
        poly(p, mode != PolylineMode);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        QFont font = item.font();
        const double pixels = (font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72) * scale;
        createFont(font, std::max(1, int(std::lround(pixels))), true);
        const QPointF p = transform_.map(at);
        Bytes color;
        color.u32(colorRef(pen_.color()));
        if (format_ == MetafileFormat::Wmf) {
            wmf(0x0209, color);
            Bytes align;
            align.u16(24);  // baseline, left
            wmf(0x012E, align);
            const QByteArray chars = text.toLatin1();
            Bytes r;
            r.i16(int(std::lround(p.y())));
            r.i16(int(std::lround(p.x())));
            r.i16(int(chars.size()));
            r.u16(0);
            r.data.append(chars);
            if (r.data.size() % 2)
                r.data.append('\0');
            wmf(0x0A32, r);
            return;
        }
        emf(24, color);
        Bytes align;
        align.u32(24);
        emf(22, align);
        QFont measured = font;
        measured.setPixelSize(std::max(1, int(std::lround(pixels))));
        const QFontMetricsF metrics(measured);
        const int n = int(text.size());
        const int stringOffset = 76;
        const int stringBytes = (2 * n + 3) / 4 * 4;
        Bytes r;
        const QRectF bounds(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
        rect(r, bounds.toAlignedRect());
        r.u32(1);
        r.f32(0);
        r.f32(0);
        r.i32(int(std::lround(p.x())));
        r.i32(int(std::lround(p.y())));
        r.u32(uint32_t(n));
        r.u32(uint32_t(stringOffset));
        r.u32(0);
        rect(r, QRect());
        r.u32(uint32_t(stringOffset + stringBytes));
        for (QChar c : text)
            r.u16(c.unicode());
        r.pad4();
        for (QChar c : text)
            r.u32(uint32_t(std::lround(metrics.horizontalAdvance(c))));
        emf(84, r);
    }

    Type type() const override { return QPaintEngine::User; }

    QByteArray finished_;

private:
    static void rect(Bytes& r, const QRect& b)
    {
        r.i32(b.left());
        r.i32(b.top());
        r.i32(b.right());
        r.i32(b.bottom());
    }

    void wmf(uint16_t function, const Bytes& params)
    {
        Bytes r;
        const uint32_t words = uint32_t(3 + params.data.size() / 2);
        r.u32(words);
        r.u16(function);
        records_.append(r.data).append(params.data);
        largest_ = std::max(largest_, words);
        ++count_;
    }

    void emf(uint32_t type, const Bytes& params)
    {
        Bytes r;
        r.u32(type);
        r.u32(uint32_t(8 + params.data.size()));
        records_.append(r.data).append(params.data);
        ++count_;
    }

    // Object slots: pen 1, brush 2, font 3 in EMF; in WMF the freed slot is taken again by the new object.
    void replace(int slot, bool existing)
    {
        if (!existing)
            return;
        Bytes r;
        if (format_ == MetafileFormat::Wmf) {
            r.u16(uint16_t(slot - 1));
            wmf(0x01F0, r);
        } else {
            r.u32(uint32_t(slot));
            emf(40, r);
        }
    }

    void select(int slot)
    {
        Bytes r;
        if (format_ == MetafileFormat::Wmf) {
            r.u16(uint16_t(slot - 1));
            wmf(0x012D, r);
        } else {
            r.u32(uint32_t(slot));
            emf(37, r);
        }
    }

    void createPen(const QPen& pen, bool existing)
    {
        replace(1, existing);
        uint32_t style = 0;
        switch (pen.style()) {
        case Qt::NoPen:
            style = 5;
            break;
        case Qt::DashLine:
            style = 1;
            break;
        case Qt::DotLine:
            style = 2;
            break;
        case Qt::DashDotLine:
            style = 3;
            break;
        default:
            style = 0;
            break;
        }
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        const int width = pen.isCosmetic() ? 1 : std::max(1, int(std::lround(pen.widthF() * scale)));
        Bytes r;
        if (format_ == MetafileFormat::Wmf) {
            r.u16(style);
            r.i16(width);
            r.i16(0);
            r.u32(colorRef(pen.color()));
            wmf(0x02FA, r);
        } else {
            r.u32(1);
            r.u32(style);
            r.i32(width);
            r.i32(0);
            r.u32(colorRef(pen.color()));
            emf(38, r);
        }
        select(1);
    }

    void createBrush(const QBrush& brush, bool existing)
    {
        replace(2, existing);
        const bool none = brush.style() == Qt::NoBrush || brush.color().alpha() == 0;
        Bytes r;
        if (format_ == MetafileFormat::Wmf) {
            r.u16(none ? 1 : 0);
            r.u32(colorRef(brush.color()));
            r.u16(0);
            wmf(0x02FC, r);
        } else {
            r.u32(2);
            r.u32(none ? 1 : 0);
            r.u32(colorRef(brush.color()));
            r.u32(0);
            emf(39, r);
        }
        select(2);
    }

    void createFont(const QFont& font, int pixels, bool existing)
    {
        const QString key =
            font.family() + QString::number(pixels) + QString::number(font.weight()) + QString::number(font.italic());
        if (existing && key == fontKey_)
            return;
        fontKey_ = key;
        replace(3, existing);
        Bytes r;
        const int weight = font.bold() ? 700 : 400;
        const QString face = font.family().left(31);
        if (format_ == MetafileFormat::Wmf) {
            r.i16(-pixels);
            r.i16(0);
            r.i16(0);
            r.i16(0);
            r.i16(weight);
            r.data.append(char(font.italic())).append(char(font.underline())).append(char(font.strikeOut()));
            r.data.append(char(0)).append(char(0)).append(char(0)).append(char(0)).append(char(0));
            QByteArray name = face.toLatin1();
            name.resize(32, '\0');
            r.data.append(name);
            wmf(0x02FB, r);
        } else {
            r.u32(3);
            r.i32(-pixels);
            r.i32(0);
            r.i32(0);
            r.i32(0);
            r.i32(weight);
            r.data.append(char(font.italic())).append(char(font.underline())).append(char(font.strikeOut()));
            r.data.append(char(1)).append(char(0)).append(char(0)).append(char(0)).append(char(0));
            for (int i = 0; i < 32; ++i)
                r.u16(i < face.size() ? face[i].unicode() : 0);
            emf(82, r);
        }
        select(3);
    }

    void poly(const QPolygonF& p, bool filled)
    {
        if (p.size() < 2)
            return;
        if (penDirty_) {
            createPen(pen_, true);
            penDirty_ = false;
        }
        if (brushDirty_ && filled) {
            createBrush(brush_, true);
            brushDirty_ = false;
        }
        if (filled && brush_.style() == Qt::NoBrush)
            filled = false;
        Bytes r;
        if (format_ == MetafileFormat::Wmf) {
            r.i16(int(p.size()));
            for (const QPointF& q : p) {
                r.i16(int(std::lround(q.x())));
                r.i16(int(std::lround(q.y())));
            }
            wmf(filled ? 0x0324 : 0x0325, r);
            return;
        }
        rect(r, p.boundingRect().toAlignedRect());
        r.u32(uint32_t(p.size()));
        for (const QPointF& q : p) {
            r.i16(int(std::lround(q.x())));
            r.i16(int(std::lround(q.y())));
        }
        emf(filled ? 86 : 87, r);
    }

    QByteArray wmfFile() const
    {
        Bytes head;
        head.u32(0x9AC6CDD7);
        head.u16(0);
        head.i16(0);
        head.i16(0);
        head.i16(size_.width());
        head.i16(size_.height());
        head.u16(96);
        head.u32(0);
        uint16_t sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= uint16_t(uchar(head.data[2 * i]) | (uchar(head.data[2 * i + 1]) << 8));
        head.u16(sum);
        Bytes meta;
        meta.u16(1);
        meta.u16(9);
        meta.u16(0x0300);
        meta.u32(uint32_t(9 + records_.size() / 2));
        meta.u16(3);
        meta.u32(largest_);
        meta.u16(0);
        return head.data + meta.data + records_;
    }

    QByteArray emfFile() const
    {
        Bytes h;
        const int w = size_.width(), hgt = size_.height();
        h.u32(1);
        h.u32(108);
        rect(h, QRect(0, 0, w, hgt));
        // Frame in 1/100 mm at 96 dpi.
        h.i32(0);
        h.i32(0);
        h.i32(int(std::lround(w * 2540.0 / 96)) - 1);
        h.i32(int(std::lround(hgt * 2540.0 / 96)) - 1);
        h.u32(0x464D4520);
        h.u32(0x10000);
        h.u32(uint32_t(108 + records_.size()));
        h.u32(uint32_t(count_ + 1));
        h.u16(4);
        h.u16(0);
        h.u32(0);
        h.u32(0);
        h.u32(0);
        h.i32(3780);  // a 96 dpi reference device of one metre square
        h.i32(3780);
        h.i32(1000);
        h.i32(1000);
        h.u32(0);
        h.u32(0);
        h.u32(0);
        h.i32(1000000);
        h.i32(1000000);
        return h.data + records_;
    }

    QSize size_;
    MetafileFormat format_;
    QByteArray records_;
    uint32_t count_ = 0, largest_ = 0;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
    QString fontKey_;
    bool penDirty_ = true, brushDirty_ = true;
};

MetafileDevice::MetafileDevice(const QSize& size, MetafileFormat format)
    : size_(size.expandedTo(QSize(1, 1)).boundedTo(QSize(32767, 32767))),
      format_(format),
      engine_(std::make_unique<MetafileEngine>(size_, format))
{
}

MetafileDevice::~MetafileDevice() = default;

QPaintEngine* MetafileDevice::paintEngine() const { return engine_.get(); }

QByteArray MetafileDevice::bytes() const { return engine_->finished_; }

bool MetafileDevice::save(const QString& path, QString* error) const
{
    std::string reason;
    const QByteArray data = bytes();
    if (Tvl::SafeFile::write_all(path.toStdString(), std::string_view(data.constData(), size_t(data.size())), &reason))
        return true;
    if (error)
        *error = QString::fromStdString(reason);
    return false;
}

int MetafileDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        return int(size_.width() * 25.4 / 96);
    case PdmHeightMM:
        return int(size_.height() * 25.4 / 96);
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

}  // namespace netkit
