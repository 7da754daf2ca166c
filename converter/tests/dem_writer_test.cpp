// The DEM file: record A, the profiles of record B, record C, the report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "iso8211_writer.h"
#include "dem/dem_records.h"
#include "dem/dem_writer.h"
#include "grid/staging_file.h"
#include "test_support.h"

namespace {

// Blocks are found by arithmetic alone, so stride must match the line ends of the run: 1026 with
// CR LF, 1025 with LF, 1024 with none. write() sets it and checks that the bytes divide evenly, as
// blocks() would silently drop a remainder.
struct Dem {
  std::string bytes;
  std::string console;
  size_t stride = 1026;  // bytes of a block with its line end
  size_t blocks() const { return bytes.size() / stride; }
  std::string block(size_t i) const { return bytes.substr(i * stride, 1024); }
  // Characters FROM..TO (from 1) of block I.
  std::string at(size_t i, int from, int to) const {
    // substr throws when the start lies beyond the bytes, which is why tests that index blocks
    // check their number with ASSERT_EQ first where a wrong count is likely.
    return bytes.substr(i * stride + size_t(from - 1), size_t(to - from + 1));
  }
};

// A grid of ROWS × COLUMNS of 30 m cells whose south edge lies at 3999960.
TransferDescription grid(int rows, int columns) {
  TransferDescription td;
  td.title = "TEST QUAD";
  td.rows = rows;
  td.columns = columns;
  td.cell_width = td.cell_height = 30.0;
  td.raster_x = 500010.0;
  // raster_y belongs to the northernmost row, so it has to move with the number of rows to keep
  // the south edge fixed: 8 rows give 4000170, and 4000170 - 7 * 30 = 3999960.
  td.raster_y = 4000020.0 + (rows - 3) * 30.0;  // south edge 3999960
  return td;
}

RunOptions with(LineEnds ends, int missing_value = kMissingElevation) {
  RunOptions options;
  options.line_ends = ends;
  options.missing_value = missing_value;
  return options;
}

// The DEM of TD, with VALUES staged (row order, north first).
Dem write(const TransferDescription &td, const std::vector<int> &values,
          Behaviour behaviour = Behaviour::win32,
          RunOptions options = with(LineEnds::crlf)) {
  const std::string dir = fresh_folder("dem_writer");
  EXPECT_TRUE(iso8211w::write_file(dir + "random.fil", le16(values)));
  ConversionRun run;
  run.transfer = td;
  run.behaviour = behaviour;
  run.options = options;
  // Binary mode matters on Win32, where text mode would turn each line feed into CR LF and upset
  // the block arithmetic.
  begin_dem_output(run.dem, std::fopen((dir + "out.dem").c_str(), "wb"));
  open_test_staging(run, dir + "random.fil", "rb");
  testing::internal::CaptureStdout();
  write_usgs_dem(run, td.columns);
  Dem dem;
  dem.console = testing::internal::GetCapturedStdout();
  // The run is ended before the DEM is read back, because output still waiting in a buffer would
  // be missing from the bytes.
  end_test_run(run);
  dem.bytes = read_file(dir + "out.dem");
  const std::string end = line_end_bytes(options.line_ends);
  dem.stride = 1024 + end.size();
  // EXPECT rather than ASSERT: the fatal macros return without a value and do not compile in a
  // function that returns a Dem.
  EXPECT_EQ(dem.bytes.size() % dem.stride, 0u);
  for (size_t i = 0; i < dem.blocks(); ++i)
    EXPECT_EQ(dem.bytes.substr(i * dem.stride + 1024, end.size()), end)
        << "block " << i;
  return dem;
}

// The I6 elevations of block I from character FROM on.
std::vector<int> elevations(const Dem &dem, size_t i, int from) {
  std::vector<int> out;
  const std::string b = dem.block(i);
  // Only whole fields are taken. From character 145 on, 880 characters hold 146 fields and from
  // character 1 on, 1024 hold 170; both leave 4 characters over.
  for (size_t p = size_t(from - 1); p + 6 <= b.size(); p += 6) {
    const std::string field = b.substr(p, 6);
    // The first blank field ends the list, so an elevation after a gap would not show up here but
    // as a wrong count.
    if (field == "      ") break;
    out.push_back(std::atoi(field.c_str()));
  }
  return out;
}

}  // namespace

