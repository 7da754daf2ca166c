// Staging the cell module in random.fil and reading it back by strips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iso8211_writer.h"
#include "staging_file.h"
#include "test_support.h"

namespace {

// Stages the cell module of T into DIR/random.fil; returns the file's bytes.
std::string stage(const sdtsw::DemTransfer &t, const std::string &dir,
                  std::string *console = nullptr) {
  ConversionRun run;
  begin_test_run(run, t, dir + "out.dem");
  run.staging_file = std::fopen((dir + "random.fil").c_str(), "wb");
  testing::internal::CaptureStdout();
  stage_cell_values(run);
  const std::string out = testing::internal::GetCapturedStdout();
  if (console) *console = out;
  end_test_run(run);
  return read_file(dir + "random.fil");
}

}  // namespace

TEST(DecodeBinaryShort, FirstByteMostSignificantWithFlagOne) {
  const struct {
    unsigned char b0, b1;
    int value;
  } cases[] = {{0xD8, 0xF1, -9999}, {0x80, 0x01, -32767}, {0x01, 0x2C, 300},
               {0xFF, 0xFF, -1},    {0x80, 0x00, -32768}, {0x7F, 0xFF, 32767}};
  for (const auto &c : cases) {
    const unsigned char bytes[2] = {c.b0, c.b1};
    int value = 0;
    EXPECT_EQ(decode_binary_short(bytes, &value, 1), 1);
    EXPECT_EQ(value, c.value);
    const unsigned char swapped[2] = {c.b1, c.b0};
    EXPECT_EQ(decode_binary_short(swapped, &value, 0), 1);
    EXPECT_EQ(value, c.value);
  }
}

TEST(StageCellValues, CopiesTheCellsInRowOrder) {
  const std::string dir = fresh_folder("stage_rows");
  sdtsw::DemTransfer t = small_transfer(dir, 3, 2);
  t.cells = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  EXPECT_EQ(stage(t, dir), le16({1, 2, 3, 4, 5, 6}));

  t.cells = {-1, -32768, -9999, -32767, 32767, 0};
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  EXPECT_EQ(stage(t, dir), le16({-1, -32768, -9999, -32767, 32767, 0}));
}

TEST(StageCellValues, SkipsCharacterAndFourByteCells) {
  for (auto encoding : {sdtsw::CellEncoding::character, sdtsw::CellEncoding::binary32}) {
    const std::string dir = fresh_folder("stage_skip");
    sdtsw::DemTransfer t = small_transfer(dir, 3, 2);
    t.encoding = encoding;
    ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
    std::string console;
    EXPECT_EQ(stage(t, dir, &console), "");
    EXPECT_EQ(console, "");
  }
}

TEST(StageCellValues, ReadErrorsKeepTheCellsBeforeThem) {
  const std::string dir = fresh_folder("stage_short");
  sdtsw::DemTransfer t = small_transfer(dir, 3, 2);
  t.cells = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  // Cut the last record short: the first two rows stay.
  const std::string cells = sdtsw::module_bytes(t, "CEL0");
  ASSERT_TRUE(iso8211w::write_file(sdtsw::module_file(t, "CEL0"),
                                   cells.substr(0, cells.size() - 3)));
  std::string console;
  EXPECT_EQ(stage(t, dir, &console), le16({1, 2, 3, 4}));
  EXPECT_EQ(console, "\nERROR READING DATA RECORD SUBFIELD");
  EXPECT_EQ(read_file(dir + "out.dem"), "");

  // A broken descriptive record: message on the console and in the DEM.
  std::string broken = cells;
  broken[6] = 'X';
  ASSERT_TRUE(iso8211w::write_file(sdtsw::module_file(t, "CEL0"), broken));
  EXPECT_EQ(stage(t, dir, &console), "");
  EXPECT_EQ(console, "\n*** ERROR READING DDR ***");
  EXPECT_EQ(read_file(dir + "out.dem"), "\r\n*** ERROR READING DDR ***");

  // No cell module at all.
  std::remove(sdtsw::module_file(t, "CEL0").c_str());
  EXPECT_EQ(stage(t, dir, &console), "");
  EXPECT_EQ(console, "\nCAN'T OPEN CELL VALUES FILE " + dir + "T001CEL0.DDF.");
}

TEST(CellStrips, EveryCellComesBackWhateverTheStripWidth) {
  const std::string dir = fresh_folder("strips");
  const int rows = 5, columns = 7;
  std::vector<int> values;
  for (int i = 0; i < rows * columns - 3; ++i) values.push_back(i * 37 - 500);
  ASSERT_TRUE(iso8211w::write_file(dir + "random.fil", le16(values)));
  for (int64_t budget : {int64_t(1), int64_t(20), int64_t(30), int64_t(1) << 20}) {
    FILE *f = std::fopen((dir + "random.fil").c_str(), "rb");
    CellStrips strips;
    begin_cell_strips(strips, f, rows, columns, budget);
    EXPECT_EQ(strips.cells_in_file, rows * columns - 3);
    for (int c = 1; c <= columns; ++c) {
      int16_t column[rows];
      staged_column(strips, c, column);
      for (int r = 1; r <= rows; ++r) {
        const size_t i = size_t(r - 1) * columns + size_t(c - 1);
        EXPECT_EQ(column[rows - r],
                  i < values.size() ? values[i] : kMissingElevation);
      }
    }
    for (int c = columns; c >= 1; --c)
      for (int r = 1; r <= rows; ++r) {
        const size_t i = size_t(r - 1) * columns + size_t(c - 1);
        EXPECT_EQ(staged_cell(strips, r, c),
                  i < values.size() ? values[i] : kMissingElevation)
            << "budget " << budget << " row " << r << " column " << c;
      }
    std::fclose(f);
  }
}
