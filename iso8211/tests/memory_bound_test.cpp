// Lengths, counts and widths in a file never make the reader allocate much
// more than the file holds, and ddf_end_file gives back all it holds.  This
// program replaces the global operator new to count the bytes allocated, so
// it runs on its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "iso8211.h"
#include "reader_test_support.h"

namespace {

size_t current_bytes = 0;
size_t peak_bytes = 0;
const size_t HEADER = 16;

}  // namespace

void *operator new(size_t n) {
  unsigned char *p = static_cast<unsigned char *>(std::malloc(n + HEADER));
  if (!p) throw std::bad_alloc();
  *reinterpret_cast<size_t *>(p) = n;
  current_bytes += n;
  if (current_bytes > peak_bytes) peak_bytes = current_bytes;
  return p + HEADER;
}

void operator delete(void *q) noexcept {
  if (!q) return;
  unsigned char *p = static_cast<unsigned char *>(q) - HEADER;
  current_bytes -= *reinterpret_cast<size_t *>(p);
  std::free(p);
}

void operator delete(void *q, size_t) noexcept { operator delete(q); }

using namespace readertest;
using iso8211w::record_bytes;

TEST(MemoryBound, ClaimedSizesCostNoMoreThanTheFileHolds) {
  const std::string U(1, UT);
  const std::string ddr = ddr_with({ddr_field("TEXT", "1600;&", "T", "(A)")});
  iso8211w::DdrOptions wide;
  wide.size_of_length = 9;
  wide.zero_record_length = true;
  iso8211w::RecordOptions zero;
  zero.size_of_length = 9;
  zero.size_of_position = 9;
  zero.zero_record_length = true;

  // Each case and the last line before END of its walk.
  std::vector<std::pair<std::string, std::string>> cases;
  // A record length of 0 whose last directory entry claims 999999999 bytes.
  std::string huge = record_bytes({{"0001", "1"}, {"TEXT", "abc"}}, zero);
  huge.replace(24 + 4 + 9 + 9 + 4, 9, "999999999");
  cases.push_back({ddr + huge, "READ 0 status=4"});
  // A record length of 99999 on a short file.
  std::string long_record = record_bytes({{"0001", "1"}, {"TEXT", "abc"}});
  long_record.replace(0, 5, "99999");
  cases.push_back({ddr + long_record, "READ 0 status=4"});
  // A DDR field that claims 999999999 bytes.
  std::string long_field =
      ddr_with({ddr_field("TEXT", "1600;&", "T", "(A)")}, wide);
  long_field.replace(24 + 2 * (4 + 9 + 4) + 4, 9, "999999999");
  cases.push_back({long_field, "DDR 0 status=4"});
  // Huge widths and counts in formats and array descriptors: the width
  // and the count in the data fail the record, the repetition factor is a
  // loop that ends with the field, the count in the DDR fails the DDR.
  const std::string data = "9999999" + U + "1" + U + "1" + U + "ab";
  const std::pair<iso8211w::DdrField, std::string> formats[] = {
      {ddr_field("CELL", "1600;&", "V", "(B(99999999))"), "READ 0 status=0"},
      {ddr_field("CELL", "1600;&", "V", "(99999999A(1))"), "EOF"},
      {ddr_field("CELL", "2600;&", "", "(A(1))"), "READ 0 status=0"},
      {ddr_field("CELL", "2600;&", "9999999,1,1", "(A(1))"), "DDR 0 status=0"}};
  for (const auto &f : formats)
    cases.push_back(
        {ddr_with({f.first}) + record_bytes({{"0001", "1"}, {"CELL", data}}),
         f.second});

  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string name = write_fixture(cases[i].first, std::to_string(i));
    const size_t before = current_bytes;
    peak_bytes = current_bytes;
    const Dump d = dump_file(name);
    ASSERT_GE(d.lines.size(), 2u) << i;
    EXPECT_EQ(d.lines[d.lines.size() - 2], cases[i].second) << i;
    // Two read chunks and their growth, plus a few times the file.
    EXPECT_LT(peak_bytes - before, 200000 + 40 * cases[i].first.size()) << i;
  }
}

namespace {

// The lowest file descriptor that is free: the one the next open gets.
int lowest_free_descriptor(const std::string &path) {
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
#ifdef _WIN32
  const int fd = _fileno(f);
#else
  const int fd = fileno(f);
#endif
  std::fclose(f);
  return fd;
}

}  // namespace

// Closing a file gives back every byte allocated for it and its stream's
// descriptor, in every state it can be closed in: right after opening,
// after a DDR that failed half way, after the DDR, and in mid-record; the
// closed handle is then unknown to every operation.
TEST(EndFile, ReleasesEveryState) {
  const std::string half = ddr_with({ddr_field("CELL", "1600;&", "A!B", "(A")});
  const std::string full =
      ddr_with({ddr_field("CELL", "1600;&", "A!B", "(A,A)")}) +
      record_bytes({{"0001", "1"}, {"CELL", "x" + std::string(1, UT) + "y"}});
  int i = 0;
  for (const std::string &bytes : {full, half}) {
    for (int reads = 0; reads < 3; ++reads) {
      const std::string name = write_fixture(bytes, std::to_string(i++));
      const int free_descriptor = lowest_free_descriptor(name);
      ASSERT_GE(free_descriptor, 0);
      const size_t before = current_bytes;
      FILE *closed = nullptr;
      {
        int level = 0, status = 0, length = 0;
        char id = 0;
        std::string ice, char_set, text, tag, value, label, format;
        FILE *handle = nullptr;
        ASSERT_EQ(
            ddf_begin_file(name.c_str(), 'R', &level, &ice, &char_set, &handle),
            1);
        if (reads > 0) ddf_read_ddr(handle, &text, &status);
        if (reads > 1) {
          ASSERT_EQ(
              ddf_read_subfield(handle, &tag, &id, &value, &length, &status),
              bytes == full ? 1 : 0);
        }
        closed = handle;
        EXPECT_EQ(ddf_end_file(&handle), 1);
        EXPECT_EQ(handle, nullptr);
      }
      EXPECT_EQ(current_bytes, before) << i;
      EXPECT_EQ(lowest_free_descriptor(name), free_descriptor) << i;
      std::string text, tag, value, label, format;
      int status = 9, length = 0, flag = 0;
      char id = 0;
      EXPECT_EQ(ddf_read_ddr(closed, &text, &status), 0);
      EXPECT_EQ(ddf_read_subfield(closed, &tag, &id, &value, &length, &status),
                0);
      EXPECT_EQ(ddf_check_subfield(closed, "CELL", &label, &format), 0);
      DdfValueRun run;
      EXPECT_EQ(ddf_read_value_run(closed, &tag, &id, &label, &format, &run),
                0);
      EXPECT_EQ(ddf_end_file(&closed), 0);
      EXPECT_EQ(ddf_byte_order(&flag), 1);
    }
  }
}
