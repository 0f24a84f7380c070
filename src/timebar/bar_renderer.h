#pragma once
// Draws a time-bar chart's table pane and bar area onto any QPainter: the window, a printer page, an image or
// a script's picture. Only the rows and times inside the target are drawn, so the cost of a paint follows the
// window's size, not the chart's. Sizes follow the target's resolution: a font of n points is n / 72 inches
// high on every device, and no text shrinks below one pixel.

#include "timebar/bar_ctrl.h"
#include "timebar/bar_tab.h"
#include "timebar/pixel_fill.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <map>
#include <optional>

class CBarRenderer {
public:
    // The time line as the window shows it: the content x of its time and the pointer's y in the pane.
    struct TimeLine {
        int64_t x = 0;
        int y = 0;
        timebar::BarTime time;
    };

    CBarRenderer(const CBarCtrl& ctrl, const CBarTab& layout, double dpi = 96, double scale = 1.0)
        : m_ctrl(ctrl), m_layout(layout), m_dpi(dpi), m_scale(scale)
    {
    }

    // At least `minPixels` high: a page or image that shrinks the chart passes what one device pixel is.
    static QFont FontOf(const CBarTab::FontSpec& spec, double dpi, double scale = 1.0, int minPixels = 1);
    // 1.5 times the text height: a data line's or group row's height.
    static int LineHeight(const CBarTab::FontSpec& spec, double dpi = 96);
    // Both bands of the ruler and three lines; the table's header is as high.
    static int RulerHeight(const CBarArea::CAreaCreateInfo& area, double dpi = 96);
    static int UpperBandHeight(const CBarArea::CAreaCreateInfo& area, double dpi = 96);
    static QColor Colour(int value);  // red in the low byte; -1 none

    // `scroll` is the content point at the target's top left; the header and ruler do not scroll down.
    void PaintTable(QPainter& painter, const QRect& target, QPoint scroll) const;
    void PaintArea(QPainter& painter, const QRect& target, int64_t scrollX, int scrollY) const;

    // The bar of a shown row under a content point: its index in the data line, -2 for a group's summary bar,
    // or -1 for none.
    int BarAt(int row, int64_t x, int y) const;
    // The content rectangle of a data line's bar (index) or of a group's summary bar (-2); empty when not drawn.
    bool BarExtent(int row, int bar, int64_t& left, int64_t& right, int& top, int& bottom) const;

    bool print = false;  // no expand boxes, no time line
    // The background of a pane without content, or one the definition leaves to the program (-1): white on
    // paper, the window's own colour on the screen.
    QColor canvas = Qt::white;
    QColor Background(int value) const { return value < 0 ? canvas : Colour(value); }
    // Whether the table's header and the ruler are drawn: an image's bands below them leave them out.
    bool header = true;
    // The least font height in the painter's units: one device pixel when a page draws the chart shrunk.
    int minFontPixels = 1;
    // The device pixels of an image that fills may write directly (see pixel_fill.h); empty for other devices.
    QRect deviceClip;
    std::optional<TimeLine> timeLine;

private:
    void PaintRuler(QPainter& painter, const QRect& target, int64_t scrollX) const;
    void PaintBars(QPainter& painter, const QRect& target, int64_t scrollX, int scrollY) const;
    // A style's pen and brush, made once per paint: a hundred thousand bars set them without allocating.
    struct StyleTools {
        QPen pen;
        QBrush brush;
    };
    using StyleCache = std::map<const CBarTab::CTabCreateInfo::CCIBarStyle*, StyleTools>;
    void PaintBar(QPainter& painter, PixelFill& fills, const CBarTab::CTabCreateInfo::CCIBarStyle& style, QRect rect,
        const QString& title, StyleCache& cache) const;
    void PaintGroup(QPainter& painter, const CBarTab::Row& row, QRect rect) const;
    // Texts under this many device pixels high cannot be read: pages and images that shrink a chart so far
    // draw each as a bar of its length in a colour between text and cell (greeked), since laying out a
    // million texts of a pixel took longer than the rest of the picture.
    static constexpr double kLegiblePixels = 4;
    struct Greeked {
        QColor colour;
        double charWidth, height;  // in the painter's units
    };
    static std::optional<Greeked> GreekedOf(
        const QFont& font, const QColor& text, const QColor& background, double deviceScale);
    // `length`: of the cell's trimmed text.
    static void PaintGreeked(
        PixelFill& fills, const Greeked& greeked, const QRect& cell, Qt::Alignment align, qsizetype length);
    // The fills of the data lines first to end - 1, which follow on each other in one group; their texts come
    // after all rows, column by column.
    void PaintDataLines(PixelFill& fills, int first, int end, int left, int dy) const;
    void PaintCellTexts(QPainter& painter, const QRect& below, int first, int last, int dx, int dy) const;
    QFont Font(const CBarTab::FontSpec& spec) const { return FontOf(spec, m_dpi, m_scale, minFontPixels); }

    const CBarCtrl& m_ctrl;
    const CBarTab& m_layout;
    double m_dpi;
    double m_scale;
};
