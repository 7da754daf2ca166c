/*
 * Sets up and tears down the folders, small transfers and runs the tests work on. A test makes a
 * folder and a transfer in it, opens a run with begin_test_run and, where cells are staged,
 * open_test_staging, and closes both files with end_test_run before reading them back.
 */
#include "test_support.h"

#include "dem/dem_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string fresh_folder(const std::string &name) {
  // Test cases may run at the same time in one working folder: each gets
  // folders of its own.
  const testing::TestInfo *test =
      testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test information, and NAME is used alone.
  const std::string folder =
      name + (test ? std::string("_") + test->name() : std::string());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder + "/";
}

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  // A file that cannot be opened gives an empty text, just as an empty file does.
  return out.str();
}

std::string le16(const std::vector<int> &values) {
  std::string s;
  for (int v : values) {
    s += char(v & 0xFF);
    // The shift keeps the sign, so -9999 gives the bytes F1 D8.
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
  run.files = find_transfer_files(t.base, t.cell_id);
  // The messages copied into the DEM end in CR LF, as on Windows.
  run.options.line_ends = LineEnds::crlf;
  if (FILE *file = std::fopen(dem_path.c_str(), "wb"))
    begin_dem_output(run.dem, file);
}

void open_test_staging(ConversionRun &run, const std::string &path,
                       const char *mode) {
  run.staging.path = path;
  run.staging.file = std::fopen(path.c_str(), mode);
}

void end_test_run(ConversionRun &run) {
  end_module_reading(run.cell_module);
  if (run.dem.file) {
    // The text must be added before the flush, and the flush must come before the file is closed.
    write_dem_text(run.dem, run.dem_text, run.options.line_ends);
    flush_dem_output(run.dem);
    std::fclose(run.dem.file);
  }
  if (run.staging.file) std::fclose(run.staging.file);
  run.dem.file = run.staging.file = nullptr;
}
