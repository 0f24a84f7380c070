#include "toolkit/page_thumbnails.h"

#include <algorithm>

std::vector<QRect> LayoutThumbnails(const QRect& area, int across, int down, double proportion, int shadow, int gap)
{
    std::vector<QRect> rects;
    if (across < 1 || down < 1 || proportion <= 0)
        return rects;
    const int left = area.left(), right = area.left() + area.width();
    const int top = area.top(), bottom = area.top() + area.height();
    const int cw = static_cast<int>(double(right - left) / across + 0.5);
    const int ch = static_cast<int>(double(bottom - top) / down + 0.5);
    const int w0 = std::max(1, cw - 2 * shadow), h0 = std::max(1, ch - 2 * shadow);
    int tw = w0, th = h0;
    const double room = double(w0) / h0;
    if (room > proportion)
        tw = w0 - 2 * static_cast<int>((w0 - h0 * proportion) / 2);
    else if (room < proportion)
        th = h0 - 2 * static_cast<int>((h0 - w0 / proportion) / 2);
    tw = std::max(1, tw);
    th = std::max(1, th);
    const int gw = tw * across + (across - 1) * gap, gh = th * down + (down - 1) * gap;
    const int x0 = left + (right - gw - left) / 2, y0 = top + (bottom - gh - top) / 2;
    rects.reserve(size_t(across) * down);
    for (int i = 1; i <= down; ++i)
        for (int j = 1; j <= across; ++j)
            rects.emplace_back(x0 + (j - 1) * (tw + gap), y0 + (i - 1) * (th + gap), tw, th);
    return rects;
}
