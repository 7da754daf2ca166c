// DBASEFile over tables written byte by byte: layout, getters, the record
// cache, header checks and the field name list.
#include "DBASEFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DbfBuilder.h"

namespace {

// Counts the records read from the file, through the reader's hook.
struct ReadCounter {
    // The hook is a plain function pointer with no room for a context argument, so the counts live
    // in static members that all ReadCounter objects share.
    static int s_nReads;
    static std::vector<int> s_records;
    // The reader argument is ignored, so reads by another DBASEFile open at the same time would be
    // counted too. The tests below keep one table open while they count.
    static void Hook(const DBASEFile*, int nRecord)
    {
        ++s_nReads;
        s_records.push_back(nRecord);
    }
    // The counts are cleared before the hook goes in, so each scope that declares a counter starts
    // from zero. Nesting two counters would wipe the outer one's counts, although its hook would
    // be put back.
    ReadCounter()
    {
        s_nReads = 0;
        s_records.clear();
        m_pfnOld = DBASEFile::SetRecordReadHook(&Hook);
    }
    // Puts back the hook that was set before, so a test that ends early leaves nothing installed
    // for the next one.
    ~ReadCounter() { DBASEFile::SetRecordReadHook(m_pfnOld); }
    DBASEFile::RecordReadHook m_pfnOld;
};
int ReadCounter::s_nReads = 0;
std::vector<int> ReadCounter::s_records;

struct FakeList : TextList {
    // The list starts with an entry that no table delivers. If the reader filled the list without
    // calling ResetContent first, this entry would stay at the front and the comparison would
    // fail.
    std::vector<std::string> entries{"stale"};
    int selection = -1;
    void ResetContent() override
    {
        entries.clear();
        selection = -1;
    }
    // Returns the index of the new entry, as a list box does.
    int AddString(const char* psz) override
    {
        entries.push_back(psz);
        return int(entries.size()) - 1;
    }
    int SetCurSel(int n) override
    {
        selection = n;
        return n;
    }
};

// Fetches a cell through GetString. The text starts as "unset", so a getter that reports success
// without writing fails the caller's comparison. A fatal ASSERT cannot stand here because the
// function returns a value; after a failure the test goes on with whatever s holds.
std::string Str(DBASEFile& db, int r, int f)
{
    CString s("unset");
    EXPECT_TRUE(db.GetString(r, f, s)) << r << "," << f;
    return s.GetString();
}
// The same for GetValueAsString, the display text. For number cells the two can differ: a cell
// holding " 12.50" gives "12.50" through Str and "12.5" here.
std::string Shown(DBASEFile& db, int r, int f)
{
    CString s("unset");
    EXPECT_TRUE(db.GetValueAsString(r, f, s)) << r << "," << f;
    return s.GetString();
}

// One table with a field of each kind the reader tells apart.
class MixedTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Record 0 holds ordinary values, record 1 is flagged deleted and blank but for its "?",
        // and record 2 holds negative numbers and odd text. The length 5 given with "ab\0cd" is
        // needed, as a string built from the bare literal would end at the NUL. Cells shorter than
        // their field are padded with blanks by the builder.
        DbfBuilder()
            .Field("NAME", 'C', 10)
            .Field("AMOUNT", 'N', 7, 2)
            .Field("COUNT", 'N', 5)
            .Field("DAY", 'D', 8)
            .Field("FLAG", 'L', 1)
            .Field("LOWER", 'n', 5)
            .Field("SMALL", 'N', 5, 2)
            .Record({"  abc   ", "  12.50", "   12", "20020424", "T", " 3.5", " 0.05"})
            .Record({"", "", "", "", "?", "", ""}, '*')
            .Record({std::string("ab\0cd", 5), " -7.90", "  -3", "19991231", "F", "x", "-3.25"})
            .Write(m_path);
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so the
        // file is removed in that case as well.
        ASSERT_TRUE(m_db.Open(m_path.c_str(), FALSE));
    }
    void TearDown() override
    {
        // The table is closed before its file is removed, because Windows as a rule refuses to
        // delete a file that is still open.
        m_db.Close();
        std::remove(m_path.c_str());
    }
    // One file per test: CTest runs the tests of this program side by side.
    std::string m_path = std::string("DBASEFileTest_mixed_") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dbf";
    DBASEFile m_db;
};

