// Crafted and damaged files: the reader fails the record or the field with
// a status and never reads out of bounds, loops or crashes.  Each case says
// what comes out: the values that are whole, the next field's value after a
// field that is cut short, the status of the record that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "reader_test_support.h"

using namespace readertest;
using iso8211w::DataField;
using iso8211w::record_bytes;
typedef std::vector<std::string> Lines;

namespace {

const std::string U(1, UT);

// A module that uses most of the reader: labels, formats, binary, arrays;
// its DDR ends at DDR_END and its three records at RECORD_ENDS.
struct RichModule {
  std::string bytes;
  size_t ddr_end = 0;
  std::vector<size_t> record_ends;
};

RichModule rich_module() {
  RichModule m;
  m.bytes = ddr_with({
      ddr_field("IDEN", "1600;&", "MODN!RCID!TITL", "(A(4),I(6),A)"),
      ddr_field("SADR", "2600;&", "*X!Y", "((2B(32)))"),
      ddr_field("BITS", "1600;&", "P!Q", "(B(4),B(12))"),
      ddr_field("CELL", "2600;&", "", "(B(16))"),
      ddr_field("VECT", "1600;&", "", ""),
  });
  m.ddr_end = m.bytes.size();
  for (int r = 1; r <= 3; ++r) {
    m.bytes +=
        record_bytes({{"0001", std::to_string(r)},
                      {"IDEN", "IDEN     " + std::to_string(r) + "A TITLE"},
                      {"SADR", iso8211w::be32(r) + iso8211w::be32(-r)},
                      {"BITS", "\xab\xcd"},
                      {"CELL", "2" + U + "2" + U + "1" + U + iso8211w::be16(r) +
                                   iso8211w::be16(7)},
                      {"VECT", "a" + U + "b"}});
    m.record_ends.push_back(m.bytes.size());
  }
  return m;
}

// The last line before END.
std::string outcome(const Dump &d) {
  return d.lines.size() >= 2 ? d.lines[d.lines.size() - 2] : "";
}

// The BEGIN and DDR lines of a module of FIELDS whose DDR is DDR_LENGTH
// bytes long and is followed by a record.
Lines head(size_t ddr_length) {
  return {"BEGIN 1 level=2 ext=  charset= ! ",
          "DDR 1 status=3 length=" + std::to_string(ddr_length)};
}

// The lines of a walk: HEAD, the subfield lines, then READ 0 with STATUS
// when a record fails (STATUS -1: the walk reaches the end of the file).
Lines walk_lines(const Lines &head, const Lines &subfields, int status = -1) {
  Lines lines = head;
  lines.insert(lines.end(), subfields.begin(), subfields.end());
  lines.push_back(status < 0 ? "EOF"
                             : "READ 0 status=" + std::to_string(status));
  lines.push_back("END 1");
  return lines;
}

// The subfield lines of the first N records of a walk.
Lines first_records(const Dump &d, size_t n) {
  Lines lines;
  size_t records = 0;
  for (const std::string &l : subfield_lines(d)) {
    if (l[0] == '2' && ++records > n) break;
    lines.push_back(l);
  }
  return lines;
}

// A walk's lines end in one of its four ways, each with its exit code, and
// every subfield line holds a status of a delivered value.
void expect_well_formed(const Dump &d, const std::string &what) {
  ASSERT_FALSE(d.lines.empty()) << what;
  if (d.lines == Lines{"BEGIN 0"}) {
    EXPECT_EQ(d.code, 1) << what;
    return;
  }
  ASSERT_GE(d.lines.size(), 3u) << what;
  EXPECT_EQ(d.lines.back(), "END 1") << what;
  const std::string last = outcome(d);
  const int code = last == "EOF"                       ? 0
                   : last.compare(0, 6, "READ 0") == 0 ? 2
                   : last.compare(0, 5, "DDR 0") == 0  ? 1
                                                       : -1;
  EXPECT_EQ(d.code, code) << what << ": " << last;
  for (const std::string &l : subfield_lines(d))
    EXPECT_TRUE(l.size() > 1 && l[0] >= '1' && l[0] <= '6' && l[1] == '\t')
        << what << ": " << l;
}

}  // namespace

