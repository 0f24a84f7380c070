#pragma once
// The one renderer of business charts: screen, printer, image files and scripts all paint through it, so
// what a user sees is what a report gets. Big curves stay quick because each pixel column draws at most its
// first, lowest, highest and last point, and markers and labels that would land on drawn ones are skipped.

#include "plotkit/chart_model.h"

#include <QPainter>
#include <QRect>

namespace plotkit {

void paint(QPainter& painter, const QRect& rect, const Chart& chart);

// Where the plot area lies inside `rect` after titles, legend and axis labels: for mapping mouse positions.
QRectF plotArea(QPainter& painter, const QRect& rect, const Chart& chart);
// Where the legend lies inside `rect`; empty when it is hidden or the chart has no room for it.
QRectF legendArea(QPainter& painter, const QRect& rect, const Chart& chart);

// Value range an axis shows: its view, else its fixed range, else the data's with a margin.
std::pair<double, double> shownRange(const Chart& chart, bool xAxis);

// Pixel size of a font of `points` on the painter's device.
int pixelSize(const QPainter& painter, double points);

}  // namespace plotkit
