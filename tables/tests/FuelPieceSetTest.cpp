// FuelPieceSet: columns by position, their conversions, and tables that
// are empty, missing or too narrow.
#include "FuelPieceSet.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "DbfBuilder.h"

namespace {

// A piece table of twenty fields: two integers, a flag, a text, a flag,
// three texts and twelve real numbers of several kinds.
DbfBuilder PieceTable()
{
    DbfBuilder b;
    // KIND declares a decimal although column 1 is an integer, so the conversion has a fraction to
    // drop.
    b.Field("ID", 'N', 4).Field("KIND", 'N', 4, 1).Field("EDGE", 'C', 3).Field("NAME", 'C', 8);
    b.Field("HARD", 'C', 3).Field("S5", 'C', 4).Field("S6", 'C', 4).Field("S7", 'C', 4);
    // Columns 8 to 11 are all read as real numbers, though R10 is a date field and R11 has no
    // decimals.
    b.Field("R8", 'N', 6, 2).Field("R9", 'N', 5, 2).Field("R10", 'D', 8).Field("R11", 'N', 6);
    // Eight more fields, R12 to R19, bring the table to twenty.
    for (int i = 12; i < 20; ++i)
        b.Field("R" + std::to_string(i), 'N', 8, 3);
    return b;
}

TEST(FuelPieceSet, ColumnsByPosition)
{
    DbfBuilder b = PieceTable();
    // Blanks stand before, after and around the values, which shows what the conversions skip and
    // what the texts lose.
    b.Record({"  12",     " 7.5", "Eas", "  abc  ", "Hot", "s5",  " s6 ",   "s7",   " 3.25", " 0.05",
              "20020424", "",     "1.5", "-2",      "0",   "1e3", "12.125", "99.9", "x",     "7"});
    // "east" is cut to "eas" by the three-byte field; the flag depends on its first letter, so the
    // cut does not matter.
    b.Record({"-3", "", "east", "", "hot", "", "", "", "", "", "", "  -0", "", "", "", "", "", "", "", ""});
    // Marked as deleted, yet expected among the pieces: the count below is 3, not 2.
    b.Record({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}, '*');
    const std::string path = b.Write("FuelPieceSetTest_pieces.dbf");
    FuelPieceSet set{CString(path.c_str())};
    // The fatal ASSERT forms stop the test here, since the lines below index the piece array
    // directly.
    ASSERT_TRUE(set.m_bLoaded);
    ASSERT_EQ(3, set.m_nPieceCount);
    const FuelPiece& p = set.m_pPieces[0];
    EXPECT_EQ(12, p.m_nColumn0);
    EXPECT_EQ(7, p.m_nColumn1);  // the text 7.5 read as an integer
    // The flag is 0 when the text begins with the capital letter and 1 otherwise, so "Eas" gives
    // 0.
    EXPECT_EQ(0, p.m_bColumn2);
    EXPECT_STREQ("abc", p.m_strColumn3);
    EXPECT_EQ(0, p.m_bColumn4);
    EXPECT_STREQ("s5", p.m_strColumn5);
    EXPECT_STREQ("s6", p.m_strColumn6);
    EXPECT_STREQ("s7", p.m_strColumn7);
    EXPECT_EQ(3.25, p.m_dColumn8);
    EXPECT_EQ(0.05, p.m_dColumn9);  // through the text 5.e-002
    // The date's eight digits are taken as one plain number.
    EXPECT_EQ(20020424.0, p.m_dColumn10);
    EXPECT_EQ(0.0, p.m_dColumn11);
    // The cell "x" holds no number and gives 0; "1e3" is read with its exponent and gives 1000.
    const double reals[] = {1.5, -2, 0, 1000, 12.125, 99.9, 0, 7};
    // The columns are separate members, so this array of addresses lets the loop reach column 12 +
    // i.
    const double* got[] = {&p.m_dColumn12, &p.m_dColumn13, &p.m_dColumn14, &p.m_dColumn15,
                           &p.m_dColumn16, &p.m_dColumn17, &p.m_dColumn18, &p.m_dColumn19};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(reals[i], *got[i]) << "column " << 12 + i;
    EXPECT_EQ(0.0, p.m_dReserved);

    const FuelPiece& q = set.m_pPieces[1];
    EXPECT_EQ(-3, q.m_nColumn0);
    EXPECT_EQ(0, q.m_nColumn1);
    EXPECT_EQ(1, q.m_bColumn2);  // lower-case e
    EXPECT_EQ(1, q.m_bColumn4);  // lower-case h
    EXPECT_TRUE(q.m_strColumn3.IsEmpty());
    EXPECT_EQ(0.0, q.m_dColumn11);
    const FuelPiece& blank = set.m_pPieces[2];
    EXPECT_EQ(1, blank.m_bColumn2);  // empty text
    EXPECT_EQ(1, blank.m_bColumn4);
    // GetPiece hands out the address of the element in the set's own array, not a copy; an index
    // equal to the count, or a negative one, gives null.
    EXPECT_EQ(&set.m_pPieces[2], set.GetPiece(2));
    EXPECT_EQ(nullptr, set.GetPiece(3));
    EXPECT_EQ(nullptr, set.GetPiece(-1));
    std::remove(path.c_str());
}

TEST(FuelPieceSet, EmptyMissingAndReloaded)
{
    // No Record call: the file has a complete header with twenty fields and no rows, which still
    // counts as a successful load.
    const std::string path = PieceTable().Write("FuelPieceSetTest_empty.dbf");
    FuelPieceSet empty{CString(path.c_str())};
    EXPECT_TRUE(empty.m_bLoaded);
    EXPECT_EQ(0, empty.m_nPieceCount);
    EXPECT_NE(nullptr, empty.m_pPieces);  // an empty array it owns
    EXPECT_EQ(nullptr, empty.GetPiece(0));

    // Unlike the empty table, a file that cannot be found leaves the set unloaded and its array
    // pointer null.
    FuelPieceSet missing{CString("FuelPieceSetTest_missing.dbf")};
    EXPECT_FALSE(missing.m_bLoaded);
    EXPECT_EQ(0, missing.m_nPieceCount);
    EXPECT_EQ(nullptr, missing.m_pPieces);

    // Load on a default set marks it loaded; a later Load replaces the
    // pieces, and a failing one leaves them.
    FuelPieceSet set;
    EXPECT_FALSE(set.IsLoaded());
    const std::string one = PieceTable().Record({"41"}).Write("FuelPieceSetTest_one.dbf");
    EXPECT_TRUE(set.Load(CString(one.c_str())));
    EXPECT_TRUE(set.IsLoaded());
    EXPECT_EQ(1, set.GetPieceCount());
    EXPECT_TRUE(set.Load(CString(path.c_str())));
    EXPECT_EQ(0, set.GetPieceCount());
    // Puts one piece back, so that the failing load after it has something to leave untouched.
    EXPECT_TRUE(set.Load(CString(one.c_str())));
    EXPECT_FALSE(set.Load(CString("FuelPieceSetTest_missing.dbf")));
    ASSERT_EQ(1, set.GetPieceCount());
    EXPECT_EQ(41, set.GetPiece(0)->m_nColumn0);
    std::remove(path.c_str());
    std::remove(one.c_str());
}

// A header that counts more records than the file holds: one piece per
// record that is there.
TEST(FuelPieceSet, RecordCountBeyondTheFile)
{
    // The override changes the header's count alone; two records of 124 bytes are stored, followed
    // by the end mark.
    const std::string path =
        PieceTable().Record({"1"}).Record({"2"}).RecordCount(0x7FFFFFFF).Write("FuelPieceSetTest_short.dbf");
    FuelPieceSet set{CString(path.c_str())};
    ASSERT_TRUE(set.m_bLoaded);
    // The single end-mark byte after the second record must not be taken for a third.
    ASSERT_EQ(2, set.m_nPieceCount);
    EXPECT_EQ(2, set.m_pPieces[1].m_nColumn0);
    std::remove(path.c_str());
}

// A table of fewer than twenty fields fills the columns it has; the others
// get what an empty text gives.
TEST(FuelPieceSet, NarrowTable)
{
    // Four fields fill columns 0 to 3, one record being 1 + 3 + 3 + 2 + 4 = 13 bytes.
    const std::string path = DbfBuilder()
                                 .Field("ID", 'N', 3)
                                 .Field("N1", 'N', 3)
                                 .Field("EDGE", 'C', 2)
                                 .Field("NAME", 'C', 4)
                                 .Record({"5", "6", "Ex", "name"})
                                 .Write("FuelPieceSetTest_narrow.dbf");
    FuelPieceSet set{CString(path.c_str())};
    ASSERT_EQ(1, set.m_nPieceCount);
    const FuelPiece& p = set.m_pPieces[0];
    EXPECT_EQ(5, p.m_nColumn0);
    EXPECT_EQ(6, p.m_nColumn1);
    EXPECT_EQ(0, p.m_bColumn2);
    EXPECT_STREQ("name", p.m_strColumn3);
    // Column 4 has no field here, and an empty text does not begin with the letter, hence 1 and
    // not 0.
    EXPECT_EQ(1, p.m_bColumn4);
    EXPECT_TRUE(p.m_strColumn5.IsEmpty());
    EXPECT_TRUE(p.m_strColumn7.IsEmpty());
    EXPECT_EQ(0.0, p.m_dColumn8);
    EXPECT_EQ(0.0, p.m_dColumn19);
    std::remove(path.c_str());
}

TEST(FuelPieceSet, TextConversions)
{
    // One text with the result expected from each of the two conversions.
    struct Case {
        const char* text;
        int integer;
        double real;
    };
    // The integer reading stops at the first character that is not a digit, so "1e3" gives 1 and
    // "5.e-002" gives 5, while the real reading goes on through the exponent. Integers out of
    // range are held at INT_MAX or INT_MIN. A sign counts only when the number follows it
    // directly: "- 4" gives 0.
    const Case cases[] = {
        {"", 0, 0.0},
        {"12", 12, 12.0},
        {"  -7.5", -7, -7.5},
        {"+3x", 3, 3.0},
        {"5.e-002", 5, 0.05},
        {"abc", 0, 0.0},
        {"- 4", 0, 0.0},
        {"99999999999", INT_MAX, 99999999999.0},
        {"-99999999999", INT_MIN, -99999999999.0},
        {"1e3", 1, 1000.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.integer, FuelPieceSet::TextToInteger(c.text)) << '"' << c.text << '"';
        EXPECT_EQ(c.real, FuelPieceSet::TextToReal(c.text)) << '"' << c.text << '"';
    }
    // Only the very first character decides, and its case matters: a blank before the E already
    // gives 1.
    EXPECT_EQ(0, FuelPieceSet::LetterFlag("Edge", 'E'));
    EXPECT_EQ(1, FuelPieceSet::LetterFlag("edge", 'E'));
    EXPECT_EQ(1, FuelPieceSet::LetterFlag("", 'E'));
    EXPECT_EQ(1, FuelPieceSet::LetterFlag(" E", 'E'));
}

}  // namespace
