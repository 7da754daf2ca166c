// Staging the cell module in random.fil and reading it back by strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "iso8211_writer.h"
#include "grid/cell_staging.h"
#include "grid/staging_file.h"
#include "staging_outcome.h"
#include "test_support.h"

namespace {

// Stages the cell module of T into DIR/random.fil for a grid of T's size;
// returns the file's bytes.
std::string stage(const sdtsw::DemTransfer &t, const std::string &dir,
                  std::string *console = nullptr, bool *incomplete = nullptr,
                  CellReading reading = CellReading::value_runs,
                  CellStaging *result = nullptr) {
  ConversionRun run;
  begin_test_run(run, t, dir + "out.dem");
  // The grid size is taken from T and not from the LDEF module, so a test can change T.rows after
  // writing the files and so make the run expect another number of rows than the records hold.
  run.transfer.rows = t.rows;
  run.transfer.columns = t.columns;
  // Whole numbers and reals both come as 4-byte cells, so the bytes alone do not tell them apart.
  // The run has to be told the format for the real ones.
  if (t.encoding == sdtsw::CellEncoding::real32)
    run.transfer.cell_format = "BFP32";
  open_test_staging(run, dir + "random.fil", "wb");
  testing::internal::CaptureStdout();
  const CellStaging staged = stage_cell_values(run, reading);
  if (result) *result = staged;
  const std::string out = testing::internal::GetCapturedStdout();
  if (console) *console = out;
  if (incomplete) *incomplete = run.grid_incomplete;
  // Closing the staging file writes out what is still buffered, so this has to come before the
  // file is read back.
  end_test_run(run);
  return read_file(dir + "random.fil");
}

}  // namespace

// The two bytes form a two's complement number whose sign must be carried into the wider int:
// 0xD8F1 is 55537, and 55537 - 65536 = -9999.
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
    // With the flag 0 the same two bytes in reverse order have to give the same value.
    const unsigned char swapped[2] = {c.b1, c.b0};
    EXPECT_EQ(decode_binary_short(swapped, &value, 0), 1);
    EXPECT_EQ(value, c.value);
  }
}

// Clamping is reported apart from the value, since a result of 32767 or -32768 may also be a
// genuine cell: 0xFFFF8000 is -32768 unclamped, 0x80000000 is -32768 clamped. Infinities and NaN
// become the void value -32767 and do not count as clamped.
TEST(DecodeBinaryCell32, RoundsRealsHalvesAwayFromZeroAndClamps) {
  const struct {
    uint32_t bits;
    bool real;
    int value;
    bool clamped;
  } cases[] = {
      {0x41480000, true, 13, false},      // 12.5
      {0xC1480000, true, -13, false},     // -12.5
      {0x3EFAE148, true, 0, false},       // 0.49
      {0xBF000000, true, -1, false},      // -0.5
      {0x4019999A, true, 2, false},       // 2.4
      {0xC6FFFE00, true, -32767, false},  // -32767.0, the void value
      {0x471C40B3, true, 32767, true},    // 40000.7
      {0xCE6E6B28, true, -32768, true},   // -1e9
      {0x7F800000, true, -32767, false},  // infinity: void, as NaN is
      {0xFF800000, true, -32767, false},  // minus infinity
      {0x7FC00000, true, -32767, false},  // not a number
      {0x00009C40, false, 32767, true},   // 40000
      {0xFFFFFFFB, false, -5, false},    {0xFFFF8000, false, -32768, false},
      {0x80000000, false, -32768, true},
  };
  for (const auto &c : cases) {
    unsigned char big[4], little[4];
    // One pattern is laid out both ways: the top byte goes to big[0] and little[3], the lowest to
    // big[3] and little[0].
    for (int i = 0; i < 4; ++i) {
      big[i] = static_cast<unsigned char>(c.bits >> (24 - 8 * i));
      little[3 - i] = big[i];
    }
    // The flag starts as the opposite of what is expected, so a decoder that leaves it untouched
    // fails, whether the cell is clamped or not.
    bool clamped = !c.clamped;
    EXPECT_EQ(
        decode_binary_cell32(big, c.real,
                             ByteOrder::first_byte_most_significant, &clamped),
        c.value)
        << std::hex << c.bits;
    EXPECT_EQ(clamped, c.clamped) << std::hex << c.bits;
    EXPECT_EQ(
        decode_binary_cell32(little, c.real,
                             ByteOrder::first_byte_least_significant, &clamped),
        c.value)
        << std::hex << c.bits;
  }
}

