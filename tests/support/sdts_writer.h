// sdts_writer.h — writes SDTS elevation transfers for the tests.
//
// Test-only code.  A transfer is laid out as USGS SDTS DEM transfers are:
// the modules IDEN, CATD, IREF, XREF, SPDM, DDSH, DDOM, LDEF, RSDF and the
// cell module (one record per grid row, 2-byte binary cells), all ISO 8211
// files at interchange level 2 whose names begin with the base name, and the
// catalogue CATD listing them.  Two layouts are made, as the real transfers
// come: before 2001 (binary spatial address in RSDF, corner points labelled
// *X!Y) and since 2001 (character spatial address labelled X!Y with format
// (2R), corner points labelled X!Y, LDEF giving the cell-centre
// interpretation "CE").
//
// Each module's bytes can also be had alone, so a test can break them.
#ifndef TESTS_SUPPORT_SDTS_WRITER_H
#define TESTS_SUPPORT_SDTS_WRITER_H

#include <string>
#include <vector>

namespace sdtsw {

enum class Layout { before_2001, since_2001 };

// How the cell module stores its values.
enum class CellEncoding {
  binary16,   // B(16), as real transfers do
  binary32,   // B(32): 4-byte signed integers, DDSH format BI32
  real32,     // B(32): 4-byte IEEE reals, DDSH format BFP32
  character,  // I(6): text values
};

struct Point {
  double x = 0.0;
  double y = 0.0;
};

struct DemTransfer {
  std::string base = "TEST";   // may begin with a directory
  std::string cell_id = "L0";  // cell module CE<cell_id>, e.g. CEL0
  Layout layout = Layout::since_2001;
  CellEncoding encoding = CellEncoding::binary16;

  int rows = 0;
  int columns = 0;
  std::vector<int> cells;  // rows × columns, northernmost row first
  // The cells of a real32 module, when not empty (cells otherwise).
  std::vector<double> real_cells;
  // Cells written in each record (row), when not empty and the entry is not
  // negative; columns otherwise.  Cells beyond the columns are
  // (row + 1) * 1000 + column + 1 (both from 0).
  std::vector<int> row_cells;
  // The rows (from 1) of the cell records in file order, when not empty:
  // each record carries its row number, and a row may come twice or not
  // at all.  Rows 1 to rows otherwise.
  std::vector<int> row_order;

  double cell_width = 30.0;
  double cell_height = 30.0;
  double origin_x = 0.0;  // centre of the north-west cell, ground units
  double origin_y = 0.0;
  // IREF: ground = address × scale + offset.
  double x_scale = 1.0, y_scale = 1.0, x_offset = 0.0, y_offset = 0.0;

  std::string title = "TEST QUAD, XX";
  std::string data_id = "TEST DEM";
  std::string date = "20010115";
  std::string reference_system = "UTM";
  std::string zone = "16";
  std::string datum = "NAS";  // XREF HDAT: NAS, NAX, WGC, WGE, ...
  std::string unit = "METERS";

  int void_value = -32767;
  int fill_value = -32766;
  // DDOM minimum and maximum; when both are 0 they are taken from the grid.
  int min_elevation = 0;
  int max_elevation = 0;

  // SPDM corners SW, NW, NE, SE; when all are 0 the posts of the grid's
  // corner cells are used.
  Point corners[4];

  // LDEF's row and column counts as written, when not empty; the grid's
  // otherwise.
  std::string ldef_rows;
  std::string ldef_columns;

  std::vector<std::string> omit;  // module names not written ("XREF", ...)
  // Modules the catalogue lists besides the transfer's own ("DQHL", ...);
  // their files are not written.
  std::vector<std::string> also_listed;
};

// The module names of a transfer in catalogue order (the cell module last).
std::vector<std::string> module_names(const DemTransfer &t);

// base + module + ".DDF".
std::string module_file(const DemTransfer &t, const std::string &module);

// The ISO 8211 bytes of one module ("IDEN", ..., "CATD", or the cell
// module's name "CE" + cell_id).
std::string module_bytes(const DemTransfer &t, const std::string &module);

// Writes every module not omitted; false with a message when a file cannot
// be written.
bool write_dem_transfer(const DemTransfer &t, std::string *error);

// Corners as used when none are given.
void grid_corners(const DemTransfer &t, Point out[4]);

}  // namespace sdtsw

#endif