TEST_F(MixedTable, LayoutAndTypeCodes)
{
    EXPECT_EQ(3, m_db.GetRecordCount());
    EXPECT_EQ(7, m_db.GetFieldCount());
    struct Expected {
        const char* name;
        int code, length, decimals;
    };
    // The code depends on the letter and, for N, on the decimals: N with 2 decimals is real, N
    // with none is an integer, and D counts as an integer. L and the lower-case n are text, so the
    // letter is compared with its case.
    const Expected fields[] = {{"NAME", DBF_TEXT, 10, 0},    {"AMOUNT", DBF_REAL, 7, 2},
                               {"COUNT", DBF_INTEGER, 5, 0}, {"DAY", DBF_INTEGER, 8, 0},
                               {"FLAG", DBF_TEXT, 1, 0},     {"LOWER", DBF_TEXT, 5, 0},
                               {"SMALL", DBF_REAL, 5, 2}};
    for (int i = 0; i < 7; ++i) {
        // Twelve bytes hold the longest name, 11 characters, and its terminating NUL.
        char name[12];
        // No field has a length or decimals of -1, so an output that was not written shows up.
        int length = -1, decimals = -1;
        EXPECT_EQ(fields[i].code, m_db.GetFieldInfo(i, name, &length, &decimals)) << i;
        EXPECT_STREQ(fields[i].name, name);
        EXPECT_EQ(fields[i].length, length);
        EXPECT_EQ(fields[i].decimals, decimals);
    }
    // Each output pointer may be null; the type code is returned all the same.
    EXPECT_EQ(DBF_REAL, m_db.GetFieldInfo(1, nullptr, nullptr, nullptr));
    // For an index just outside the table the call must return DBF_NO_FIELD and leave the output
    // alone, which the odd starting value makes visible.
    int untouched = 99;
    EXPECT_EQ(DBF_NO_FIELD, m_db.GetFieldInfo(7, nullptr, &untouched, nullptr));
    EXPECT_EQ(DBF_NO_FIELD, m_db.GetFieldInfo(-1, nullptr, &untouched, nullptr));
    EXPECT_EQ(99, untouched);
}

TEST_F(MixedTable, CellValues)
{
    double d = 0;
    int n = 0;
    // Text: trimmed; a NUL ends the text.
    EXPECT_EQ("abc", Str(m_db, 0, 0));
    EXPECT_EQ("abc", Shown(m_db, 0, 0));
    EXPECT_EQ("ab", Str(m_db, 2, 0));
    EXPECT_STREQ("ab", static_cast<const char*>(m_db.ReadFieldValue(2, 0)));
    // ReadFieldValue gives the text at the field's full width: the eight characters written plus
    // the two blanks the builder added. GetString trims the same cell to "abc".
    EXPECT_STREQ("  abc     ", static_cast<const char*>(m_db.ReadFieldValue(0, 0)));
    // N(7,2) holding "  12.50".
    EXPECT_TRUE(m_db.GetDouble(0, 1, &d));
    EXPECT_EQ(12.5, d);
    EXPECT_TRUE(m_db.GetInteger(0, 1, &n));
    EXPECT_EQ(12, n);
    EXPECT_EQ("12.5", Shown(m_db, 0, 1));
    // For a number field the returned pointer leads to a double, not to text, so a caller must
    // look at the field's type code before casting it.
    EXPECT_EQ(12.5, *static_cast<const double*>(m_db.ReadFieldValue(0, 1)));
    EXPECT_TRUE(m_db.GetInteger(2, 1, &n));
    EXPECT_EQ(-7, n);  // truncated toward zero
    EXPECT_EQ("-7.9", Shown(m_db, 2, 1));
    EXPECT_EQ("-3", Shown(m_db, 2, 2));
    // Date: the number of its text.
    EXPECT_TRUE(m_db.GetInteger(0, 3, &n));
    EXPECT_EQ(20020424, n);
    EXPECT_EQ("20020424", Shown(m_db, 0, 3));
    // Logical and lower-case n: text.
    EXPECT_EQ("T", Str(m_db, 0, 4));
    EXPECT_EQ("3.5", Str(m_db, 0, 5));
    EXPECT_EQ("x", Shown(m_db, 2, 5));
    // Display rule with field length 5.
    EXPECT_EQ("5.e-002", Shown(m_db, 0, 6));
    EXPECT_EQ("-3.25", Shown(m_db, 2, 6));
    // The deleted record reads like any other, and its blank cells as 0.
    EXPECT_EQ("", Str(m_db, 1, 0));
    EXPECT_EQ("?", Str(m_db, 1, 4));
    // These are the fields with a number code. FLAG and LOWER are left out because they are text,
    // where a blank cell shows as an empty text and not as "0".
    for (int f : {1, 2, 3, 6}) {
        // Both outputs start at 1, so a getter that succeeds without storing the zero is caught.
        d = 1;
        n = 1;
        EXPECT_TRUE(m_db.GetDouble(1, f, &d));
        EXPECT_EQ(0.0, d);
        EXPECT_TRUE(m_db.GetInteger(1, f, &n));
        EXPECT_EQ(0, n);
        EXPECT_EQ("0", Shown(m_db, 1, f));
    }
    // GetString on a number field gives its text.
    EXPECT_EQ("12.50", Str(m_db, 0, 1));
    // GetDouble on a text field gives the number of its text.
    EXPECT_TRUE(m_db.GetDouble(0, 5, &d));
    EXPECT_EQ(3.5, d);
}

