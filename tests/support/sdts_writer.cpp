/*
 * Turns one DemTransfer into the bytes of its ISO 8211 module files and writes them out.
 * write_dem_transfer walks the list from module_names, and module_bytes picks the builder by name.
 * Most builders hand their field descriptions and data fields to module_file_bytes, which puts the
 * descriptive record first and numbers the data records; cells assembles its own records because
 * each needs its own directory widths. The builders share nothing but the unchanged DemTransfer,
 * so modules can be made singly and in any order, but rsdf, iref, ldef and ddsh must agree on
 * layout and encoding.
 */
#include "sdts_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "iso8211_writer.h"

namespace sdtsw {

namespace {

using iso8211w::DataField;
using iso8211w::ddr_field;
using iso8211w::DdrField;
using iso8211w::units;

std::string cell_module(const DemTransfer &t) { return "CE" + t.cell_id; }

// The base name without its directory, as the module files name it.
std::string file_base(const DemTransfer &t) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole base is kept:
  // "out/TEST" and "TEST" both give "TEST".
  return t.base.substr(t.base.rfind('/') + 1);
}

// VALUE with DECIMALS fraction digits.
std::string fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

std::string integer(long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", value);
  return buf;
}

// Eight decimals keep small scales intact: 0.01 becomes "0.01000000".
std::string real(double value) { return fixed(value, 8); }

// The record identifier field's data: the number right-justified in 6.
std::string record_id(int n) {
  char buf[16];
  // 1 becomes five blanks and "1"; from 1000000 on the text grows past 6 characters.
  std::snprintf(buf, sizeof buf, "%6d", n);
  return buf;
}

// The descriptive record of MODULE: the control fields, then FIELDS.
std::string module_ddr(const DemTransfer &t, const std::string &module,
                       std::vector<DdrField> fields) {
  // The control fields must come first. FIELDS is a copy, so the caller's list stays as it was.
  fields.insert(fields.begin(),
                {iso8211w::control_field_0000(file_base(t) + module),
                 iso8211w::record_id_field_0001()});
  return iso8211w::ddr_bytes(fields);
}

// A whole module: its descriptive record, then one data record per entry of
// RECORDS, each opened by its record identifier.
std::string module_file_bytes(
    const DemTransfer &t, const std::string &module,
    const std::vector<DdrField> &fields,
    const std::vector<std::vector<DataField>> &records) {
  std::string bytes = module_ddr(t, module, fields);
  int n = 0;
  for (const std::vector<DataField> &record : records) {
    // Identifiers count from 1, in step with the RCID values that catd and ddom count for
    // themselves.
    std::vector<DataField> all{{"0001", record_id(++n)}};
    all.insert(all.end(), record.begin(), record.end());
    bytes += iso8211w::record_bytes(all);
  }
  return bytes;
}

// The values follow the labels by position: fifteen labels, fifteen values, and a format that adds
// up to 1 + 1 + 11 + 1 + 1. Adding a value means changing all three.
std::string iden(const DemTransfer &t) {
  return module_file_bytes(
      t, "IDEN",
      {ddr_field("IDEN", "1600;&",
                 "MODN!RCID!STID!STVS!DOCU!PRID!PRVS!PDOC!TITL!DAID!DAST!MPDT!"
                 "DCDT!SCAL!COMT",
                 "(A,I,11A,I,A)", "IDENTIFICATION")},
      {{{"IDEN",
         units({"IDEN", "1", "SPATIAL DATA TRANSFER STANDARD", "1994 JUNE 10",
                "FIPS 173", "SDTS RASTER PROFILE", "VERSION 1.0 JUNE 10, 1994",
                "FIPS 173 PART 5", t.title, t.data_id, "DEM", "1999", t.date,
                "24000", "WRITTEN FOR TESTS"})}}});
}

std::string catd(const DemTransfer &t) {
  const char *types[][2] = {{"IDEN", "Identification"},
                            {"CATD", "Catalog/Directory"},
                            {"IREF", "Internal Spatial Reference"},
                            {"XREF", "External Spatial Reference"},
                            {"SPDM", "Spatial Domain"},
                            {"DDSH", "Data Dictionary/Schema"},
                            {"DDOM", "Data Dictionary/Domain"},
                            {"LDEF", "Layer Definition"},
                            {"RSDF", "Raster Definition"}};
  std::vector<std::vector<DataField>> records;
  // One count runs through all three groups: the fixed modules take 1 to 9, the cell module 10,
  // and also_listed goes on from 11. Omitted modules are still listed, so a test can have a
  // catalogue entry without its file.
  int n = 0;
  const std::string base = file_base(t);
  for (const auto &entry : types)
    records.push_back({{"CATD", units({"CATD", integer(++n), entry[0], entry[1],
                                       base + entry[0] + ".DDF"})}});
  records.push_back(
      {{"CATD", units({"CATD", integer(++n), cell_module(t), "Cell",
                       base + cell_module(t) + ".DDF"})}});
  for (const std::string &module : t.also_listed)
    records.push_back({{"CATD", units({"CATD", integer(++n), module, "Other",
                                       base + module + ".DDF"})}});
  return module_file_bytes(
      t, "CATD",
      {ddr_field("CATD", "1600;&", "MODN!RCID!NAME!TYPE!FILE", "(A,I,3A)",
                 "CATALOG/DIRECTORY")},
      records);
}

std::string iref(const DemTransfer &t) {
  // Names the form in which rsdf writes the spatial address, so both must switch on the same
  // layout.
  const bool binary = t.layout == Layout::before_2001;
  return module_file_bytes(
      t, "IREF",
      {ddr_field("IREF", "1600;&",
                 "MODN!RCID!SATP!XLBL!YLBL!HFMT!SFAX!SFAY!XORG!YORG!XHRS!YHRS",
                 "(A,I,4A,6R)", "INTERNAL SPATIAL REFERENCE")},
      {{{"IREF", units({"IREF", "1", "2-TUPLE", "EASTING", "NORTHING",
                        binary ? "BI32" : "R", real(t.x_scale), real(t.y_scale),
                        real(t.x_offset), real(t.y_offset), real(t.cell_width),
                        real(t.cell_height)})}}});
}

std::string xref(const DemTransfer &t) {
  return module_file_bytes(
      t, "XREF",
      {ddr_field("XREF", "1600;&", "MODN!RCID!RSNM!HDAT!ZONE", "(A,I,3A)",
                 "EXTERNAL SPATIAL REFERENCE")},
      {{{"XREF", units({"XREF", "1", t.reference_system, t.datum, t.zone})}}});
}

std::string spdm(const DemTransfer &t) {
  Point corners[4];
  grid_corners(t, corners);
  std::vector<std::string> values;
  // Four corners give eight values in one DMSA field, x before y, in the order grid_corners fills
  // them.
  for (const Point &p : corners) {
    values.push_back(fixed(p.x, 2));
    values.push_back(fixed(p.y, 2));
  }
  const bool old = t.layout == Layout::before_2001;
  return module_file_bytes(
      t, "SPDM",
      {ddr_field("SPDM", "1600;&", "MODN!RCID!DTYP!DSTP", "(A,I,2A)",
                 "SPATIAL DOMAIN"),
       ddr_field("DMSA", "1600;&", old ? "*X!Y" : "X!Y", "(2R)",
                 "DOMAIN SPATIAL ADDRESS")},
      {{{"SPDM", units({"SPDM", "1", "MINIMUM BOUNDING RECTANGLE",
                        "UNIVERSAL TRANSVERSE MERCATOR"})},
        {"DMSA", units(values)}}});
}

std::string ddsh(const DemTransfer &t) {
  // The cell module describes binary32 and real32 alike as B(32), so this format is what tells
  // integers from reals.
  const char *format = t.encoding == CellEncoding::binary32 ? "BI32"
                       : t.encoding == CellEncoding::real32 ? "BFP32"
                                                            : "BI16";
  return module_file_bytes(
      t, "DDSH",
      {ddr_field("DDSH", "1600;&",
                 "MODN!RCID!NAME!TYPE!ATPR!ATLB!AUTH!FMT!UNIT!PREC!MXLN",
                 "(A,I,7A,R,I)", "DATA DICTIONARY/SCHEMA")},
      {{{"DDSH",
         units({"DDSH", "1", cell_module(t), "CELL", "ELEVATION", "ELEVATION",
                "USGS", format, t.unit, "1.000000", "6"})}}});
}

// Starts with low above high, so that a grid without any counted cell can be told at the end.
void grid_extremes(const DemTransfer &t, int *low, int *high) {
  *low = 32767;
  *high = -32767;
  for (int v : t.cells) {
    // Besides the void and fill values, everything from -9999 down is taken as no elevation, so
    // such markers do not become the minimum.
    if (v == t.void_value || v == t.fill_value || v <= -9999) continue;
    *low = std::min(*low, v);
    *high = std::max(*high, v);
  }
  // Nothing was counted: low is still 32767 and high -32767, and both become 0.
  if (*low > *high) *low = *high = 0;
}

std::string ddom(const DemTransfer &t) {
  int low = t.min_elevation, high = t.max_elevation;
  // Only a pair of zeros means "not given": a minimum of 0 with a maximum of 850 is kept as it is.
  if (low == 0 && high == 0) grid_extremes(t, &low, &high);
  const std::pair<const char *, int> entries[] = {{"VOID", t.void_value},
                                                  {"FILL", t.fill_value},
                                                  {"MIN", low},
                                                  {"MAX", high}};
  std::vector<std::vector<DataField>> records;
  int n = 0;
  for (const auto &e : entries)
    records.push_back({{"DDOM", units({"DDOM", integer(++n), cell_module(t),
                                       "CELL", "ELEVATION", "USGS", "INTEGER",
                                       e.first, integer(e.second)})}});
  return module_file_bytes(
      t, "DDOM",
      {ddr_field("DDOM", "1600;&",
                 "MODN!RCID!NAME!TYPE!ATLB!AUTH!ATYP!RAVA!DVAL", "(A,I,6A,I)",
                 "DATA DICTIONARY/DOMAIN")},
      records);
}

std::string ldef(const DemTransfer &t) {
  const bool old = t.layout == Layout::before_2001;
  // The record number "1" is what LYID in rsdf points to, and "G2" recurs there as well. The
  // counts may be overridden as text, so that a test can make them disagree with those in RSDF and
  // the cell records.
  std::vector<std::string> values = {
      "LDEF",
      "1",
      cell_module(t),
      "G2",
      t.ldef_rows.empty() ? integer(t.rows) : t.ldef_rows,
      t.ldef_columns.empty() ? integer(t.columns) : t.ldef_columns,
      "1",
      "1",
      "1",
      "1"};
  // Older transfers leave the interpretation of the spatial address empty,
  // which readers take as the cell centre; newer ones say "CE".
  values.push_back(old ? "" : "CE");
  return module_file_bytes(
      t, "LDEF",
      {ddr_field("LDEF", "1600;&",
                 "MODN!RCID!CMNM!OBRP!NROW!NCOL!NPLA!SORI!SOCI!SOPI!INTR",
                 "(A,I,2A,6I,A)", "LAYER DEFINITION")},
      {{{"LDEF", units(values)}}});
}

std::string rsdf(const DemTransfer &t) {
  const bool old = t.layout == Layout::before_2001;
  // Undoes the IREF transform, ground = address × scale + offset: an origin of 500000 with scale
  // 0.01 and offset 0 gives the address 50000000. The scales must not be 0.
  const double ax = (t.origin_x - t.x_offset) / t.x_scale;
  const double ay = (t.origin_y - t.y_offset) / t.y_scale;
  // The binary form is two 4-byte integers with no separator between them, rounded because the
  // division can land just beside a whole number. It has to match the format chosen for SADR
  // below.
  const std::string sadr =
      old ? iso8211w::be32(std::lround(ax)) + iso8211w::be32(std::lround(ay))
          : units({real(ax), real(ay)});
  return module_file_bytes(
      t, "RSDF",
      {ddr_field("RSDF", "1600;&", "MODN!RCID!OBRP!AREP!RWXT!CLXT!SCOR",
                 "(A,I,2A,2I,A)", "RASTER DEFINITION"),
       ddr_field("SADR", "1600;&", "X!Y", old ? "(2B(32))" : "(2R)",
                 "SPATIAL ADDRESS"),
       ddr_field("LYID", "1600;&", "MODN!RCID", "(A,I)", "LAYER ID")},
      {{{"RSDF", units({"RSDF", "1", "G2", "ONE", integer(t.rows),
                        integer(t.columns), "TL"})},
        {"SADR", sadr},
        {"LYID", units({"LDEF", "1"})}}});
}

std::string cells(const DemTransfer &t) {
  const char *format = t.encoding == CellEncoding::binary16    ? "(B(16))"
                       : t.encoding == CellEncoding::character ? "(I(6))"
                                                               : "(B(32))";
  const std::string name = cell_module(t);
  std::string bytes = module_ddr(
      t, name,
      {ddr_field("CELL", "1600;&", "MODN!RCID!ROWI!COLI", "(A,3I)", "CELL"),
       ddr_field("CVLS", "1600;&", "*ELEVATION", format, "CELL VALUES")});
  // An explicit order may repeat or leave out rows; an empty one stands for 1 to rows.
  std::vector<int> order = t.row_order;
  if (order.empty())
    for (int r = 1; r <= t.rows; ++r) order.push_back(r);
  std::string row;
  for (size_t k = 0; k < order.size(); ++k) {
    const int r = order[k] - 1;
    // A row outside the grid gets no record, yet still uses up its record number: with 2 rows, the
    // order 1, 9, 2 gives records 1 and 3.
    if (r < 0 || r >= t.rows) continue;
    row.clear();
    int count = t.columns;
    // An entry of 0 is valid and gives a record without cells; a negative or absent one falls back
    // to the columns.
    if (size_t(r) < t.row_cells.size() && t.row_cells[size_t(r)] >= 0)
      count = t.row_cells[size_t(r)];
    for (int c = 0; c < count; ++c) {
      // Past the last column this index would already point into the next row, which is why inside
      // is tested before the index is used.
      const size_t i = size_t(r) * size_t(t.columns) + size_t(c);
      const bool inside = c < t.columns;
      // A cell beyond the columns gets a value that shows its place: r = 1, c = 5 gives 2006. A
      // cell missing from a short grid becomes void.
      const int v = !inside              ? (r + 1) * 1000 + c + 1
                    : i < t.cells.size() ? t.cells[i]
                                         : t.void_value;
      if (t.encoding == CellEncoding::binary16)
        row += iso8211w::be16(v);
      else if (t.encoding == CellEncoding::binary32)
        row += iso8211w::be32(v);
      else if (t.encoding == CellEncoding::real32) {
        // Without a real value for this cell the integer one is used, so real_cells may be shorter
        // than the grid.
        const float f =
            float(inside && i < t.real_cells.size() ? t.real_cells[i] : v);
        uint32_t bits;
        // Copies the bit pattern rather than converting the number: 1.0 goes out as 0x3F800000,
        // not as the integer 1.
        std::memcpy(&bits, &f, sizeof bits);
        row += iso8211w::be32(int32_t(bits));
      } else {
        char buf[16];
        // Must fill exactly the 6 characters of I(6), as values run together without separators;
        // -32767 just fits.
        std::snprintf(buf, sizeof buf, "%6d", v);
        row += buf;
      }
    }
    // Directory entries wide enough for long rows.
    iso8211w::RecordOptions options;
    // The 64 spare bytes allow for the short fields before the cells. 100 two-byte cells give 264,
    // so 3 digits; 500 give 1064, so 4.
    const size_t longest = row.size() + 64;
    options.size_of_length = options.size_of_position =
        int(std::to_string(longest).size());
    // The record identifier follows the place in the order, while CELL carries the grid row, so a
    // repeated row has two identifiers but one row number.
    bytes += iso8211w::record_bytes(
        {{"0001", record_id(int(k) + 1)},
         {"CELL", units({name, integer(r + 1), integer(r + 1), "1"})},
         {"CVLS", row}},
        options);
  }
  return bytes;
}

}  // namespace

