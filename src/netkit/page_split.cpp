#include "netkit/page_split.h"

#include <algorithm>
#include <cmath>

namespace netkit {

namespace {

// Merged intervals that nodes cover along one axis.
std::vector<std::pair<double, double>> covered(std::vector<std::pair<double, double>> spans)
{
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& s : spans) {
        if (!merged.empty() && s.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    return merged;
}

std::vector<double> breaks(
    double from, double to, double page, bool noCut, const std::vector<std::pair<double, double>>& cover)
{
    std::vector<double> out {from};
    double at = from;
    while (to - at > page * (1 + 1e-9)) {
        double next = at + page;
        if (noCut) {
            // The covered interval that holds `next`, if any: break before it when that leaves progress.
            auto it = std::upper_bound(cover.begin(), cover.end(), std::make_pair(next, 1e300));
            if (it != cover.begin()) {
                --it;
                if (it->first < next && next < it->second && it->first > at + page * 1e-6)
                    next = it->first;
            }
        }
        out.push_back(next);
        at = next;
    }
    out.push_back(to);
    return out;
}

}  // namespace

QRectF PageSplit::source(int row, int column) const
{
    if (!exists(row, column))
        return {};
    return QRectF(QPointF(xBreaks[column - 1], yBreaks[row - 1]), QPointF(xBreaks[column], yBreaks[row]));
}

QTransform PageSplit::transform(int row, int column, const QRectF& target) const
{
    const QRectF src = source(row, column);
    if (src.isNull() || page.width() <= 0 || page.height() <= 0)
        return {};
    const double scale = std::min(target.width() / page.width(), target.height() / page.height());
    return QTransform(scale, 0, 0, scale, target.left() - src.left() * scale, target.top() - src.top() * scale);
}

PageSplit splitPages(
    const QRectF& extent, double proportion, int across, int down, bool noCut, const std::vector<QRectF>& nodes)
{
    across = std::clamp(across, 1, 25);
    down = std::clamp(down, 1, 25);
    PageSplit split;
    if (extent.width() <= 0 || extent.height() <= 0 || proportion <= 0) {
        split.rows = split.columns = 1;
        split.page = QSizeF(1, 1 / std::max(proportion, 1e-9));
        split.xBreaks = {extent.left(), extent.left() + split.page.width()};
        split.yBreaks = {extent.top(), extent.top() + split.page.height()};
        return split;
    }
    std::vector<std::pair<double, double>> xs, ys;
    for (const QRectF& r : nodes) {
        xs.push_back({r.left(), r.right()});
        ys.push_back({r.top(), r.bottom()});
    }
    const auto coverX = covered(std::move(xs)), coverY = covered(std::move(ys));
    double width = std::max(extent.width() / across, extent.height() * proportion / down);
    // Breaks moved into gaps can need one page more; grow the pages a little until the split fits.
    for (int attempt = 0; attempt < 40; ++attempt) {
        split.page = QSizeF(width, width / proportion);
        split.xBreaks = breaks(extent.left(), extent.right(), split.page.width(), noCut, coverX);
        split.yBreaks = breaks(extent.top(), extent.bottom(), split.page.height(), noCut, coverY);
        if (int(split.xBreaks.size()) - 1 <= across && int(split.yBreaks.size()) - 1 <= down)
            break;
        width *= 1.03;
    }
    if (int(split.xBreaks.size()) - 1 > across || int(split.yBreaks.size()) - 1 > down) {
        width = std::max(extent.width() / across, extent.height() * proportion / down);
        split.page = QSizeF(width, width / proportion);
        split.xBreaks = breaks(extent.left(), extent.right(), split.page.width(), false, coverX);
        split.yBreaks = breaks(extent.top(), extent.bottom(), split.page.height(), false, coverY);
    }
    split.columns = int(split.xBreaks.size()) - 1;
    split.rows = int(split.yBreaks.size()) - 1;
    return split;
}

QString pageTitle(const QString& title, int row, int column)
{
    QString out = title;
    out.replace(QLatin1String("{ROW}"), QString::number(row));
    out.replace(QLatin1String("{COLUMN}"), QString::number(column));
    return out;
}

}  // namespace netkit
