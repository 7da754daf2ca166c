// Lengths, counts and widths in a file never make the reader allocate much
// more than the file holds.  This program replaces the global operator new
// to watch the peak of the bytes allocated, so it runs on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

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

  std::vector<std::string> cases;
  // A record length of 0 whose last directory entry claims 999999999 bytes.
  std::string huge = record_bytes({{"0001", "1"}, {"TEXT", "abc"}}, zero);
  huge.replace(24 + 4 + 9 + 9 + 4, 9, "999999999");
  cases.push_back(ddr + huge);
  // A record length of 99999 on a short file.
  std::string long_record = record_bytes({{"0001", "1"}, {"TEXT", "abc"}});
  long_record.replace(0, 5, "99999");
  cases.push_back(ddr + long_record);
  // A DDR field that claims 999999999 bytes.
  std::string long_field =
      ddr_with({ddr_field("TEXT", "1600;&", "T", "(A)")}, wide);
  long_field.replace(24 + 2 * (4 + 9 + 4) + 4, 9, "999999999");
  cases.push_back(long_field);
  // Huge widths and counts in formats and array descriptors.
  for (const iso8211w::DdrField &f :
       {ddr_field("CELL", "1600;&", "V", "(B(99999999))"),
        ddr_field("CELL", "1600;&", "V", "(99999999A(1))"),
        ddr_field("CELL", "2600;&", "", "(A(1))"),
        ddr_field("CELL", "2600;&", "9999999,1,1", "(A(1))")})
    cases.push_back(
        ddr_with({f}) +
        record_bytes({{"0001", "1"},
                      {"CELL", "9999999" + U + "1" + U + "1" + U + "ab"}}));

  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string name = write_fixture(cases[i], std::to_string(i));
    const size_t before = current_bytes;
    peak_bytes = current_bytes;
    const Dump d = dump_file(name);
    EXPECT_NE(d.code, -1) << i;
    // Two read chunks and their growth, plus a few times the file.
    EXPECT_LT(peak_bytes - before, 200000 + 40 * cases[i].size()) << i;
  }
}
