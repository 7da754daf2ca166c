// The eight module readers on transfers of both layouts, and on modules
// that are missing or broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iso8211_writer.h"
#include "test_support.h"
#include "transfer/module_readers.h"

namespace {

// The chain stops at the first reader that returns false, so the modules after it are not read.
bool read_all(ConversionRun &run) {
  return read_ddsh_module(run) && read_iden_module(run) &&
         read_ddom_module(run) && read_iref_module(run) &&
         read_xref_module(run) && read_rsdf_module(run) &&
         read_spdm_module(run) && read_ldef_module(run);
}

// Reads transfer T whole; the console text goes to *CONSOLE.
TransferDescription read_transfer(const sdtsw::DemTransfer &t,
                                  const std::string &dem,
                                  std::string *console = nullptr,
                                  Behaviour behaviour = Behaviour::win32) {
  // The files are written anew on each call, so a module replaced by hand beforehand would be
  // lost. Tests that replace one open their own run instead.
  EXPECT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  ConversionRun run;
  run.behaviour = behaviour;
  begin_test_run(run, t, dem);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(read_all(run));
  const std::string out = testing::internal::GetCapturedStdout();
  if (console) *console = out;
  // The DEM file is written out and closed here, so the caller can read it as soon as this
  // returns.
  end_test_run(run);
  return run.transfer;
}

// Replaces MODULE of transfer T with a module of the control fields and
// FIELD, with one data record (record identifier 1) per entry of RECORDS
// holding that entry's units in FIELD.
bool write_one_field_module(
    const sdtsw::DemTransfer &t, const std::string &module,
    const iso8211w::DdrField &field,
    const std::vector<std::vector<std::string>> &records) {
  using namespace iso8211w;
  // Call this after write_dem_transfer, because the transfer's own writer would put the ordinary
  // module back.
  std::string bytes = ddr_with({field});
  for (const auto &r : records)
    bytes += record_bytes({{"0001", "     1"}, {field.tag, units(r)}});
  return write_file(sdtsw::module_file(t, module), bytes);
}

}  // namespace

// The same values are written in both layouts and must lead to the same description, without a
// word on the console or in the DEM.
TEST(ModuleReaders, FillTheDescriptionFromTransfersOfBothLayouts) {
  for (auto layout : {sdtsw::Layout::before_2001, sdtsw::Layout::since_2001}) {
    const std::string dir = fresh_folder("readers_layouts");
    sdtsw::DemTransfer t = small_transfer(dir, 472, 3);
    t.layout = layout;
    t.origin_x = 666030.0;
    t.origin_y = 5040720.0;
    t.title = "ALANSON, MI";
    t.data_id = "DEM 30M";
    t.date = "20010503";
    t.zone = "16";
    t.datum = "NAX";
    t.unit = "FEET";
    // The corners are listed clockwise from the south-west: the entries 0 to 3 come back as sw,
    // nw, ne and se.
    t.corners[0] = {665967.85, 5026588.58};
    t.corners[1] = {665900.41, 5040484.07};
    t.corners[2] = {675879.55, 5040623.11};
    t.corners[3] = {675955.71, 5026727.45};
    std::string console;
    const TransferDescription td = read_transfer(t, dir + "out.dem", &console);
    EXPECT_EQ(console, "");
    EXPECT_EQ(td.title, "ALANSON, MI");
    EXPECT_EQ(td.data_id, "DEM 30M");
    EXPECT_EQ(td.date, "20010503");
    EXPECT_EQ(td.elevation_unit, 1);
    EXPECT_EQ(td.void_value, -32767);
    EXPECT_EQ(td.fill_value, -32766);
    // Cells are row * 1000 + column, so the lowest is 1001 and the highest, in row 472 and column
    // 3, is 472003.
    EXPECT_EQ(td.min_elevation, 1001);
    EXPECT_EQ(td.max_elevation, 472003);  // beyond 16 bits: DDOM as written
    EXPECT_DOUBLE_EQ(td.cell_width, 30.0);
    EXPECT_DOUBLE_EQ(td.cell_height, 30.0);
    EXPECT_EQ(td.reference_system, "UTM");
    EXPECT_EQ(td.zone, 16);
    EXPECT_EQ(td.horizontal_datum, 4);
    EXPECT_DOUBLE_EQ(td.raster_x, 666030.0);
    EXPECT_DOUBLE_EQ(td.raster_y, 5040720.0);
    EXPECT_DOUBLE_EQ(td.sw.x, 665967.85);
    EXPECT_DOUBLE_EQ(td.sw.y, 5026588.58);
    EXPECT_DOUBLE_EQ(td.nw.y, 5040484.07);
    EXPECT_DOUBLE_EQ(td.ne.x, 675879.55);
    EXPECT_DOUBLE_EQ(td.se.x, 675955.71);
    EXPECT_EQ(td.rows, 472);
    EXPECT_EQ(td.columns, 3);
    EXPECT_EQ(read_file(dir + "out.dem"), "");
  }
}