namespace {

// Bit patterns of 4-byte cells: every exponent and sign with the mantissa's
// ends, a sweep over all patterns, and every whole number and half from
// -65540 to 65540 as a real with its two nearest neighbours on each side,
// where rounding and clamping change.
std::vector<uint32_t> cell32_patterns() {
  std::vector<uint32_t> bits;
  // The high half of a 4-byte real holds the sign, the eight exponent bits and the top seven
  // mantissa bits, so this loop passes through all exponents, with NaN and the infinities among
  // them.
  for (uint32_t high = 0; high < 0x10000; ++high)
    for (uint32_t low : {0x0000u, 0x0001u, 0x8000u, 0xFFFFu})
      bits.push_back(high << 16 | low);
  // The counter has 64 bits because a 32-bit one would wrap round before reaching the limit and
  // the loop would not end. The step is odd, so the low bits change from one pattern to the next.
  for (uint64_t b = 0; b < (uint64_t(1) << 32); b += 4093)
    bits.push_back(uint32_t(b));
  // k counts halves, so k = 25 stands for 12.5. Numbers of this size and their halves are exact in
  // a float, which makes the neighbours below the true nearest ones.
  for (int k = -2 * 65540; k <= 2 * 65540; ++k) {
    float f = float(k) / 2;
    // Two steps down, then five patterns going up: two below the value, the value itself and two
    // above it. For 0.5 that covers both sides of the place where the result changes from 0 to 1.
    for (int i = 0; i < 2; ++i) f = std::nextafter(f, -1e9f);
    for (int i = 0; i < 5; ++i, f = std::nextafter(f, 1e9f)) {
      uint32_t u;
      std::memcpy(&u, &f, sizeof u);
      bits.push_back(u);
    }
  }
  return bits;
}

}  // namespace

// The decoder for a single cell is the reference. Its values and its number of clamped cells are
// worked out first, and the run decoders must reproduce both for each byte order and for reals and
// whole numbers.
TEST(DecodeCell32Run, GivesWhatEachCellDecodedByItselfGives) {
  const std::vector<uint32_t> bits = cell32_patterns();
  const size_t n = bits.size();
  for (ByteOrder order : {ByteOrder::first_byte_most_significant,
                          ByteOrder::first_byte_least_significant}) {
    std::vector<unsigned char> bytes(4 * n);
    for (size_t i = 0; i < n; ++i)
      for (int j = 0; j < 4; ++j) {
        // Byte j of a cell takes the bits from 24 - 8j up when the most significant byte comes
        // first, and from 8j up otherwise: byte 0 is shifted by 24 or by 0.
        const int shift = order == ByteOrder::first_byte_most_significant
                              ? 24 - 8 * j
                              : 8 * j;
        bytes[4 * i + j] = static_cast<unsigned char>(bits[i] >> shift);
      }
    for (bool real : {true, false}) {
      // The run decoders write two bytes per cell, low byte first, so the expected cells are kept
      // in that form and compared as bytes.
      std::string expected(2 * n, '\0');
      int64_t expected_clamped = 0;
      for (size_t i = 0; i < n; ++i) {
        bool clamped = false;
        const int v =
            decode_binary_cell32(&bytes[4 * i], real, order, &clamped);
        expected_clamped += clamped;
        expected[2 * i] = static_cast<char>(v & 0xFF);
        expected[2 * i + 1] = static_cast<char>((v >> 8) & 0xFF);
      }
      // The whole run at once, in both ways, and the vector way in short
      // runs of 1 to 17 cells, which end in every place of a step.
      std::string whole(2 * n, '\0'), scalar(2 * n, '\0'), pieces(2 * n, '\0');
      // Gives the place of cell i in an output buffer. The factor of two is the size of a decoded
      // cell, whereas cell i of the input starts at byte 4 * i.
      auto out = [](std::string &s, size_t i) {
        return reinterpret_cast<unsigned char *>(&s[2 * i]);
      };
      EXPECT_EQ(decode_cell32_run(bytes.data(), int64_t(n), real, order,
                                  out(whole, 0)),
                expected_clamped);
      EXPECT_EQ(decode_cell32_run_scalar(bytes.data(), int64_t(n), real, order,
                                         out(scalar, 0)),
                expected_clamped);
      int64_t pieces_clamped = 0;
      // The lengths run 1, 2, ... 17 and then start at 1 again. The step first moves i by the
      // length just used and only then changes the length, otherwise cells would be skipped.
      for (size_t i = 0, length = 1; i < n;
           i += length, length = length % 17 + 1) {
        // The last run is cut to the cells that are left, as the cycle of lengths need not end
        // exactly at n.
        const size_t take = std::min(length, n - i);
        pieces_clamped += decode_cell32_run(&bytes[4 * i], int64_t(take), real,
                                            order, out(pieces, i));
      }
      EXPECT_EQ(pieces_clamped, expected_clamped);
      for (const std::string *got : {&whole, &scalar, &pieces}) {
        size_t wrong = 0, first = 0;
        // wrong++ is reached only for a cell that differs, so it counts the differences, and its
        // old value is 0 just once, which leaves the first differing cell in "first". One check
        // after the loop reports the count, not a line for each bad cell.
        for (size_t i = 0; i < n; ++i)
          if (got->compare(2 * i, 2, expected, 2 * i, 2) != 0 && !wrong++)
            first = i;
        EXPECT_EQ(wrong, 0u) << (got == &whole    ? "whole run"
                                 : got == &scalar ? "scalar"
                                                  : "pieces")
                             << (real ? ", reals" : ", integers")
                             << ", first at bits " << std::hex << bits[first];
      }
    }
  }
}

