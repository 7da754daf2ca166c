// torvelin.h — the converter's run-wide record and the stages of a run.
//
// torvelin turns one SDTS elevation transfer (ISO 8211 module files sharing
// a base name, such as 1234CEL0.DDF) into one USGS DEM file.  A run fills
// one TransferDescription from eight modules, stages the cell module's grid
// in the file random.fil, and writes the DEM from both.
#ifndef CONVERTER_TORVELIN_H
#define CONVERTER_TORVELIN_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "behaviour.h"

struct CornerPoint {
  double x = 0.0;
  double y = 0.0;
};

// Everything a run knows about its transfer.  The run sets the names and
// the byte-order flag; the module readers fill the rest.
struct TransferDescription {
  std::string base_name;    // module file names begin with it; may hold a path
  std::string output_name;  // ".dem" already appended
  std::string cell_id;      // what follows "CE" in the cell module's name
  int byte_order_flag = 0;  // from ddf_byte_order: always 0

  std::string title;             // IDEN TITL, later extended by the run
  std::string data_id;           // IDEN DAID
  std::string date;              // IDEN DCDT
  std::string reference_system;  // XREF RSNM
  int32_t zone = 0;              // XREF ZONE
  int horizontal_datum = 1;      // XREF HDAT: 1 NAS, 2 WGS72, 3 WGS84, 4 NAX
  int elevation_unit = 2;        // DDSH UNIT: 1 feet, 2 metres

  int32_t void_value = 0;  // DDOM DVAL of the records with RCID 1 to 4
  int32_t fill_value = 0;
  int32_t min_elevation = 0;
  int32_t max_elevation = 0;

  double x_scale = 0.0;  // IREF SFAX, SFAY, XORG, YORG
  double y_scale = 0.0;
  double x_origin = 0.0;
  double y_origin = 0.0;
  double cell_width = 0.0;   // IREF XHRS, YHRS (once IREF was read whole)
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
  FILE *dem_file = nullptr;      // written in binary: blocks end in CR LF
  FILE *staging_file = nullptr;  // random.fil
  bool cells_unreadable = false; // the cell module could not be opened
};

// The whole program: banner, names, readers, staging, DEM.  Returns the exit
// code.  Names missing from ARGV are read as words from INPUT.
int run_torvelin(int argc, char **argv, FILE *input);

// Module readers, run in this order.  Each opens, reads and closes its own
// module; false means the module could not be opened (the run then ends).
bool read_ddsh_module(ConversionRun &run);
bool read_iden_module(ConversionRun &run);
bool read_ddom_module(ConversionRun &run);
bool read_iref_module(ConversionRun &run);
bool read_xref_module(ConversionRun &run);
bool read_rsdf_module(ConversionRun &run);
bool read_spdm_module(ConversionRun &run);
bool read_ldef_module(ConversionRun &run);

// Copies every 2-byte binary cell of the cell module into the staging file.
void stage_cell_values(ConversionRun &run);

// Two bytes to a signed 16-bit value: flag 1, the first byte most
// significant; flag 0, the second.  Always 1.
int decode_binary_short(const unsigned char bytes[2], int *value, int flag);

// Writes records A, B (one per column) and C from the staging file.
void write_usgs_dem(ConversionRun &run);

// The DEM's 24-character real: " " sign "0." 16 digits "D" sign exponent.
std::string format_dem_real(double value);

#endif