// A file cut short anywhere: the records before the cut come out as in the
// whole file and the record the cut falls in fails with status 4 (end of
// file); a cut inside the DDR fails it with status 4, one inside the first
// 20 bytes fails the open, and a cut between records is a whole shorter
// file.
TEST(BadInput, EveryTruncationFailsCleanly) {
  const RichModule m = rich_module();
  const Dump full = dump_bytes(m.bytes);
  ASSERT_EQ(full.code, 0);
  const Lines begin = {full.lines[0], full.lines[1]};
  for (size_t n = 0; n < m.bytes.size(); ++n) {
    const Dump d = dump_bytes(m.bytes.substr(0, n));
    const size_t before = static_cast<size_t>(
        std::upper_bound(m.record_ends.begin(), m.record_ends.end(), n) -
        m.record_ends.begin());
    Lines want;
    if (n < 20) {
      want = {"BEGIN 0"};
    } else if (n < m.ddr_end) {
      want = {begin[0], "DDR 0 status=4", "END 1"};
    } else if (n == m.ddr_end) {
      want = walk_lines(
          {begin[0], "DDR 1 status=4 length=" + std::to_string(m.ddr_end)}, {},
          4);
    } else if (before > 0 && m.record_ends[before - 1] == n) {
      // The last whole record ends the file, and its last value says so.
      Lines values = first_records(full, before);
      values.back()[0] = '4';
      want = walk_lines(begin, values);
    } else {
      want = walk_lines(begin, first_records(full, before), 4);
    }
    EXPECT_EQ(d.lines, want) << n;
    EXPECT_EQ(d.code, outcome(d) == "EOF" ? 0 : n < m.ddr_end ? 1 : 2) << n;
  }
}

// Bytes set to random values: the walk ends in one of its four ways, and
// when the DDR is untouched every record before the first changed byte
// (and before the byte after it, which tells whether the file goes on)
// comes out as in the whole file.  Random bytes after a leader end alike.
TEST(BadInput, RandomBytesAndFlippedBytes) {
  std::mt19937 random(8211);
  const RichModule m = rich_module();
  const Dump full = dump_bytes(m.bytes);
  for (int i = 0; i < 300; ++i) {
    std::string bytes = m.bytes;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int f = 0; f < flips; ++f)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    const Dump d = dump_bytes(bytes);
    const std::string what = "flipped copy " + std::to_string(i);
    expect_well_formed(d, what);
    const size_t first = static_cast<size_t>(
        std::mismatch(bytes.begin(), bytes.end(), m.bytes.begin()).first -
        bytes.begin());
    if (first <= m.ddr_end) continue;
    size_t intact = 0;
    while (intact < m.record_ends.size() && m.record_ends[intact] < first)
      ++intact;
    Lines want = {full.lines[0], full.lines[1]};
    const Lines values = first_records(full, intact);
    want.insert(want.end(), values.begin(), values.end());
    ASSERT_GE(d.lines.size(), want.size()) << what;
    EXPECT_EQ(Lines(d.lines.begin(), d.lines.begin() + want.size()), want)
        << what;
  }
  for (int i = 0; i < 50; ++i) {
    std::string bytes = m.bytes.substr(0, 24);
    for (int k = 0; k < 500; ++k) bytes += static_cast<char>(random());
    expect_well_formed(dump_bytes(bytes), "random copy " + std::to_string(i));
  }
}

TEST(BadInput, LengthsThatPointPastTheEnd) {
  const std::string ddr = ddr_with({ddr_field("TEXT", "1600;&", "T", "(A)")});
  std::string record = record_bytes({{"0001", "1"}, {"TEXT", "abc"}});
  std::string long_record = record;
  long_record.replace(0, 5, "99999");
  Dump d = dump_bytes(ddr + long_record);
  EXPECT_EQ(outcome(d), "READ 0 status=4");
  // A DDR record length of 99999 on a short file.
  std::string long_ddr = ddr;
  long_ddr.replace(0, 5, "99999");
  d = dump_bytes(long_ddr + record);
  EXPECT_EQ(d.code, 1);
  // A directory whose field length runs past the field area.
  std::string past = record;
  const size_t entry = 24 + 4 + 3 + 4;  // the TEXT entry's length digits
  past.replace(entry + 4, 3, "900");
  d = dump_bytes(ddr + past);
  EXPECT_EQ(outcome(d), "READ 0 status=0");
}

