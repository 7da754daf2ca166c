// Data records and subfield delivery, seen as ddfdump prints them: the
// cutting rules, packed and variable-length binary, dimension subfields,
// labels, statuses, leader-repeat records and record length 0.
#include <gtest/gtest.h>

#include <cstring>

#include "reader_internal.h"
#include "reader_test_support.h"

using namespace readertest;
using iso8211w::DataField;
using iso8211w::record_bytes;
typedef std::vector<std::string> Lines;

namespace {

// The separator byte as a string, so that it can be joined to literals with +.
const std::string U(1, UT);

// Builds the string byte by byte because a literal would end at the first zero byte.
std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

// Subfield lines of a module of FIELDS whose one record holds 0001 "1" and
// DATA.
Lines walk_one(const std::vector<iso8211w::DdrField> &fields,
               const std::vector<DataField> &data, int *code = nullptr) {
  // The identifier goes first because records below level 3 are refused without it.
  std::vector<DataField> all = {{"0001", "1"}};
  all.insert(all.end(), data.begin(), data.end());
  const Dump d = dump_bytes(ddr_with(fields) + record_bytes(all));
  if (code) *code = d.code;
  return subfield_lines(d);
}

// The first line of every walk_one result. Status 2 marks the first value of a record that has
// more to come.
const std::string ID = line(2, "0001", 'D', "", "", "1");

struct FormatCase {
  const char *format, *descriptor;
  std::string data;
  Lines values;  // label|format|length|value as ddfdump prints it
};

// Each case as a field TAG of one row, followed by a field NEXT: the lines
// of its values as the case lists them, then NEXT's.
void expect_format_cases(const std::string &tag,
                         const std::vector<FormatCase> &cases) {
  for (const FormatCase &c : cases) {
    // The NEXT field has two uses: the last value of the case ends a field and not the file, and a
    // cut that stops at the wrong byte spoils the value "after".
    const Lines got =
        walk_one({ddr_field(tag, "1600;&", c.descriptor, c.format),
                  ddr_field("NEXT", "1600;&", "N", "(A)")},
                 {{tag, c.data}, {"NEXT", "after"}});
    Lines want = {ID};
    for (size_t i = 0; i < c.values.size(); ++i) {
      const std::string &v = c.values[i];
      // Only the first three bars separate, so the value itself may contain one. "P|B(4)|1|\xa0"
      // gives label P, format B(4), length 1 and the printed value \xa0.
      const size_t a = v.find('|'), b = v.find('|', a + 1),
                   n = v.find('|', b + 1);
      // One value gets 5 alone; three values get 6, 1 and 5. The test for the last value comes
      // first, so a single value is not marked as the start of a longer field.
      const int status = i + 1 == c.values.size() ? 5 : i == 0 ? 6 : 1;
      want.push_back(line(status, tag, 'D', v.substr(0, a),
                          v.substr(a + 1, b - a - 1),
                          std::stoul(v.substr(b + 1, n - b - 1)),
                          v.substr(n + 1)));
    }
    // The next field starts on a byte boundary after the terminator.
    want.push_back(line(4, "NEXT", 'D', "N", "A", "after"));
    // Whole lists are compared, so a missing or an extra value fails as well as a wrong one.
    EXPECT_EQ(got, want) << c.format << " " << c.descriptor;
  }
}

}  // namespace

// At level 1 the fields have a name but no labels or format, and each is delivered uncut with both
// columns empty.
TEST(Records, LevelOneFieldIsOneValue) {
  iso8211w::DdrOptions o;
  o.level = 1;
  iso8211w::DdrField id, text;
  id.tag = "0001";
  id.name = "RECORD ID";
  text.tag = "TEXT";
  text.name = "SOME TEXT";
  const Dump d = dump_bytes(iso8211w::ddr_bytes({id, text}, o) +
                            record_bytes({{"0001", "7"}, {"TEXT", "ABC"}}));
  EXPECT_EQ(subfield_lines(d), (Lines{line(2, "0001", 'D', "", "", "7"),
                                      line(4, "TEXT", 'D', "", "", "ABC")}));
  EXPECT_EQ(d.code, 0);
}

