// torvelin.h — the converter's run-wide records.
//
// torvelin turns one SDTS elevation transfer (ISO 8211 module files sharing
// a base name, such as 1234CEL0.DDF) into one USGS DEM file.  A run fills
// one TransferDescription from eight modules, stages the cell module's grid
// in the file random.fil, and writes the DEM from both.  The stages are
// declared in their own headers: run.h, module_readers.h, cell_staging.h,
// dem_writer.h.
#ifndef CONVERTER_TORVELIN_H
#define CONVERTER_TORVELIN_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "binary_values.h"
#include "run/behaviour.h"
#include "dem/dem_output.h"
#include "os/os_identity.h"
#include "run/run_options.h"

struct CornerPoint {
  double x = 0.0;
  double y = 0.0;
};

// Everything a run knows about its transfer.  The run sets the names and
// the byte order; the module readers fill the rest.
struct TransferDescription {
  std::string base_name;    // module file names begin with it; may hold a path
  std::string output_name;  // ".dem" already appended
  std::string cell_id;      // what follows "CE" in the cell module's name
  // Of the binary values, as ddf_byte_order gives it.
  ByteOrder byte_order = ByteOrder::first_byte_most_significant;

  std::string title;             // IDEN TITL, later extended by the run
  std::string data_id;           // IDEN DAID
  std::string date;              // IDEN DCDT
  std::string reference_system;  // XREF RSNM
  int32_t zone = 0;              // XREF ZONE
  int horizontal_datum = 1;      // XREF HDAT: 1 NAS, 2 WGS72, 3 WGS84, 4 NAX
  int elevation_unit = 2;        // DDSH UNIT: 1 feet, 2 metres
  std::string cell_format;  // DDSH FMT of the cell module: BI16, BI32, BFP32

  int32_t void_value = 0;  // DDOM DVAL of the records with RCID 1 to 4
  int32_t fill_value = 0;
  int32_t min_elevation = 0;
  int32_t max_elevation = 0;

  double x_scale = 0.0;  // IREF SFAX, SFAY, XORG, YORG
  double y_scale = 0.0;
  double x_origin = 0.0;
  double y_origin = 0.0;
  double cell_width = 0.0;  // IREF XHRS, YHRS (once IREF was read whole)
  double cell_height = 0.0;

  double raster_x = 0.0;  // RSDF SADR: centre of the north-west cell
  double raster_y = 0.0;

  CornerPoint sw, nw, ne, se;  // SPDM DMSA points 1 to 4

  int32_t rows = 0;     // LDEF NROW
  int32_t columns = 0;  // LDEF NCOL
};

// The run: its record, its behaviour and the files open across stages.
struct ConversionRun {
  TransferDescription transfer;
  Behaviour behaviour = kBuildBehaviour;
  RunOptions options;
  FILE *dem_file = nullptr;      // written in binary, blocks ending as chosen
  DemOutput dem_output;          // the DEM's bytes on their way to dem_file
  FILE *staging_file = nullptr;  // random.fil, read and written
  // random.fil's old contents are the run's to replace but not replaced
  // yet: a run that ends before staging leaves it empty.
  bool staging_to_empty = false;
  FileIdentity dem_identity;     // of the DEM file once it is created
  // Set by the stages when the DEM cannot hold the transfer's grid (a
  // module failed before its end, the counts or cell sizes describe no
  // grid, or the cells do not fill rows × columns); the run still writes
  // what it can and then exits with 1.
  bool grid_incomplete = false;
  // The most cells one cell record gave, once staged (-1 before): columns
  // beyond it hold no cell of the module and are not written.
  int64_t widest_cell_row = -1;
};

#endif