// Fields of every cutting rule whose directory length is 0, less than the
// data (1 and 3 bytes) or more than the field area holds.  A cut takes only
// the bytes the directory gives the field: a rule whose values need a
// terminator finds none in them and fails the record, the pieces rule
// hands out the pieces that are there.
TEST(BadInput, DirectoryLengthsThatLieAboutTheField) {
  const std::string data = "2" + U + "1" + U + "1" + U + "abcdef";
  const Lines failed = {"READ 0 status=0", "END 1"};
  const std::string id = line(2, "0001", 'D', "", "", "1");
  struct Case {
    iso8211w::DdrField field;
    const char *rule;
    Lines one_byte, three_bytes;  // the lines after the DDR line
  } cases[] = {
      {ddr_field("TEXT", "1600;&", "", ""),
       "pieces",
       {id, line(4, "TEXT", 'D', "", "", "2"), "EOF", "END 1"},
       {id, line(6, "TEXT", 'D', "", "", "2"),
        line(4, "TEXT", 'D', "", "", "1"), "EOF", "END 1"}},
      {ddr_field("TEXT", "2600;&", "", ""), "array, no format", failed, failed},
      {ddr_field("TEXT", "1600;&", "P!Q", ""), "labels, no format", failed,
       failed},
      {ddr_field("TEXT", "1600;&", "P!Q", "(A,A)"), "labels and format", failed,
       failed},
      {ddr_field("TEXT", "1600;&", "", "(A(2))"), "format, vector", failed,
       failed},
      {ddr_field("TEXT", "2600;&", "", "(B(16))"), "format, array", failed,
       failed},
  };
  for (const Case &c : cases) {
    const std::string ddr = ddr_with({c.field});
    const std::string good = record_bytes({{"0001", "1"}, {"TEXT", data}});
    for (const char *length : {"000", "001", "003", "500"}) {
      std::string bad = good;
      bad.replace(24 + 4 + 3 + 4 + 4, 3, length);
      const Dump d = dump_bytes(ddr + bad);
      Lines want = {head(ddr.size())[0], head(ddr.size())[1]};
      const std::string l = length;
      const Lines &rest = l == "001"   ? c.one_byte
                          : l == "003" ? c.three_bytes
                                       : failed;
      want.insert(want.end(), rest.begin(), rest.end());
      EXPECT_EQ(d.lines, want) << c.rule << ", length " << length;
    }
  }
}

TEST(BadInput, RowLengthZeroFailsTheField) {
  // Array descriptors with a first extent of 0, from the DDR and the data.
  for (const iso8211w::DdrField &f :
       {ddr_field("CELL", "2600;&", "2,0,5", ""),
        ddr_field("CELL", "2600;&", "2,0,5", "(A(1))"),
        ddr_field("CELL", "2600;&", "", "(A(1))"),
        ddr_field("CELL", "2600;&", "", "")}) {
    const Dump d = dump_bytes(
        ddr_with({f}) +
        record_bytes(
            {{"0001", "1"}, {"CELL", "2" + U + "0" + U + "5" + U + "abc"}}));
    EXPECT_EQ(outcome(d), "READ 0 status=0") << f.descriptor << f.format;
  }
}

// A binary field BINS followed by fields NEXT and LAST: binary values take
// only BINS's own bytes, its terminator included, so that NEXT keeps its
// value; a value that BINS's bytes cannot hold fails the record.  (A cut
// that took a few of NEXT's bytes would leave NEXT the rest of them.)
TEST(BadInput, BinaryCutsStayInsideTheField) {
  const std::string id = line(2, "0001", 'D', "", "", "1");
  const Lines next = {line(5, "NEXT", 'D', "N", "A", "after"),
                      line(4, "LAST", 'D', "L", "A", "end")};
  struct Case {
    const char *format;
    std::string data;
    Lines values;  // BINS's lines; empty: the record fails with status 0
  } cases[] = {
      {"(B(32))", "\x01\x02", {}},  // fewer bytes than the width
      {"(B(20))", "\xab", {}},      // packed bits beyond the field
      // Odd length at the row's end: the terminator is the last value's.
      {"(B(16))",
       "\x01\x02\x03",
       {line(6, "BINS", 'D', "V", "B(16)", 2, "\\x01\\x02"),
        line(1, "BINS", 'D', "V", "B(16)", 2, "\\x03\\x1e")}},
      // Packed bits end with one byte (the terminator) left after a row.
      {"(B(12))",
       "\xab\xcd\xef",
       {line(6, "BINS", 'D', "V", "B(12)", 2, "\\xab\\xc0"),
        line(1, "BINS", 'D', "V", "B(12)", 2, "\\xde\\xf0")}},
      // A value of its own length whose last byte is the terminator.
      {"(B)", "212\xab", {line(6, "BINS", 'D', "V", "B", 5, "212\\xab\\x10")}},
      {"(B)", "9", {}},             // length digits missing
      {"(B)", "19", {}},            // nine bits, one data byte
      {"(B(99999999))", "ab", {}},  // huge width
      {"(B)", "8999999999", {}},    // huge own length
  };
  for (const Case &c : cases) {
    const std::string ddr =
        ddr_with({ddr_field("BINS", "1600;&", "V", c.format),
                  ddr_field("NEXT", "1600;&", "N", "(A)"),
                  ddr_field("LAST", "1600;&", "L", "(A)")});
    const Dump d = dump_bytes(ddr + record_bytes({{"0001", "1"},
                                                  {"BINS", c.data},
                                                  {"NEXT", "after"},
                                                  {"LAST", "end"}}));
    Lines values = {id};
    values.insert(values.end(), c.values.begin(), c.values.end());
    if (!c.values.empty()) values.back()[0] = '5';
    values.insert(values.end(), next.begin(), next.end());
    EXPECT_EQ(d.lines, c.values.empty() ? walk_lines(head(ddr.size()), {}, 0)
                                        : walk_lines(head(ddr.size()), values))
        << c.format;
  }
}

