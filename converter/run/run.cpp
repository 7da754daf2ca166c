// The run of torvelin from its command line to its exit code.
#include "run/run.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "dem/dem_writer.h"
#include "grid/cell_staging.h"
#include "grid/grid_checks.h"
#include "grid/staging_file.h"
#include "iso8211.h"
#include "os/os_files.h"
#include "os/os_identity.h"
#include "run/command_line.h"
#include "transfer/module_readers.h"
#include "transfer/module_table.h"
#include "transfer/file_names.h"
#include "transfer/name_hints.h"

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

// The name LINE gives at INDEX, or else the word typed after PROMPT.  False
// (after a message) when the input ends first: the run cannot go on.
bool obtain_name(const CommandLine &line, size_t index, FILE *input,
                 const char *prompt, const char *what, std::string *name) {
  if (index < line.names.size()) {
    *name = line.names[index];
    return true;
  }
  print_text(prompt);
  std::fflush(stdout);
  if (read_word(input, name)) {
    note_line_ended_by_input();
    return true;
  }
  print_failure(format_text("\nEND OF INPUT: NO %s GIVEN\n", what));
  return false;
}

// The summary; the line on real cells when REAL_CELLS.
void print_summary(const TransferDescription &td, bool real_cells) {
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
  if (real_cells)
    print_text(
        format_text("cell values:             32-bit reals, rounded "
                    "to whole %s\n",
                    td.elevation_unit == kUnitFeet ? "feet" : "meters"));
}

// The message of a failed write of NAME, in the folder FOLDER_SHOWN when
// that is not empty.
void print_write_error(const std::string &name, int error,
                       const std::string &folder_shown = "") {
  print_failure(format_text("\nERROR WRITING OUTPUT FILE '%s'%s\n",
                            shown_name(name).c_str(),
                            folder_shown.empty()
                                ? ""
                                : (" IN " + folder_shown).c_str()));
  print_failure(reason_line(error));
}

void print_output_is_input(const std::string &output, const std::string &name) {
  print_failure(
      format_text("\nTHE OUTPUT FILE '%s' IS THE FILE '%s': NOTHING WRITTEN\n",
                  shown_name(output).c_str(), shown_name(name).c_str()));
}

void print_dem_open_failure(const std::string &name, const std::string &why) {
  print_failure(format_text("\nERROR OPENING .DEM FILE %s\n", name.c_str()));
  print_failure(why);
}

// The files the run has made, for removal when it ends before they are
// whole.
struct Made {
  std::string dem_target;     // the name the DEM goes to
  std::string dem_temporary;  // where it is written until it is whole
  bool staging_began = false;  // random.fil is the new grid's from here on
};

// Ends the run with CODE: a DEM not yet in place is removed, and so is a
// random.fil that the run made but never staged into.
int finish(ConversionRun &run, Made &made, int code) {
  std::fflush(stdout);
  end_module_reading(run.cell_module);
  if (run.dem.file) {
    discard_temporary_output(run.dem.file, made.dem_temporary);
    run.dem.file = nullptr;
  }
  StagingFile &staging = run.staging;
  if (staging.file) {
    std::fclose(staging.file);
    staging.file = nullptr;
    if (staging.created && !made.staging_began) remove_file(staging.path);
  }
  return code;
}

// Refuses an output that is not a regular file or is one of the run's
// inputs, before anything is made; true (after the message) then.
bool output_refused(const ConversionRun &run, FileIdentity *output) {
  const std::string &name = run.transfer.output_name;
  const PathKind kind = inspect_path(name, output);
  if (kind == PathKind::other) {
    // A FIFO would block the run, a device or a folder cannot be replaced.
    print_dem_open_failure(name, "reason: not a regular file\n");
    return true;
  }
  if (kind == PathKind::missing) return false;
  if (const InputFile *input = find_input_file(run.files, *output)) {
    print_output_is_input(name, input->name);
    return true;
  }
  return false;
}

