// Staging: the cell module's values, row by row, into the staging file.
#include "grid/cell_staging.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "iso8211.h"
#include "run/messages.h"
#include "transfer/module_reading.h"
#include "grid/staging_file.h"
#include "transfer/text_numbers.h"

namespace {

const ModuleMessages kCellMessages = {
    "\nCAN'T OPEN CELL VALUES FILE ",
    ".",
    false,
    "\nERROR READING DATA RECORD SUBFIELD",
    "\nERROR CHECKING DATA RECORD SUBFIELD, cells_out",
    true,
    false,
    true};

}  // namespace

int decode_binary_short(const unsigned char bytes[2], int *value, int flag) {
  *value = binary_int16(bytes, flag ? ByteOrder::first_byte_most_significant
                                    : ByteOrder::first_byte_least_significant);
  return 1;
}

int decode_binary_cell32(const unsigned char bytes[4], bool real,
                         ByteOrder order, bool *clamped) {
  *clamped = false;
  double value;
  if (real) {
    const float f = binary_real32(bytes, order);
    if (!std::isfinite(f)) return -32767;
    value = std::round(double(f));
  } else {
    value = double(binary_int32(bytes, order));
  }
  *clamped = value < -32768.0 || value > 32767.0;
  if (value < -32768.0) return -32768;
  if (value > 32767.0) return 32767;
  return int(value);
}

bool cells_are_reals(const TransferDescription &td) {
  return td.cell_format == "BFP32";
}

