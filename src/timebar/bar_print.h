#pragma once
// A time-bar chart's whole content (table beside the bar area, the histogram under both) fitted into a grid
// of pages, for printing, the print dialog's thumbnails and image files, which are one page of the image's
// size. The content keeps its aspect ratio in physical size, centred in the canvas of all pages; each pane
// is drawn by the screen's renderers in content pixels under a transform, and only the rows and times inside
// a page's clip are drawn, so a page costs what it shows.

#include "timebar/bar_ctrl.h"

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace timebar {

// The content's extent in pixels of the control's layout.
struct BarContent {
    int64_t tableWidth = 0, areaWidth = 0, tableHeight = 0, histHeight = 0;
    bool histogram = false;
    int64_t Width() const { return tableWidth + areaWidth; }
    int64_t Height() const { return tableHeight + histHeight; }
};
// Of a built control at its layout's resolution; all 0 when it is not built.
BarContent ContentOf(const CBarCtrl& ctrl);

}  // namespace timebar

class CBarPrintLayout {
public:
    // `page`: one page's extent in device units; `resolution`: the device's pixels per inch in x and y.
    CBarPrintLayout(const CBarCtrl& ctrl, int columns, int rows, QSize page, QPointF resolution);

    // False for content without width or height: every page is blank.
    bool IsValid() const { return m_valid; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    // Whether any pane has a part on the page (0-based column and row).
    bool HasContent(int column, int row) const;
    // Canvas rectangles: the fitted content and the panes in it.
    QRect Fitted() const { return m_fitted; }
    QRect TableRect() const { return m_table; }
    QRect AreaRect() const { return m_area; }
    QRect HistRect() const { return m_hist; }

    // Draws the page into `target` (device units), with its label "row.column" in the bottom-left corner when
    // `label` is set and a pane drew; false when the page has nothing. The caller clears the page. With a
    // `band` (device units) only the part of the page inside it is drawn: an image is painted band by band.
    bool PaintPage(
        QPainter& painter, const QRect& target, int column, int row, bool label, const QRect& band = QRect()) const;

private:
    void PaintPane(QPainter& painter, const QRect& target, int column, int row, int pane, const QRect& band) const;

    const CBarCtrl& m_ctrl;
    timebar::BarContent m_content;
    double m_dpi;
    int m_columns, m_rows;
    QSize m_page;
    bool m_valid = false;
    QRect m_fitted, m_table, m_area, m_hist;
};