// A stored address is multiplied by its factor and then moved by its offset: 1000 * 2.0 + 100.0 =
// 2100 and 2000 * 0.5 + 0.0 = 1000. The two axes have different factors, so mixing them up would
// show.
TEST(ModuleReaders, SpatialAddressIsScaledAndOffsetInBothLayouts) {
  // SADR 1000, 2000 with SFAX 2.0, SFAY 0.5, XORG 100.0, YORG 0.0.
  for (auto layout : {sdtsw::Layout::before_2001, sdtsw::Layout::since_2001}) {
    const std::string dir = fresh_folder("readers_scale");
    sdtsw::DemTransfer t = small_transfer(dir, 2, 2);
    t.layout = layout;
    t.x_scale = 2.0;
    t.y_scale = 0.5;
    t.x_offset = 100.0;
    t.origin_x = 2100.0;
    t.origin_y = 1000.0;
    const TransferDescription td = read_transfer(t, dir + "out.dem");
    EXPECT_DOUBLE_EQ(td.x_scale, 2.0);
    EXPECT_DOUBLE_EQ(td.raster_x, 2100.0);
    EXPECT_DOUBLE_EQ(td.raster_y, 1000.0);
  }
}

// Several names share a code, and "nas" gives the same code as "NAS". Units are stricter: "FEET"
// is code 1, but "feet" is reported as unknown and gets code 2.
TEST(ModuleReaders, DatumNamesAndUnits) {
  const struct {
    const char *datum;
    int code;
  } datums[] = {{"NAS", 1}, {"WGS72", 2}, {"WGC", 2}, {"WGS84", 3},
                {"WGE", 3}, {"NAX", 4},   {"nas", 1}, {"NAD83", 1}};
  for (const auto &d : datums) {
    const std::string dir = fresh_folder("readers_datum");
    sdtsw::DemTransfer t = small_transfer(dir, 2, 2);
    t.datum = d.datum;
    EXPECT_EQ(read_transfer(t, dir + "out.dem").horizontal_datum, d.code)
        << d.datum;
  }
  const std::string dir = fresh_folder("readers_unit");
  sdtsw::DemTransfer t = small_transfer(dir, 2, 2);
  t.unit = "feet";
  std::string console;
  EXPECT_EQ(read_transfer(t, dir + "out.dem", &console).elevation_unit, 2);
  EXPECT_EQ(console, "\nUnknown elevation units:       feet\n");
}