// The second set of cells holds both 16-bit limits, the void value and kMissingElevation. They
// must come through staging unchanged, with no message, from 2-byte and 4-byte cells alike.
TEST(StageCellValues, CopiesTheCellsInRowOrderWhateverTheirWidth) {
  const std::string dir = fresh_folder("stage_rows");
  sdtsw::DemTransfer t = small_transfer(dir, 3, 2);
  t.cells = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  EXPECT_EQ(stage(t, dir), le16({1, 2, 3, 4, 5, 6}));

  t.cells = {-1, -32768, -9999, -32767, 32767, 0};
  for (auto encoding :
       {sdtsw::CellEncoding::binary16, sdtsw::CellEncoding::binary32}) {
    t.encoding = encoding;
    ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
    std::string console;
    // Starts as true so that the check below shows that a complete grid really reports false.
    bool incomplete = true;
    EXPECT_EQ(stage(t, dir, &console, &incomplete),
              le16({-1, -32768, -9999, -32767, 32767, 0}));
    EXPECT_EQ(console, "");
    EXPECT_FALSE(incomplete);
  }

  t.encoding = sdtsw::CellEncoding::real32;
  // Halves go away from zero, so 0.5 and -0.5 become 1 and -1, and 99.49 becomes 99. 1e6 and
  // -40000 are clamped, which makes the 2 in the message. -32767.0 is the void value, fits in 16
  // bits and is not counted.
  t.real_cells = {0.5, -0.5, 1e6, -32767.0, 99.49, -40000.0};
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  std::string console;
  EXPECT_EQ(stage(t, dir, &console), le16({1, -1, 32767, -32767, 99, -32768}));
  EXPECT_EQ(console,
            "\n2 CELLS LIE BEYOND THE 16-BIT RANGE AND ARE CLAMPED TO -32768 "
            ".. 32767\n");
}

