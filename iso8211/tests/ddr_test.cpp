// The data descriptive record: tokenizer and empty marker, labels, numeric
// array descriptors, leader and tag checks, the DDR text handed back.
#include <gtest/gtest.h>

#include "reader_internal.h"
#include "reader_test_support.h"

using namespace iso8211;
using namespace readertest;
using iso8211w::DdrField;
using iso8211w::DdrOptions;

// The tests climb from small parsers to whole records. Tokens, labels and array descriptors are
// parsed from text in memory; then complete DDRs are built, written to fixture files and read
// through ddf_begin_file, ddf_read_ddr and ddf_end_file. The helper read_ddr wraps that sequence
// where result, status and text are enough, while other tests keep the handle open to read
// subfields or look at the parsed fields. In the expected statuses, 3 means that more data follows
// and 4 that the end of the file is reached.
typedef std::vector<std::vector<std::string>> Groups;

TEST(Tokenizer, EmptyMarkerKeepsEmptyItems) {
  std::string text = std::string("\x1f") + "NAME\x1f\x1f(A)\x1f\x1e";
  // Must run before the text is split, because next_token passes over empty items. Here they stand
  // before the first delimiter, between the two adjacent ones and before the final \x1e, which
  // makes them tokens 0, 2 and 4 of five.
  mark_empty_tokens(&text);
  std::vector<std::string> tokens;
  // Taken only after the marking, which changes the string and may move its buffer.
  char *cursor = &text[0];
  while (const char *t = next_token(&cursor, "\x1e\x1f")) tokens.push_back(t);
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[1], "NAME");
  EXPECT_EQ(tokens[3], "(A)");
  for (size_t i : {0, 2, 4})
    EXPECT_TRUE(is_empty_marker(tokens[i].c_str())) << i;
}

TEST(Tokenizer, DelimiterAtTheEndLeavesNoToken) {
  std::string text = "A,,B,";
  char *cursor = &text[0];
  EXPECT_STREQ(next_token(&cursor, ","), "A");
  // The two commas act as one delimiter, so no empty token comes between A and B.
  EXPECT_STREQ(next_token(&cursor, ","), "B");
  EXPECT_EQ(next_token(&cursor, ","), nullptr);
  // Asking again after the end must stay at the end.
  EXPECT_EQ(next_token(&cursor, ","), nullptr);
}

TEST(Labels, GroupsAndEmptyLabels) {
  struct Case {
    const char *descriptor;
    // A star starts a new group and an exclamation mark a new label. A leading star therefore
    // leaves a first group with one empty label, and "A!" ends in an empty label, but an empty
    // descriptor gives no group at all.
    Groups groups;
  } cases[] = {
      {"MODN!RCID!OBRP", {{"MODN", "RCID", "OBRP"}}},
      {"*X!Y", {{""}, {"X", "Y"}}},
      {"A!!B", {{"A", "", "B"}}},
      {"A!B*C!D", {{"A", "B"}, {"C", "D"}}},
      {"A!", {{"A", ""}}},
      {"", {}},
  };
  for (const Case &c : cases) {
    FieldDescription f;
    EXPECT_EQ(parse_labels(&f, c.descriptor), 1);
    EXPECT_EQ(f.labels, c.groups) << c.descriptor;
  }
}

TEST(ArrayDescriptor, CountExtentsAndRowLength) {
  FieldDescription f;
  ASSERT_EQ(parse_array_descriptor(&f, "2,10,20"), 1);
  EXPECT_EQ(f.dimension_count, 2);
  // The row length is the first extent after the dimension count, 10 of "2,10,20".
  EXPECT_EQ(f.row_length, 10);
  // The first two announce a count other than 2, the third has an extent of eight digits, and the
  // last has no numbers at all.
  for (const char *bad : {"1,10", "3,1,2", "2,12345678,1", ""}) {
    FieldDescription g;
    EXPECT_EQ(parse_array_descriptor(&g, bad), 0) << bad;
  }
}