TEST(DemWriter, RecordAHoldsTheHeaderFieldsInTheirPlaces) {
  TransferDescription td = grid(3, 2);
  // Six characters longer than the field, to show that the title is cut at 144 and does not run
  // into the numbers that follow.
  td.title = std::string(150, 'T');
  td.zone = 16;
  td.elevation_unit = 1;
  td.horizontal_datum = 3;
  td.min_elevation = -86;
  td.max_elevation = 1200;
  td.sw = {500010.0, 3999960.0};
  td.ne = {500040.0, 4000020.0};
  const Dem dem = write(td, {1, 2, 3, 4, 5, 6});
  ASSERT_EQ(dem.blocks(), 4u);  // A, two profiles, C
  EXPECT_EQ(dem.at(0, 1, 144), std::string(144, 'T'));
  EXPECT_EQ(dem.at(0, 145, 168), "     1     1     1    16");
  for (int p = 169; p < 529; p += 24)
    EXPECT_EQ(dem.at(0, p, p + 23), "  0.0000000000000000D+00");
  EXPECT_EQ(dem.at(0, 529, 546), "     2     1     4");
  EXPECT_EQ(dem.at(0, 547, 594),
            "  0.5000100000000000D+06  0.3999960000000000D+07");
  // The corners are pairs of 24-character numbers, 48 characters each. The north-east one is
  // third, after south-west and north-west: 547 + 2 * 48 = 643.
  EXPECT_EQ(dem.at(0, 643, 690),
            "  0.5000400000000000D+06  0.4000020000000000D+07");
  EXPECT_EQ(dem.at(0, 739, 786),
            " -0.8600000000000000D+02  0.1200000000000000D+04");
  EXPECT_EQ(dem.at(0, 787, 816), "  0.0000000000000000D+00     0");
  // Three 12-character fields without blanks between them: 3.00000e+001 twice for the 30 m cell,
  // then 1.00000e+000. The exponent has three digits, where standard printf gives two for such
  // values.
  EXPECT_EQ(dem.at(0, 817, 852), "3.00000e+0013.00000e+0011.00000e+000");
  EXPECT_EQ(dem.at(0, 853, 864), "     1     2");
  EXPECT_EQ(dem.at(0, 865, 892), "                         2 3");
  EXPECT_EQ(dem.at(0, 893, 1024), std::string(132, ' '));
  // Record C: a blank and ten zeros.
  std::string c = " ";
  for (int i = 0; i < 10; ++i) c += "     0";
  EXPECT_EQ(dem.block(3), c + std::string(1024 - 61, ' '));
}

TEST(DemWriter, ProfilesRunSouthToNorthInBlocksOf146And170) {
  TransferDescription td = grid(1201, 1);
  std::vector<int> values;
  // Row 1 holds 1999 and row 1201 holds 799, so a profile read from the south counts up by one
  // from 799 to 1999.
  for (int r = 1; r <= 1201; ++r) values.push_back(2000 - r);  // north first
  const Dem dem = write(td, values);
  ASSERT_EQ(dem.blocks(), 10u);  // A, 8 blocks of one profile, C
  EXPECT_EQ(dem.at(1, 1, 24), "     1     1  1201     1");
  EXPECT_EQ(dem.at(1, 25, 72),
            "  0.5000100000000000D+06  0.3999960000000000D+07");
  EXPECT_EQ(dem.at(1, 97, 144),
            "  0.7990000000000000D+03  0.1999000000000000D+04");
  // The 144 characters of profile header leave room for 146 elevations in the first block; later
  // blocks hold 170. 146 + 6 * 170 + 35 = 1201.
  const size_t counts[] = {146, 170, 170, 170, 170, 170, 170, 35};
  int next = 799;  // the southernmost row's value
  for (size_t b = 0; b < 8; ++b) {
    const std::vector<int> v = elevations(dem, 1 + b, b == 0 ? 145 : 1);
    ASSERT_EQ(v.size(), counts[b]) << "block " << b;
    // The count runs on across the blocks, so an elevation lost, doubled or swapped at a block
    // boundary shows as well.
    for (int e : v) EXPECT_EQ(e, next++);
  }
  EXPECT_NE(dem.console.find(
                " min:                  799\n max:                 1999\n"),
            std::string::npos);
}

