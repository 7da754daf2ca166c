// The extended list control's sorting without windows: the comparison of
// every column type, the sort word, the column type table and the sort a
// heading click starts.
#include "ListCtrlExSort.h"

#include <gtest/gtest.h>

#include "FakeListModel.h"

namespace {

COleDateTime Time(const char* pszText)
{
    COleDateTime time;
    EXPECT_TRUE(time.ParseDateTime(pszText));
    return time;
}

COleDateTime NoTime()
{
    COleDateTime time;
    time.SetStatus(COleDateTime::invalid);
    return time;
}

struct CompareCase {
    int nType;
    const char* pszA;
    const char* pszB;
    int nExpected;
};

TEST(CompareColumnTexts, OrdersEachColumnType)
{
    const CompareCase cases[] = {
        // Text: case-sensitive, then case-insensitive.
        {COLTYPE_TEXT, "abc", "ABC", 1},
        {COLTYPE_TEXT, "ABC", "abc", -1},
        {COLTYPE_TEXT, "same", "same", 0},
        {COLTYPE_TEXT_NOCASE, "abc", "ABC", 0},
        {COLTYPE_TEXT_NOCASE, "apple", "Banana", -1},
        {COLTYPE_TEXT_NOCASE, "Cherry", "banana", 1},
        // Integers: numeric, "NULL" is 0, beyond 32 bits, differences beyond 32 bits.
        {COLTYPE_INTEGER, "9", "10", -1},
        {COLTYPE_INTEGER, "10", "9", 1},
        {COLTYPE_INTEGER, "NULL", "0", 0},
        {COLTYPE_INTEGER, "NULL", "-1", 1},
        {COLTYPE_INTEGER, " 42 apples", "42", 0},
        {COLTYPE_INTEGER, "2147483647", "-2147483648", 1},
        {COLTYPE_INTEGER, "-2147483648", "2147483647", -1},
        {COLTYPE_INTEGER, "5000000000", "4000000000", 1},
        {COLTYPE_INTEGER, "-5000000000", "3", -1},
        // Reals: -1 only when less, equal values give +1 both ways.
        {COLTYPE_REAL, "2.5", "10", -1},
        {COLTYPE_REAL, "10", "2.5", 1},
        {COLTYPE_REAL, "1.5", "1.50", 1},
        {COLTYPE_REAL, "1.50", "1.5", 1},
        {COLTYPE_REAL, "NULL", "-0.5", 1},
        // Dates: -1 only when earlier; 0 when either does not parse.
        {COLTYPE_DATE, "1/5/2024", "1/6/2024", -1},
        {COLTYPE_DATE, "1/6/2024", "1/5/2024", 1},
        {COLTYPE_DATE, "1/5/2024", "1/5/2024", 1},
        {COLTYPE_DATE, "12/31/2023", "1/1/2024", -1},
        {COLTYPE_DATE, "1/5/2024 9:00", "1/5/2024 10:00", -1},
        {COLTYPE_DATE, "1:15", "23:30", -1},
        {COLTYPE_DATE, "NULL", "1/5/2024", 0},
        {COLTYPE_DATE, "1/5/2024", "", 0},
        // No order, and codes beyond the table.
        {COLTYPE_NONE, "a", "b", 0},
        {7, "a", "b", 0},
        {255, "1", "2", 0},
    };
    for (const CompareCase& c : cases)
        EXPECT_EQ(CompareColumnTexts(c.nType, c.pszA, c.pszB, NoTime()), c.nExpected)
            << "type " << c.nType << ": \"" << c.pszA << "\" against \"" << c.pszB << "\"";
}

TEST(CompareColumnTexts, WrappedTimeMovesTimesBeforeTheReferenceToTheNextDay)
{
    const COleDateTime reference = Time("22:00");
    // With the reference 22:00, 01:15 belongs to the next day.
    EXPECT_EQ(CompareColumnTexts(COLTYPE_WRAPPED_TIME, "23:30", "1:15", reference), -1);
    EXPECT_EQ(CompareColumnTexts(COLTYPE_WRAPPED_TIME, "1:15", "23:30", reference), 1);
    EXPECT_EQ(CompareColumnTexts(COLTYPE_WRAPPED_TIME, "1:15", "2:00", reference), -1);
    EXPECT_EQ(CompareColumnTexts(COLTYPE_WRAPPED_TIME, "22:00", "23:00", reference), -1);
    EXPECT_EQ(CompareColumnTexts(COLTYPE_WRAPPED_TIME, "NULL", "1:15", reference), 0);
    // Without a reference time, and for plain dates, the clock order.
    EXPECT_EQ(CompareColumnTexts(COLTYPE_WRAPPED_TIME, "23:30", "1:15", NoTime()), 1);
    EXPECT_EQ(CompareColumnTexts(COLTYPE_DATE, "23:30", "1:15", reference), 1);
}

TEST(CompareSortItems, AppliesTheDirectionAndTheFirstRecordsReferenceTime)
{
    SortItemData late = {1, "23:30", Time("22:00")};
    SortItemData early = {2, "1:15", Time("22:00")};
    const LPARAM a = reinterpret_cast<LPARAM>(&late);
    const LPARAM b = reinterpret_cast<LPARAM>(&early);

    EXPECT_EQ(CompareSortItems(a, b, MakeSortWord(COLTYPE_WRAPPED_TIME, TRUE)), -1);
    EXPECT_EQ(CompareSortItems(a, b, MakeSortWord(COLTYPE_WRAPPED_TIME, FALSE)), 1);
    // The reference time comes from the first record.
    late.m_referenceTime = NoTime();
    EXPECT_EQ(CompareSortItems(a, b, MakeSortWord(COLTYPE_WRAPPED_TIME, TRUE)), 1);
    // Any non-zero low byte means ascending; type 4 and unknown types give 0.
    EXPECT_EQ(CompareSortItems(a, b, (COLTYPE_TEXT << 8) | 0x80), 1);
    EXPECT_EQ(CompareSortItems(a, b, MakeSortWord(COLTYPE_NONE, FALSE)), 0);
    EXPECT_EQ(CompareSortItems(a, b, MakeSortWord(9, TRUE)), 0);
}

TEST(MakeSortWord, PutsTheTypeAboveTheDirection)
{
    EXPECT_EQ(MakeSortWord(COLTYPE_REAL, TRUE), 0x0501);
    EXPECT_EQ(MakeSortWord(COLTYPE_INTEGER, FALSE), 0x0200);
    EXPECT_EQ(MakeSortWord(COLTYPE_TEXT, TRUE), 0x0001);
}

TEST(ReplaceColumnTypes, CopiesValidTablesAndEmptiesOnRefusal)
{
    BYTE* pTable = nullptr;
    UINT nCount = 0;
    BYTE codes[] = {2, 1, 6};
    EXPECT_TRUE(ReplaceColumnTypes(pTable, nCount, codes, 3));
    ASSERT_EQ(nCount, 3u);
    codes[0] = 0;  // the table is a copy
    EXPECT_EQ(pTable[0], 2);
    EXPECT_EQ(pTable[2], 6);

    const BYTE refused[] = {2, 1, 7};
    EXPECT_FALSE(ReplaceColumnTypes(pTable, nCount, refused, 3));
    EXPECT_EQ(pTable, nullptr);
    EXPECT_EQ(nCount, 0u);

    EXPECT_TRUE(ReplaceColumnTypes(pTable, nCount, codes, 3));
    EXPECT_TRUE(ReplaceColumnTypes(pTable, nCount, nullptr, 0));
    EXPECT_EQ(pTable, nullptr);
    EXPECT_EQ(nCount, 0u);
    EXPECT_FALSE(ReplaceColumnTypes(pTable, nCount, nullptr, 2));
    EXPECT_EQ(nCount, 0u);
}

// A list of four rows: a record number, a name, a value; item data 100 + row.
class HeadingClickSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.AddColumn("Record");
        list.AddColumn("Name");
        list.AddColumn("Value");
        list.AddRow(100, {"9", "pine", "2.5"});
        list.AddRow(101, {"10", "Birch", "NULL"});
        list.AddRow(102, {"1", "oak", "10"});
        list.AddRow(103, {"2", "Ash", "-1"});
    }

    BOOL Click(int nColumn, int nButton = 0, BOOL bEnabled = TRUE)
    {
        return SortByHeadingClick(list, nColumn, nButton, bEnabled, types, 3, NoTime(), nSortColumn,
                                  bAscending);
    }

    // Every row still carries the item data it was inserted with.
    void ExpectItemDataFollowsRows()
    {
        const char* const records[] = {"9", "10", "1", "2"};
        for (int nRow = 0; nRow < 4; ++nRow) {
            const DWORD_PTR dwData = list.GetItemData(nRow);
            ASSERT_GE(dwData, 100u);
            ASSERT_LE(dwData, 103u);
            EXPECT_STREQ(list.GetItemText(nRow, 0), records[dwData - 100]);
        }
    }

    FakeListModel list;
    const BYTE types[3] = {COLTYPE_INTEGER, COLTYPE_TEXT_NOCASE, COLTYPE_REAL};
    int nSortColumn = -1;
    int bAscending = 1;
};