// Takes random.fil at PATH as this run's own, without changing it yet;
// false (after the message) when it cannot be had, or when it is one of
// the inputs or the output under another name (a link), which staging
// would destroy.
bool take_staging_file(ConversionRun &run, const std::string &path,
                       const FileIdentity &output) {
  StagingFile &staging = run.staging;
  staging.path = path;
  // Looked at by name first: on Win32 the exclusive open of a link to the
  // cell module, which the run holds open, fails as if in use.
  FileIdentity named;
  if (inspect_path(path, &named) == PathKind::regular)
    if (const InputFile *input = find_input_file(run.files, named)) {
      print_output_is_input(kStagingFileName, input->name);
      return false;
    }
  errno = 0;
  switch (open_own_staging_file(path.c_str(), &staging.file, &staging.created)) {
    case StagingOpen::opened:
      break;
    case StagingOpen::in_use:
      print_failure("\nrandom.fil is in use by another run\n");
      return false;
    case StagingOpen::failed: {
      const int error = errno;
      print_failure("\nERROR OPENING Random access FILE 'random.fil'\n");
      // Only a name that is no regular file fails without the system's word.
      print_failure(error ? reason_line(error)
                          : std::string("reason: not a regular file\n"));
      return false;
    }
  }
  identify_open_file(staging.file, &staging.identity);
  if (const InputFile *input = find_input_file(run.files, staging.identity)) {
    print_output_is_input(kStagingFileName, input->name);
    return false;
  }
  if (same_file(output, staging.identity)) {
    print_output_is_input(run.transfer.output_name, kStagingFileName);
    return false;
  }
  return true;
}

// Creates the file the DEM is written into until it is whole, beside the
// output; false (after the message) when it cannot be.
bool create_dem_file(ConversionRun &run, Made &made) {
  const std::string &name = run.transfer.output_name;
  made.dem_target = output_target(name);
  errno = 0;
  FILE *file = create_temporary_output(made.dem_target, &made.dem_temporary);
  if (!file) {
    print_dem_open_failure(name, reason_line(errno));
    return false;
  }
  begin_dem_output(run.dem, file);
  return true;
}

// Hands the DEM's last bytes to its file and puts it in its place; false
// (errno set) when a write, the close or the renaming failed.
bool put_dem_in_place(ConversionRun &run, Made &made) {
  const bool written = finish_dem_output(run.dem);
  const int error = errno;
  FILE *file = run.dem.file;
  run.dem.file = nullptr;
  if (!written) {
    discard_temporary_output(file, made.dem_temporary);
    errno = error;
    return false;
  }
  return commit_temporary_output(file, made.dem_temporary, made.dem_target);
}

// A module of the transfer that has holes (a sparse file): refused, as
// no module has any and staging one would write them out whole.
bool module_has_holes(const ConversionRun &run) {
  for (int id = 0; id < kModuleCount; ++id) {
    const ModuleFile &m = run.files.modules[id];
    if (m.kind != PathKind::regular || !m.maybe_sparse) continue;
    const bool holes = id == kCell ? has_holes(run.cell_module.handle, m.size)
                                   : path_has_holes(m.name, m.size);
    if (holes) {
      print_failure(format_text("\nMODULE %s REFUSED: IT IS A SPARSE FILE\n",
                                shown_name(m.name).c_str()));
      return true;
    }
  }
  return false;
}

}  // namespace