TEST(BadInput, FixedWidthBeyondTheData) {
  const Dump d =
      dump_bytes(ddr_with({ddr_field("TEXT", "1600;&", "T", "(A(50))")}) +
                 record_bytes({{"0001", "1"}, {"TEXT", "short"}}));
  EXPECT_EQ(outcome(d), "READ 0 status=0");
}

// A format of 3000 nested groups, a row of 3001 labels of which all but
// the first are empty, 3001 label groups of which all but the last are
// empty: each is read, and the field's three values come out under their
// labels.
TEST(BadInput, HugeFormatsAndLabelDescriptors) {
  const std::string parens =
      std::string(3000, '(') + "A" + std::string(3000, ')');
  const std::string bangs = "A" + std::string(3000, '!');
  const std::string stars = std::string(3000, '*') + "A";
  const std::string star_label = std::string(3000, '!') + "A";
  iso8211w::DdrOptions long_fields;
  long_fields.size_of_length = 5;
  long_fields.size_of_position = 5;
  struct Case {
    iso8211w::DdrField field;
    std::string labels[3];
    const char *format;
  } cases[] = {
      {ddr_field("TEXT", "1600;&", "T", parens), {"T", "T", "T"}, "A"},
      {ddr_field("TEXT", "1600;&", bangs, "(A)"), {"A", "", ""}, "A"},
      {ddr_field("TEXT", "1600;&", stars, "(A)"),
       {star_label, star_label, star_label},
       "A"},
      {ddr_field("TEXT", "1600;&", bangs, ""), {"A", "", ""}, ""},
  };
  for (const Case &c : cases) {
    const std::string ddr = ddr_with({c.field}, long_fields);
    const Dump d = dump_bytes(
        ddr + record_bytes({{"0001", "1"}, {"TEXT", "a" + U + "b" + U + "c"}}));
    EXPECT_EQ(d.lines,
              walk_lines(head(ddr.size()),
                         {line(2, "0001", 'D', "", "", "1"),
                          line(6, "TEXT", 'D', c.labels[0], c.format, "a"),
                          line(1, "TEXT", 'D', c.labels[1], c.format, "b"),
                          line(4, "TEXT", 'D', c.labels[2], c.format, "c")}))
        << c.field.descriptor.substr(0, 8) << c.field.format.substr(0, 8);
  }
}

TEST(BadInput, EmptyDirectoryAndRefusedDdrs) {
  const std::string ddr = ddr_with({ddr_field("TEXT", "1600;&", "T", "(A)")});
  // A record whose base address leaves no room for a directory entry.
  std::string empty = record_bytes({{"0001", "1"}});
  empty.replace(12, 5, "00025");
  EXPECT_EQ(outcome(dump_bytes(ddr + empty)), "READ 0 status=0");
  // A DDR that refuses half way through its field descriptions.
  const std::string half = ddr_with({ddr_field("TEXT", "1600;&", "T", "(A"),
                                     ddr_field("MORE", "1600;&", "T", "(A)")});
  const Dump d = dump_bytes(half);
  EXPECT_EQ(d.lines,
            (std::vector<std::string>{"BEGIN 1 level=2 ext=  charset= ! ",
                                      "DDR 0 status=0", "END 1"}));
}
