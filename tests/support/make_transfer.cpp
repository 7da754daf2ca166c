// make_transfer — writes one SDTS elevation transfer from a short
// description on the command line (test-only tool, on sdts_writer).
//
//   make_transfer [options] BASE
//
//   --rows N, --cols N        grid size (default 3 × 2)
//   --layout 1999|2001        before 2001 or since 2001 (default 2001)
//   --cell W[,H]              cell width and height (default 30)
//   --origin X,Y              centre of the north-west cell
//   --scale SX,SY             IREF scale factors (default 1,1)
//   --offset X,Y              IREF origins (default 0,0)
//   --grid ramp|terrain|const:V
//                             ramp: row * 1000 + column (from 1);
//                             terrain: smooth hills, 150 to 1200;
//                             const:V: every cell V
//   --set R,C,V               one cell (row and column from 1); V may have
//                             a fraction, which real32 cells keep
//   --void R0,C0,R1,C1        a rectangle of void cells (-32767)
//   --void-column C           a whole column void
//   --zone Z, --datum D, --unit U, --rsnm NAME
//   --title T, --daid D, --date D
//   --ddom MIN,MAX            DDOM minimum and maximum
//   --corners x,y,x,y,x,y,x,y SPDM corners SW, NW, NE, SE
//   --cells binary16|binary32|real32|character
//   --row-cells R,N           record R (from 1) holds N cells
//   --row-order R,R,...       the rows of the cell records in file order,
//                             each record with its row number
//   --also-list MODULE        the catalogue also lists MODULE (repeatable)
//   --cell-id ID              cell module CE<ID> (default L0)
//   --omit MODULE             leave a module out (repeatable)
//   --ldef ROWS,COLS          row and column counts LDEF gives, whatever
//                             the grid written
//   --dump-grid FILE          also write the grid as text, one row a line
//                             (voids as -32767), north first
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sdts_writer.h"

namespace {

std::vector<double> numbers(const char *text) {
  std::vector<double> out;
  const char *p = text;
  while (*p) {
    char *end = nullptr;
    out.push_back(std::strtod(p, &end));
    if (end == p) break;
    p = *end == ',' ? end + 1 : end;
  }
  return out;
}

[[noreturn]] void usage(const char *message) {
  std::fprintf(stderr, "make_transfer: %s\n", message);
  std::exit(2);
}

// Smooth terrain: a few hills and valleys on a tilted plane.
int terrain(int r, int c, int rows, int cols) {
  const double y = double(r) / (rows > 1 ? rows - 1 : 1);
  const double x = double(c) / (cols > 1 ? cols - 1 : 1);
  double h = 400.0 + 250.0 * x - 150.0 * y;
  h += 300.0 *
       std::exp(-((x - 0.3) * (x - 0.3) + (y - 0.35) * (y - 0.35)) / 0.02);
  h += 220.0 *
       std::exp(-((x - 0.75) * (x - 0.75) + (y - 0.7) * (y - 0.7)) / 0.015);
  h -=
      180.0 * std::exp(-((x - 0.6) * (x - 0.6) + (y - 0.2) * (y - 0.2)) / 0.01);
  h += 25.0 * std::sin(x * 31.0) * std::cos(y * 23.0);
  return int(std::lround(h));
}

}  // namespace