int run_torvelin(const CommandLine &line, FILE *input, const RunFiles &files) {
  ConversionRun run;
  run.options = line.options;
  TransferDescription &td = run.transfer;
  Made made;

  print_banner();
  if (line.names.size() < 3) {
    if (is_quiet()) {
      // Nothing is asked for: a script gets the usage and exit code 1.
      print_failure(usage_text() +
                    "--quiet asks for no names: give BASE, OUTPUT and "
                    "CELL_ID\n");
      return finish(run, made, 1);
    }
    print_text(usage_text());
  }
  if (!obtain_name(line, 0, input,
                   "\n\nEnter first 4 charcters of the base SDTS file name:\n ",
                   "BASE NAME", &td.base_name) ||
      !obtain_name(line, 1, input,
                   "\nEnter base output file name (exclude any extension):\n ",
                   "OUTPUT FILE NAME", &td.output_name))
    return finish(run, made, 1);
  // A whole file name is taken as it stands.
  if (!ends_with_any_case(td.output_name, ".dem")) td.output_name += ".dem";
  if (!obtain_name(line, 2, input,
                   "\nEnter the 2 character in position 7 and 8 of the CELL "
                   "file name, usually L0 :\n ",
                   "CELL ID", &td.cell_id))
    return finish(run, made, 1);

  int byte_order_flag = 0;
  ddf_byte_order(&byte_order_flag);
  td.byte_order = byte_order_of_ddf_flag(byte_order_flag);

  // The transfer's files, found once; the cell module, opened for good,
  // proves that the transfer is there.
  run.files = find_transfer_files(td.base_name, td.cell_id);
  if (take_module_file_as_base(td, run.files))
    run.files = find_transfer_files(td.base_name, td.cell_id);
  if (!open_cell_module(run, false)) {
    const ModuleFile &cell = run.files.modules[kCell];
    print_failure(
        format_text("\nCAN'T OPEN 'DEM' CELL FILE %s\n",
                    shown_name(cell.name).c_str()));
    print_failure("are you sure this is a SDTS/DEM directory?\n");
    print_cell_module_hint(td, cell, files.archive, files.members);
    return finish(run, made, 1);
  }

  // Every refusal that can be known now comes before anything is made: a
  // missing module or one with holes, an output that is no regular file or
  // is an input, random.fil held by another run.
  if (!transfer_modules_present(run.files) || module_has_holes(run))
    return finish(run, made, 1);
  list_input_files(run.files, files.archive);
  FileIdentity output;
  if (output_refused(run, &output) ||
      !take_staging_file(run, files.staging_path, output) ||
      !create_dem_file(run, made))
    return finish(run, made, 1);

  for (auto reader : kModuleReaders)
    if (!reader(run)) return finish(run, made, 1);

  td.title += "  " + td.data_id;
  end_console_line();
  // Only 4-byte cells are read as reals, whatever DDSH says.
  print_summary(td, cells_are_reals(td) &&
                        look_ahead_to_first_cell(run.cell_module) == 4);

  if (td.rows > 1700) {
    print_failure(format_text("%d rows execeed the 1700 limit of the program\n",
                           int(td.rows)));
    print_failure("notify me and i'll try to increase the limits.\n");
    return finish(run, made, 1);
  }
  check_grid_description(run);
  if (!grid_fits_cell_module(run)) return finish(run, made, 1);

  print_text("creating random access file \n");
  made.staging_began = true;
  const CellStaging staged = stage_cell_values(run);
  // The same open file is read back: the hold on it lasts to the end.
  if (staged.write_failed || !finish_staging_writes(run.staging)) {
    print_write_error(kStagingFileName, errno, files.staging_folder_shown);
    return finish(run, made, 1);
  }

  td.title +=
      std::string("  SDTS to DEM, By ") + kAuthor + ", Nov 1998, ver .012";
  print_text("writing output dem file \n");
  if (!write_usgs_dem(run, staged.widest_row) || !put_dem_in_place(run, made)) {
    print_write_error(td.output_name, errno);
    return finish(run, made, 1);
  }
  const bool staging_closed = std::fclose(run.staging.file) == 0;
  run.staging.file = nullptr;
  if (!staging_closed) {
    print_write_error(kStagingFileName, errno, files.staging_folder_shown);
    return finish(run, made, 1);
  }

  print_text("\nEnd of Program\n");
  const int code = finish(run, made, run.grid_incomplete ? 1 : 0);
  // The DEM is whole and in place; a console text that could not be
  // written is a failure all the same, as for every command-line tool.
  return console_written() ? code : 1;
}
