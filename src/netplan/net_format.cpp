#include "netplan/net_format.h"

#include <QColor>
#include <QFontMetricsF>

#include <cmath>
#include <tuple>

namespace {

auto Key(const CNetFieldFormat& f) { return std::tie(f.font, f.backColor, f.textColor, f.width, f.lines, f.alignment); }

auto Key(const CNetFormat& f)
{
    return std::tie(f.visible, f.shadow, f.shape, f.alignment, f.font, f.fieldBackground, f.textColor, f.layout, f.kind,
        f.width, f.lines, f.highlight, f.fields);
}

QFont MakeFont(const LogFont& font)
{
    QFont qfont(font.faceName.isEmpty() ? QStringLiteral("Arial") : font.faceName);
    qfont.setBold(font.weight >= 600);
    qfont.setItalic(font.italic != 0);
    qfont.setUnderline(font.underline != 0);
    qfont.setStrikeOut(font.strikeOut != 0);
    qfont.setKerning(false);
    return qfont;
}

}  // namespace

bool CNetFieldFormat::operator==(const CNetFieldFormat& other) const { return Key(*this) == Key(other); }
bool CNetFieldFormat::operator<(const CNetFieldFormat& other) const { return Key(*this) < Key(other); }
bool CNetFormat::operator==(const CNetFormat& other) const { return Key(*this) == Key(other); }
bool CNetFormat::operator<(const CNetFormat& other) const { return Key(*this) < Key(other); }

LogFont CNetFormat::DefaultFormatFont()
{
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = 10;
    font.weight = 400;
    font.charSet = 1;
    return font;
}

QFont FontFromPoints(const LogFont& font)
{
    QFont qfont = MakeFont(font);
    qfont.setPointSizeF(std::max(1, font.height));
    return qfont;
}

LogFont LogFontFromPoints(const QFont& font, LogFont base)
{
    base.faceName = font.family().left(31);
    base.height = std::max(1, static_cast<int>(std::lround(font.pointSizeF())));
    base.weight = font.bold() ? 700 : 400;
    base.italic = font.italic() ? 1 : 0;
    base.underline = font.underline() ? 1 : 0;
    base.strikeOut = font.strikeOut() ? 1 : 0;
    return base;
}

QFont FontFromPixels(const LogFont& font)
{
    QFont qfont = MakeFont(font);
    qfont.setPixelSize(std::max(1, font.height));
    return qfont;
}

int PixelsToPoints(int pixels)
{
    // MulDiv(pixels, 72, 96): rounded half away from zero.
    const long long product = static_cast<long long>(pixels) * 72;
    return static_cast<int>(product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96));
}

QColor ColorFromRef(int colour)
{
    if (colour < 0)
        return Qt::transparent;
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

struct TextMeasurer::Entry {
    explicit Entry(const QFont& font) : metrics(font) { }
    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

TextMeasurer::TextMeasurer() = default;
TextMeasurer::~TextMeasurer() = default;

TextMeasurer::Entry& TextMeasurer::EntryOf(const QFont& font)
{
    auto& slot = m_fonts[font.key()];
    if (!slot)
        slot = std::make_unique<Entry>(font);
    return *slot;
}

double TextMeasurer::Width(const QFont& font, const QString& text)
{
    Entry& entry = EntryOf(font);
    auto it = entry.widths.constFind(text);
    if (it != entry.widths.constEnd())
        return *it;
    const double width = entry.metrics.horizontalAdvance(text);
    entry.widths.insert(text, width);
    return width;
}

double TextMeasurer::LineSpacing(const QFont& font) { return EntryOf(font).metrics.lineSpacing(); }