// An entry of row_cells sets the number of cells in that record, and -1 or no entry leaves it at
// the grid's two. With row_order {2, 3, 2} the first record for row 2 is kept, the second is
// dropped, and row 1 is never given, so two messages appear.
TEST(StageCellValues, EachRecordFillsItsOwnRow) {
  const int M = kMissingElevation;
  const struct {
    const char *what;
    std::vector<int> row_cells;
    std::vector<int> row_order;  // the rows the records name, in file order
    int ldef_rows;               // the grid's rows as the run knows them
    std::vector<int> staged;
    const char *console;
  } cases[] = {
      {"long row",
       {-1, 3},
       {},
       3,
       {1001, 1002, 2001, 2002, 3001, 3002},
       "\n1 CELL RECORDS HOLD MORE THAN 2 CELLS: THE EXTRA CELLS ARE "
       "DROPPED\n"},
      {"short row",
       {-1, 1},
       {},
       3,
       {1001, 1002, 2001, M, 3001, 3002},
       "\n1 CELL RECORDS HOLD FEWER THAN 2 CELLS: THEIR ROWS END IN -9999\n"},
      {"extra row",
       {},
       {},
       2,
       {1001, 1002, 2001, 2002},
       "\n1 CELL RECORDS NAME A ROW OUTSIDE 1 TO 2: THEY ARE DROPPED\n"},
      {"missing row",
       {},
       {},
       4,
       {1001, 1002, 2001, 2002, 3001, 3002, M, M},
       "\n1 ROWS ARE IN NO CELL RECORD: THEY ARE WRITTEN AS -9999\n"},
      {"row named twice",
       {},
       {2, 3, 2},
       3,
       {M, M, 2001, 2002, 3001, 3002},
       "\n1 CELL RECORDS NAME A ROW GIVEN BEFORE: THEY ARE DROPPED\n"
       "\n1 ROWS ARE IN NO CELL RECORD: THEY ARE WRITTEN AS -9999\n"},
  };
  for (const auto &c : cases) {
    const std::string dir = fresh_folder("stage_fill");
    sdtsw::DemTransfer t = small_transfer(dir, 3, 2);
    t.row_cells = c.row_cells;
    t.row_order = c.row_order;
    ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
    // Changed only after the module is written: the file still holds three records, while the run
    // expects 2, 3 or 4 rows. That is how the extra row and the missing row come about.
    t.rows = c.ldef_rows;
    std::string console;
    bool incomplete = false;
    EXPECT_EQ(stage(t, dir, &console, &incomplete), le16(c.staged)) << c.what;
    EXPECT_EQ(console, c.console) << c.what;
    EXPECT_TRUE(incomplete) << c.what;
  }
}

// Cells stored as characters are left out without a message. The empty staging file and the
// incomplete mark are the signs a caller gets.
TEST(StageCellValues, CharacterCellsStageNothing) {
  const std::string dir = fresh_folder("stage_skip");
  sdtsw::DemTransfer t = small_transfer(dir, 3, 2);
  t.encoding = sdtsw::CellEncoding::character;
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  std::string console;
  bool incomplete = false;
  EXPECT_EQ(stage(t, dir, &console, &incomplete), "");
  EXPECT_EQ(console, "");
  EXPECT_TRUE(incomplete);
}

TEST(StageCellValues, ReadErrorsKeepTheCellsBeforeThem) {
  const std::string dir = fresh_folder("stage_short");
  sdtsw::DemTransfer t = small_transfer(dir, 3, 2);
  t.cells = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  // Cut the last record short: the first two rows stay.
  const std::string cells = sdtsw::module_bytes(t, "CEL0");
  // The cut falls inside the third record. Its row is not kept in part: both of its cells are
  // staged as missing, and the row is counted among those that no record gave.
  ASSERT_TRUE(iso8211w::write_file(sdtsw::module_file(t, "CEL0"),
                                   cells.substr(0, cells.size() - 3)));
  std::string console;
  bool incomplete = false;
  EXPECT_EQ(stage(t, dir, &console, &incomplete),
            le16({1, 2, 3, 4, kMissingElevation, kMissingElevation}));
  EXPECT_EQ(console,
            "\nERROR READING DATA RECORD SUBFIELD"
            "\n1 ROWS ARE IN NO CELL RECORD: THEY ARE WRITTEN AS -9999\n");
  // A data record that cannot be read is reported on the console alone. A broken descriptive
  // record, below, is also written into the DEM.
  EXPECT_EQ(read_file(dir + "out.dem"), "");
  EXPECT_TRUE(incomplete);

  // A broken descriptive record: message on the console and in the DEM.
  std::string broken = cells;
  // Byte 6 of an ISO 8211 record is its leader identifier, which is L in a descriptive record, so
  // this one change makes the module unreadable from the start.
  broken[6] = 'X';
  ASSERT_TRUE(iso8211w::write_file(sdtsw::module_file(t, "CEL0"), broken));
  EXPECT_EQ(stage(t, dir, &console), "");
  EXPECT_EQ(console, "\n*** ERROR READING DDR ***");
  // The DEM holds this message alone because stage opens out.dem afresh on each call. Its line end
  // is CR LF, while the console has a bare LF.
  EXPECT_EQ(read_file(dir + "out.dem"), "\r\n*** ERROR READING DDR ***");

  // No cell module at all.
  std::remove(sdtsw::module_file(t, "CEL0").c_str());
  EXPECT_EQ(stage(t, dir, &console), "");
  EXPECT_EQ(console, "\nCAN'T OPEN CELL VALUES FILE " + dir +
                         "T001CEL0.DDF.\nreason: No such file or directory\n");
}

