// Moving a list column with its texts, on a list held in memory.
#include "ColumnRelocation.h"

#include <gtest/gtest.h>

#include "FakeListModel.h"

namespace {

// Columns A, B, C, D of widths 10, 20, 30, 40; two rows "a0|b0|c0|d0", "a1|...".
FakeListModel MakeList()
{
    // Column C alone has format 1, so a move that loses or mixes up formats shows in the checks.
    FakeListModel list;
    const char* const headings[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        list.AddColumn(headings[i], 10 * (i + 1), i == 2 ? 1 : 0);
    list.AddRow(7, {"a0", "b0", "c0", "d0"});
    list.AddRow(8, {"a1", "b1", "c1", "d1"});
    return list;
}

struct MoveCase {
    int nFrom;
    int nTo;
    const char* pszOrder;  // the headings afterwards
};

TEST(RelocateListColumn, MovesTheColumnWithItsTextsWidthAndFormat)
{
    // nTo counts positions in the old order: 1 to 3 puts B before D, giving ACBD, and 4 means
    // after the last column. Cases with 0 on either side involve the first column, whose sub-item
    // 0 is the row's own label and cannot simply be inserted or deleted.
    const MoveCase cases[] = {
        {1, 3, "ACBD"}, {1, 4, "ACDB"}, {3, 1, "ADBC"}, {2, 0, "CABD"}, {3, 0, "DABC"},
        {0, 2, "BACD"}, {0, 4, "BCDA"}, {0, 3, "BCAD"}, {1, 0, "BACD"},
    };
    for (const MoveCase& c : cases) {
        FakeListModel list = MakeList();
        RelocateListColumn(list, c.nFrom, c.nTo);

        std::string expectedHeadings;
        std::string expectedRow0;
        std::string expectedRow1;
        // Builds the expected texts from the order alone: "ACBD" gives headings "A|C|B|D" and
        // first row "a0|c0|b0|d0".
        for (const char* p = c.pszOrder; *p != '\0'; ++p) {
            const char lower = static_cast<char>(*p - 'A' + 'a');
            const char* sep = p == c.pszOrder ? "" : "|";
            expectedHeadings += sep + std::string(1, *p);
            expectedRow0 += sep + std::string(1, lower) + "0";
            expectedRow1 += sep + std::string(1, lower) + "1";
        }
        SCOPED_TRACE(testing::Message() << "from " << c.nFrom << " to " << c.nTo);
        EXPECT_EQ(list.Headings(), expectedHeadings);
        EXPECT_EQ(list.RowText(0), expectedRow0);
        EXPECT_EQ(list.RowText(1), expectedRow1);
        for (size_t i = 0; i < list.columns.size(); ++i) {
            // The heading's letter tells where the column began, whatever its place now: C gives
            // 2, hence width 30 and format 1.
            const int nOriginal = list.columns[i].strText[0] - 'A';
            EXPECT_EQ(list.columns[i].nWidth, 10 * (nOriginal + 1));
            EXPECT_EQ(list.columns[i].nFormat, nOriginal == 2 ? 1 : 0);
        }
        EXPECT_EQ(list.columns[0].nSubItem, 0);
        EXPECT_EQ(list.rows[0].dwData, 7u);  // rows keep their item data
        // One repaint for the whole move, however many columns and cells it touches.
        EXPECT_EQ(list.nInvalidations, 1);
    }
}

TEST(RelocateListColumn, AMissingColumnChangesNothing)
{
    FakeListModel list = MakeList();
    // Index 4 is valid as a target, after the last column, but names no column to move from.
    RelocateListColumn(list, 4, 0);
    RelocateListColumn(list, -1, 2);
    EXPECT_EQ(list.Headings(), "A|B|C|D");
    EXPECT_EQ(list.RowText(1), "a1|b1|c1|d1");
    EXPECT_EQ(list.nInvalidations, 0);
}

TEST(RelocateListColumn, WorksOnAListWithoutRows)
{
    FakeListModel list = MakeList();
    list.rows.clear();
    // Moving the first column to the end must still reorder the headings when there are no cell
    // texts to carry along.
    RelocateListColumn(list, 0, 4);
    EXPECT_EQ(list.Headings(), "B|C|D|A");
}

}  // namespace
