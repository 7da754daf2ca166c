// Byte-level primitives and the file registry: leader items and numbers,
// blocks of bytes in 32767-byte chunks, the end-of-file probe, opening and
// closing files.
#include <gtest/gtest.h>

#include "reader_internal.h"
#include "reader_test_support.h"

using namespace iso8211;
using namespace readertest;

// These tests cover the layers beneath record parsing. The lower ones open a stream on chosen
// bytes and call the internal readers directly; the others write fixture files and go through the
// ddf_ calls, where handles must be registered by ddf_begin_file before use and are unknown after
// ddf_end_file. The first test pins down the terminator: with three bytes asked for, "AB\x1e"
// succeeds as "AB", while "A\x1e" fails but still leaves "A" in the item.
TEST(ReadLeaderChars, StopsAtTerminatorOnlyInTheLastPlace) {
  struct Case {
    std::string bytes;
    int n;
    int result;
    std::string item;
  } cases[] = {
      {"AB\x1e", 3, 1, "AB"}, {"A\x1e", 3, 0, "A"}, {"ABCD", 3, 1, "ABC"},
      {"AB", 3, 0, "AB"},     {"\x1e", 1, 1, ""},
  };
  int i = 0;
  for (const Case &c : cases) {
    FILE *f = open_bytes(c.bytes, std::to_string(i++));
    ASSERT_TRUE(f);
    ByteSource source{f};
    std::string item;
    EXPECT_EQ(read_leader_chars(source, &item, c.n), c.result) << c.bytes;
    EXPECT_EQ(item, c.item) << c.bytes;
    std::fclose(f);
  }
}

TEST(ReadLeaderNumber, ConvertsLikeADecimalScan) {
  struct Case {
    std::string bytes;
    int n;
    int result;
    // Blanks count as 0, and conversion stops at the first character that is no digit, so " 12x"
    // gives 12. The last case has one byte where three are asked for and fails, so its value is
    // not checked.
    int value;
  } cases[] = {{"  ", 2, 1, 0},
               {"00141", 5, 1, 141},
               {" 12x", 4, 1, 12},
               {"-0003", 5, 1, -3},
               {"7", 3, 0, 0}};
  int i = 0;
  for (const Case &c : cases) {
    FILE *f = open_bytes(c.bytes, std::to_string(i++));
    ASSERT_TRUE(f);
    ByteSource source{f};
    int value = -99;
    EXPECT_EQ(read_leader_number(source, c.n, &value), c.result) << c.bytes;
    if (c.result) {
      EXPECT_EQ(value, c.value) << c.bytes;
    }
    std::fclose(f);
  }
}

TEST(ReadRecordBytes, ReadsBlocksAcrossChunksWhole) {
  // The lengths sit around the chunk size of 32767: nothing, one byte, one full chunk, one byte
  // more, and two chunks with 5 bytes over.
  for (long n : {0L, 1L, 32767L, 32768L, 2 * 32767L + 5}) {
    std::string bytes;
    // Three bytes follow the block, so reading too far would show. The pattern repeats every 256
    // bytes, which does not divide 32767, so a chunk repeated or put in the wrong place would show
    // as well.
    for (long i = 0; i < n + 3; ++i) bytes += static_cast<char>(i * 7);
    FILE *f = open_bytes(bytes, std::to_string(n));
    ASSERT_TRUE(f);
    // Old contents must be replaced, not added to.
    std::string buffer = "old";
    EXPECT_EQ(read_record_bytes(f, &buffer, n), 1) << n;
    EXPECT_EQ(buffer, bytes.substr(0, n)) << n;
    EXPECT_EQ(buffer.c_str()[n], 0);
    std::fclose(f);
  }
}

TEST(ReadRecordBytes, FailsOnShortReadAndNegativeLength) {
  FILE *f = open_bytes(std::string(40000, 'x'));
  ASSERT_TRUE(f);
  std::string buffer;
  EXPECT_EQ(read_record_bytes(f, &buffer, -1), 0);
  // 40000 bytes fill the first chunk but not the second, so the failure comes after part of the
  // block was read.
  EXPECT_EQ(read_record_bytes(f, &buffer, 99999), 0);
  std::fclose(f);
}

TEST(ProbeEndOfFile, ReportsEndAtEofSubAndCaretAndLeavesTheStream) {
  // ddf_read_ddr probes right after the DDR.
  struct Case {
    std::string rest;
    // A \x1a or a caret after the DDR counts as the end even though a byte is there; the "0" that
    // could start a record does not.
    int status;
  } cases[] = {{"", 4}, {"\x1a", 4}, {"^", 4}, {"0", 3}};
  const std::string ddr = ddr_with({});
  int i = 0;
  for (const Case &c : cases) {
    const std::string name = write_fixture(ddr + c.rest, std::to_string(i++));
    int level;
    std::string ice, cs, text;
    FILE *h = nullptr;
    ASSERT_TRUE(ddf_begin_file(name.c_str(), 'R', &level, &ice, &cs, &h));
    int status = 0;
    EXPECT_EQ(ddf_read_ddr(h, &text, &status), 1);
    EXPECT_EQ(status, c.status) << i;
    if (!c.rest.empty()) {
      // The probe has to give back the byte it looked at, or the next record would lose its first
      // character.
      EXPECT_EQ(std::ftell(h), static_cast<long>(ddr.size()));
    }
    EXPECT_EQ(ddf_end_file(&h), 1);
  }
  int status = 3;
  // The pointer is the address of an int, not a stream, so the call has to refuse it without using
  // it and leave the status at 3.
  EXPECT_EQ(probe_end_of_file(reinterpret_cast<FILE *>(&status), &status), 0);
  EXPECT_EQ(status, 3);
}