namespace {

// The -1 defaults survive only when the file could not be opened, which keeps that case apart from
// a DDR that was read and refused with 0.
struct DdrResult {
  int ok = -1;
  int status = -1;
  std::string text;
};

DdrResult read_ddr(const std::string &bytes, const std::string &suffix = "") {
  DdrResult r;
  const std::string name = write_fixture(bytes, suffix);
  int level;
  std::string ice, cs;
  FILE *h = nullptr;
  if (!ddf_begin_file(name.c_str(), 'R', &level, &ice, &cs, &h)) return r;
  // The status is kept even when the read fails, since callers check it for refused records too,
  // and the file is closed either way.
  r.ok = ddf_read_ddr(h, &r.text, &r.status);
  ddf_end_file(&h);
  return r;
}

DdrField data_field(const std::string &tag) {
  return ddr_field(tag, "1600;&", "A!B", "(A,A)");
}

}  // namespace

TEST(ReadDdr, HandsBackTheWholeRecord) {
  DdrOptions zero;
  zero.zero_record_length = true;
  const std::string ddr = ddr_with({data_field("TEXT")}, zero);
  const DdrResult only = read_ddr(ddr, "only");
  EXPECT_EQ(only.ok, 1);
  EXPECT_EQ(only.status, 4);
  EXPECT_EQ(only.text, ddr);
  const DdrResult more =
      read_ddr(ddr + iso8211w::record_bytes({{"0001", "1"}}), "more");
  EXPECT_EQ(more.ok, 1);
  EXPECT_EQ(more.status, 3);
  EXPECT_EQ(more.text, ddr);
}

TEST(ReadDdr, ALaterCallHandsBackTheSameAndReadingGoesOn) {
  const std::string ddr = ddr_with({data_field("TEXT")});
  const std::string name = write_fixture(
      ddr + iso8211w::record_bytes(
                {{"0001", "1"}, {"TEXT", "a" + std::string(1, UT) + "b"}}));
  int level = 0, status = 0, length = 0;
  char id = 0;
  std::string ice, cs, text, tag, value;
  FILE *h = nullptr;
  ASSERT_TRUE(ddf_begin_file(name.c_str(), 'R', &level, &ice, &cs, &h));
  ASSERT_EQ(ddf_read_ddr(h, &text, &status), 1);
  ASSERT_EQ(ddf_read_subfield(h, &tag, &id, &value, &length, &status), 1);
  // The first read takes field 0001 and the second takes "a", so the next ddf_read_ddr call comes
  // in the middle of TEXT.
  ASSERT_EQ(ddf_read_subfield(h, &tag, &id, &value, &length, &status), 1);
  text.clear();
  // Cleared so that values left from the first call cannot satisfy the checks below.
  status = -1;
  EXPECT_EQ(ddf_read_ddr(h, &text, &status), 1);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(text, ddr);
  EXPECT_EQ(ddf_read_subfield(h, &tag, &id, &value, &length, &status), 1);
  // The repeated DDR call must not have moved the reading position: "b" is still next, and as the
  // last value in the file it brings status 4.
  EXPECT_EQ(value, "b");
  EXPECT_EQ(status, 4);
  ddf_end_file(&h);
  // A DDR that fails keeps failing, with its status.
  const std::string cut = write_fixture(ddr.substr(0, ddr.size() - 4), "cut");
  ASSERT_TRUE(ddf_begin_file(cut.c_str(), 'R', &level, &ice, &cs, &h));
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(ddf_read_ddr(h, &text, &status), 0);
    EXPECT_EQ(status, 4);
  }
  ddf_end_file(&h);
}