// The labels start again when they run out: x, y and z come out under P, Q and P. In the array the
// data's first number says how many lengths follow, so 2, 1, 2 are three dimension subfields and a
// and b are the values.
TEST(Records, CuttingRulesWithoutFormat) {
  // Vector without labels or format: runs of terminators give no values.
  EXPECT_EQ(walk_one({ddr_field("VECT", "1600;&", "", "")},
                     {{"VECT", "A" + U + U + "B"}}),
            (Lines{ID, line(6, "VECT", 'D', "", "", "A"),
                   line(4, "VECT", 'D', "", "", "B")}));
  // Labels without format: rows of the label count.
  EXPECT_EQ(walk_one({ddr_field("LABL", "1600;&", "P!Q", "")},
                     {{"LABL", "x" + U + "y" + U + "z"}}),
            (Lines{ID, line(6, "LABL", 'D', "P", "", "x"),
                   line(1, "LABL", 'D', "Q", "", "y"),
                   line(4, "LABL", 'D', "P", "", "z")}));
  // Array without labels or format: the descriptor in the data gives
  // dimension subfields, then the values.
  EXPECT_EQ(walk_one({ddr_field("ARRY", "2600;&", "", "")},
                     {{"ARRY", "2" + U + "1" + U + "2" + U + "a" + U + "b"}}),
            (Lines{ID, line(6, "ARRY", 'D', "NUMBER OF DIMENSIONS", "I", "2"),
                   line(1, "ARRY", 'D', "DIMENSION LENGTH", "I", "1"),
                   line(1, "ARRY", 'D', "DIMENSION LENGTH", "I", "2"),
                   line(1, "ARRY", 'D', "", "", "a"),
                   line(4, "ARRY", 'D', "", "", "b")}));
}

// With a format, a run of two terminators counts: the second A becomes an empty value of length 0,
// where the unformatted vector skips it. Fixed widths need no separator, so "ABC12" is cut after 3
// bytes. A field that ends early still delivers what it has, as A(3) does with "AB". The comma of
// A(,) ends the value without being part of it.
TEST(Records, CharacterFormats) {
  expect_format_cases(
      "CHRS",
      {
          {"(A,A,A)", "", "A" + U + U + "B", {"|A|1|A", "|A|0|", "|A|1|B"}},
          {"(A,A,A)",
           "P!Q!R",
           "A" + U + U + "B",
           {"P|A|1|A", "Q|A|0|", "R|A|1|B"}},
          {"(A(3),I(2))", "P!Q", "ABC12", {"P|A(3)|3|ABC", "Q|I(2)|2|12"}},
          {"(A(3))", "P", "AB", {"P|A(3)|2|AB"}},
          {"(A(,),I)", "P!Q", "x,y", {"P|A(,)|1|x", "Q|I|1|y"}},
      });
}

// Widths are in bits, and each value is moved to the left edge of its bytes with zeros behind it.
// 0xABCD cut as 3, 7 and 6 bits is 101, 0101111 and 001101, which become 0xA0, 0x5E (printed ^)
// and 0x34 (printed 4). A byte 0x1E inside a B(16) is data, because the width decides where the
// value ends. In the self-describing value the length 5 counts the three digits and the two bytes.
TEST(Records, BinaryFormats) {
  const std::string cd = bytes({0xAB, 0xCD});
  expect_format_cases(
      "BINS",
      {
          {"(B(16))", "V", bytes({0, 0x1E}), {"V|B(16)|2|\\x00\\x1e"}},
          {"(B(4),B(4))",
           "P!Q",
           bytes({0xAB}),
           {"P|B(4)|1|\\xa0", "Q|B(4)|1|\\xb0"}},
          {"(B(4),B(12))",
           "P!Q",
           cd,
           {"P|B(4)|1|\\xa0", "Q|B(12)|2|\\xbc\\xd0"}},
          {"(B(3),B(7),B(6))",
           "P!Q!R",
           bytes({0xAB, 0xCD}),
           {"P|B(3)|1|\\xa0", "Q|B(7)|1|^", "R|B(6)|1|4"}},
          // A binary value that carries its own length: 1 digit, 2 digits of
          // bit count 12, then two bytes whose last four bits are cleared.
          {"(B,A)",
           "P!Q",
           "212" + cd + "x",
           {"P|B|5|212\\xab\\xc0", "Q|A|1|x"}},
      });
}

