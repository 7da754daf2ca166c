// Running out of memory while a record loads fails the record; the DOS
// build also says so on the console with its messages, the default build
// stays silent.  This program replaces the global operator new so that a
// test can make allocations fail, so it runs on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "iso8211.h"
#include "reader_internal.h"
#include "reader_test_support.h"

namespace {

// While armed, allocations of at least fail_from bytes, or of exactly
// fail_size bytes, throw as a full heap would.
size_t fail_from = 0;
size_t fail_size = 0;

struct Armed {
  Armed(size_t from, size_t size) { fail_from = from, fail_size = size; }
  ~Armed() { fail_from = fail_size = 0; }
};

}  // namespace

void *operator new(size_t n) {
  if ((fail_from && n >= fail_from) || (fail_size && n == fail_size))
    throw std::bad_alloc();
  void *p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
// Not inlined: the compiler would otherwise see a new-expression's memory
// go to free() and warn of a mismatch.
[[gnu::noinline]] void operator delete(void *p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void *p, size_t) noexcept {
  std::free(p);
}

using namespace readertest;

namespace {

#if defined(TORVELIN_DOS) && TORVELIN_DOS
const bool DOS = true;
#else
const bool DOS = false;
#endif

// Opens a file of one record whose field area is AREA bytes long (a text
// of TEXT_LENGTH bytes and the record identifier), reads the DDR, then
// reads the first subfield with allocations failing as given.  Returns the
// console output; *result and *status get the read's outcome.
std::string first_read_out_of_memory(size_t fail_from_bytes,
                                     size_t fail_size_bytes, int *result,
                                     int *status, long *area,
                                     size_t text_length = 40000) {
  const std::string text(text_length, 't');
  const std::string ddr = ddr_with({ddr_field("TEXT", "1600;&", "T", "(A)")});
  iso8211w::RecordOptions wide;
  wide.size_of_length = 6;
  wide.size_of_position = 6;
  const std::string record =
      iso8211w::record_bytes({{"0001", "1"}, {"TEXT", text}}, wide);
  *area = std::atol(record.substr(0, 5).c_str()) -
          std::atol(record.substr(12, 5).c_str());
  const std::string path = write_fixture(ddr + record);

  int level = 0;
  std::string ext, charset, ddr_text, tag, value;
  FILE *handle = nullptr;
  EXPECT_EQ(ddf_begin_file(path.c_str(), 'R', &level, &ext, &charset, &handle),
            1);
  EXPECT_EQ(ddf_read_ddr(handle, &ddr_text, status), 1);
  char leader = 0;
  int length = 0;
  *status = -1;
  testing::internal::CaptureStdout();
  {
    Armed armed(fail_from_bytes, fail_size_bytes);
    *result = ddf_read_subfield(handle, &tag, &leader, &value, &length, status);
  }
  std::fflush(stdout);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(ddf_end_file(&handle), 1);
  return out;
}

}  // namespace

TEST(OutOfMemory, WithRoomTheRecordLoads) {
  int result = -1, status = -1;
  long area = 0;
  EXPECT_EQ(first_read_out_of_memory(0, 0, &result, &status, &area), "");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(status, DDF_STATUS_START_OF_RECORD);
  EXPECT_EQ(area, 40003);
}

TEST(OutOfMemory, NoRoomForTheFieldAreaFailsTheRecord) {
  int result = -1, status = -1;
  long area = 0;
  // The field area grows past one 32767-byte chunk: that growth fails.
  const std::string out =
      first_read_out_of_memory(40000, 0, &result, &status, &area);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(status, DDF_STATUS_FAILURE);
  const std::string expected =
      DOS ? "\nLOAD RECORD ERROR - can't allocate space for field string\n"
            "  fld_len = " +
                std::to_string(area) +
                ", total length = " + std::to_string(area) + " \n"
          : "";
  EXPECT_EQ(out, expected);
}

TEST(OutOfMemory, NoRoomForADirectoryEntryFailsTheRecord) {
  int result = -1, status = -1;
  long area = 0;
  const std::string out = first_read_out_of_memory(
      0, sizeof(iso8211::DirectoryEntry), &result, &status, &area);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(status, DDF_STATUS_FAILURE);
  EXPECT_EQ(out, DOS ? "\nLOAD RECORD ERROR - can't allocate new_dr structure\n"
                     : "");
}

TEST(OutOfMemory, NoRoomForTheValuesFailsTheRecordSilently) {
  int result = -1, status = -1;
  long area = 0;
  // The first block of value places cannot be had.
  const std::string out = first_read_out_of_memory(
      0, sizeof(iso8211::ValueSpan) * iso8211::ValueStore::BLOCK, &result,
      &status, &area, 100);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(status, DDF_STATUS_FAILURE);
  EXPECT_EQ(out, "");
}

TEST(OutOfMemory, NoRoomForALabelFailsTheCheck) {
  const std::string label(300, 'L');
  const std::string path =
      write_fixture(ddr_with({ddr_field("TEXT", "1600;&", label, "(A)")}) +
                    iso8211w::record_bytes({{"0001", "1"}, {"TEXT", "value"}}));
  int level = 0, status = -1, length = 0;
  std::string ext, charset, ddr_text, tag, value, got_label, format;
  FILE *handle = nullptr;
  ASSERT_EQ(ddf_begin_file(path.c_str(), 'R', &level, &ext, &charset, &handle),
            1);
  ASSERT_EQ(ddf_read_ddr(handle, &ddr_text, &status), 1);
  char leader = 0;
  status = -1;
  do {
    ASSERT_EQ(
        ddf_read_subfield(handle, &tag, &leader, &value, &length, &status), 1);
  } while (tag != "TEXT");
  int result = -1;
  {
    Armed armed(label.size(), 0);
    result = ddf_check_subfield(handle, "TEXT", &got_label, &format);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ddf_check_subfield(handle, "TEXT", &got_label, &format), 1);
  EXPECT_EQ(got_label, label);
  EXPECT_EQ(ddf_end_file(&handle), 1);
}