class BeginFile : public ::testing::Test {
 protected:
  int level = 0;
  std::string ice, char_set;
  FILE *handle = nullptr;
  // Runs after a failed ASSERT too, so no file stays open for the next test. A successful
  // ddf_end_file sets the handle to null, which prevents a second close here.
  void TearDown() override {
    if (handle) ddf_end_file(&handle);
  }
};

TEST_F(BeginFile, PeeksAtTheLeaderAndLeavesTheDdrWhole) {
  iso8211w::DdrOptions o;
  o.level = 3;
  o.inline_code_extension = 'E';
  o.char_set = "ABC";
  const std::string ddr =
      iso8211w::ddr_bytes({iso8211w::record_id_field_0001()}, o);
  const std::string name = write_fixture(ddr);
  // The mode is given in lower case here, and is accepted like 'R'.
  ASSERT_EQ(ddf_begin_file(name.c_str(), 'r', &level, &ice, &char_set, &handle),
            1);
  EXPECT_EQ(level, 3);
  EXPECT_EQ(ice, "E");
  EXPECT_EQ(char_set, "ABC");
  // The bytes peeked at are the DDR's first.
  std::string text;
  int status = 0;
  EXPECT_EQ(ddf_read_ddr(handle, &text, &status), 1);
  EXPECT_EQ(text, ddr);
  EXPECT_EQ(ddf_end_file(&handle), 1);
  EXPECT_EQ(handle, nullptr);
}

TEST_F(BeginFile, RefusesBadModesLevelsAndShortFiles) {
  const std::string good = ddr_with({});
  std::string level4 = good;
  // The level is the character right after the five digits of the record length.
  level4[5] = '4';
  const std::string name = write_fixture(good, "good");
  EXPECT_EQ(ddf_begin_file(name.c_str(), 'x', &level, &ice, &char_set, &handle),
            0);
  EXPECT_EQ(handle, nullptr);
  // 19 bytes are less than the 24 of a leader, and the last file is empty.
  for (const std::string &bytes : {level4, good.substr(0, 19), std::string()}) {
    const std::string bad = write_fixture(bytes, std::to_string(bytes.size()));
    EXPECT_EQ(
        ddf_begin_file(bad.c_str(), 'R', &level, &ice, &char_set, &handle), 0);
    EXPECT_EQ(handle, nullptr);  // closed and forgotten
  }
  EXPECT_EQ(
      ddf_begin_file("no-such-file.ddf", 'R', &level, &ice, &char_set, &handle),
      0);
}

TEST_F(BeginFile, EndFileRefusesUnknownAndClosedHandles) {
  FILE *never = reinterpret_cast<FILE *>(&level);
  EXPECT_EQ(ddf_end_file(&never), 0);
  const std::string name = write_fixture(ddr_with({}));
  ASSERT_EQ(ddf_begin_file(name.c_str(), 'R', &level, &ice, &char_set, &handle),
            1);
  // ddf_end_file clears only the variable it is given, so this copy still holds the old pointer
  // and must be refused as unknown.
  FILE *copy = handle;
  EXPECT_EQ(ddf_end_file(&handle), 1);
  EXPECT_EQ(ddf_end_file(&copy), 0);
  EXPECT_EQ(ddf_end_file(&handle), 0);
}

TEST_F(BeginFile, TwoFilesReadAlternately) {
  auto module = [](const std::string &word) {
    return ddr_with({ddr_field("TEXT", "1600;&", "WORD", "(A)")}) +
           iso8211w::record_bytes({{"0001", "1"}, {"TEXT", word}}) +
           iso8211w::record_bytes({{"0001", "2"}, {"TEXT", word + "2"}});
  };
  const std::string a = write_fixture(module("alpha"), "a");
  const std::string b = write_fixture(module("beta"), "b");
  FILE *ha = nullptr, *hb = nullptr;
  ASSERT_TRUE(ddf_begin_file(a.c_str(), 'R', &level, &ice, &char_set, &ha));
  ASSERT_TRUE(ddf_begin_file(b.c_str(), 'R', &level, &ice, &char_set, &hb));
  std::string text, tag, value;
  int status = 0, length = 0;
  char id;
  ASSERT_TRUE(ddf_read_ddr(ha, &text, &status));
  ASSERT_TRUE(ddf_read_ddr(hb, &text, &status));
  std::vector<std::string> got;
  for (int i = 0; i < 2; ++i) {
    for (FILE *h : {ha, hb}) {
      // The first read takes field 0001 and the second the word, which alone is kept. Switching
      // files after every record shows that each handle keeps its own position and format.
      ASSERT_TRUE(ddf_read_subfield(h, &tag, &id, &value, &length, &status));
      ASSERT_TRUE(ddf_read_subfield(h, &tag, &id, &value, &length, &status));
      got.push_back(value);
    }
  }
  EXPECT_EQ(got,
            (std::vector<std::string>{"alpha", "beta", "alpha2", "beta2"}));
  EXPECT_EQ(status, 4);
  // Closing one leaves the other readable; closing the last destroys the
  // registry, and a later open makes it anew.
  EXPECT_EQ(ddf_end_file(&ha), 1);
  // The file still open is already at its end, so the read fails with status 4, the end of the
  // file, and not as an unknown handle.
  EXPECT_EQ(ddf_read_subfield(hb, &tag, &id, &value, &length, &status), 0);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(ddf_end_file(&hb), 1);
  ASSERT_TRUE(ddf_begin_file(a.c_str(), 'R', &level, &ice, &char_set, &handle));
}

TEST(ByteOrder, IsAlwaysFirstByteMostSignificant) {
  // Starts at a value other than the expected 0, to show that the call sets it.
  int flag = 7;
  EXPECT_EQ(ddf_byte_order(&flag), 1);
  EXPECT_EQ(flag, 0);
}