TEST(Records, SpatialAddressPairsAndLabelOdometer) {
  // Values are stored with the most significant byte first: 1000 is 0x000003E8 and -2 is
  // 0xFFFFFFFE.
  const std::string x = iso8211w::be32(1000), y = iso8211w::be32(-2);
  const std::string px = "\\x00\\x00\\x03\\xe8", py = "\\xff\\xff\\xff\\xfe";
  EXPECT_EQ(walk_one({ddr_field("SADR", "2600;&", "*X!Y", "((2B(32)))")},
                     {{"SADR", x + y + y + x}}),
            (Lines{ID, line(6, "SADR", 'D', "!X", "B(32)", 4, px),
                   line(1, "SADR", 'D', "!Y", "B(32)", 4, py),
                   line(1, "SADR", 'D', "!X", "B(32)", 4, py),
                   line(4, "SADR", 'D', "!Y", "B(32)", 4, px)}));
  // A label joins one name from each side of the star, and the left side turns fastest: A!C, B!C,
  // A!D, B!D. The fifth value starts the round again at A!C. With nothing left of the star, as in
  // *X!Y, the labels are !X and !Y.
  EXPECT_EQ(walk_one({ddr_field("GRID", "2600;&", "A!B*C!D", "(A(1))")},
                     {{"GRID", "123456"}}),
            (Lines{ID, line(6, "GRID", 'D', "A!C", "A(1)", "1"),
                   line(1, "GRID", 'D', "B!C", "A(1)", "2"),
                   line(1, "GRID", 'D', "A!D", "A(1)", "3"),
                   line(1, "GRID", 'D', "B!D", "A(1)", "4"),
                   line(1, "GRID", 'D', "A!C", "A(1)", "5"),
                   line(4, "GRID", 'D', "B!C", "A(1)", "6")}));
}

// The data begins with 2, 2, 1: two dimensions of lengths 2 and 1, hence two values of two digits.
// The second module has the same three numbers in its DDR, so its data starts directly with the
// values and the first of them gets status 6.
TEST(Records, DimensionSubfieldsBeforeFormattedValues) {
  EXPECT_EQ(walk_one({ddr_field("CELL", "2600;&", "", "(I(2))")},
                     {{"CELL", "2" + U + "2" + U + "1" + U + "0102"}}),
            (Lines{ID, line(6, "CELL", 'D', "NUMBER OF DIMENSIONS", "I", "2"),
                   line(1, "CELL", 'D', "DIMENSION LENGTH", "I", "2"),
                   line(1, "CELL", 'D', "DIMENSION LENGTH", "I", "1"),
                   line(1, "CELL", 'D', "", "I(2)", "01"),
                   line(4, "CELL", 'D', "", "I(2)", "02")}));
  // Dimensions from the DDR give no such subfields.
  EXPECT_EQ(walk_one({ddr_field("CELL", "2600;&", "2,2,1", "(I(2))")},
                     {{"CELL", "0102"}}),
            (Lines{ID, line(6, "CELL", 'D', "", "I(2)", "01"),
                   line(4, "CELL", 'D', "", "I(2)", "02")}));
}

// Read "261564" along the record: 2 for the 0001 value, 6, 1, 5 for the three values of IDEN, 6
// for x and 4 for y. When another record follows, y gets 3 in place of 4.
TEST(Records, StatusSequences) {
  const std::vector<iso8211w::DdrField> fields = {
      ddr_field("IDEN", "1600;&", "A!B!C", "(3A)"),
      ddr_field("CELL", "1600;&", "X!Y", "(2A)")};
  const std::vector<DataField> record = {{"0001", "1"},
                                         {"IDEN", "a" + U + "b" + U + "c"},
                                         {"CELL", "x" + U + "y"}};
  auto statuses = [](const Dump &d) {
    std::string s;
    // Takes the first character only, which is enough because each status is a single digit.
    for (const std::string &l : subfield_lines(d)) s += l[0];
    return s;
  };
  const std::string ddr = ddr_with(fields);
  EXPECT_EQ(statuses(dump_bytes(ddr + record_bytes(record))), "261564");
  // The end of a record outranks its start, so a record with one value gives 3, or 4 if it is the
  // last. In "254" the IDEN field holds one value where the format has room for three, and that
  // value gets 5 and not 6.
  EXPECT_EQ(
      statuses(dump_bytes(ddr + record_bytes(record) + record_bytes(record))),
      "261563261564");
  // A single field with a single value; a one-value field in the middle.
  EXPECT_EQ(statuses(dump_bytes(ddr + record_bytes({{"0001", "1"}}) +
                                record_bytes({{"0001", "2"}}))),
            "34");
  EXPECT_EQ(
      statuses(dump_bytes(
          ddr + record_bytes({{"0001", "1"}, {"IDEN", "a"}, {"CELL", "x"}}))),
      "254");
}

