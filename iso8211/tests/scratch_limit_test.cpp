// The scratch buffer's size is the build's: 128000 bytes by default, 64000
// in the DOS build.  A field of the array rule longer than it fails; a field
// as long as it is read.  Built into both test programs.
#include <gtest/gtest.h>

#include "iso8211.h"
#include "reader_test_support.h"

using namespace readertest;

#if defined(TORVELIN_DOS) && TORVELIN_DOS
#define SCRATCH_LIMIT DosScratchLimit
const long EXPECTED_SIZE = 64000;
#else
#define SCRATCH_LIMIT ScratchLimit
const long EXPECTED_SIZE = 128000;
#endif

TEST(SCRATCH_LIMIT, ArrayFieldLongerThanTheScratchBufferFails) {
  ASSERT_EQ(DDF_SCRATCH_SIZE, EXPECTED_SIZE);
  const std::string U(1, UT);
  const std::string ddr = ddr_with({ddr_field("CELL", "2600;&", "2,1,1", "")});
  for (long length : {static_cast<long>(DDF_SCRATCH_SIZE),
                      static_cast<long>(DDF_SCRATCH_SIZE) + 1}) {
    // One value of length - 1 bytes and the field terminator.
    const std::string value(static_cast<size_t>(length - 1), 'v');
    iso8211w::RecordOptions wide;
    wide.size_of_length = 6;
    wide.size_of_position = 6;
    wide.zero_record_length = true;
    const Dump d = dump_bytes(
        ddr + iso8211w::record_bytes({{"0001", "1"}, {"CELL", value}}, wide));
    EXPECT_EQ(d.code, length <= DDF_SCRATCH_SIZE ? 0 : 2) << length;
  }
}
