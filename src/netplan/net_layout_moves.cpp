#include "netplan/net_layout_moves.h"

namespace netplan {

namespace {

constexpr int kAbove = -1, kBelow = 9999;

int Right(const QRect& r) { return r.x() + r.width(); }
int Bottom(const QRect& r) { return r.y() + r.height(); }
bool Holds(const QRect& r, const QPoint& p)
{
    return p.x() >= r.x() && p.x() < Right(r) && p.y() >= r.y() && p.y() < Bottom(r);
}

// Takes the field out of its row, and the row out when it was the field's alone; true when the row went.
bool Remove(std::vector<QStringList>& rows, int row, int column)
{
    rows[row].removeAt(column);
    if (!rows[row].isEmpty())
        return false;
    rows.erase(rows.begin() + row);
    return true;
}

void Place(int& dragRow, int& dragColumn, int row, int column)
{
    dragRow = row;
    dragColumn = column;
}

bool ToTop(std::vector<QStringList>& rows, int& N, int& C)
{
    if (N == 0 && rows[N].size() == 1)
        return false;
    const QString name = rows[N][C];
    Remove(rows, N, C);
    rows.insert(rows.begin(), QStringList {name});
    Place(N, C, 0, 0);
    return true;
}

bool ToBottom(std::vector<QStringList>& rows, int& N, int& C)
{
    if (N == static_cast<int>(rows.size()) - 1 && rows[N].size() == 1)
        return false;
    const QString name = rows[N][C];
    Remove(rows, N, C);
    rows.push_back(QStringList {name});
    Place(N, C, static_cast<int>(rows.size()) - 1, 0);
    return true;
}

// Beside the box at the height of row k: to the front (left) or the end (right) of that row.
bool ToSide(std::vector<QStringList>& rows, int& N, int& C, int k, bool left)
{
    if (k == kAbove)
        return ToTop(rows, N, C);
    if (k == kBelow)
        return ToBottom(rows, N, C);
    const QString name = rows[N][C];
    if (k == N) {
        const int last = static_cast<int>(rows[N].size()) - 1;
        if (C == (left ? 0 : last))
            return false;
        rows[N].removeAt(C);
        rows[N].insert(left ? 0 : last, name);
        Place(N, C, N, left ? 0 : last);
        return true;
    }
    if (left)
        rows[k].prepend(name);
    else
        rows[k].append(name);
    if (Remove(rows, N, C) && N < k)
        --k;
    Place(N, C, k, left ? 0 : static_cast<int>(rows[k].size()) - 1);
    return true;
}

bool OverField(std::vector<QStringList>& rows, int& N, int& C, int n, int c, const QRect& cell, const QPoint& p)
{
    const int mid = cell.x() + cell.width() / 2;
    const int h = cell.height();
    const int q1 = cell.y() + static_cast<int>(0.25 * h), q3 = cell.y() + static_cast<int>(0.75 * h);
    const QString name = rows[N][C];
    const bool alone = rows[N].size() == 1;
    if (n == N) {
        if (c == C || (c == C - 1 && p.x() > mid) || (c == C + 1 && p.x() < mid))
            return false;
        if (c < C) {
            rows[N].removeAt(C);
            rows[N].insert(c, name);
        } else {
            rows[N].insert(c + 1, name);
            rows[N].removeAt(C);
        }
        Place(N, C, N, c);
        return true;
    }
    const int into = p.x() < mid ? c : c + 1;
    if (n < N) {
        if (p.y() >= q3) {
            if (n == N - 1 && alone)
                return false;
            rows.insert(rows.begin() + n + 1, QStringList {name});
            Remove(rows, N + 1, C);
            Place(N, C, n + 1, 0);
        } else if (p.y() > q1) {
            rows[n].insert(into, name);
            Remove(rows, N, C);
            Place(N, C, n, into);
        } else {
            rows.insert(rows.begin() + n, QStringList {name});
            Remove(rows, N + 1, C);
            Place(N, C, n, 0);
        }
        return true;
    }
    if (p.y() <= q1) {
        if (n == N + 1 && alone)
            return false;
        rows.insert(rows.begin() + n, QStringList {name});
        const bool gone = Remove(rows, N, C);
        Place(N, C, gone ? n - 1 : n, 0);
    } else if (p.y() < q3) {
        rows[n].insert(into, name);
        const bool gone = Remove(rows, N, C);
        Place(N, C, gone ? n - 1 : n, into);
    } else {
        rows.insert(rows.begin() + n + 1, QStringList {name});
        const bool gone = Remove(rows, N, C);
        Place(N, C, gone ? n : n + 1, 0);
    }
    return true;
}

}  // namespace

QString LayoutHit::Name(const std::vector<QStringList>& rows) const
{
    switch (kind) {
    case Field:
        return row >= 0 && row < static_cast<int>(rows.size()) && column >= 0 && column < rows[row].size()
            ? rows[row][column]
            : QString();
    case OutsideLeft:
        return QStringLiteral("__FIELD_OUTSIDE_LEFT");
    case OutsideRight:
        return QStringLiteral("__FIELD_OUTSIDE_RIGHT");
    case OutsideUp:
        return QStringLiteral("__FIELD_OUTSIDE_UP");
    case OutsideDown:
        return QStringLiteral("__FIELD_OUTSIDE_DOWN");
    }
    return QString();
}

LayoutHit HitTestLayout(const LayoutCells& cells, const QRect& box, const QPoint& point)
{
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
        for (int c = 0; c < static_cast<int>(cells[r].size()); ++c)
            if (Holds(cells[r][c], point))
                return {LayoutHit::Field, r, c};
    const int distances[] = {box.x() - point.x(), point.x() - Right(box), box.y() - point.y(), point.y() - Bottom(box)};
    const LayoutHit::Kind kinds[] = {
        LayoutHit::OutsideLeft, LayoutHit::OutsideRight, LayoutHit::OutsideUp, LayoutHit::OutsideDown};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (distances[i] > distances[best])
            best = i;
    return {kinds[best], -1, -1};
}

int RowAtHeight(const LayoutCells& cells, int y)
{
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
        if (!cells[r].empty() && cells[r].front().y() <= y && y <= Bottom(cells[r].front()))
            return r;
    return !cells.empty() && !cells.front().empty() && y < cells.front().front().y() ? kAbove : kBelow;
}

bool MoveLayoutField(std::vector<QStringList>& rows, int& dragRow, int& dragColumn, const LayoutHit& hit,
    const LayoutCells& cells, const QPoint& pointer)
{
    if (dragRow < 0 || dragRow >= static_cast<int>(rows.size()) || dragColumn < 0 || dragColumn >= rows[dragRow].size())
        return false;
    switch (hit.kind) {
    case LayoutHit::OutsideUp:
        return ToTop(rows, dragRow, dragColumn);
    case LayoutHit::OutsideDown:
        return ToBottom(rows, dragRow, dragColumn);
    case LayoutHit::OutsideLeft:
    case LayoutHit::OutsideRight:
        return ToSide(rows, dragRow, dragColumn, RowAtHeight(cells, pointer.y()), hit.kind == LayoutHit::OutsideLeft);
    case LayoutHit::Field:
        if (hit.row < 0 || hit.row >= static_cast<int>(cells.size()) || hit.column < 0 ||
            hit.column >= static_cast<int>(cells[hit.row].size()) || hit.row >= static_cast<int>(rows.size()) ||
            hit.column >= rows[hit.row].size())
            return false;
        return OverField(rows, dragRow, dragColumn, hit.row, hit.column, cells[hit.row][hit.column], pointer);
    }
    return false;
}

}  // namespace netplan
