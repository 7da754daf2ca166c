// The run of torvelin from its arguments to its exit code.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "grid/cell_staging.h"
#include "grid/cell_width.h"
#include "run/command_line.h"
#include "dem/dem_writer.h"
#include "run/failure_reasons.h"
#include "os/os_identity.h"
#include "grid/grid_checks.h"
#include "transfer/input_files.h"
#include "iso8211.h"
#include "run/messages.h"
#include "transfer/module_reading.h"
#include "transfer/name_hints.h"
#include "os/os_output.h"
#include "run/run.h"
#include "grid/staging_file.h"
#include "transfer/module_readers.h"

namespace {

const char kStagingFileName[] = "random.fil";
const char kAuthor[] = "Mara Ostrand";

void print_banner() {
  print_text("\n        Spatial Data Transfer Standard (SDTS)");
  print_text("\n               SDTS to DEM Utility");
  print_text("\n              TORVELIN BETA  ver .012");
  print_text("\n         Another gis translation tool from");
  print_text(std::string("\n         ") + kAuthor + ", Jun 1998.\n");
}

// Reads one word delimited by white space, as a "%s" scan does; false when
// the input ends before a word begins.
bool read_word(FILE *input, std::string *word) {
  int c;
  do {
    c = std::fgetc(input);
  } while (c != EOF && std::isspace(c));
  if (c == EOF) return false;
  word->clear();
  while (c != EOF && !std::isspace(c)) {
    *word += static_cast<char>(c);
    c = std::fgetc(input);
  }
  return true;
}

// The name from ARGV[INDEX], or else the word typed after PROMPT.  False
// (after a message) when the input ends first: the run cannot go on.
bool obtain_name(int argc, char **argv, int index, FILE *input,
                 const char *prompt, const char *what, std::string *name) {
  if (index < argc) {
    *name = argv[index];
    return true;
  }
  print_text(prompt);
  std::fflush(stdout);
  if (read_word(input, name)) {
    note_line_ended_by_input();
    return true;
  }
  print_text(format_text("\nEND OF INPUT: NO %s GIVEN\n", what));
  return false;
}

void print_summary(const TransferDescription &td,
                   const std::string &cell_module) {
  print_text("Summary of SDTS/DEM Data Files\n");
  print_text(format_text("title = %s \ndate = %s \n", td.title.c_str(),
                         td.date.c_str()));
  print_text(format_text("Range:  max= %ld, min= %ld, void= %ld, fill= %ld\n",
                         long(td.max_elevation), long(td.min_elevation),
                         long(td.void_value), long(td.fill_value)));
  print_text(format_text("cell width:              %f\n", td.cell_width));
  print_text(format_text("cell height:             %f\n", td.cell_height));
  print_text(format_text("projection:              %s\n",
                         td.reference_system.c_str()));
  print_text(format_text("zone:                    %d\n", int(td.zone)));
  print_text(format_text("Total rows = %ld, total columns= %ld \n",
                         long(td.rows), long(td.columns)));
  // Only 4-byte cells are read as reals, whatever DDSH says.
  if (cells_are_reals(td) && first_cell_length(cell_module) == 4)
    print_text(
        format_text("cell values:             32-bit reals, rounded "
                    "to whole %s\n",
                    td.elevation_unit == 1 ? "feet" : "meters"));
}

void print_write_error(const std::string &name) {
  const int error = errno;
  print_text(format_text("\nERROR WRITING OUTPUT FILE '%s'\n", name.c_str()));
  print_text(reason_line(error));
}

// Takes random.fil at PATH as this run's own, without emptying it yet;
// false (after the message) when it cannot be had, or when it is one of
// the INPUTS under another name (a hard link), which emptying it would
// destroy.
bool take_staging_file(ConversionRun &run, const std::string &path,
                       const std::vector<InputFile> &inputs,
                       FileIdentity *staging) {
  errno = 0;
  switch (open_own_staging_file(path.c_str(), &run.staging_file)) {
    case StagingOpen::opened:
      break;
    case StagingOpen::in_use:
      print_text("\nrandom.fil is in use by another run\n");
      return false;
    case StagingOpen::failed: {
      const int error = errno;
      print_text("\nERROR OPENING Random access FILE 'random.fil'\n");
      print_text(reason_line(error));
      return false;
    }
  }
  identify_open_file(run.staging_file, staging);
  if (const InputFile *input = find_input_file(inputs, *staging)) {
    print_output_is_input(kStagingFileName, input->name);
    return false;
  }
  return true;
}

// True (after the message) when IDENTITY is one of the INPUTS or
// random.fil.
bool output_clashes(const TransferDescription &td, const FileIdentity &identity,
                    const std::vector<InputFile> &inputs,
                    const FileIdentity &staging) {
  if (const InputFile *input = find_input_file(inputs, identity)) {
    print_output_is_input(td.output_name, input->name);
    return true;
  }
  if (same_file(identity, staging)) {
    print_output_is_input(td.output_name, kStagingFileName);
    return true;
  }
  return false;
}

// Creates the DEM file, or empties it, once the open file is known to be
// none of the INPUTS and not random.fil (STAGING), and then claims
// random.fil's contents, which staging writes over and cuts to what it
// wrote; false (after the message) when the DEM cannot be, with nothing
// emptied.  The open file is compared, not its name, so a link that changed
// since the name was looked at cannot make the run write over an input.
bool create_dem_file(ConversionRun &run, const std::vector<InputFile> &inputs,
                     const FileIdentity &staging) {
  const TransferDescription &td = run.transfer;
  auto open_failed = [&] {
    const int error = errno;
    print_text(
        format_text("\nERROR OPENING .DEM FILE %s\n", td.output_name.c_str()));
    print_text(reason_line(error));
    return false;
  };
  run.dem_file = open_output_keeping_contents(td.output_name);
  if (!run.dem_file) return open_failed();
  identify_open_file(run.dem_file, &run.dem_identity);
  if (output_clashes(td, run.dem_identity, inputs, staging)) return false;
  if (!empty_output_file(run.dem_file)) return open_failed();
  begin_dem_output(run.dem_output, run.dem_file);
  run.staging_to_empty = true;
  return true;
}

// Closes FILE; false when the close (with its final flush) failed.
bool close_file(FILE *&file) {
  const bool closed = std::fclose(file) == 0;
  file = nullptr;
  return closed;
}

// Hands the DEM's last bytes to the file and closes it; false when a write
// or the close failed.
bool close_dem_file(ConversionRun &run) {
  const bool written = finish_dem_output(run.dem_output);
  run.dem_output.file = nullptr;
  return close_file(run.dem_file) && written;
}

// Ends the run with CODE: what is written so far stays.
int finish(ConversionRun &run, int code) {
  std::fflush(stdout);
  if (run.staging_file && run.staging_to_empty)
    empty_staging_file(run.staging_file);
  if (run.dem_file) close_dem_file(run);
  if (run.staging_file) std::fclose(run.staging_file);
  run.staging_file = nullptr;
  return code;
}

}  // namespace