TEST_F(MixedTable, MissingCellsFailAndLeaveOutputs)
{
    // The table has records 0 to 2 and fields 0 to 6, so the first four pairs lie just outside on
    // each side. With INT_MAX and INT_MIN, multiplying the record by the record length would
    // overflow an int, so the range has to be checked before an offset is computed that way.
    const int cells[][2] = {{3, 0}, {-1, 0}, {0, 7}, {0, -1}, {INT_MAX, 1}, {INT_MIN, 1}};
    for (const auto& c : cells) {
        // The outputs get values that no cell holds. Callers may rely on a failed getter keeping
        // their own default in place.
        CString s("kept");
        int n = 5;
        double d = 2.5;
        EXPECT_FALSE(m_db.GetString(c[0], c[1], s));
        EXPECT_FALSE(m_db.GetValueAsString(c[0], c[1], s));
        EXPECT_FALSE(m_db.GetInteger(c[0], c[1], &n));
        EXPECT_FALSE(m_db.GetDouble(c[0], c[1], &d));
        EXPECT_EQ(nullptr, m_db.ReadFieldValue(c[0], c[1]));
        EXPECT_STREQ("kept", s);
        EXPECT_EQ(5, n);
        EXPECT_EQ(2.5, d);
    }
}

TEST_F(MixedTable, FieldNameList)
{
    FakeList list;
    // The second argument is the index to select once the names are in. Comparing the whole vector
    // below also checks the order of the names and that "stale" is gone.
    EXPECT_TRUE(m_db.FillFieldNameList(list, 2));
    EXPECT_EQ((std::vector<std::string>{"NAME", "AMOUNT", "COUNT", "DAY", "FLAG", "LOWER", "SMALL"}),
              list.entries);
    EXPECT_EQ(2, list.selection);
    m_db.Close();
    FakeList emptied;
    // A closed reader reports failure, yet it still resets the list: the "stale" entry disappears
    // and nothing is selected. A list therefore does not go on showing the fields of a table that
    // is no longer open.
    EXPECT_FALSE(m_db.FillFieldNameList(emptied, 0));
    EXPECT_TRUE(emptied.entries.empty());
    EXPECT_EQ(-1, emptied.selection);
}

TEST_F(MixedTable, FailedOpenLeavesTheReaderClosed)
{
    // The fixture already has a table open at this point. The failed Open must give that one up
    // too, so the checks below see zero counts and no fields instead of the earlier table.
    EXPECT_FALSE(m_db.Open("DBASEFileTest_missing.dbf", FALSE));
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_EQ(0, m_db.GetRecordCount());
    EXPECT_EQ(0, m_db.GetFieldCount());
    EXPECT_EQ(DBF_NO_FIELD, m_db.GetFieldInfo(0, nullptr, nullptr, nullptr));
    CString s("kept");
    EXPECT_FALSE(m_db.GetString(0, 0, s));
    EXPECT_STREQ("kept", s);
    // The path constructor and the read-write mode.
    DBASEFile again(m_path.c_str());
    EXPECT_TRUE(again.IsOpen());
    // This opens a reader that is already open, without a Close in between, and the cells must
    // read as before.
    EXPECT_TRUE(again.Open(m_path.c_str(), TRUE));
    EXPECT_EQ("abc", Str(again, 0, 0));
}