TEST(DemWriter, LeadingAndTrailingVoidsAreLeftOutInteriorOnesWritten) {
  const int V = -32767;
  // Eight rows, north first; south to north the column reads
  // V V V 7 -9999 5 V V: three voids in the south, two in the north.
  const Dem dem = write(grid(8, 1), {V, V, 5, -9999, 7, V, V, V});
  EXPECT_EQ(dem.at(1, 13, 18), "     3");  // m = 8 - 5
  EXPECT_EQ(elevations(dem, 1, 145), (std::vector<int>{7, -9999, 5}));
  EXPECT_EQ(dem.at(1, 49, 72), "  0.4000050000000000D+07");  // 3999960 + 3 * 30
  // The interior void is an elevation like the others here, so it becomes the profile's minimum;
  // the voids left out do not enter it.
  EXPECT_EQ(dem.at(1, 97, 144),
            " -0.9999000000000000D+04  0.7000000000000000D+01");
  EXPECT_NE(dem.console.find(" missing count:          1\n"),
            std::string::npos);

  // Everything below -9999 is void, and -9999 itself too: only 17 is left,
  // five cells north of the south edge.
  const Dem low =
      write(grid(8, 1), {V, -9999, 17, -9999, V, -12000, -32768, V});
  // From the south the column reads V, -32768, -12000, V, -9999, 17, -9999, V. The start moves up
  // by five cells, 3999960 + 5 * 30 = 4000110, and voids left out at the ends are not counted as
  // missing.
  EXPECT_EQ(low.at(1, 13, 18), "     1");
  EXPECT_EQ(elevations(low, 1, 145), (std::vector<int>{17}));
  EXPECT_EQ(low.at(1, 49, 72), "  0.4000110000000000D+07");
  EXPECT_NE(low.console.find(" missing count:          0\n"),
            std::string::npos);
}

TEST(DemWriter, AnAllVoidColumnIsOneMissingElevationAtTheSouthEdge) {
  const int V = -32767;
  // Column 1 is V, V, -9999 and column 2 is 1, 2, 3 from the north. The single elevation that
  // stands in for column 1 is counted as missing and also sets the minimum of the whole file.
  const Dem dem = write(grid(3, 2), {V, 1, V, 2, -9999, 3});
  EXPECT_EQ(dem.at(1, 1, 24), "     1     1     1     1");
  EXPECT_EQ(dem.at(1, 49, 72), "  0.3999960000000000D+07");
  EXPECT_EQ(dem.at(1, 97, 144),
            " -0.9999000000000000D+04 -0.9999000000000000D+04");
  EXPECT_EQ(elevations(dem, 1, 145), (std::vector<int>{-9999}));
  EXPECT_EQ(dem.at(2, 1, 24), "     1     2     3     1");
  EXPECT_NE(dem.console.find(
                " min:                -9999\n max:                    3\n"
                " missing value:      -9999\n missing count:          1\n"
                " rows:                   3\n cols:                   2\n"),
            std::string::npos);
}

