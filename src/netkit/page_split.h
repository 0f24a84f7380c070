#pragma once
// Splitting a net over pages: the net is scaled onto at most `across` x `down` pages of one proportion, and with
// "do not cut" the breaks move back into gaps between nodes (cutting only where no gap exists). Screen
// thumbnails, preview and print use the same split, so margins never change where the breaks fall.

#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

namespace netkit {

struct PageSplit {
    int rows = 0;
    int columns = 0;
    QSizeF page;  // scene units one page shows
    std::vector<double> xBreaks;  // columns + 1 positions, scene units
    std::vector<double> yBreaks;  // rows + 1 positions

    bool exists(int row, int column) const { return row >= 1 && column >= 1 && row <= rows && column <= columns; }
    // Pages numbered row by row from 1.
    int number(int row, int column) const { return (row - 1) * columns + column; }
    // The part of the net a page shows (up to the next break).
    QRectF source(int row, int column) const;
    // Maps the page's part of the net into `target` (device units) at the split's common scale.
    QTransform transform(int row, int column, const QRectF& target) const;
};

// `pageProportion` is the printable width over height; across and down are clamped to 1..25.
PageSplit splitPages(
    const QRectF& extent, double pageProportion, int across, int down, bool noCut, const std::vector<QRectF>& nodes);

// The title with {ROW} and {COLUMN} replaced.
QString pageTitle(const QString& title, int row, int column);

}  // namespace netkit