TEST_F(HeadingClickSort, FirstClickAscendsSecondDescendsAnotherColumnAscends)
{
    EXPECT_TRUE(Click(0));
    EXPECT_EQ(list.ColumnText(0), "1 2 9 10");
    EXPECT_EQ(nSortColumn, 0);
    EXPECT_EQ(bAscending, 1);
    ExpectItemDataFollowsRows();

    EXPECT_TRUE(Click(0));
    EXPECT_EQ(list.ColumnText(0), "10 9 2 1");
    EXPECT_EQ(bAscending, 0);
    ExpectItemDataFollowsRows();

    EXPECT_TRUE(Click(1));
    EXPECT_EQ(list.ColumnText(1), "Ash Birch oak pine");
    EXPECT_EQ(nSortColumn, 1);
    EXPECT_EQ(bAscending, 1);

    EXPECT_TRUE(Click(2));
    EXPECT_EQ(list.ColumnText(2), "-1 NULL 2.5 10");
    ExpectItemDataFollowsRows();
}

TEST_F(HeadingClickSort, DisabledRightButtonOrUntypedColumnLeavesEverythingAlone)
{
    ASSERT_TRUE(Click(0));
    const std::string order = list.ColumnText(0);

    EXPECT_FALSE(Click(0, 0, FALSE));  // sorting off
    EXPECT_FALSE(Click(0, 1));         // right button
    EXPECT_FALSE(Click(3));            // no type entry
    EXPECT_FALSE(SortByHeadingClick(list, 0, 0, TRUE, nullptr, 0, NoTime(), nSortColumn,
                                    bAscending));  // no table at all
    EXPECT_EQ(list.ColumnText(0), order);
    EXPECT_EQ(list.nSorts, 1);
    EXPECT_EQ(nSortColumn, 0);
    EXPECT_EQ(bAscending, 1);
    ExpectItemDataFollowsRows();
}

TEST_F(HeadingClickSort, AnEmptyListSortsWithoutRows)
{
    list.rows.clear();
    EXPECT_TRUE(Click(1));
    EXPECT_EQ(list.nSorts, 1);
    EXPECT_EQ(nSortColumn, 1);
}

}  // namespace
