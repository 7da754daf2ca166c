// Crafted and damaged files: the reader fails the record or the field with
// a status and never reads out of bounds, loops or crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "reader_test_support.h"

using namespace readertest;
using iso8211w::DataField;
using iso8211w::record_bytes;

namespace {

const std::string U(1, UT);

// A module that uses most of the reader: labels, formats, binary, arrays.
// RECORD_ENDS gets the offset after each record.
std::string rich_module(std::vector<size_t> *record_ends = nullptr) {
  const std::string ddr = ddr_with({
      ddr_field("IDEN", "1600;&", "MODN!RCID!TITL", "(A(4),I(6),A)"),
      ddr_field("SADR", "2600;&", "*X!Y", "((2B(32)))"),
      ddr_field("BITS", "1600;&", "P!Q", "(B(4),B(12))"),
      ddr_field("CELL", "2600;&", "", "(B(16))"),
      ddr_field("VECT", "1600;&", "", ""),
  });
  std::string bytes = ddr;
  for (int r = 1; r <= 3; ++r) {
    bytes +=
        record_bytes({{"0001", std::to_string(r)},
                      {"IDEN", "IDEN     " + std::to_string(r) + "A TITLE"},
                      {"SADR", iso8211w::be32(r) + iso8211w::be32(-r)},
                      {"BITS", "\xab\xcd"},
                      {"CELL", "2" + U + "2" + U + "1" + U + iso8211w::be16(r) +
                                   iso8211w::be16(7)},
                      {"VECT", "a" + U + "b"}});
    if (record_ends) record_ends->push_back(bytes.size());
  }
  return bytes;
}

// The last line before END.
std::string outcome(const Dump &d) {
  return d.lines.size() >= 2 ? d.lines[d.lines.size() - 2] : "";
}

}  // namespace

TEST(BadInput, EveryTruncationFailsCleanly) {
  std::vector<size_t> record_ends;
  const std::string whole = rich_module(&record_ends);
  ASSERT_EQ(dump_bytes(whole).code, 0);
  for (size_t n = 0; n < whole.size(); ++n) {
    const Dump d = dump_bytes(whole.substr(0, n));
    ASSERT_NE(d.code, -1);
    // Only a cut between records leaves a shorter file that is whole.
    const bool between = std::find(record_ends.begin(), record_ends.end(), n) !=
                         record_ends.end();
    EXPECT_EQ(d.code == 0, between) << n;
  }
}

TEST(BadInput, RandomBytesAndFlippedBytes) {
  std::mt19937 random(8211);
  const std::string whole = rich_module();
  for (int i = 0; i < 300; ++i) {
    std::string bytes = whole;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int f = 0; f < flips; ++f)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    EXPECT_NE(dump_bytes(bytes).code, -1);
  }
  for (int i = 0; i < 50; ++i) {
    std::string bytes = whole.substr(0, 24);
    for (int k = 0; k < 500; ++k) bytes += static_cast<char>(random());
    EXPECT_NE(dump_bytes(bytes).code, -1);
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

TEST(BadInput, DirectoryLengthsThatLieAboutTheField) {
  // Fields of every cutting rule, with the TEXT entry's length set to 0, to
  // less than the data and to more than the field area holds.
  const std::vector<iso8211w::DdrField> kinds = {
      ddr_field("TEXT", "1600;&", "", ""),          // pieces
      ddr_field("TEXT", "2600;&", "", ""),          // array, no format
      ddr_field("TEXT", "1600;&", "P!Q", ""),       // labels, no format
      ddr_field("TEXT", "1600;&", "P!Q", "(A,A)"),  // labels and format
      ddr_field("TEXT", "1600;&", "", "(A(2))"),    // format, vector
      ddr_field("TEXT", "2600;&", "", "(B(16))"),   // format, array
  };
  const std::string data = "2" + U + "1" + U + "1" + U + "abcdef";
  for (size_t k = 0; k < kinds.size(); ++k) {
    const std::string ddr = ddr_with({kinds[k]});
    const std::string good = record_bytes({{"0001", "1"}, {"TEXT", data}});
    for (const char *length : {"000", "001", "003", "500"}) {
      std::string bad = good;
      bad.replace(24 + 4 + 3 + 4 + 4, 3, length);
      const Dump d = dump_bytes(ddr + bad);
      EXPECT_NE(d.code, -1) << k << " " << length;
      EXPECT_EQ(d.lines.back(), "END 1");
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

TEST(BadInput, BinaryCutsStayInsideTheField) {
  struct Case {
    const char *format;
    std::string data;
  } cases[] = {
      {"(B(32))", "\x01\x02"},      // fewer bytes than the width
      {"(B(16))", "\x01\x02\x03"},  // odd length at the row's end
      {"(B)", "9"},                 // length digits missing
      {"(B)", "19"},                // nine bits, no data byte
      {"(B(99999999))", "ab"},      // huge width
      {"(B)", "8999999999"},        // huge own length
  };
  for (const Case &c : cases) {
    const Dump d = dump_bytes(
        ddr_with({ddr_field("BINS", "1600;&", "V", c.format),
                  ddr_field("NEXT", "1600;&", "N", "(A)")}) +
        record_bytes({{"0001", "1"}, {"BINS", c.data}, {"NEXT", "after"}}));
    EXPECT_NE(d.code, -1) << c.format;
    EXPECT_EQ(d.lines.back(), "END 1") << c.format;
  }
}

TEST(BadInput, FixedWidthBeyondTheData) {
  const Dump d =
      dump_bytes(ddr_with({ddr_field("TEXT", "1600;&", "T", "(A(50))")}) +
                 record_bytes({{"0001", "1"}, {"TEXT", "short"}}));
  EXPECT_EQ(outcome(d), "READ 0 status=0");
}

TEST(BadInput, HugeFormatsAndLabelDescriptors) {
  const std::string parens =
      std::string(3000, '(') + "A" + std::string(3000, ')');
  const std::string bangs = "A" + std::string(3000, '!');
  const std::string stars = std::string(3000, '*') + "A";
  for (const iso8211w::DdrField &f : {ddr_field("TEXT", "1600;&", "T", parens),
                                      ddr_field("TEXT", "1600;&", bangs, "(A)"),
                                      ddr_field("TEXT", "1600;&", stars, "(A)"),
                                      ddr_field("TEXT", "1600;&", bangs, "")}) {
    const Dump d = dump_bytes(
        ddr_with({f}) +
        record_bytes({{"0001", "1"}, {"TEXT", "a" + U + "b" + U + "c"}}));
    EXPECT_NE(d.code, -1);
    EXPECT_EQ(d.lines.back(), "END 1");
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