TEST(ReadDdr, LeaderAndTagChecksPerLevel) {
  auto with = [](int level, const std::string &fcl) {
    DdrOptions o;
    o.level = level;
    o.field_control_length = fcl;
    return o;
  };
  const DdrField f0000 = iso8211w::control_field_0000();
  const DdrField f0001 = iso8211w::record_id_field_0001();
  // A copy of 0001 that differs in its tag alone, so only the order of the tags can decide that
  // case.
  DdrField f0003 = f0001;
  f0003.tag = "0003";
  struct Case {
    const char *what;
    std::vector<DdrField> fields;
    // Expected results of ddf_read_ddr at levels 2 and 3. Level 2 refuses a missing 0001, a
    // repeated tag and control fields out of order; level 3 accepts all five cases.
    int level2, level3;
  } cases[] = {
      {"usual", {f0000, f0001, data_field("TEXT")}, 1, 1},
      {"no 0001", {f0000, data_field("TEXT")}, 0, 1},
      {"twice TEXT", {f0001, data_field("TEXT"), data_field("TEXT")}, 0, 1},
      {"0000 after data", {f0001, data_field("TEXT"), f0000}, 0, 1},
      {"0003 before 0001", {f0000, f0003, f0001}, 0, 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(read_ddr(iso8211w::ddr_bytes(c.fields, with(2, "")), "2").ok,
              c.level2)
        << c.what;
    EXPECT_EQ(read_ddr(iso8211w::ddr_bytes(c.fields, with(3, "")), "3").ok,
              c.level3)
        << c.what;
  }
  const std::vector<DdrField> usual = {f0001};
  EXPECT_EQ(read_ddr(iso8211w::ddr_bytes(usual, with(2, "09")), "fcl9").ok, 0);
  EXPECT_EQ(read_ddr(iso8211w::ddr_bytes(usual, with(1, "06")), "fcl6").ok, 0);
  EXPECT_EQ(read_ddr(iso8211w::ddr_bytes(usual, with(1, "")), "l1").ok, 1);
}

TEST(ParseDdr, FieldDescriptionsFromTheFieldArea) {
  DdrField nameless;
  nameless.tag = "EMTY";
  nameless.use_raw = true;
  // Only field controls and the field terminator, so the parser finds neither labels nor a format.
  nameless.raw = std::string("0000;&") + FT;
  DdrField no_format = ddr_field("NOFM", "1600;&", "A!B", "");
  const std::string bytes =
      ddr_with({nameless, ddr_field("ARRY", "2600;&", "2,3,4", "(I(2))"),
                no_format, ddr_field("LABL", "2600;&", "*X!Y", "(2B(32))")});
  const std::string name = write_fixture(bytes);
  int level;
  std::string ice, cs, text;
  FILE *h = nullptr;
  ASSERT_TRUE(ddf_begin_file(name.c_str(), 'R', &level, &ice, &cs, &h));
  int status = 0;
  ASSERT_EQ(ddf_read_ddr(h, &text, &status), 1);
  // Points into the reader's own data, so every check on it has to come before ddf_end_file.
  const ReaderFile *file = find_reader_file(h);
  // ddr_with puts two control fields in front, so the four given here are numbers 2 to 5.
  ASSERT_EQ(file->fields.size(), 6u);
  const FieldDescription &e = file->fields[2];
  EXPECT_EQ(e.tag, "EMTY");
  EXPECT_TRUE(e.labels.empty());
  EXPECT_TRUE(e.format.empty());
  // ARRY and LABL have the same field controls, 2600. The text of the descriptor decides: "2,3,4"
  // becomes extents with no labels, "*X!Y" becomes label groups.
  const FieldDescription &a = file->fields[3];
  EXPECT_EQ(a.dimension_count, 2);
  EXPECT_EQ(a.row_length, 3);
  EXPECT_TRUE(a.labels.empty());
  EXPECT_FALSE(a.format.empty());
  EXPECT_TRUE(file->fields[4].format.empty());
  EXPECT_EQ(file->fields[4].labels, (Groups{{"A", "B"}}));
  EXPECT_EQ(file->fields[5].labels, (Groups{{""}, {"X", "Y"}}));
  EXPECT_TRUE(file->fields[5].has_binary);
  ddf_end_file(&h);
}

TEST(ReadDdr, MalformedDescriptionsFailTheRecord) {
  // Each breaks one rule: an array of one dimension, a format without its outer parentheses, and a
  // format with a space after the closing one.
  for (const DdrField &bad : {ddr_field("ARRY", "2600;&", "1,10", "(A)"),
                              ddr_field("FMT1", "1600;&", "A", "A(4)"),
                              ddr_field("FMT2", "1600;&", "A", "(A(4)) ")}) {
    const DdrResult r = read_ddr(ddr_with({bad}), bad.tag);
    EXPECT_EQ(r.ok, 0) << bad.tag;
    // Status 0 tells a malformed description from a record cut short, which gives 4.
    EXPECT_EQ(r.status, 0) << bad.tag;
  }
  // Cut short inside the field area: the stream reports end of file.
  const std::string whole = ddr_with({data_field("TEXT")});
  const DdrResult cut = read_ddr(whole.substr(0, whole.size() - 4), "cut");
  EXPECT_EQ(cut.ok, 0);
  EXPECT_EQ(cut.status, 4);
}