TEST(DBASEFile, RecordCacheReadsEachRecordOnce)
{
    DbfBuilder builder;
    builder.Field("A", 'C', 3).Field("B", 'N', 4).Field("C", 'C', 2).Field("D", 'D', 8);
    for (int r = 0; r < 10; ++r)
        builder.Record({"r" + std::to_string(r), std::to_string(r), "x", "20000101"});
    const std::string path = builder.Write("DBASEFileTest_cache.dbf");
    DBASEFile db(path.c_str());
    ASSERT_TRUE(db.IsOpen());
    {
        // The counter lives just as long as these braces, so the second block starts with empty
        // counts.
        ReadCounter counter;
        CString s;
        int n;
        EXPECT_TRUE(db.GetString(5, 0, s));
        EXPECT_TRUE(db.GetValueAsString(5, 3, s));
        // Two getters on different fields of record 5 cost one read, since the whole record is
        // fetched at once.
        EXPECT_EQ(1, ReadCounter::s_nReads);
        EXPECT_TRUE(db.GetInteger(6, 1, &n));
        EXPECT_EQ(6, n);
        EXPECT_EQ(2, ReadCounter::s_nReads);
        EXPECT_TRUE(db.GetString(5, 2, s));
        // Record 5 was read before, but record 6 has replaced it, so going back costs a third
        // read. The cache thus holds one record, the latest.
        EXPECT_EQ(3, ReadCounter::s_nReads);
        EXPECT_FALSE(db.GetString(10, 0, s));  // no such record: no read
        EXPECT_EQ(3, ReadCounter::s_nReads);
    }
    {
        ReadCounter counter;
        CString s;
        // The cache still holds record 5 from the block above, so record 0 has to be read as well.
        // Forty cells are fetched with ten reads, provided the inner loop runs over the fields;
        // with the loops exchanged, each cell would cost a read.
        for (int r = 0; r < db.GetRecordCount(); ++r)
            for (int f = 0; f < db.GetFieldCount(); ++f) {
                EXPECT_TRUE(db.GetValueAsString(r, f, s));
            }
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), ReadCounter::s_records);
        EXPECT_EQ("r9", Str(db, 9, 0));
        EXPECT_EQ("9", Shown(db, 9, 1));
    }
    db.Close();
    std::remove(path.c_str());
}

TEST(DBASEFile, HeaderLayoutEdges)
{
    struct Case {
        const char* what;
        DbfBuilder table;
        int fields;
    };
    std::vector<Case> cases;
    // The header is 32 + 2 * 32 + 1 + 2 = 99 bytes long. The records begin where the header length
    // says, not right after the terminator; a reader that ignored the extra bytes would take "cd"
    // from the wrong place.
    cases.push_back(
        {"two bytes after the descriptors",
         DbfBuilder().Field("A", 'C', 2).Field("B", 'C', 2).ExtraHeaderBytes(2).Record({"ab", "cd"}), 2});
    // Here the header is 96 bytes and ends with the second descriptor. The field count has to come
    // from the header length, as no 0x0D marks the end.
    cases.push_back({"header without its terminator",
                     DbfBuilder().Field("A", 'C', 2).Field("B", 'C', 2).NoTerminator().Record({"ab", "cd"}),
                     2});
    // A record of length 1 is just its deletion flag. Such a table opens and has no fields.
    cases.push_back({"no fields", DbfBuilder().RecordLength(1).Record({}), 0});
    // FoxPro's 263-byte back-link: room for eight more descriptors.
    cases.push_back(
        {"padding after the terminator",
         DbfBuilder().Field("A", 'C', 2).Field("B", 'C', 2).ExtraHeaderBytes(263).Record({"ab", "cd"}), 2});
    for (Case& c : cases) {
        const std::string path = c.table.Write("DBASEFileTest_layout.dbf");
        DBASEFile db(path.c_str());
        ASSERT_TRUE(db.IsOpen()) << c.what;
        EXPECT_EQ(c.fields, db.GetFieldCount()) << c.what;
        // Cell 1 is the telling one: it reads "cd" when both the start of the records and the
        // offset of the second field are right.
        if (c.fields == 2) {
            EXPECT_EQ("cd", Str(db, 0, 1)) << c.what;
        }
        db.Close();
        std::remove(path.c_str());
    }
}