TEST(DemWriter, OnlyVoidsInAProfilesFirstBlockAreCounted) {
  std::vector<int> values(400, 100);
  values[400 - 10] = -9999;   // the 10th elevation written (south first)
  values[400 - 200] = -9999;  // the 200th: written, not counted
  const Dem dem = write(grid(400, 1), values);
  EXPECT_EQ(elevations(dem, 1, 145)[9], -9999);
  // The second block of the profile starts with its 147th elevation, so the 200th has index 53
  // there.
  EXPECT_EQ(elevations(dem, 2, 1)[200 - 147], -9999);
  EXPECT_NE(dem.console.find(" missing count:          1\n"),
            std::string::npos);
}

TEST(DemWriter, BothBehavioursSnapTheOriginTheirOwnWay) {
  TransferDescription td = grid(3, 2);
  td.raster_x = 500005.0;
  td.raster_y = 4000015.0;
  const Dem win = write(td, {1, 2, 3, 4, 5, 6}, Behaviour::win32);
  // The start is (500005, 3999955) before snapping. Win32 adds a whole cell to each value that is
  // off the grid, while dos moves it up to the next multiple of 30.
  EXPECT_EQ(win.at(1, 25, 72),
            "  0.5000350000000000D+06  0.3999985000000000D+07");
  EXPECT_EQ(win.at(2, 25, 48), "  0.5000650000000000D+06");
  const Dem dos = write(td, {1, 2, 3, 4, 5, 6}, Behaviour::dos);
  EXPECT_EQ(dos.at(1, 25, 72),
            "  0.5000100000000000D+06  0.3999960000000000D+07");
  EXPECT_EQ(dos.at(2, 25, 48), "  0.5000400000000000D+06");
  // The snapped origin reaches only the profiles; record A is the same in both behaviours.
  EXPECT_EQ(dos.block(0), win.block(0));
}

TEST(DemWriter, CellsBeyondTheStagingFileAreMissing) {
  // Two full rows of three and one cell of the third row staged.
  const Dem dem = write(grid(3, 3), {1, 2, 3, 4, 5, 6, 7});
  // Column 1 has all its cells, as the seventh value is row 3 of column 1. Columns 2 and 3 lack
  // row 3 and start one cell further north.
  EXPECT_EQ(elevations(dem, 1, 145), (std::vector<int>{7, 4, 1}));
  EXPECT_EQ(dem.at(2, 49, 72), "  0.3999990000000000D+07");  // row 3 void
  EXPECT_EQ(elevations(dem, 2, 145), (std::vector<int>{5, 2}));
  EXPECT_NE(
      dem.console.find("\nTHE CELL MODULE GAVE 7 OF 9 CELLS: THE OTHERS ARE "
                       "WRITTEN AS -9999\n"),
      std::string::npos);

  // Columns that hold no staged cell at all are not written.
  const Dem few = write(grid(2, 1000000), {1, 2});
  EXPECT_EQ(few.blocks(), 4u);
  // The header gives the number of profiles written, 2, and not the grid's 1000000 columns.
  EXPECT_EQ(few.at(0, 853, 864), "     1     2");
  EXPECT_NE(few.console.find(
                "\nCOLUMNS 3 TO 1000000 HOLD NO CELL AND ARE NOT WRITTEN\n"),
            std::string::npos);
}

TEST(DemWriter, AGridWithoutRowsOrColumnsHasNoProfiles) {
  for (auto size :
       {std::make_pair(0, 5), std::make_pair(5, 0), std::make_pair(-3, 4)}) {
    const Dem dem = write(grid(size.first, size.second), {1, 2, 3});
    ASSERT_EQ(dem.blocks(), 2u);
    // The profile count is 0 even for the grid of 0 rows and 5 columns, and the file is just
    // records A and C.
    EXPECT_EQ(dem.at(0, 859, 864), "     0");
    EXPECT_NE(dem.console.find("NO PROFILES WRITTEN"), std::string::npos);
  }
}

