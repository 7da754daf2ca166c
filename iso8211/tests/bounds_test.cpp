// Files whose shape could make a reader's cost grow faster than their size:
// formats nested thousands deep and records of thousands of fields.
// These tests check what is read; the time goes in bench/iso8211_walk.sh.
#include <gtest/gtest.h>

#include <cstdio>

#include "iso8211.h"
#include "reader_test_support.h"

using namespace readertest;
using iso8211w::record_bytes;

namespace {

std::string nested(int depth, const std::string &inner) {
  return "(" + std::string(depth, '(') + inner + std::string(depth, ')') + ")";
}

}  // namespace

TEST(Bounds, DeepNestingIsWalkedOrRefused) {
  iso8211w::DdrOptions long_fields;
  long_fields.size_of_length = 6;
  long_fields.size_of_position = 6;
  struct Case {
    std::string format, data;
    size_t cells;                   // CELL lines of the dump
    std::vector<std::string> last;  // the last lines of the dump
  } cases[] = {
      // Groups that repeat once vanish from the walk at any depth: every
      // byte is one B(8) cell.
      {nested(20000, "B(8)"),
       "abc",
       3,
       {line(1, "CELL", 'D', "V", "B(8)", "b"),
        line(4, "CELL", 'D', "V", "B(8)", "c"), "EOF", "END 1"}},
      // Factors above 1 are loops of their own: one-bit cells, the field
      // ending after the first bit of its last byte.
      {nested(10000, "2(" + std::string(10000, '(') + "2B(1)" +
                         std::string(10000, ')') + ")"),
       "\x01\x80",
       9,
       {line(1, "CELL", 'D', "V", "B(1)", 1, "\\x80"),
        line(4, "CELL", 'D', "V", "B(1)", 1, "\\x80"), "EOF", "END 1"}},
      // A group with factor 0 is walked item by item, which accepts 64
      // levels and refuses deeper nesting.
      {nested(60, "0(B(8))"),
       "abc",
       3,
       {line(4, "CELL", 'D', "V", "B(8)", "c"), "EOF", "END 1"}},
      {nested(20000, "0(B(8))"), "abc", 0, {"READ 0 status=0", "END 1"}},
  };
  for (const Case &c : cases) {
    const Dump d = dump_bytes(
        ddr_with({ddr_field("CELL", "1600;&", "V", c.format)}, long_fields) +
        record_bytes({{"0001", "1"}, {"CELL", c.data}}));
    size_t cells = 0;
    for (const std::string &l : d.lines) cells += l.find("\tCELL\t") != l.npos;
    EXPECT_EQ(cells, c.cells) << c.format.substr(0, 80);
    ASSERT_GE(d.lines.size(), c.last.size());
    const std::vector<std::string> last(d.lines.end() - c.last.size(),
                                        d.lines.end());
    EXPECT_EQ(last, c.last) << c.format.substr(0, 80);
  }
}

TEST(Bounds, ManyFieldsInManyRecordsAreRead) {
  const int FIELDS = 2500, RECORDS = 400;
  std::vector<iso8211w::DdrField> fields;
  std::vector<std::string> tags;
  for (int i = 0; i < FIELDS; ++i) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "%c%03d", 'F' + i / 1000, i % 1000);
    tags.push_back(tag);
    fields.push_back(ddr_field(tag, "1600;&", "V", "(A)"));
  }
  iso8211w::DdrOptions wide;
  wide.size_of_position = 5;
  std::string bytes = ddr_with(fields, wide);
  for (int r = 0; r < RECORDS; ++r) {
    std::vector<iso8211w::DataField> data = {{"0001", std::to_string(r)}};
    for (int i = 0; i < FIELDS; ++i)
      data.push_back({tags[i], std::to_string((r + i) % 97)});
    bytes += record_bytes(data);
  }
  const std::string path = write_fixture(bytes);

  int level = 0;
  std::string ext, charset, ddr, tag, value, label, format;
  FILE *handle = nullptr;
  ASSERT_EQ(ddf_begin_file(path.c_str(), 'R', &level, &ext, &charset, &handle),
            1);
  int status = 0;
  ASSERT_EQ(ddf_read_ddr(handle, &ddr, &status), 1);
  // Every value in file order, under its own tag and label.
  int wrong = 0;
  for (int r = 0; r < RECORDS; ++r) {
    for (int i = -1; i < FIELDS; ++i) {
      char leader = 0;
      int length = 0;
      ASSERT_EQ(
          ddf_read_subfield(handle, &tag, &leader, &value, &length, &status),
          1);
      ASSERT_EQ(ddf_check_subfield(handle, tag.c_str(), &label, &format), 1);
      const bool ok = i < 0 ? tag == "0001" && value == std::to_string(r)
                            : tag == tags[i] && label == "V" && format == "A" &&
                                  value == std::to_string((r + i) % 97);
      if (!ok) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(status, DDF_STATUS_END_OF_FILE);
  EXPECT_EQ(ddf_end_file(&handle), 1);
}