int main(int argc, char **argv) {
  sdtsw::DemTransfer t;
  t.rows = 3;
  t.columns = 2;
  t.origin_x = 500010.0;
  t.origin_y = 4000020.0;
  std::string grid = "ramp";
  std::vector<std::vector<double>> sets, voids;
  std::vector<int> void_columns;
  std::vector<std::vector<double>> row_cells;
  std::string dump;
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
    const std::string opt = argv[i];
    if (i + 1 >= argc) usage(("missing value after " + opt).c_str());
    const char *v = argv[++i];
    const std::vector<double> n = numbers(v);
    if (opt == "--rows")
      t.rows = int(n.at(0));
    else if (opt == "--cols")
      t.columns = int(n.at(0));
    else if (opt == "--layout")
      t.layout = std::strcmp(v, "1999") == 0 ? sdtsw::Layout::before_2001
                                             : sdtsw::Layout::since_2001;
    else if (opt == "--cell") {
      t.cell_width = n.at(0);
      t.cell_height = n.size() > 1 ? n[1] : n[0];
    } else if (opt == "--origin") {
      t.origin_x = n.at(0);
      t.origin_y = n.at(1);
    } else if (opt == "--scale") {
      t.x_scale = n.at(0);
      t.y_scale = n.at(1);
    } else if (opt == "--offset") {
      t.x_offset = n.at(0);
      t.y_offset = n.at(1);
    } else if (opt == "--grid")
      grid = v;
    else if (opt == "--set")
      sets.push_back(n);
    else if (opt == "--void")
      voids.push_back(n);
    else if (opt == "--void-column")
      void_columns.push_back(int(n.at(0)));
    else if (opt == "--zone")
      t.zone = v;
    else if (opt == "--datum")
      t.datum = v;
    else if (opt == "--unit")
      t.unit = v;
    else if (opt == "--rsnm")
      t.reference_system = v;
    else if (opt == "--title")
      t.title = v;
    else if (opt == "--daid")
      t.data_id = v;
    else if (opt == "--date")
      t.date = v;
    else if (opt == "--ddom") {
      t.min_elevation = int(n.at(0));
      t.max_elevation = int(n.at(1));
    } else if (opt == "--corners") {
      if (n.size() != 8) usage("--corners needs 8 numbers");
      for (int k = 0; k < 4; ++k) t.corners[k] = {n[2 * k], n[2 * k + 1]};
    } else if (opt == "--cells") {
      if (std::strcmp(v, "binary32") == 0)
        t.encoding = sdtsw::CellEncoding::binary32;
      else if (std::strcmp(v, "real32") == 0)
        t.encoding = sdtsw::CellEncoding::real32;
      else if (std::strcmp(v, "character") == 0)
        t.encoding = sdtsw::CellEncoding::character;
    } else if (opt == "--cell-id")
      t.cell_id = v;
    else if (opt == "--omit")
      t.omit.push_back(v);
    else if (opt == "--dump-grid")
      dump = v;
    else if (opt == "--row-cells")
      row_cells.push_back(n);
    else if (opt == "--row-order")
      for (double r : n) t.row_order.push_back(int(r));
    else if (opt == "--also-list")
      t.also_listed.push_back(v);
    else if (opt == "--ldef") {
      const char *comma = std::strchr(v, ',');
      if (!comma) usage("--ldef needs ROWS,COLS");
      t.ldef_rows.assign(v, size_t(comma - v));
      t.ldef_columns = comma + 1;
    } else
      usage(("unknown option " + opt).c_str());
  }
  if (i + 1 != argc) usage("give one base name after the options");
  t.base = argv[i];

  const int rows = t.rows > 0 ? t.rows : 0,
            cols = t.columns > 0 ? t.columns : 0;
  t.cells.assign(size_t(rows) * size_t(cols), 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      int &cell = t.cells[size_t(r) * size_t(cols) + size_t(c)];
      if (grid == "terrain")
        cell = terrain(r, c, rows, cols);
      else if (grid.compare(0, 6, "const:") == 0)
        cell = std::atoi(grid.c_str() + 6);
      else
        cell = (r + 1) * 1000 + (c + 1);
    }
  auto at = [&](int r, int c) -> int * {  // from 1
    if (r < 1 || r > rows || c < 1 || c > cols) return nullptr;
    return &t.cells[size_t(r - 1) * size_t(cols) + size_t(c - 1)];
  };
  for (const auto &v : voids)
    for (int r = int(v.at(0)); r <= int(v.at(2)); ++r)
      for (int c = int(v.at(1)); c <= int(v.at(3)); ++c)
        if (int *cell = at(r, c)) *cell = t.void_value;
  for (int c : void_columns)
    for (int r = 1; r <= rows; ++r)
      if (int *cell = at(r, c)) *cell = t.void_value;
  if (t.encoding == sdtsw::CellEncoding::real32)
    t.real_cells.assign(t.cells.begin(), t.cells.end());
  for (const auto &s : sets)
    if (int *cell = at(int(s.at(0)), int(s.at(1)))) {
      *cell = int(s.at(2));
      if (!t.real_cells.empty())
        t.real_cells[size_t(cell - t.cells.data())] = s.at(2);
    }
  for (const auto &rc : row_cells) {
    const int r = int(rc.at(0));
    if (r < 1 || r > rows) continue;
    if (t.row_cells.size() < size_t(r)) t.row_cells.resize(size_t(r), -1);
    t.row_cells[size_t(r - 1)] = int(rc.at(1));
  }

  std::string error;
  if (!sdtsw::write_dem_transfer(t, &error)) {
    std::fprintf(stderr, "make_transfer: %s\n", error.c_str());
    return 1;
  }
  if (!dump.empty()) {
    FILE *f = std::fopen(dump.c_str(), "w");
    if (!f) usage("cannot write the grid dump");
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c)
        std::fprintf(f, c ? " %d" : "%d",
                     t.cells[size_t(r) * size_t(cols) + size_t(c)]);
      std::fputc('\n', f);
    }
    std::fclose(f);
  }
  return 0;
}