// Everything a staging pass leaves: the staged bytes, the console, the DEM
// file's messages and the counts.
std::string staging_outcome(const sdtsw::DemTransfer &t, const std::string &dir,
                            CellReading reading) {
  std::string console;
  bool incomplete = false;
  CellStaging r;
  // Staging needs a statement of its own. The order in which arguments are evaluated is not fixed,
  // so inside the call below the console text, the counts or the DEM file could be read before the
  // pass has filled them.
  const std::string staged = stage(t, dir, &console, &incomplete, reading, &r);
  return staging_outcome_text(staged, console, read_file(dir + "out.dem"),
                              incomplete, r);
}

// The two ways of reading must agree on damaged modules too, in their messages and counts as well
// as in the cells. No result is spelled out here, since each way is the measure of the other.
TEST(StageCellValues, RunsAndOneByOneStageTheSameOnEveryCutAndFlip) {
  const std::string dir = fresh_folder("stage_both");
  sdtsw::DemTransfer t = small_transfer(dir, 3, 4);
  const struct {
    sdtsw::CellEncoding encoding;
    std::vector<int> row_cells;
  } cases[] = {
      {sdtsw::CellEncoding::binary16, {}},
      {sdtsw::CellEncoding::binary16, {-1, 6, 2}},
      {sdtsw::CellEncoding::binary32, {}},
      {sdtsw::CellEncoding::real32, {3}},
      {sdtsw::CellEncoding::character, {}},
  };
  for (const auto &c : cases) {
    t.encoding = c.encoding;
    t.row_cells = c.row_cells;
    // Twelve values, one for each cell of the 3 by 4 grid, with halves, the void value and two
    // that are clamped.
    t.real_cells = {0.5, -0.5, 1e6, -32767.0, 99.49, -40000.0,
                    1,   2,    3,   4,        5,     6};
    ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
    const std::string module = sdtsw::module_bytes(t, "CEL0");
    // The whole module, every truncation of it, and one changed byte at
    // every place.
    std::vector<std::string> inputs{module};
    // n starts at 0, so the empty file is among the truncations. A module of s bytes gives 2s + 1
    // inputs with the whole one.
    for (size_t n = 0; n < module.size(); ++n) {
      inputs.push_back(module.substr(0, n));
      std::string flipped = module;
      // Odd places get a small change that leaves a digit a digit ('4' becomes '5'), so lengths
      // and positions stay readable but wrong. Even places get a large one that turns '0' into
      // 'j'.
      flipped[n] = static_cast<char>(flipped[n] ^ (n % 2 ? 0x01 : 0x5A));
      inputs.push_back(flipped);
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
      ASSERT_TRUE(
          iso8211w::write_file(sdtsw::module_file(t, "CEL0"), inputs[i]));
      ASSERT_EQ(staging_outcome(t, dir, CellReading::value_runs),
                staging_outcome(t, dir, CellReading::one_by_one))
          << "input " << i << " of encoding " << int(c.encoding);
    }
  }
}

// Writing to /dev/full fails as it does on a full disk. Systems without that device skip the test.
TEST(StagingWriter, ReportsAWriteThatFails) {
  StagingFile full;
  full.file = std::fopen("/dev/full", "wb");
  if (!full.file) GTEST_SKIP() << "no /dev/full";
  StagingWriter writer;
  begin_staging(writer, full);
  // These are 200000 bytes at two per value, and no result is looked at on the way. A write that
  // fails early has to be remembered until flush_staging is asked.
  for (int i = 0; i < 100000; ++i) append_staged_value(writer, i);
  EXPECT_FALSE(flush_staging(writer));
  std::fclose(full.file);
}

