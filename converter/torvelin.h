// torvelin.h — the converter's run-wide records.
//
// torvelin turns one SDTS elevation transfer (ISO 8211 module files sharing
// a base name, such as 1234CEL0.DDF) into one USGS DEM file.  A run fills
// one TransferDescription from eight modules, stages the cell module's grid
// in the file random.fil, and writes the DEM from both.  The stages are
// declared in the headers of their folders: run/run.h,
// transfer/module_readers.h, grid/cell_staging.h, dem/dem_writer.h.
#ifndef CONVERTER_TORVELIN_H
#define CONVERTER_TORVELIN_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "binary_values.h"
#include "dem/dem_output.h"
#include "grid/staging_file.h"
#include "run/behaviour.h"
#include "run/run_options.h"
#include "transfer/module_reading.h"
#include "transfer/module_table.h"

// The elevation unit codes of DDSH UNIT (FEET, METERS), as record A holds
// them; metres until DDSH says otherwise.
constexpr int kUnitFeet = 1;
constexpr int kUnitMetres = 2;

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
  int elevation_unit = kUnitMetres;  // DDSH UNIT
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

// The run: its record, its behaviour, the transfer's files and the files
// it writes, each held here alone.
struct ConversionRun {
  TransferDescription transfer;
  Behaviour behaviour = kBuildBehaviour;
  RunOptions options;
  TransferFiles files;       // the modules found, and the files not to write over
  ModuleReading cell_module;  // open from the presence test to the end of staging
  // The error texts that the DEM file begins with, ahead of record A.
  std::string dem_text;
  DemOutput dem;             // the DEM's bytes, on their way into its file
  StagingFile staging;       // random.fil
  // Set by the stages when the DEM cannot hold the transfer's grid (a
  // module failed before its end, the counts or cell sizes describe no
  // grid, or the cells do not fill rows × columns); the run still writes
  // what it can and then exits with 1.
  bool grid_incomplete = false;
};

#endif
