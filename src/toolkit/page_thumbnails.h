#pragma once
// The grid of page thumbnails that the print dialogs of nets and time bars show.

#include <QRect>

#include <vector>

// Where the thumbnails of `across` x `down` pages of proportion width / length go in `area`: cells as large
// as the area allows, each the paper's shape less a shadow, separated by gaps, the grid centred. Row by row.
std::vector<QRect> LayoutThumbnails(const QRect& area, int across, int down, double proportion, int shadow, int gap);