TEST(CellStrips, EveryCellComesBackWhateverTheStripWidth) {
  const std::string dir = fresh_folder("strips");
  // The tall grid takes more than one run of rows for a narrow strip; the
  // wide one has blocks of eight rows by eight columns and rows and
  // columns left over.  Rows of 2100 cells are read in runs of rows with a
  // part left over; rows of 5000 are read one by one, in pieces.
  for (const auto &shape : {std::pair<int, int>{5, 7},
                            {4700, 7},
                            {21, 35},
                            {301, 2100},
                            {9, 5000}}) {
    const int rows = shape.first, columns = shape.second;
    std::vector<int> values;
    // The file ends three cells before the grid does, so the end of the last row has to come back
    // as missing. The values run from -30000 to 29999 and fit in 16 bits: i = 0 gives -30000.
    for (int i = 0; i < rows * columns - 3; ++i)
      values.push_back(i * 37 % 60000 - 30000);
    ASSERT_TRUE(iso8211w::write_file(dir + "random.fil", le16(values)));
    // The budgets range from less than a single column, through three columns at two bytes a cell,
    // to far more than the largest grid here needs.
    for (int64_t budget : {int64_t(1), int64_t(2) * rows * 3, int64_t(1) << 20,
                           int64_t(1) << 30}) {
      StagingFile f;
      f.file = std::fopen((dir + "random.fil").c_str(), "rb");
      CellStrips strips;
      begin_cell_strips(strips, f, rows, columns, budget);
      EXPECT_EQ(strips.cells_in_file, rows * columns - 3);
      // Every column in turn, then every other one from the east back to
      // the west, so that earlier strips are read again.
      std::vector<int> order;
      for (int c = 1; c <= columns; ++c) order.push_back(c);
      for (int c = columns; c >= 1; c -= 2) order.push_back(c);
      for (int c : order) {
        const int16_t *column = staged_column(strips, c);
        for (int r = 1; r <= rows; ++r) {
          const size_t i = size_t(r - 1) * columns + size_t(c - 1);
          // A column runs from south to north: element 0 is the last row and element rows - 1 is
          // row 1. Values below kMissingElevation are raised to it when read, so the -30000 of the
          // first cell comes back as kMissingElevation. Cells past the end of the file read the
          // same.
          ASSERT_EQ(column[rows - r],
                    i < values.size() ? std::max(values[i], kMissingElevation)
                                      : kMissingElevation)
              << "budget " << budget << " row " << r << " column " << c;
        }
      }
      // A file that was too short from the beginning is known from cells_in_file and is no read
      // failure.
      EXPECT_FALSE(strips.read_failed);
      std::fclose(f.file);
    }
  }
}

TEST(CellStrips, AFileCutShortWhileItIsReadIsAReadFailure) {
  const std::string dir = fresh_folder("strips_cut");
  std::vector<int> values;
  for (int i = 0; i < 35; ++i) values.push_back(i);
  ASSERT_TRUE(iso8211w::write_file(dir + "random.fil", le16(values)));
  StagingFile f;
  f.file = std::fopen((dir + "random.fil").c_str(), "rb");
  CellStrips strips;
  // The number of cells in the file is taken here, while it still holds all 35. The later cut
  // therefore contradicts what the strips expect.
  begin_cell_strips(strips, f, 5, 7);
  // Another hand cuts the file to its first row and a half.
  ASSERT_TRUE(iso8211w::write_file(dir + "random.fil",
                                   le16({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
  // Column 4 of row 1 is cell 3, which is still there. In row 2 it is cell 10, the first one past
  // the ten that remain, so it reads as missing.
  const int16_t *column = staged_column(strips, 4);
  EXPECT_TRUE(strips.read_failed);
  // The file just ended early and the system reported no error, so the failure carries the code 0.
  EXPECT_EQ(strips.read_error, 0);
  EXPECT_EQ(column[4], 3);  // row 1
  EXPECT_EQ(column[3], kMissingElevation);
  std::fclose(f.file);
}