// The identifier decides what a value means, not its place in the file: 1 is the void value, 2 the
// fill value, 3 the minimum and 4 the maximum.
TEST(ModuleReaders, DomainValuesFollowTheirRecordIdentifier) {
  // Records in the order 4, 3, 2, 1, and one whose identifier 65537 is 1 in
  // the DOS behaviour's 16 bits.
  const std::string dir = fresh_folder("readers_ddom");
  sdtsw::DemTransfer t = small_transfer(dir, 2, 2);
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  ASSERT_TRUE(write_one_field_module(
      t, "DDOM",
      iso8211w::ddr_field("DDOM", "1600;&", "MODN!RCID!DVAL", "(A,I,I)",
                          "DATA DICTIONARY/DOMAIN"),
      {{"DDOM", "4", "900"},
       {"DDOM", "3", "100"},
       {"DDOM", "2", "-32766"},
       {"DDOM", "1", "-32767"},
       {"DDOM", "65537", "7"}}));
  for (Behaviour b : {Behaviour::win32, Behaviour::dos}) {
    ConversionRun run;
    run.behaviour = b;
    begin_test_run(run, t, dir + "out.dem");
    EXPECT_TRUE(read_ddom_module(run));
    end_test_run(run);
    EXPECT_EQ(run.transfer.max_elevation, 900);
    EXPECT_EQ(run.transfer.min_elevation, 100);
    EXPECT_EQ(run.transfer.fill_value, -32766);
    // 65537 - 65536 = 1, so in the DOS behaviour the last record counts as a second void value and
    // replaces -32767 by 7. With 32-bit identifiers 65537 matches none of the four and its value
    // is ignored.
    EXPECT_EQ(run.transfer.void_value, b == Behaviour::dos ? 7 : -32767);
  }
}

// The six numbers make three X, Y pairs, which fill sw with 1, 2, nw with 3, 4 and ne with 5, 6.
// The missing fourth pair leaves se at 0, 0 and the reader still returns true.
TEST(ModuleReaders, ThreeCornerPointsLeaveTheFourthCornerAlone) {
  const std::string dir = fresh_folder("readers_spdm");
  sdtsw::DemTransfer t = small_transfer(dir, 2, 2);
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  ASSERT_TRUE(write_one_field_module(
      t, "SPDM",
      iso8211w::ddr_field("DMSA", "1600;&", "*X!Y", "(2R)",
                          "DOMAIN SPATIAL ADDRESS"),
      {{"1", "2", "3", "4", "5", "6"}}));
  ConversionRun run;
  begin_test_run(run, t, dir + "out.dem");
  EXPECT_TRUE(read_spdm_module(run));
  end_test_run(run);
  EXPECT_DOUBLE_EQ(run.transfer.sw.x, 1.0);
  EXPECT_DOUBLE_EQ(run.transfer.nw.y, 4.0);
  EXPECT_DOUBLE_EQ(run.transfer.ne.x, 5.0);
  EXPECT_DOUBLE_EQ(run.transfer.se.x, 0.0);
  EXPECT_DOUBLE_EQ(run.transfer.se.y, 0.0);
}

TEST(ModuleReaders, DefaultsHoldWhenModulesSayNothing) {
  // IREF without scale factors and origins, XREF without a name.
  const std::string dir = fresh_folder("readers_defaults");
  sdtsw::DemTransfer t = small_transfer(dir, 2, 2);
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  using iso8211w::ddr_field;
  ASSERT_TRUE(write_one_field_module(
      t, "IREF", ddr_field("IREF", "1600;&", "MODN!XHRS!YHRS", "(A,2R)", ""),
      {{"IREF", "10", "20"}}));
  ASSERT_TRUE(write_one_field_module(
      t, "XREF", ddr_field("XREF", "1600;&", "MODN!ZONE", "(A,I)", ""),
      {{"XREF", "17"}}));
  ConversionRun run;
  begin_test_run(run, t, dir + "out.dem");
  EXPECT_TRUE(read_iref_module(run));
  EXPECT_TRUE(read_xref_module(run));
  end_test_run(run);
  // The factors must start at 1 and the origins at 0, so that an address without them is taken as
  // it stands. A factor of 0 would reduce every address to its offset.
  EXPECT_DOUBLE_EQ(run.transfer.x_scale, 1.0);
  EXPECT_DOUBLE_EQ(run.transfer.y_scale, 1.0);
  EXPECT_DOUBLE_EQ(run.transfer.x_origin, 0.0);
  EXPECT_DOUBLE_EQ(run.transfer.cell_width, 10.0);
  EXPECT_DOUBLE_EQ(run.transfer.cell_height, 20.0);
  // With no name in the module the placeholder stays, although the zone in the same record is
  // still taken over.
  EXPECT_EQ(run.transfer.reference_system, "??1");
  EXPECT_EQ(run.transfer.zone, 17);
}

