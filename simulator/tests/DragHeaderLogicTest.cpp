// The column drag header's arithmetic: the drop-index walk, the marker and
// which drops move a column.
#include "DragHeaderLogic.h"

#include <gtest/gtest.h>

namespace {

// Widths 50, 80 and 30 put the boundaries at 50, 130 and 160. An x on a boundary belongs to the
// heading on its right, so 49 gives index 0 and 50 gives index 1. From 160 on, the index is the
// heading count and the left edge is the total width.
TEST(FindDropIndex, WalksTheHeadingsFromTheLeft)
{
    const int widths[] = {50, 80, 30};
    struct {
        int x;
        int nIndex;
        int nLeft;
    } const cases[] = {
        {-20, 0, 0},  {0, 0, 0},     {1, 0, 0},     {49, 0, 0},    {50, 1, 50},
        {129, 1, 50}, {130, 2, 130}, {159, 2, 130}, {160, 3, 160}, {1000, 3, 160},
    };
    for (const auto& c : cases) {
        // No expected edge is -1, so a call that leaves nLeft unwritten fails.
        int nLeft = -1;
        EXPECT_EQ(FindDropIndex(widths, 3, c.x, &nLeft), c.nIndex) << "x " << c.x;
        EXPECT_EQ(nLeft, c.nLeft) << "x " << c.x;
    }
}

TEST(FindDropIndex, SkipsHeadingsOfZeroWidthAndHandlesNoHeadings)
{
    const int widths[] = {40, 0, 20};
    int nLeft = -1;
    // Headings 0 and 1 both end at 40, so 45 falls in heading 2, which spans 40 to 60.
    EXPECT_EQ(FindDropIndex(widths, 3, 45, &nLeft), 2);
    EXPECT_EQ(nLeft, 40);
    EXPECT_EQ(FindDropIndex(nullptr, 0, 45, &nLeft), 0);
    EXPECT_EQ(nLeft, 0);
}

TEST(GetDropMarker, PointsAtTheBoundaryFromHalfTheHeight)
{
    POINT triangle[3];
    RECT area;
    GetDropMarker(50, 20, triangle, &area);
    EXPECT_EQ(triangle[0].x, 50);
    EXPECT_EQ(triangle[0].y, 20);
    EXPECT_EQ(triangle[1].x, 45);
    EXPECT_EQ(triangle[1].y, 10);
    EXPECT_EQ(triangle[2].x, 55);
    EXPECT_EQ(triangle[2].y, 10);
    EXPECT_EQ(area.left, 44);
    EXPECT_EQ(area.top, 9);
    EXPECT_EQ(area.right, 56);
    EXPECT_EQ(area.bottom, 21);

    // 23 / 4 gives 5. The triangle's top is 23 / 2 = 11, and the area's top is 23 - 11 - 1 = 11
    // too.
    GetDropMarker(0, 23, triangle, &area);  // odd heights truncate
    EXPECT_EQ(triangle[1].x, -5);
    EXPECT_EQ(triangle[1].y, 11);
    EXPECT_EQ(area.left, -6);
    EXPECT_EQ(area.top, 11);
    EXPECT_EQ(area.bottom, 24);
}

// The drop index counts the headings as they stand before the move, so indexes 2 and 3 both leave
// column 2 in place.
TEST(DropMovesColumn, NotBeforeItselfNorBeforeItsRightNeighbour)
{
    EXPECT_FALSE(DropMovesColumn(2, 2));
    EXPECT_FALSE(DropMovesColumn(2, 3));
    EXPECT_TRUE(DropMovesColumn(2, 1));
    EXPECT_TRUE(DropMovesColumn(2, 4));
    EXPECT_TRUE(DropMovesColumn(0, 3));  // past the last of three headings
    EXPECT_TRUE(DropMovesColumn(2, 0));  // left of every heading
    EXPECT_FALSE(DropMovesColumn(0, 0));
    EXPECT_FALSE(DropMovesColumn(0, 1));
}

}  // namespace