// A leader marked R serves the records after it as well: only the first has a leader and
// directory, and the rest are bare field areas. Their field lengths cannot come from the first
// directory, because "33" and "longer-text" are longer than the fields it describes.
TEST(Records, LeaderRepeatRecords) {
  const std::vector<iso8211w::DdrField> fields = {
      ddr_field("TEXT", "1600;&", "T", "(A)"),
      ddr_field("BINS", "1600;&", "V", "(B(16))")};
  iso8211w::RecordOptions repeat;
  repeat.leader_id = 'R';
  // Makes only the field area, with no leader or directory in front.
  auto area = [](const std::string &id, const std::string &text, int v) {
    return iso8211w::field_area_bytes(
        {{"0001", id}, {"TEXT", text}, {"BINS", iso8211w::be16(v)}});
  };
  auto record_lines = [](const std::string &id, const std::string &text, int v,
                         int last) {
    // The last byte is written as \x0 and one decimal digit, so v has to stay between 0 and 9.
    return Lines{line(2, "0001", 'R', "", "", id),
                 line(5, "TEXT", 'R', "T", "A", text),
                 line(last, "BINS", 'R', "V", "B(16)", 2,
                      "\\x00\\x0" + std::to_string(v))};
  };
  const std::string first = record_bytes(
      {{"0001", "1"}, {"TEXT", "abc"}, {"BINS", iso8211w::be16(5)}}, repeat);
  // Same layout, then records of other lengths: every value keeps its label.
  const Dump d = dump_bytes(ddr_with(fields) + first + area("2", "xyz", 6) +
                            area("33", "longer-text", 7) + area("4", "", 8));
  Lines want;
  // Only the last record ends in 4. Its empty text is still delivered, as a value of length 0, so
  // BINS keeps its label.
  for (const Lines &l :
       {record_lines("1", "abc", 5, 3), record_lines("2", "xyz", 6, 3),
        record_lines("33", "longer-text", 7, 3), record_lines("4", "", 8, 4)})
    want.insert(want.end(), l.begin(), l.end());
  EXPECT_EQ(subfield_lines(d), want);
  EXPECT_EQ(d.lines.back(), "END 1");
  EXPECT_EQ(d.code, 0);
}

// Two records are needed: if the length worked out for the first were wrong, the second would not
// start at its leader.
TEST(Records, RecordLengthZeroIsWorkedOut) {
  iso8211w::RecordOptions zero;
  zero.zero_record_length = true;
  const std::vector<iso8211w::DdrField> fields = {
      ddr_field("TEXT", "1600;&", "T", "(A)")};
  const Dump d = dump_bytes(
      ddr_with(fields) + record_bytes({{"0001", "1"}, {"TEXT", "one"}}, zero) +
      record_bytes({{"0001", "2"}, {"TEXT", "two"}}, zero));
  EXPECT_EQ(subfield_lines(d), (Lines{ID, line(3, "TEXT", 'D', "T", "A", "one"),
                                      line(2, "0001", 'D', "", "", "2"),
                                      line(4, "TEXT", 'D', "T", "A", "two")}));
}

// At level 2 a record with BBBB before AAAA, or one without 0001, makes the dump return 2; at
// level 3 both are read. The same tag twice in a row is accepted at either level.
TEST(Records, DirectoryOrderIsCheckedBelowLevelThree) {
  const std::vector<iso8211w::DdrField> fields = {
      ddr_field("AAAA", "1600;&", "T", "(A)"),
      ddr_field("BBBB", "1600;&", "T", "(A)")};
  const std::string out_of_order =
      record_bytes({{"0001", "1"}, {"BBBB", "b"}, {"AAAA", "a"}});
  const std::string no_id = record_bytes({{"AAAA", "a"}});
  const std::string repeated =
      record_bytes({{"0001", "1"}, {"AAAA", "a"}, {"AAAA", "b"}});
  for (int level : {2, 3}) {
    iso8211w::DdrOptions o;
    o.level = level;
    EXPECT_EQ(dump_bytes(ddr_with(fields, o) + out_of_order).code,
              level == 3 ? 0 : 2);
    EXPECT_EQ(dump_bytes(ddr_with(fields, o) + no_id).code, level == 3 ? 0 : 2);
    EXPECT_EQ(dump_bytes(ddr_with(fields, o) + repeated).code, 0);
  }
}

