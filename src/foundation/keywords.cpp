#include "foundation/keywords.h"

#include "foundation/numbers.h"
#include "foundation/texts.h"

#include <span>
#include <tuple>

namespace CQoTools {

namespace {

struct Keyword {
    int code;
    const char* word;
};

// The one template behind every keyword pair.
bool ToCode(std::span<const Keyword> table, const QString& text, int& code)
{
    for (const Keyword& k : table)
        if (text == QLatin1String(k.word)) {
            code = k.code;
            return true;
        }
    code = 0;
    return false;
}

QString ToWord(std::span<const Keyword> table, int code)
{
    for (const Keyword& k : table)
        if (k.code == code)
            return QString::fromLatin1(k.word);
    return {};
}

const Keyword kShapes[] = {{1, "rectangle"}, {2, "parallelogram"}, {3, "if"}, {4, "oval"}, {5, "rounded"},
    {6, "circle"}, {7, "ellipse"}, {8, "arrow_left"}, {9, "arrow_right"}, {10, "triangle_left"}, {11, "triangle_up"}};
const Keyword kTimeUnits[] = {
    {1, "second"}, {2, "minute"}, {3, "hour"}, {4, "day"}, {5, "week"}, {6, "month"}, {7, "year"}};
const Keyword kAlignments[] = {{1, "left"}, {2, "center"}, {3, "right"}};
const Keyword kDirections[] = {{1, "left_to_right"}, {2, "top_to_bottom"}};
const Keyword kLineStyles[] = {{1, "solid"}, {2, "dashed"}, {3, "dotted"}, {4, "dashed_dotted"}};
const Keyword kLinkStyles[] = {{1, "orthogonal"}, {2, "straight"}};
const Keyword kMarkStyles[] = {{1, "invert"}, {2, "pickmark"}, {3, "surround"}, {4, "color"}};
const Keyword kEnableModes[] = {{1, "disabled"}, {2, "enabled"}, {3, "ctrl"}};
const Keyword kErrorModes[] = {{1, "error"}, {2, "show"}, {4, "skip"}};
const Keyword kMarkers[] = {{1, "circle"}, {2, "rectangle"}, {3, "rhombus"}, {4, "triangle"}};
const Keyword kCurveTypes[] = {{1, "simple"}, {2, "spline"}, {3, "step"}, {4, "reversed_step"}};
const Keyword kIntersectionAreas[] = {{1, "ab"}, {2, "ba"}};
const Keyword kManualAuto[] = {{1, "auto"}, {2, "manual"}};
const Keyword kLineOrBand[] = {{1, "line"}, {2, "band"}};
const Keyword kLegendPos[] = {{1, "none"}, {2, "left"}, {3, "top"}, {4, "right"}, {5, "right_top"}, {6, "bottom"}};
const Keyword kBarModes[] = {{1, "cluster"}, {2, "stacked"}, {3, "stacked100"}};
const Keyword kAxisFormats[] = {{1, "int"}, {2, "yyyymmdd"}, {3, "yyyymm"}, {4, "hhmm"}, {5, "hhmmss"}};

const Keyword kColours[] = {
    {0xFFFFFF, "white"},
    {0xFF0000, "blue"},
    {0x0000FF, "red"},
    {0xFF00FF, "pink"},
    {0x00FF00, "green"},
    {0xFFFF00, "cyan"},
    {0x00FFFF, "yellow"},
    {0x000000, "black"},
    {0x808080, "dark_gray"},
    {0x800000, "dark_blue"},
    {0x000080, "dark_red"},
    {0x800080, "dark_pink"},
    {0x008000, "dark_green"},
    {0x808000, "dark_cyan"},
    {0x008080, "brown"},
    {0xC0C0C0, "gray"},
};

}  // namespace

#define QO_KEYWORDS(name, table)                                                                                       \
    bool Str2##name(const QString& text, int& code) { return ToCode(table, text, code); }                              \
    QString name##2Str(int code) { return ToWord(table, code); }

QO_KEYWORDS(Shape, kShapes)
QO_KEYWORDS(TimeUnit, kTimeUnits)
QO_KEYWORDS(Alignment, kAlignments)
QO_KEYWORDS(Direction, kDirections)
QO_KEYWORDS(LineStyle, kLineStyles)
QO_KEYWORDS(LinkStyle, kLinkStyles)
QO_KEYWORDS(MarkStyle, kMarkStyles)
QO_KEYWORDS(EnableMode, kEnableModes)
QO_KEYWORDS(Marker, kMarkers)
QO_KEYWORDS(CurveType, kCurveTypes)
QO_KEYWORDS(IntersectionArea, kIntersectionAreas)
QO_KEYWORDS(ManualAuto, kManualAuto)
QO_KEYWORDS(LineOrBand, kLineOrBand)
QO_KEYWORDS(LegendPos, kLegendPos)
QO_KEYWORDS(BarMode, kBarModes)
QO_KEYWORDS(AxisFormat, kAxisFormats)
#undef QO_KEYWORDS

bool Str2ErrorMode(const QString& text, int& code) { return ToCode(kErrorModes, text, code); }

bool Str2Color(const QString& text, int32_t& colour, bool transparentAllowed, bool autoAllowed)
{
    if (text == QLatin1String("transparent") && transparentAllowed) {
        colour = ColorTransparent;
        return true;
    }
    if (text == QLatin1String("auto") && autoAllowed) {
        colour = ColorAuto;
        return true;
    }
    int code = 0;
    if (ToCode(kColours, text, code)) {
        colour = code;
        return true;
    }
    const QStringList parts = Split2List(text, QStringLiteral(";,"), false);
    if (parts.size() != 3)
        return false;
    int rgb[3];
    for (int i = 0; i < 3; ++i)
        if (!ScanInt(parts[i], rgb[i]) || rgb[i] < 0 || rgb[i] > 255)
            return false;
    colour = rgb[0] + rgb[1] * 256 + rgb[2] * 65536;
    return true;
}

QString Color2Str(int32_t colour, bool transparentAllowed, bool autoAllowed)
{
    if (colour == ColorTransparent && transparentAllowed)
        return QStringLiteral("transparent");
    if ((colour == ColorAuto || colour == ColorTransparent) && autoAllowed)
        return QStringLiteral("auto");
    if (const QString word = ToWord(kColours, colour); !word.isEmpty() && colour >= 0)
        return word;
    const uint32_t bits = uint32_t(colour);
    return QStringLiteral("%1;%2;%3").arg(bits & 0xFF).arg((bits >> 8) & 0xFF).arg((bits >> 16) & 0xFF);
}

bool Str2Font(const QString& text, LogFont& font)
{
    font = LogFont {};
    font.height = 10;
    font.charSet = 1;
    const QStringList parts = Split2List(text, QStringLiteral(";,"), false);
    if (parts.isEmpty())
        return false;
    if (parts.size() >= 4)
        return true;
    font.faceName = parts[0].left(31);
    if (parts.size() >= 2) {
        int size = 0;
        if (ScanInt(parts[1], size) && size >= 1 && size <= 200)
            font.height = size;
    }
    if (parts.size() == 3) {
        const QString& styles = parts[2];
        font.weight = styles.contains(QLatin1String("bold")) ? 700 : 400;
        font.italic = styles.contains(QLatin1String("italic"));
        font.underline = styles.contains(QLatin1String("underline"));
        font.strikeOut = styles.contains(QLatin1String("strikeout"));
    }
    return true;
}

QString Font2Str(const LogFont& font)
{
    QString text = font.faceName + QLatin1Char(',') + QString::number(font.height);
    QString styles;
    if (font.weight == 700)
        styles += QStringLiteral(" bold");
    if (font.italic)
        styles += QStringLiteral(" italic");
    if (font.underline)
        styles += QStringLiteral(" underline");
    if (font.strikeOut)
        styles += QStringLiteral(" strikeout");
    return styles.isEmpty() ? text : text + QLatin1Char(',') + styles;
}

}  // namespace CQoTools

namespace {
auto FontKey(const LogFont& f)
{
    return std::make_tuple(f.height, f.weight, f.faceName, f.italic, f.underline, f.strikeOut, f.charSet,
        f.clipPrecision, f.escapement, f.orientation, f.outPrecision, f.pitchAndFamily, f.quality, f.width);
}
}  // namespace

bool operator<(const LogFont& a, const LogFont& b) { return FontKey(a) < FontKey(b); }
bool operator>(const LogFont& a, const LogFont& b) { return FontKey(b) < FontKey(a); }
bool operator==(const LogFont& a, const LogFont& b) { return FontKey(a) == FontKey(b); }
