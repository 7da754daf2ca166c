// The real SDTS transfer: every module walks to its end, and a few values
// read in the bytes come out under the right labels.
#include <gtest/gtest.h>

#include "reader_test_support.h"

using namespace readertest;

namespace {

// Each name goes between "BD01" and ".DDF" to make the file name.
const char *const MODULES[] = {"ABDF", "AHDR", "CATD", "CATS", "CATX", "DDSH",
                               "DQAA", "DQCG", "DQHL", "DQLC", "DQPA", "FF01",
                               "IDEN", "IREF", "LE01", "NA01", "NO01", "NP01",
                               "PC01", "STAT", "XREF"};

// Splits a subfield line into its seven columns.
std::vector<std::string> columns(const std::string &l) {
  std::vector<std::string> c;
  size_t at = 0;
  for (;;) {
    const size_t tab = l.find('\t', at);
    // In the last column tab is npos, and the count is then larger than what is left, so substr
    // takes the rest of the line. An empty column is kept, which holds the later columns in their
    // places.
    c.push_back(l.substr(at, tab - at));
    if (tab == std::string::npos) return c;
    at = tab + 1;
  }
}

}  // namespace

class RealData : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override { dir = real_data_dir(); }
  Dump module(const std::string &name) {
    return dump_file(dir + "/BD01" + name + ".DDF");
  }
};

TEST_F(RealData, EveryModuleWalksToTheEnd) {
  for (const char *name : MODULES) {
    const Dump d = module(name);
    // An assertion that ends the test, because the lines are indexed from both ends below. Four is
    // the least a full walk prints: BEGIN, DDR, EOF and END.
    ASSERT_GE(d.lines.size(), 4u) << name;
    EXPECT_EQ(d.code, 0) << name;
    EXPECT_EQ(d.lines[0], "BEGIN 1 level=2 ext=  charset=   ") << name;
    // Only the first 14 characters are compared, because the DDR length that follows is not fixed
    // here.
    EXPECT_EQ(d.lines[1].substr(0, 14), "DDR 1 status=3") << name;
    EXPECT_EQ(d.lines[d.lines.size() - 2], "EOF") << name;
    EXPECT_EQ(d.lines.back(), "END 1") << name;
  }
}

TEST_F(RealData, ExternalReference) {
  std::vector<std::string> values;
  for (const std::string &l : subfield_lines(module("XREF"))) {
    const std::vector<std::string> c = columns(l);
    // Column 1 is the tag, 3 the label and 6 the printed value. The record's 0001 line is left
    // out.
    if (c[1] == "XREF") values.push_back(c[3] + "=" + c[6]);
  }
  EXPECT_EQ(values, (std::vector<std::string>{
                        "MODN=XREF", "RCID=\\x20\\x20\\x20\\x20\\x201",
                        "RSNM=UTM", "HDAT=NAS", "ZONE=11"}));
}

TEST_F(RealData, DataDictionaryRecordsOfVaryingLength) {
  const std::vector<std::string> lines = subfield_lines(module("DDSH"));
  // There are 41 records of 11 subfields, 451 lines in all: the unlabelled 0001 value and ten
  // labelled ones.
  ASSERT_EQ(lines.size(), 41u * 11u);
  const char *labels[] = {"",     "MODN", "RCID", "NAME", "TYPE", "ATLB",
                          "AUTH", "FMT",  "UNIT", "MXLN", "KEY"};
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> c = columns(lines[i]);
    // Ends the test at the first wrong label, since one missing subfield would shift every later
    // line.
    ASSERT_EQ(c[3], labels[i % 11]) << i;
    EXPECT_EQ(c[2], "R") << i;
    // The blanks before the number print as \x20, so the digits start 3 characters after the last
    // x: "\x2041" leaves 41. Only the last digit is compared, here 1 with record 41.
    if (i % 11 == 2) {
      // RCID counts the records.
      EXPECT_EQ(std::stoi(c[6].substr(c[6].rfind('x') + 3)) % 10,
                static_cast<int>(i / 11 + 1) % 10)
          << i;
    }
  }
  const std::vector<std::string> last(lines.end() - 11, lines.end());
  EXPECT_EQ(columns(last[2])[6], "\\x20\\x20\\x20\\x2041");
  EXPECT_EQ(columns(last[3])[6], "ABDF");
  EXPECT_EQ(columns(last[5])[6], "BEST_ESTIMATE\\x20\\x20\\x20\\x20\\x20");
  // Status 4 marks the last value of the file.
  EXPECT_EQ(columns(last[10])[0], "4");
}

TEST_F(RealData, LineSpatialAddressesAreBinaryPairs) {
  int pairs = 0;
  for (const std::string &l : subfield_lines(module("LE01"))) {
    const std::vector<std::string> c = columns(l);
    if (c[1] != "SADR") continue;
    EXPECT_EQ(c[4], "B(32)");
    EXPECT_EQ(c[5], "4");
    if (c[3] == "!Y") ++pairs;
  }
  // Guards against a pass without any work: with no SADR lines the checks in the loop would not
  // run at all.
  EXPECT_GT(pairs, 0);
}