TEST(DBASEFile, LongTextFieldsAndNames)
{
    const std::string path = DbfBuilder()
                                 .Field("LONGTEXT", 'C', 44, 1)  // 44 + 256 = 300 bytes
                                 .Field("NUM", 'N', 44, 1)       // 44 bytes, 1 decimal
                                 .Field(std::string("PAD\0\0\0\0\0\0\0\0", 11), 'C', 1)
                                 .Field("BLANK      ", 'C', 1)
                                 .Field(std::string("MIX  \0\0\0\0\0\0", 11), 'C', 1)
                                 .Field("ELEVENCHARS", 'C', 1)
                                 .Field(std::string(" \0", 2), 'C', 1)
                                 .Field("FLOAT", 'F', 12, 3)  // 12 bytes, 3 decimals
                                 .Record({std::string(299, 'w') + "z", "1.5", "", "", "", "", "", "   -1234.500"})
                                 .Write("DBASEFileTest_long.dbf");
    DBASEFile db(path.c_str());
    ASSERT_TRUE(db.IsOpen());
    int length, decimals;
    // A text field takes byte 17 as the high byte of its length, which gives 44 + 256 * 1 = 300,
    // and so reports no decimals. The number field NUM has the same two bytes but keeps length 44
    // with 1 decimal.
    EXPECT_EQ(DBF_TEXT, db.GetFieldInfo(0, nullptr, &length, &decimals));
    EXPECT_EQ(300, length);
    EXPECT_EQ(0, decimals);
    EXPECT_EQ(DBF_REAL, db.GetFieldInfo(1, nullptr, &length, &decimals));
    EXPECT_EQ(44, length);
    EXPECT_EQ(1, decimals);
    // The "z" is the last of the 300 bytes, so a text cut short anywhere would differ.
    EXPECT_EQ(std::string(299, 'w') + "z", Str(db, 0, 0));
    EXPECT_EQ("1.5", Shown(db, 0, 1));
    // A float field takes byte 17 as its decimals, yet reads as text.
    EXPECT_EQ(DBF_TEXT, db.GetFieldInfo(7, nullptr, &length, &decimals));
    EXPECT_EQ(12, length);
    EXPECT_EQ(3, decimals);
    EXPECT_EQ("-1234.500", Str(db, 0, 7));
    EXPECT_EQ("-1234.500", Shown(db, 0, 7));
    // Blanks that pad a name to 11 bytes go; those before a NUL stay.
    const char* names[] = {"LONGTEXT", "NUM", "PAD", "BLANK", "MIX  ", "ELEVENCHARS", " "};
    for (int i = 0; i < 7; ++i) {
        char name[12];
        // The buffer is filled with X so that a missing NUL cannot be hidden by zeros that
        // happened to be there. The last byte is checked for short names as well, not just for
        // ELEVENCHARS, which needs it.
        std::memset(name, 'X', sizeof name);
        db.GetFieldInfo(i, name, nullptr, nullptr);
        EXPECT_STREQ(names[i], name) << i;
        EXPECT_EQ('\0', name[11]);
    }
    db.Close();
    std::remove(path.c_str());
}

TEST(DBASEFile, ZeroRecords)
{
    const std::string path = DbfBuilder().Field("A", 'N', 3).Write("DBASEFileTest_empty.dbf");
    DBASEFile db(path.c_str());
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(0, db.GetRecordCount());
    EXPECT_EQ(1, db.GetFieldCount());
    int n = 3;
    // The file holds a header and the end mark 0x1A. That byte must not be taken for a record.
    EXPECT_FALSE(db.GetInteger(0, 0, &n));
    EXPECT_EQ(nullptr, db.ReadFieldValue(0, 0));
    db.Close();
    std::remove(path.c_str());
}