// The DDR describes TEXT but the only record holds just 0001, so the first read already reports
// the end of the file with status 4.
TEST(Delivery, CallsAfterTheEndAndCheckOfUnknownTags) {
  const std::string name =
      write_fixture(ddr_with({ddr_field("TEXT", "1600;&", "T", "(A)")}) +
                    record_bytes({{"0001", "1"}}));
  int level;
  std::string ice, cs, text, tag, value, label, format;
  FILE *h = nullptr;
  ASSERT_TRUE(ddf_begin_file(name.c_str(), 'R', &level, &ice, &cs, &h));
  int status = -1, length = -1;
  char id = 0;
  ASSERT_TRUE(ddf_read_ddr(h, &text, &status));
  ASSERT_EQ(ddf_read_subfield(h, &tag, &id, &value, &length, &status), 1);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(ddf_check_subfield(h, "NONE", &label, &format), 0);
  EXPECT_EQ(ddf_check_subfield(h, "0001", &label, &format), 1);
  // Reading on after the end returns 0 each time and repeats status 4, so a caller may ask more
  // than once.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ddf_read_subfield(h, &tag, &id, &value, &length, &status), 0);
    EXPECT_EQ(status, 4);
  }
  // An unknown handle also returns 0 but leaves the status alone. The 9, which the reader does not
  // report in these tests, shows that nothing was written.
  FILE *unknown = reinterpret_cast<FILE *>(&status);
  status = 9;
  EXPECT_EQ(ddf_read_subfield(unknown, &tag, &id, &value, &length, &status), 0);
  EXPECT_EQ(status, 9);
  EXPECT_EQ(ddf_end_file(&h), 1);
}

// With a last argument of 1 the four bytes are read as a signed number, most significant byte
// first: 0, 0, 1, 2 is 256 + 2 = 258. The other cases cover a negative number and both ends of the
// range.
TEST(Delivery, BinaryLong) {
  struct Case {
    unsigned char b[4];
    int32_t value;
  } cases[] = {{{0, 0, 1, 2}, 258},
               {{0xFF, 0xFF, 0xFF, 0xFE}, -2},
               {{0x80, 0, 0, 0}, INT32_MIN},
               {{0x7F, 0xFF, 0xFF, 0xFF}, INT32_MAX}};
  for (const Case &c : cases) {
    int32_t v = 0;
    EXPECT_EQ(ddf_binary_long(c.b, &v, 1), 1);
    EXPECT_EQ(v, c.value);
  }
  const unsigned char native[4] = {1, 2, 3, 4};
  int32_t v = 0, expect;
  // With 0 the bytes are taken in the machine's own order, so the expected number is copied from
  // them rather than written out; it differs between machines.
  std::memcpy(&expect, native, 4);
  EXPECT_EQ(ddf_binary_long(native, &v, 0), 1);
  EXPECT_EQ(v, expect);
}

TEST(Dump, LinesAndEscapes) {
  // Bytes 0x21..0x7E other than backslash print as they are.
  const Dump d =
      dump_bytes(ddr_with({ddr_field("TEXT", "1600;&", "T", "(A)")}) +
                 record_bytes({{"0001", "1"}, {"TEXT", "a\\ ~\x7f\x80!"}}));
  // The value has 7 bytes, and the length column counts those, not the characters printed. Blank,
  // backslash, 0x7F and 0x80 are escaped, while ~ and ! are printed as they are. The DDR length of
  // 127 belongs to this one fixture and changes with its fields.
  EXPECT_EQ(d.lines, (Lines{"BEGIN 1 level=2 ext=  charset= ! ",
                            "DDR 1 status=3 length=127", "2\t0001\tD\t\t\t1\t1",
                            "4\tTEXT\tD\tT\tA\t7\ta\\x5c\\x20~\\x7f\\x80!",
                            "EOF", "END 1"}));
  EXPECT_EQ(d.code, 0);
  std::string not_iso = ddr_with({});
  // Level 4 is refused on opening, so the dump is the single line BEGIN 0, with no END, and the
  // code is 1.
  not_iso[5] = '4';
  const Dump refused = dump_bytes(not_iso);
  EXPECT_EQ(refused.lines, (Lines{"BEGIN 0"}));
  EXPECT_EQ(refused.code, 1);
}
