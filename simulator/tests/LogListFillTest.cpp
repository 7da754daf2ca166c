// The filling of the log list: one row per record the file holds, the cell
// texts by field type, and a fill that stops cleanly when the list refuses
// a row or memory runs short.
#include "LogListFill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "DbfBuilder.h"

namespace {

// Rows kept as texts; it can refuse a row or run out of memory on a cell.
class VectorRows : public LogRowList {
public:
    int nRefuseRow = -1;   // InsertRow of this row returns FALSE
    int nThrowOnRow = -1;  // SetCell of column 2 of this row throws std::bad_alloc
    std::vector<std::vector<std::string>> rows;
    int nReserved = -1;  // what ReserveRows was told

    void ReserveRows(int nRows) override
    {
        EXPECT_TRUE(rows.empty());
        nReserved = nRows;
    }
    BOOL InsertRow(int nRow, const char* pszText) override
    {
        EXPECT_EQ(nRow, static_cast<int>(rows.size()));
        if (nRow == nRefuseRow)
            return FALSE;
        rows.push_back({pszText});
        return TRUE;
    }
    void SetCell(int nRow, int nColumn, const char* pszText) override
    {
        if (nRow == nThrowOnRow && nColumn == 2)
            throw std::bad_alloc();
        std::vector<std::string>& row = rows.at(nRow);
        EXPECT_EQ(nColumn, static_cast<int>(row.size()));
        row.push_back(pszText);
    }
};

DbfBuilder LogTable()
{
    DbfBuilder b;
    b.Field("NAME", 'C', 8).Field("PIECES", 'N', 6).Field("PRICE", 'N', 7, 2).Field("DAY", 'D', 8);
    b.Record({"  larch ", "  -7.9", "    3.5", "20020424"});
    b.Record({"", "", "", ""});
    b.Record({"elm", "12", "12.25", "19991231"});
    return b;
}

std::string Row(const std::vector<std::string>& row)
{
    std::string text;
    for (const std::string& cell : row)
        text += (text.empty() ? "" : "|") + cell;
    return text;
}

// A header that claims 4,294,967,280 records for the 3 the file stores
// gives 3 rows at once, with no rows of "NULL" for the records it lacks.
TEST(LogListFill, OneRowPerRecordTheFileHolds)
{
    const std::string path = LogTable().RecordCount(4294967280LL).Write("LogListFill_lying.dbf");
    DBASEFile table(path.c_str());
    ASSERT_TRUE(table.IsOpen());
    EXPECT_EQ(3, LogRowCount(table));

    VectorRows rows;
    int nRows = -1;
    EXPECT_EQ(LOG_FILL_COMPLETE, FillLogRows(table, rows, &nRows));
    EXPECT_EQ(3, nRows);
    EXPECT_EQ(3, rows.nReserved);  // room for the stored rows, not the claimed ones
    ASSERT_EQ(3u, rows.rows.size());
    EXPECT_EQ("1|larch|-7|3.50|20020424", Row(rows.rows[0]));
    EXPECT_EQ("2||0|0.00|0", Row(rows.rows[1]));
    EXPECT_EQ("3|elm|12|12.25|19991231", Row(rows.rows[2]));
    table.Close();
    std::remove(path.c_str());
}

// The rows made before the list refuses one, or before memory runs short,
// stay; the result tells which.
TEST(LogListFill, StopsCleanlyKeepingTheRowsMade)
{
    const std::string path = LogTable().Write("LogListFill_stop.dbf");
    DBASEFile table(path.c_str());
    ASSERT_TRUE(table.IsOpen());

    VectorRows refusing;
    refusing.nRefuseRow = 2;
    int nRows = -1;
    EXPECT_EQ(LOG_FILL_ROW_REFUSED, FillLogRows(table, refusing, &nRows));
    EXPECT_EQ(2, nRows);
    EXPECT_EQ(2u, refusing.rows.size());

    VectorRows shortOfMemory;
    shortOfMemory.nThrowOnRow = 1;
    EXPECT_EQ(LOG_FILL_OUT_OF_MEMORY, FillLogRows(table, shortOfMemory, &nRows));
    EXPECT_EQ(2, nRows);  // row 1 stays, with the cells set before
    ASSERT_EQ(2u, shortOfMemory.rows.size());
    EXPECT_EQ("2|", Row(shortOfMemory.rows[1]));
    table.Close();
    std::remove(path.c_str());
}

// Cells that exist but cannot be read show "NULL": a reader without a
// table reads none.
TEST(LogListFill, UnreadableCellsShowNull)
{
    DBASEFile closed;
    EXPECT_STREQ("NULL", LogCellText(closed, 0, 0));
    EXPECT_EQ(0, LogRowCount(closed));
}

// FoxPro's binary cells as the list shows them: Integer as a whole
// number, Double with its field's decimals, Currency with four, DateTime
// as its text.
TEST(LogListFill, FoxProBinaryCells)
{
    auto Le = [](uint64_t v, int nBytes) {
        std::string bytes;
        for (int i = 0; i < nBytes; ++i)
            bytes += char((v >> (8 * i)) & 0xFF);
        return bytes;
    };
    auto Double = [&](double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return Le(bits, 8);
    };
    DbfBuilder b;
    b.Field("ID", 'I', 4).Field("RATIO", 'B', 8, 2).Field("COST", 'Y', 8).Field("STAMP", 'T', 8);
    b.Record({Le(uint32_t(-14), 4), Double(1234.5678), Le(32500, 8), Le(2452389, 4) + Le(47107000, 4)});
    b.Record({Le(7, 4), Double(-0.5), Le(uint64_t(-1), 8), Le(0, 8)});
    const std::string path = b.Write("LogListFill_foxpro.dbf");
    DBASEFile table(path.c_str());
    ASSERT_TRUE(table.IsOpen());

    VectorRows rows;
    EXPECT_EQ(LOG_FILL_COMPLETE, FillLogRows(table, rows, nullptr));
    ASSERT_EQ(2u, rows.rows.size());
    EXPECT_EQ("1|-14|1234.57|3.2500|20020424 13:05:07", Row(rows.rows[0]));
    EXPECT_EQ("2|7|-0.50|-0.0001|", Row(rows.rows[1]));
    table.Close();
    std::remove(path.c_str());
}

}  // namespace