CellStaging stage_cell_values(ConversionRun &run, CellReading cell_reading) {
  const TransferDescription &td = run.transfer;
  CellStaging result;
  const ByteOrder order = td.byte_order;
  const bool reals = cells_are_reals(td);
  const int64_t columns = td.columns, rows = td.rows;
  const int64_t cells = rows * columns;

  // Rows are filled to the column count only when the grid could lie in
  // the module at all (every cell takes at least 2 bytes of it): counts
  // that a module merely claims never make the staging file grow.
  // Otherwise the cells are staged as they come.  Set once the module is
  // open, from the size it had when it was looked at.
  bool fill_rows = false;
  std::vector<char> row_filled;  // when filling rows: each row had a record
  StagingWriter writer;
  begin_staging(writer, run.staging_file);
  auto size_the_grid = [&](const ModuleReading &reading) {
    fill_rows = rows >= 1 && columns >= 1 && cells <= reading.file_size / 2;
    if (!fill_rows) return;
    row_filled.assign(size_t(rows), 0);
    reserve_staging(writer, cells);
  };
  int64_t in_row = 0;  // cells the current record gave so far
  // A record that carries its row number (CELL ROWI) fills that row; one
  // without fills the row after the rows given before it.
  bool has_row_number = false;
  int64_t row_number = 0;
  bool numbered = false;     // some record carried its row number
  int64_t target = 0;        // the row the current record fills, 0: none
  int64_t next_in_file = 1;  // the row the staging writes go on with
  auto start_row = [&] {
    target = 0;
    if (!fill_rows) return;
    const int64_t row = has_row_number ? row_number : result.rows_given + 1;
    numbered = numbered || has_row_number;
    if (row < 1 || row > rows) {
      if (has_row_number) ++result.rows_out_of_range;
      return;
    }
    if (row_filled[size_t(row - 1)]) {
      ++result.rows_repeated;
      return;
    }
    row_filled[size_t(row - 1)] = 1;
    target = row;
    if (row != next_in_file) move_staging_writes(writer, (row - 1) * columns);
  };
  auto end_row = [&] {
    has_row_number = false;
    if (in_row == 0) return;  // a record without cells is no row
    ++result.rows_given;
    if (in_row > result.widest_row) result.widest_row = in_row;
    if (columns >= 1 && in_row < columns) ++result.short_rows;
    if (columns >= 1 && in_row > columns) ++result.long_rows;
    if (target) {
      for (int64_t c = in_row; c < columns; ++c)
        append_staged_value(writer, kMissingElevation);
      next_in_file = target + 1;
    }
    in_row = 0;
  };
  auto stage = [&](int value) {
    if (in_row == 0) start_row();
    ++result.cells_given;
    ++in_row;
    if (!fill_rows || (target && in_row <= columns))
      append_staged_value(writer, value);
  };

  // A 2-byte or 4-byte binary cell, staged; other values are no cells.
  auto stage_cell = [&](const unsigned char *bytes, int length) {
    if (length == 2) {
      stage(binary_int16(bytes, order));
    } else if (length == 4) {
      bool clamped = false;
      stage(decode_binary_cell32(bytes, reals, order, &clamped));
      if (clamped) ++result.clamped;
    }
  };
  auto end_of_subfield = [&](int status) {
    if (status == DDF_STATUS_END_OF_RECORD ||
        status == DDF_STATUS_END_OF_FILE)
      end_row();
  };

  auto each_subfield = [&](const Subfield &sub) {
    if (is_binary_format(sub.format)) {
      if (sub.value.size() >= size_t(sub.length))
        stage_cell(reinterpret_cast<const unsigned char *>(sub.value.data()),
                   sub.length);
    } else if (sub.label == "ROWI" && sub.tag == "CELL") {
      has_row_number = true;
      row_number = convert_decimal_long(sub.value);
    }
    end_of_subfield(sub.status);
  };
  // N 2-byte cells at once: they need no decoding beyond their byte order,
  // so the ones the row keeps go to the staging file in one copy.
  auto stage_shorts = [&](const unsigned char *bytes, int64_t n) {
    if (n <= 0) return;
    if (in_row == 0) start_row();
    result.cells_given += n;
    int64_t kept = n;
    if (fill_rows)
      kept = target ? std::max<int64_t>(0, std::min(n, columns - in_row)) : 0;
    in_row += n;
    append_staged_shorts(writer, bytes, kept, order);
  };
  // A run of binary cells: one call for a whole record's cells.
  auto each_run = [&](const Subfield &sub, const DdfValueRun &values) {
    if (values.width == 2) {
      stage_shorts(values.bytes, values.count);
    } else {
      const unsigned char *bytes = values.bytes;
      for (long i = 0; i < values.count; ++i, bytes += values.width)
        stage_cell(bytes, values.width);
    }
    end_of_subfield(sub.status);
  };
  const std::string suffix = "CE" + td.cell_id + ".DDF";
  const ModuleResult read =
      cell_reading == CellReading::value_runs
          ? read_module(run, suffix, kCellMessages, size_the_grid,
                        each_subfield, each_run)
          : read_module(run, suffix, kCellMessages, size_the_grid,
                        each_subfield);
  end_row();  // a record cut short by a read error
  result.opened = read != ModuleResult::not_opened;
  result.module_complete = read == ModuleResult::complete;
  // Rows that no numbered record filled hold the missing elevation, so
  // that every row stands in its place.
  for (int64_t r = 1; numbered && r <= rows; ++r) {
    if (row_filled[size_t(r - 1)]) continue;
    ++result.rows_missing;
    move_staging_writes(writer, (r - 1) * columns);
    for (int64_t c = 0; c < columns; ++c)
      append_staged_value(writer, kMissingElevation);
  }
  result.write_failed = !end_staging(writer);

  if (result.clamped)
    print_text(
        format_text("\n%lld CELLS LIE BEYOND THE 16-BIT RANGE AND ARE "
                    "CLAMPED TO -32768 .. 32767\n",
                    static_cast<long long>(result.clamped)));
  if (result.short_rows)
    print_text(
        format_text("\n%lld CELL RECORDS HOLD FEWER THAN %lld CELLS: "
                    "THEIR ROWS END IN %d\n",
                    static_cast<long long>(result.short_rows),
                    static_cast<long long>(columns),
                    run.options.missing_value));
  if (result.long_rows)
    print_text(
        format_text("\n%lld CELL RECORDS HOLD MORE THAN %lld CELLS: "
                    "THE EXTRA CELLS ARE DROPPED\n",
                    static_cast<long long>(result.long_rows),
                    static_cast<long long>(columns)));
  if (result.rows_out_of_range)
    print_text(format_text(
        "\n%lld CELL RECORDS NAME A ROW OUTSIDE 1 TO %lld: THEY ARE "
        "DROPPED\n",
        static_cast<long long>(result.rows_out_of_range),
        static_cast<long long>(rows)));
  if (result.rows_repeated)
    print_text(format_text(
        "\n%lld CELL RECORDS NAME A ROW GIVEN BEFORE: THEY ARE DROPPED\n",
        static_cast<long long>(result.rows_repeated)));
  if (result.rows_missing)
    print_text(format_text(
        "\n%lld ROWS ARE IN NO CELL RECORD: THEY ARE WRITTEN AS %d\n",
        static_cast<long long>(result.rows_missing),
        run.options.missing_value));
  if (fill_rows && !numbered && result.rows_given > rows)
    print_text(
        format_text("\nTHE CELL MODULE HOLDS %lld ROWS OF CELLS FOR %lld "
                    "ROWS: THE EXTRA ROWS ARE DROPPED\n",
                    static_cast<long long>(result.rows_given),
                    static_cast<long long>(rows)));

  if (!result.module_complete || result.cells_given == 0 ||
      result.cells_given != cells || result.short_rows || result.long_rows ||
      result.rows_out_of_range || result.rows_repeated || result.rows_missing)
    run.grid_incomplete = true;
  run.widest_cell_row = result.widest_row;
  return result;
}