TEST(DemWriter, LineEndsChangeOnlyTheBytesBetweenBlocks) {
  const int V = -32767;
  // Column 1 has a void in the north, column 2 one inside and column 3 one in the south, so each
  // kind of void is compared under each line end.
  const std::vector<int> values = {V, 1, 2, 3, -9999, 4, 5, 6, V};
  const Dem crlf = write(grid(3, 3), values, Behaviour::win32);
  ASSERT_EQ(crlf.blocks(), 5u);
  for (LineEnds ends : {LineEnds::lf, LineEnds::none}) {
    const Dem other = write(grid(3, 3), values, Behaviour::win32, with(ends));
    ASSERT_EQ(other.blocks(), crlf.blocks());
    for (size_t i = 0; i < crlf.blocks(); ++i)
      EXPECT_EQ(other.block(i), crlf.block(i)) << "block " << i;
    EXPECT_EQ(other.console, crlf.console);
  }
}

TEST(DemWriter, TheMissingValueTakesThePlaceOfMinus9999) {
  const int V = -32767;
  // South to north V V V 7 -9999 5 V V, as above; and a cell short.
  const Dem dem = write(grid(8, 1), {V, V, 5, -9999, 7, V, V, V},
                        Behaviour::win32, with(LineEnds::crlf, -32767));
  EXPECT_EQ(dem.at(1, 13, 18), "     3");
  // A staged -9999 still marks a void; only what is written for it changes. -32767 fills its six
  // characters completely, so fields can touch and must be split by width.
  EXPECT_EQ(elevations(dem, 1, 145), (std::vector<int>{7, -32767, 5}));
  EXPECT_EQ(dem.at(1, 49, 72), "  0.4000050000000000D+07");
  EXPECT_EQ(dem.at(1, 97, 144),
            " -0.3276700000000000D+05  0.7000000000000000D+01");
  EXPECT_NE(dem.console.find(" missing value:     -32767\n"
                             " missing count:          1\n"),
            std::string::npos);

  // Five of six cells are staged, so the message about a short file has to name the chosen value
  // too.
  const Dem cut = write(grid(3, 2), {1, 2, 3, 4, 5}, Behaviour::win32,
                        with(LineEnds::crlf, -20000));
  EXPECT_NE(cut.console.find("THE OTHERS ARE WRITTEN AS -20000\n"),
            std::string::npos);
}

TEST(DemWriter, AStagingFileThatFailsToReadEndsTheRunInExitCodeOne) {
  // A folder opened in place of random.fil: its size promises cells, and
  // every read of them fails.
  const std::string dir = fresh_folder("dem_writer_unreadable");
  // On some file systems the size of a folder grows with its entries; the grid needs 6 cells, or
  // 12 bytes.
  for (int i = 0; i < 40; ++i)
    ASSERT_TRUE(iso8211w::write_file(dir + "entry" + std::to_string(i), "x"));
  ConversionRun run;
  run.transfer = grid(2, 3);
  run.options = with(LineEnds::crlf);
  open_test_staging(run, dir, "rb");
  if (!run.staging.file) GTEST_SKIP() << "a folder cannot be opened here";
  CellStrips probe;
  begin_cell_strips(probe, run.staging, 2, 3);
  // With a smaller size some cells would count as lying beyond the end of the file, which is a
  // different case from a failed read.
  if (probe.cells_in_file < 6) GTEST_SKIP() << "the folder's size is too small";
  begin_dem_output(run.dem, std::fopen((dir + "out.dem").c_str(), "wb"));
  testing::internal::CaptureStdout();
  // The result is true in spite of the failed reads, so a caller has to look at grid_incomplete to
  // learn of them.
  EXPECT_TRUE(write_usgs_dem(run, 3));
  const std::string console = testing::internal::GetCapturedStdout();
  end_test_run(run);
  EXPECT_TRUE(run.grid_incomplete);
  // The text after "reason: " is left unchecked.
  EXPECT_NE(console.find("\nERROR READING random.fil: THE CELLS IT DID NOT "
                         "GIVE ARE WRITTEN AS -9999\nreason: "),
            std::string::npos)
      << console;
}