TEST(ModuleReaders, MissingModulesEndTheRunWithTheirOwnMessage) {
  const std::string dir = fresh_folder("readers_missing");
  // This transfer is never written to disk, so its folder is empty and opening a module fails.
  const sdtsw::DemTransfer t = small_transfer(dir, 2, 2);
  const struct {
    bool (*reader)(ConversionRun &);
    std::string message;
  } cases[] = {
      {read_xref_module, "\nERROR OPENING FILE " + dir + "T001XREF.DDF"},
      {read_spdm_module,
       "\nCAN'T OPEN 'dem' SPDM FILE " + dir + "T001SPDM.DDF"},
      {read_ldef_module,
       "\nCAN'T OPEN 'dem' LDEF FILE " + dir + "T001LDEF.DDF"}};
  const std::string reason = "\nreason: No such file or directory\n";
  for (const auto &c : cases) {
    ConversionRun run;
    begin_test_run(run, t, dir + "out.dem");
    testing::internal::CaptureStdout();
    // A module that cannot be opened returns false and so ends the run. One that opens but is
    // damaged returns true, as the next test shows.
    EXPECT_FALSE(c.reader(run));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message + reason);
    end_test_run(run);
    EXPECT_EQ(read_file(dir + "out.dem"), "");
  }
}

// Both readers return true although their modules are damaged, so the run goes on with the fields
// at their starting values: cell sizes of 0 and no rows.
TEST(ModuleReaders, ReadErrorsKeepWhatWasGatheredAndSomeGoIntoTheDem) {
  const std::string dir = fresh_folder("readers_errors");
  sdtsw::DemTransfer t = small_transfer(dir, 2, 2);
  ASSERT_TRUE(sdtsw::write_dem_transfer(t, nullptr));
  // IREF cut off inside its data record: the resolutions never count.
  const std::string iref = sdtsw::module_bytes(t, "IREF");
  ASSERT_TRUE(iso8211w::write_file(sdtsw::module_file(t, "IREF"),
                                   iref.substr(0, iref.size() - 20)));
  // LDEF with a broken descriptive record.
  std::string ldef = sdtsw::module_bytes(t, "LDEF");
  // The leader identifier is spoiled, so the descriptive record fails and no data record of LDEF
  // is reached.
  ldef[6] = 'X';
  ASSERT_TRUE(iso8211w::write_file(sdtsw::module_file(t, "LDEF"), ldef));

  ConversionRun run;
  begin_test_run(run, t, dir + "out.dem");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(read_iref_module(run));
  EXPECT_TRUE(read_ldef_module(run));
  const std::string console = testing::internal::GetCapturedStdout();
  end_test_run(run);
  EXPECT_DOUBLE_EQ(run.transfer.cell_width, 0.0);
  EXPECT_DOUBLE_EQ(run.transfer.cell_height, 0.0);
  EXPECT_EQ(run.transfer.rows, 0);
  // rfind from position 0 finds the text only at the very start, so this checks how the console
  // begins and leaves open what follows the last blank.
  EXPECT_EQ(
      console.rfind(
          "\nERROR READING DATA RECORD SUBFIELD\n*** ERROR READING DDR *** ",
          0),
      0u)
      << console;
  // The LDEF message, and only it, is in the DEM file, with CR LF.
  const std::string dem = read_file(dir + "out.dem");
  EXPECT_EQ(dem.rfind("\r\n*** ERROR READING DDR *** ", 0), 0u) << dem;
  // The IREF message with its line feed is 35 characters long, so the left side starts at the line
  // feed of the LDEF message. The right side skips the CR. From there on the console and the DEM
  // must be the same to the end.
  EXPECT_EQ(console.substr(35), dem.substr(1));
}
