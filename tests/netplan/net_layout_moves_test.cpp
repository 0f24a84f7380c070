// Dragging a layout field: what the pointer is over and the move each place makes, on a box of fixed cells.

#include "foundation/node_layout.h"
#include "netplan/net_layout_moves.h"

#include <gtest/gtest.h>

namespace qorin::test {
namespace {

using netplan::LayoutCells;
using netplan::LayoutHit;
using Rows = std::vector<QStringList>;

// Rows of cells 40 pixels high from (0, 0); the fields of a row share its 120 pixels evenly.
LayoutCells CellsOf(const Rows& rows, QRect* box)
{
    LayoutCells cells;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        cells.emplace_back();
        const int width = 120 / static_cast<int>(rows[r].size());
        for (int c = 0; c < rows[r].size(); ++c)
            cells.back().emplace_back(c * width, r * 40, width, 40);
    }
    *box = QRect(0, 0, 120, 40 * static_cast<int>(rows.size()));
    return cells;
}

TEST(NetLayoutMoves, HitTestNamesTheFieldOrTheFurthestSide)
{
    const Rows rows {{"A", "B"}, {"C"}};
    QRect box;
    const LayoutCells cells = CellsOf(rows, &box);
    EXPECT_EQ(netplan::HitTestLayout(cells, box, {70, 10}).Name(rows), QStringLiteral("B"));
    EXPECT_EQ(netplan::HitTestLayout(cells, box, {5, 79}).Name(rows), QStringLiteral("C"));
    // Right and bottom edges lie outside; as far left as below is left.
    EXPECT_EQ(netplan::HitTestLayout(cells, box, {120, 10}).Name(rows), QStringLiteral("__FIELD_OUTSIDE_RIGHT"));
    EXPECT_EQ(netplan::HitTestLayout(cells, box, {-10, 90}).Name(rows), QStringLiteral("__FIELD_OUTSIDE_LEFT"));
    EXPECT_EQ(netplan::HitTestLayout(cells, box, {60, -3}).Name(rows), QStringLiteral("__FIELD_OUTSIDE_UP"));
    EXPECT_EQ(netplan::HitTestLayout(cells, box, {60, 95}).Name(rows), QStringLiteral("__FIELD_OUTSIDE_DOWN"));
    EXPECT_EQ(netplan::RowAtHeight(cells, -1), -1);
    EXPECT_EQ(netplan::RowAtHeight(cells, 40), 0);  // both edges count, the first row wins
    EXPECT_EQ(netplan::RowAtHeight(cells, 81), 9999);
}

TEST(NetLayoutMoves, EachPlaceMovesTheDraggedField)
{
    struct Case {
        const char* what;
        Rows rows;
        int row, column;  // dragged
        QPoint pointer;
        Rows after;  // empty: no change
        int newRow, newColumn;
    };
    const Case cases[] = {
        {"onto the right half of a field above", {{"A"}, {"B"}}, 1, 0, {70, 20}, {{"A", "B"}}, 0, 1},
        {"onto the left half of a field above", {{"A"}, {"B"}}, 1, 0, {30, 20}, {{"B", "A"}}, 0, 0},
        {"onto the top quarter of a field above", {{"A"}, {"B", "C"}}, 1, 0, {60, 5}, {{"B"}, {"A"}, {"C"}}, 0, 0},
        {"onto the bottom quarter of the row just above, alone", {{"A"}, {"B"}}, 1, 0, {60, 35}, {}, 0, 0},
        {"onto the bottom quarter of a field above", {{"A"}, {"B", "C"}}, 1, 1, {60, 35}, {{"A"}, {"C"}, {"B"}}, 1, 0},
        {"onto the middle of a field below, the old row vanishing", {{"A"}, {"B"}}, 0, 0, {30, 60}, {{"A", "B"}}, 0, 0},
        {"onto the bottom quarter of a field below", {{"A", "B"}, {"C"}}, 0, 0, {60, 75}, {{"B"}, {"C"}, {"A"}}, 2, 0},
        {"onto the top quarter of the row just below, alone", {{"A"}, {"B"}}, 0, 0, {60, 42}, {}, 0, 0},
        {"a neighbour not yet passed its middle", {{"A", "B"}}, 0, 0, {80, 20}, {}, 0, 0},
        {"a neighbour passed its middle", {{"A", "B"}}, 0, 0, {100, 20}, {{"B", "A"}}, 0, 1},
        {"a field two to the left", {{"A", "B", "C"}}, 0, 2, {10, 20}, {{"C", "A", "B"}}, 0, 0},
        {"the dragged field itself", {{"A", "B"}}, 0, 0, {10, 20}, {}, 0, 0},
        {"above the box", {{"A", "B"}}, 0, 1, {60, -20}, {{"B"}, {"A"}}, 0, 0},
        {"above the box, alone in the first row", {{"A"}, {"B"}}, 0, 0, {60, -20}, {}, 0, 0},
        {"below the box", {{"A"}, {"B"}}, 0, 0, {60, 120}, {{"B"}, {"A"}}, 1, 0},
        {"left of its own row", {{"A", "B"}}, 0, 1, {-20, 20}, {{"B", "A"}}, 0, 0},
        {"left of its own row, first already", {{"A", "B"}}, 0, 0, {-20, 20}, {}, 0, 0},
        {"right of another row, its own vanishing", {{"A"}, {"B"}}, 0, 0, {150, 60}, {{"B", "A"}}, 0, 1},
        {"right of the box beside no row", {{"A", "B"}}, 0, 0, {200, 100}, {{"B"}, {"A"}}, 1, 0},
    };
    for (const Case& test : cases) {
        Rows rows = test.rows;
        QRect box;
        const LayoutCells cells = CellsOf(rows, &box);
        int row = test.row, column = test.column;
        const LayoutHit hit = netplan::HitTestLayout(cells, box, test.pointer);
        const bool changed = netplan::MoveLayoutField(rows, row, column, hit, cells, test.pointer);
        EXPECT_EQ(changed, !test.after.empty()) << test.what;
        EXPECT_EQ(rows, test.after.empty() ? test.rows : test.after) << test.what;
        if (changed) {
            EXPECT_EQ(row, test.newRow) << test.what;
            EXPECT_EQ(column, test.newColumn) << test.what;
            EXPECT_EQ(rows[row][column], test.rows[test.row][test.column]) << test.what;
        }
    }
}

TEST(NetLayoutMoves, MovedRowsWriteTheLayoutText)
{
    CNodeLayout layout;
    ASSERT_TRUE(layout.Parse(QStringLiteral("[[$A--$B]]")));
    QRect box;
    const LayoutCells cells = CellsOf(layout.m_rows, &box);
    int row = 1, column = 0;
    ASSERT_TRUE(netplan::MoveLayoutField(
        layout.m_rows, row, column, netplan::HitTestLayout(cells, box, {70, 20}), cells, {70, 20}));
    layout.BuildText();
    EXPECT_EQ(layout.GetText(), QStringLiteral("[[($A//$B)]]"));
}

}  // namespace
}  // namespace qorin::test