// Headers that cannot be right are refused at Open.
TEST(DBASEFile, RejectsBrokenHeaders)
{
    // Header 32 + 2 * 32 + 1 = 97 bytes, record 1 + 4 + 3 = 8 bytes, end mark 1 byte: 106 bytes in
    // all. The cases below are measured against these sizes, so a change to the fields here means
    // checking their numbers again.
    const DbfBuilder good = DbfBuilder().Field("A", 'C', 4).Field("B", 'N', 3).Record({"a", "1"});
    const std::string bytes = good.Bytes();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each override works on a copy of the good table, so one wrong number is tested at a time. A
    // header length of 200 lies past the 106 bytes, 60 bytes end inside the second descriptor, and
    // a record length of 7 is one short of 8. In the last case the field is 255 + 256 * 255 =
    // 65535 bytes wide in a record of 100.
    const Case cases[] = {
        {"empty file", ""},
        {"31 bytes", bytes.substr(0, 31)},
        {"header length 31", DbfBuilder(good).HeaderLength(31).Bytes()},
        {"header length 0", DbfBuilder(good).HeaderLength(0).Bytes()},
        {"header length beyond the file", DbfBuilder(good).HeaderLength(200).Bytes()},
        {"header cut short", bytes.substr(0, 60)},
        {"record length 0", DbfBuilder(good).RecordLength(0).Bytes()},
        {"record length below the fields", DbfBuilder(good).RecordLength(7).Bytes()},
        {"field running past the record", DbfBuilder().Field("A", 'C', 255, 255).RecordLength(100).Bytes()},
    };
    for (const Case& c : cases) {
        const std::string path = DbfBuilder::WriteBytes("DBASEFileTest_bad.dbf", c.bytes);
        DBASEFile db(path.c_str());
        EXPECT_FALSE(db.IsOpen()) << c.what;
        EXPECT_EQ(0, db.GetFieldCount()) << c.what;
        EXPECT_EQ(DBF_NO_FIELD, db.GetFieldInfo(0, nullptr, nullptr, nullptr)) << c.what;
        std::remove(path.c_str());
    }
    // The good table and one with an exactly fitting record length open.
    for (const DbfBuilder& b : {good, DbfBuilder(good).RecordLength(8)}) {
        const std::string path = b.Write("DBASEFileTest_good.dbf");
        EXPECT_TRUE(DBASEFile(path.c_str()).IsOpen());
        std::remove(path.c_str());
    }
}

// A record count beyond what the file holds: the records that are there
// read, the others do not exist.
TEST(DBASEFile, ToleratesRecordCountBeyondTheFile)
{
    for (int64_t count : {int64_t(5), int64_t(0xFFFFFFFF)}) {
        // Without the end mark the file stops right after the second record: 65 bytes of header
        // and two records of 4 bytes, 73 in all. The stored count is then (73 - 65) / 4 = 2,
        // whatever the header claims.
        const std::string path = DbfBuilder()
                                     .Field("A", 'C', 3)
                                     .Record({"one"})
                                     .Record({"two"})
                                     .RecordCount(count)
                                     .NoEndMark()
                                     .Write("DBASEFileTest_short.dbf");
        DBASEFile db(path.c_str());
        ASSERT_TRUE(db.IsOpen());
        // The header's count is an unsigned 32-bit number, so 0xFFFFFFFF does not fit an int and
        // is reported as INT_MAX. Loops meant for existing records should run to
        // GetStoredRecordCount instead.
        EXPECT_EQ(count > INT_MAX ? INT_MAX : int(count), db.GetRecordCount());
        EXPECT_EQ(2, db.GetStoredRecordCount());
        EXPECT_EQ("two", Str(db, 1, 0));
        CString s("kept");
        EXPECT_FALSE(db.GetString(2, 0, s));
        EXPECT_FALSE(db.GetString(db.GetRecordCount() - 1, 0, s));
        EXPECT_STREQ("kept", s);
        // A good record still reads after the failed ones, so a miss does not leave the reader in
        // a failed state.
        EXPECT_EQ("one", Str(db, 0, 0));
        db.Close();
        std::remove(path.c_str());
    }
}

TEST(DBASEFile, NumbersAtTheEdges)
{
    const std::string path = DbfBuilder()
                                 .Field("BIG", 'N', 12)
                                 .Field("E", 'N', 8)
                                 .Field("WIDE", 'N', 20, 2)
                                 .Record({" 99999999999", "  1e400", "0.1"})
                                 .Record({"-99999999999", "     nan", "  -12345678901.25"})
                                 .Write("DBASEFileTest_edges.dbf");
    DBASEFile db(path.c_str());
    ASSERT_TRUE(db.IsOpen());
    int n;
    EXPECT_TRUE(db.GetInteger(0, 0, &n));
    EXPECT_EQ(INT_MAX, n);  // saturated
    EXPECT_TRUE(db.GetInteger(1, 0, &n));
    EXPECT_EQ(INT_MIN, n);
    EXPECT_TRUE(db.GetInteger(1, 1, &n));
    // NaN has no integer value; the getter still succeeds and delivers 0.
    EXPECT_EQ(0, n);
    // The display text is made from the double, so it shows the full number where GetInteger had
    // to saturate.
    EXPECT_EQ("99999999999", Shown(db, 0, 0));
    EXPECT_EQ("inf", Shown(db, 0, 1));
    EXPECT_EQ("nan", Shown(db, 1, 1));
    // 22 significant digits show the double's exact value.
    EXPECT_EQ("0.1000000000000000055511", Shown(db, 0, 2));
    // This number ends in .25 and is exact in binary, so the same 22 digits (field length 20 plus
    // 2) add no tail to it, unlike 0.1 above.
    EXPECT_EQ("-12345678901.25", Shown(db, 1, 2));
    db.Close();
    std::remove(path.c_str());
}

