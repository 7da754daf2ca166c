/*
 * Gives unit tests their surroundings: a private folder, a small transfer to write into it, and a
 * run whose DEM file is open. begin_test_run and end_test_run bracket the reading, and read_file
 * sees the whole DEM text only after end_test_run has flushed and closed it.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string fresh_folder(const std::string &name) {
  // Test cases may run at the same time in one working folder: each gets
  // folders of its own.
  const testing::TestInfo *test =
      testing::UnitTest::GetInstance()->current_test_info();
  const std::string folder =
      name + (test ? std::string("_") + test->name() : std::string());
  // A loop that asks for the same name again gets the folder emptied here.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder + "/";
}

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string le16(const std::vector<int> &values) {
  std::string s;
  for (int v : values) {
    // For example, -32767 (0x8001) gives the bytes 01 80.
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
  }
  return s;
}

sdtsw::DemTransfer small_transfer(const std::string &folder, int rows,
                                  int columns) {
  sdtsw::DemTransfer t;
  t.base = folder + "T001";
  t.rows = rows;
  t.columns = columns;
  t.origin_x = 500010.0;
  t.origin_y = 4000020.0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) t.cells.push_back(r * 1000 + c);
  return t;
}

void begin_test_run(ConversionRun &run, const sdtsw::DemTransfer &t,
                    const std::string &dem_path) {
  run.transfer.base_name = t.base;
  run.transfer.cell_id = t.cell_id;
  // The messages copied into the DEM end in CR LF, as on Windows.
  run.options.line_ends = LineEnds::crlf;
  run.dem_file = std::fopen(dem_path.c_str(), "wb");
  if (run.dem_file) begin_dem_output(run.dem_output, run.dem_file);
}

void end_test_run(ConversionRun &run) {
  if (run.dem_file) {
    // The flush writes to dem_file, so it must come before fclose.
    flush_dem_output(run.dem_output);
    std::fclose(run.dem_file);
  }
  if (run.staging_file) std::fclose(run.staging_file);
  // Null pointers keep a second call from closing a file twice.
  run.dem_file = run.staging_file = nullptr;
}
