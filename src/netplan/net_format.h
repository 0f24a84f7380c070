#pragma once
// The resolved look of one node or link: the definition chosen for a row, turned into values that can key a
// cache, so that every distinct look is made once per chart. Colours are 0x00BBGGRR values (-1 transparent);
// font heights are points once resolved.

#include "foundation/keywords.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <map>
#include <memory>

// The border of a node or the line of a link.
struct CNetHighlight {
    int strikeThrough = 0;
    int lineColor = 0;
    int backColor = 0xFFFFFF;  // -1 transparent
    int lineType = 1;  // 1 solid, 2 dashed, 3 dotted, 4 dashed_dotted
    int thickness = 1;
    auto operator<=>(const CNetHighlight&) const = default;
};

// One field inside a node, link annotation or cluster title.
struct CNetFieldFormat {
    LogFont font;  // height in points
    int backColor = -1;
    int textColor = 0;
    int width = 0;  // 1/100 mm
    int lines = 1;
    int alignment = 1;  // 1 left, 2 centre, 3 right
    bool operator==(const CNetFieldFormat& other) const;
    bool operator<(const CNetFieldFormat& other) const;
};

struct CNetFormat {
    int visible = 0;
    int shadow = 0;
    int shape = 0;
    int alignment = 0;
    LogFont font = DefaultFormatFont();
    int fieldBackground = 0xFFFFFF;
    int textColor = 0;
    QString layout;
    QString id;  // takes no part in the order: two definitions that look alike share one chart format
    int kind = 0;  // 1 node, 2 link
    int width = 0;
    int lines = 1;
    CNetHighlight highlight;
    std::map<QString, CNetFieldFormat> fields;

    static LogFont DefaultFormatFont();
    bool operator==(const CNetFormat& other) const;
    bool operator<(const CNetFormat& other) const;
};

// Link settings outside the format: routing 2 orthogonal, 4 straight; arrow 40 shown, 0 none.
struct CLinkAttr {
    int routing = 2;
    int arrow = 40;
};

// Fonts as the drawing uses them. Points: a format's font; pixels: a definition's font, whose height is
// taken as pixels at 96 dpi (that is how node widths are measured).
QFont FontFromPoints(const LogFont& font);
// The font as a record whose height is its size in points; what a QFont does not hold comes from `base`.
LogFont LogFontFromPoints(const QFont& font, LogFont base);
QFont FontFromPixels(const LogFont& font);
// A definition's height in pixels as points at 96 dpi, rounded like MulDiv (10 gives 8).
int PixelsToPoints(int pixels);
QColor ColorFromRef(int colour);

// Text widths in pixels, cached per font and text: a net of many nodes measures each distinct label once.
class TextMeasurer {
public:
    TextMeasurer();
    ~TextMeasurer();
    double Width(const QFont& font, const QString& text);
    // Height of one line of the font, in the font's own units (pixels for a pixel font, points for a point one).
    double LineSpacing(const QFont& font);

private:
    struct Entry;
    Entry& EntryOf(const QFont& font);
    std::map<QString, std::unique_ptr<Entry>> m_fonts;  // by QFont::key()
};