// FoxPro's binary cells: little-endian values, NUL bytes inside them.
std::string Le(uint64_t v, int nBytes)
{
    // Shifting puts the lowest byte first whatever the byte order of the machine running the test:
    // 32500 is 0x7EF4 and becomes F4 7E followed by zeros.
    std::string bytes;
    for (int i = 0; i < nBytes; ++i)
        bytes += char((v >> (8 * i)) & 0xFF);
    return bytes;
}
std::string Int32Cell(int32_t v) { return Le(uint32_t(v), 4); }
// The bits are copied with memcpy, since reading a double through an integer pointer would be
// undefined behaviour.
std::string DoubleCell(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Le(bits, 8);
}
// The stored integer counts ten-thousandths: 32500 stands for 3.25 and -1 for -0.0001.
std::string CurrencyCell(int64_t v) { return Le(uint64_t(v), 8); }
// The day number comes first, then the milliseconds since midnight: 47107000 ms are 47107 seconds,
// or 13:05:07.
std::string DateTimeCell(uint32_t nDay, uint32_t nMilliseconds)
{
    return Le(nDay, 4) + Le(nMilliseconds, 4);
}

// Integer, Double, Currency and DateTime fields of their own widths read
// their cells as values; the same letters with another byte 16 stay text
// fields of today's length rule.
TEST(DBASEFile, FoxProBinaryFields)
{
    const std::string path = DbfBuilder()
                                 .Field("ID", 'I', 4)
                                 .Field("RATIO", 'B', 8, 2)
                                 .Field("COST", 'Y', 8, 7)  // Y has 4 decimals whatever byte 17 says
                                 .Field("STAMP", 'T', 8)
                                 .Field("ITEXT", 'I', 10)
                                 .Field("BTEXT", 'B', 2, 1)  // 2 + 256 bytes of text
                                 .Record({Int32Cell(1), DoubleCell(-2.5), CurrencyCell(32500),
                                          DateTimeCell(2452389, 47107000), "  42", "x"})
                                 .Record({Int32Cell(-14), DoubleCell(0.1), CurrencyCell(-1), DateTimeCell(0, 5000),
                                          "", ""})
                                 .Record({Int32Cell(INT32_MIN), DoubleCell(0.1 + 0.2), CurrencyCell(INT64_MIN),
                                          DateTimeCell(2451544, 86400000 + 3723000), "", ""})
                                 .Record({Int32Cell(INT32_MAX), DoubleCell(-1e300), CurrencyCell(INT64_MAX),
                                          DateTimeCell(1, 0), "", ""})
                                 .Record({"    ", std::string(8, ' '), std::string(8, ' '), std::string(8, ' '), "",
                                          ""})
                                 .Write("DBASEFileTest_foxpro.dbf");
    DBASEFile db(path.c_str());
    ASSERT_TRUE(db.IsOpen());
    struct Field {
        int code, length, decimals;
    };
    const Field fields[] = {{DBF_INTEGER, 4, 0}, {DBF_REAL, 8, 2},  {DBF_REAL, 8, 4},
                            {DBF_TEXT, 8, 0},    {DBF_TEXT, 10, 0}, {DBF_TEXT, 258, 0}};
    for (int f = 0; f < 6; ++f) {
        int length = -1, decimals = -1;
        EXPECT_EQ(fields[f].code, db.GetFieldInfo(f, nullptr, &length, &decimals)) << f;
        EXPECT_EQ(fields[f].length, length) << f;
        EXPECT_EQ(fields[f].decimals, decimals) << f;
    }

    // Each number cell: its double, its int, and its text (GetString and
    // GetValueAsString alike).
    struct Number {
        int record, field;
        double value;
        int integer;
        const char* text;
    };
    // Four blanks are 0x20202020, which is 538976288. The texts are as long as reading the value
    // back requires: "0.1" is enough for 0.1, while 0.1 + 0.2 needs 17 digits. Near
    // 922337203685477 neighbouring doubles lie 0.125 apart, so the last digits .5807 and .5808 can
    // come from the stored integer but not from the double.
    const Number numbers[] = {
        {0, 0, 1.0, 1, "1"},
        {1, 0, -14.0, -14, "-14"},
        {2, 0, -2147483648.0, INT_MIN, "-2147483648"},
        {3, 0, 2147483647.0, INT_MAX, "2147483647"},
        {4, 0, 538976288.0, 538976288, "538976288"},  // blanks are bytes like any other
        {0, 1, -2.5, -2, "-2.5"},
        {1, 1, 0.1, 0, "0.1"},
        {2, 1, 0.1 + 0.2, 0, "0.30000000000000004"},
        {3, 1, -1e300, INT_MIN, "-1.e+300"},
        {0, 2, 3.25, 3, "3.25"},
        {1, 2, -0.0001, 0, "-0.0001"},
        {2, 2, -922337203685477.5808, INT_MIN, "-922337203685477.5808"},
        {3, 2, 922337203685477.5807, INT_MAX, "922337203685477.5807"},
    };
    for (const Number& c : numbers) {
        double d = 0;
        int n = 0;
        EXPECT_TRUE(db.GetDouble(c.record, c.field, &d));
        EXPECT_EQ(c.value, d) << c.text;
        // The pointer leads to a double for the Integer field as well, not to the four bytes
        // stored in the file.
        EXPECT_EQ(c.value, *static_cast<const double*>(db.ReadFieldValue(c.record, c.field))) << c.text;
        EXPECT_TRUE(db.GetInteger(c.record, c.field, &n));
        EXPECT_EQ(c.integer, n) << c.text;
        EXPECT_EQ(c.text, Str(db, c.record, c.field));
        EXPECT_EQ(c.text, Shown(db, c.record, c.field));
    }

    // Date and time as text: whole seconds, milliseconds beyond a day
    // carried into the date, empty for day 0 and for blanks.
    const char* stamps[] = {"20020424 13:05:07", "", "20000101 01:02:03", "-47131125 00:00:00", ""};
    // Record 2 has 86400000 + 3723000 ms on day 2451544, 31 December 1999; the full day is
    // carried, giving 1 January 2000 at 01:02:03. Day 0 gives an empty text despite its 5000 ms.
    // Blanks must be recognised before decoding, or they would count as day 538976288. Day 1 falls
    // in a negative year, hence the minus sign.
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(stamps[r], Str(db, r, 3)) << r;
        EXPECT_EQ(stamps[r], Shown(db, r, 3)) << r;
        EXPECT_STREQ(stamps[r], static_cast<const char*>(db.ReadFieldValue(r, 3))) << r;
    }
    int n = 0;
    EXPECT_TRUE(db.GetInteger(0, 3, &n));
    EXPECT_EQ(20020424, n);  // the number its text begins with

    EXPECT_EQ("42", Str(db, 0, 4));
    EXPECT_EQ("x", Str(db, 0, 5));
    CString s("kept");
    // Record 5 and field 6 are the first ones past the end of this table.
    EXPECT_FALSE(db.GetString(5, 3, s));
    EXPECT_FALSE(db.GetValueAsString(0, 6, s));
    EXPECT_STREQ("kept", s);
    db.Close();
    std::remove(path.c_str());
}

// The latest day and time the cells can hold, alone in a table: the text
// fits the reader's buffer for the field.
TEST(DBASEFile, FoxProDateTimeAtItsEnd)
{
    const std::string path = DbfBuilder()
                                 .Field("STAMP", 'T', 8)
                                 .Record({DateTimeCell(UINT32_MAX, UINT32_MAX)})
                                 .Write("DBASEFileTest_latest.dbf");
    DBASEFile db(path.c_str());
    ASSERT_TRUE(db.IsOpen());
    // 4294967295 ms are 49 days and 61367295 ms, which is 17:02:47 with the remaining 295 ms
    // dropped. Adding 49 to the largest 32-bit day number passes 32 bits, so the sum needs a wider
    // type. The year has eight digits, which makes the text 21 characters plus the NUL, against 17
    // for a present-day date.
    EXPECT_EQ("117545090131 17:02:47", Str(db, 0, 0));
    EXPECT_EQ("117545090131 17:02:47", Shown(db, 0, 0));
    db.Close();
    std::remove(path.c_str());
}

}  // namespace