// Each name here needs a branch in module_bytes, or write_dem_transfer would write an empty file
// for it.
std::vector<std::string> module_names(const DemTransfer &t) {
  return {"IDEN", "CATD", "IREF", "XREF", "SPDM",
          "DDSH", "DDOM", "LDEF", "RSDF", cell_module(t)};
}

std::string module_file(const DemTransfer &t, const std::string &module) {
  // Keeps the directory, which the names inside the catalogue leave out.
  return t.base + module + ".DDF";
}

std::string module_bytes(const DemTransfer &t, const std::string &module) {
  if (module == "IDEN") return iden(t);
  if (module == "CATD") return catd(t);
  if (module == "IREF") return iref(t);
  if (module == "XREF") return xref(t);
  if (module == "SPDM") return spdm(t);
  if (module == "DDSH") return ddsh(t);
  if (module == "DDOM") return ddom(t);
  if (module == "LDEF") return ldef(t);
  if (module == "RSDF") return rsdf(t);
  if (module == cell_module(t)) return cells(t);
  // An unknown name, such as one that is only in also_listed, gives no bytes and no error.
  return std::string();
}

bool write_dem_transfer(const DemTransfer &t, std::string *error) {
  for (const std::string &m : module_names(t)) {
    if (std::find(t.omit.begin(), t.omit.end(), m) != t.omit.end()) continue;
    // Stops at the first failure; files written before it stay on disk.
    if (!iso8211w::write_file(module_file(t, m), module_bytes(t, m))) {
      if (error) *error = "cannot write " + module_file(t, m);
      return false;
    }
  }
  return true;
}

void grid_corners(const DemTransfer &t, Point out[4]) {
  bool given = false;
  // A single nonzero coordinate is enough for all four corners to be taken as given, zeros
  // included.
  for (int i = 0; i < 4; ++i)
    given = given || t.corners[i].x != 0.0 || t.corners[i].y != 0.0;
  if (given) {
    for (int i = 0; i < 4; ++i) out[i] = t.corners[i];
    return;
  }
  const double west = t.origin_x;
  // Corners are cell centres, so n columns span n - 1 widths: 100 columns of 30 from 500000 end at
  // 502970.
  const double east = t.origin_x + (t.columns - 1) * t.cell_width;
  const double north = t.origin_y;
  const double south = t.origin_y - (t.rows - 1) * t.cell_height;
  // Clockwise from the south-west, the order that DemTransfer's own corners use.
  out[0] = {west, south};
  out[1] = {west, north};
  out[2] = {east, north};
  out[3] = {east, south};
}

}  // namespace sdtsw