int run_torvelin(int argc, char **argv, FILE *input, const RunOptions &options,
                 const RunFiles &files) {
  ConversionRun run;
  run.options = options;
  TransferDescription &td = run.transfer;

  print_banner();
  if (argc < 4) print_usage();
  if (!obtain_name(argc, argv, 1, input,
                   "\n\nEnter first 4 charcters of the base SDTS file name:\n ",
                   "BASE NAME", &td.base_name) ||
      !obtain_name(argc, argv, 2, input,
                   "\nEnter base output file name (exclude any extension):\n ",
                   "OUTPUT FILE NAME", &td.output_name))
    return finish(run, 1);
  td.output_name += ".dem";
  if (!obtain_name(argc, argv, 3, input,
                   "\nEnter the 2 character in position 7 and 8 of the CELL "
                   "file name, usually L0 :\n ",
                   "CELL ID", &td.cell_id))
    return finish(run, 1);

  int byte_order_flag = 0;
  ddf_byte_order(&byte_order_flag);
  td.byte_order = byte_order_of_ddf_flag(byte_order_flag);

  // The cell module proves that the transfer is there.
  take_module_file_as_base(td);
  const std::string cell_module = cell_module_name(td);
  FILE *handle = nullptr;
  if (open_module(cell_module, &handle)) {
    ddf_end_file(&handle);
  } else {
    print_text(
        format_text("\nCAN'T OPEN 'DEM' CELL FILE %s\n", cell_module.c_str()));
    print_text("are you sure this is a SDTS/DEM directory?\n");
    print_cell_module_hint(td, cell_module);
    return finish(run, 1);
  }

  // Every refusal that can be known now comes before anything is created
  // or emptied: a missing module, random.fil held by another run, an
  // output that is an input.
  if (!transfer_modules_present(td)) return finish(run, 1);
  const std::vector<InputFile> inputs = transfer_input_files(td, files.archive);
  // An output that already is an input is refused before random.fil is
  // taken, so that the refused run leaves no file behind; the DEM file is
  // compared again, with random.fil too, once it is open.
  FileIdentity output, staging;
  if (inspect_path(td.output_name, &output) != PathKind::missing &&
      output_clashes(td, output, inputs, staging))
    return finish(run, 1);
  if (!take_staging_file(run, files.staging_path, inputs, &staging) ||
      !create_dem_file(run, inputs, staging))
    return finish(run, 1);

  bool (*const readers[])(ConversionRun &) = {
      read_ddsh_module, read_iden_module, read_ddom_module, read_iref_module,
      read_xref_module, read_rsdf_module, read_spdm_module, read_ldef_module};
  for (auto reader : readers)
    if (!reader(run)) return finish(run, 1);

  td.title += "  " + td.data_id;
  end_console_line();
  print_summary(td, cell_module);

  if (td.rows > 1700) {
    print_text(format_text("%d rows execeed the 1700 limit of the program\n",
                           int(td.rows)));
    print_text("notify me and i'll try to increase the limits.\n");
    return finish(run, 1);
  }
  check_grid_description(run);
  if (!grid_fits_cell_module(td)) return finish(run, 1);

  // random.fil has been this run's own since before the DEM was created.
  print_text("creating random access file \n");
  const CellStaging staged = stage_cell_values(run);
  run.staging_to_empty = false;
  // The same open file is read back: the hold on it lasts to the end.
  if (staged.write_failed || !finish_staging_writes(run.staging_file)) {
    print_write_error(kStagingFileName);
    return finish(run, 1);
  }

  td.title +=
      std::string("  SDTS to DEM, By ") + kAuthor + ", Nov 1998, ver .012";
  print_text("writing output dem file \n");
  if (!write_usgs_dem(run) || !close_dem_file(run)) {
    print_write_error(td.output_name);
    return finish(run, 1);
  }
  if (!close_file(run.staging_file)) {
    print_write_error(kStagingFileName);
    return finish(run, 1);
  }

  print_text("\nEnd of Program\n");
  return finish(run, run.grid_incomplete ? 1 : 0);
}
