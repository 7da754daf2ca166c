// Staging: the cell module's values, row by row, into the staging file.
#include "grid/cell_staging.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "iso8211.h"
#include "console/console.h"
#include "grid/staging_file.h"
#include "transfer/module_reading.h"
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

bool open_cell_module(ConversionRun &run, bool report_failure,
                      bool value_runs) {
  ModuleReading &reading = run.cell_module;
  const bool opened = open_module_reading(
      reading, run.files.modules[kCell],
      report_failure ? &kCellMessages : nullptr, &run.dem_text, value_runs);
  reading.messages = &kCellMessages;
  return opened;
}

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

namespace {

// The cells of a run are decoded without a call of round(): a real's
// magnitude A, once held below 65536 (past which it is clamped anyway), is
// split into its whole part M and the rest A - M, both exact in single
// precision, and M goes up by one when the rest is one half or more.  The
// sign then comes back, so halves go away from zero.  A cell that is not
// finite (all exponent bits set) is the void value, which lies in range.
constexpr uint32_t kExponentBits = 0x7F800000u;
constexpr uint32_t kMagnitudeBits = 0x7FFFFFFFu;
constexpr float kMagnitudeHeld = 65536.0f;
constexpr int32_t kVoidCell = -32767;

// The whole number that the 4-byte cell BITS stands for, before clamping:
// between -65536 and 65536 for a real.
template <bool Real>
inline int32_t whole_cell_value(uint32_t bits) {
  if (!Real) return int32_from_bits(bits);
  if ((bits & kExponentBits) == kExponentBits) return kVoidCell;
  float a = real32_from_bits(bits & kMagnitudeBits);
  a = a < kMagnitudeHeld ? a : kMagnitudeHeld;
  int32_t m = int32_t(a);
  if (a - float(m) >= 0.5f) ++m;
  return bits >> 31 ? -m : m;
}

template <bool Real>
int64_t scalar_cells(const unsigned char *bytes, int64_t n, ByteOrder order,
                     unsigned char *out) {
  int64_t clamped = 0;
  for (int64_t i = 0; i < n; ++i) {
    const int32_t v =
        whole_cell_value<Real>(binary_uint32(bytes + 4 * i, order));
    clamped += v < -32768 || v > 32767;
    const int32_t held = v < -32768 ? -32768 : v > 32767 ? 32767 : v;
    put_binary_uint16(out + kStagedValueBytes * i,
                      static_cast<uint16_t>(held & 0xFFFF), kStagedByteOrder);
  }
  return clamped;
}

#if defined(__SSE2__)
static_assert(kMachineByteOrder == kStagedByteOrder,
              "staged values are stored as the machine's own 16-bit integers");

// whole_cell_value of four reals at once.
inline __m128i whole_real_values(__m128i bits) {
  const __m128i exponent = _mm_set1_epi32(int32_t(kExponentBits));
  const __m128i not_finite =
      _mm_cmpeq_epi32(_mm_and_si128(bits, exponent), exponent);
  const __m128i sign = _mm_srai_epi32(bits, 31);
  __m128 a = _mm_castsi128_ps(
      _mm_and_si128(bits, _mm_set1_epi32(int32_t(kMagnitudeBits))));
  a = _mm_min_ps(a, _mm_set1_ps(kMagnitudeHeld));
  __m128i m = _mm_cvttps_epi32(a);
  const __m128 up =
      _mm_cmpge_ps(_mm_sub_ps(a, _mm_cvtepi32_ps(m)), _mm_set1_ps(0.5f));
  m = _mm_sub_epi32(m, _mm_castps_si128(up));
  const __m128i v = _mm_sub_epi32(_mm_xor_si128(m, sign), sign);
  return _mm_or_si128(_mm_andnot_si128(not_finite, v),
                      _mm_and_si128(not_finite, _mm_set1_epi32(kVoidCell)));
}

// The lanes of V beyond the 16-bit range: all ones.
inline __m128i beyond_16_bits(__m128i v) {
  return _mm_or_si128(_mm_cmpgt_epi32(v, _mm_set1_epi32(32767)),
                      _mm_cmplt_epi32(v, _mm_set1_epi32(-32768)));
}

// Eight cells a step: two registers of four, packed into eight staged
// values with the 16-bit range's saturation as the clamp.  The count of
// clamped cells is kept in the lanes of a register, added up once a block
// of steps (few enough that no lane can overflow).
template <bool Real>
int64_t vector_cells(const unsigned char *bytes, int64_t n, ByteOrder order,
                     unsigned char *out) {
  constexpr int64_t kBlockSteps = int64_t(1) << 20;
  int64_t clamped = 0;
  int64_t steps = n / 8;
  while (steps > 0) {
    const int64_t block = std::min(steps, kBlockSteps);
    __m128i count = _mm_setzero_si128();
    for (int64_t k = 0; k < block; ++k) {
      __m128i a = binary_uint32x4(bytes, order);
      __m128i b = binary_uint32x4(bytes + 16, order);
      if (Real) {
        a = whole_real_values(a);
        b = whole_real_values(b);
      }
      count = _mm_sub_epi32(count, beyond_16_bits(a));
      count = _mm_sub_epi32(count, beyond_16_bits(b));
      _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_packs_epi32(a, b));
      bytes += 32;
      out += 8 * kStagedValueBytes;
    }
    int32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(lanes), count);
    clamped += int64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    steps -= block;
  }
  return clamped + scalar_cells<Real>(bytes, n % 8, order, out);
}
#endif

}  // namespace

int64_t decode_cell32_run_scalar(const unsigned char *bytes, int64_t n,
                                 bool real, ByteOrder order,
                                 unsigned char *out) {
  return real ? scalar_cells<true>(bytes, n, order, out)
              : scalar_cells<false>(bytes, n, order, out);
}

int64_t decode_cell32_run(const unsigned char *bytes, int64_t n, bool real,
                          ByteOrder order, unsigned char *out) {
#if defined(__SSE2__)
  return real ? vector_cells<true>(bytes, n, order, out)
              : vector_cells<false>(bytes, n, order, out);
#else
  return decode_cell32_run_scalar(bytes, n, real, order, out);
#endif
}

bool cells_are_reals(const TransferDescription &td) {
  return td.cell_format == "BFP32";
}

namespace {

// One staging pass: where each cell record's cells go in the staging file,
// and the counts of what the records gave (RESULT).
struct RowStaging {
  RowStaging(const TransferDescription &td, const StagingFile &staging);

  const int64_t rows, columns;
  const ByteOrder order;  // of the binary cells
  const bool reals;       // 4-byte cells are reals
  CellStaging result;
  StagingWriter writer;

  // Rows are filled to the column count only when the grid could lie in
  // the module at all (every cell takes at least 2 bytes of it): counts
  // that a module merely claims never make the staging file grow.
  // Otherwise the cells are staged as they come.
  bool fill_rows = false;
  std::vector<char> row_filled;  // when filling rows: each row had a record

  // The record being read.  A record that carries its row number (CELL
  // ROWI) fills that row; one without fills the row after the rows given
  // before it.
  int64_t in_row = 0;  // cells it gave so far
  bool has_row_number = false;
  int64_t row_number = 0;
  int64_t target = 0;  // the row it fills, 0: none

  bool numbered = false;     // some record carried its row number
  int64_t next_in_file = 1;  // the row the staging writes go on with

  // Decides whether rows are filled, from the cell module's size (bytes,
  // -1 when unknown), once the module is open.
  void size_the_grid(int64_t file_size);
  // The first cell of a record: the row it fills.
  void start_row();
  // The end of a record: its counts, and the missing cells of its row.
  void end_row();
  // The record gives N more cells: how many of them its row keeps.
  int64_t take_cells(int64_t n);
  void stage_value(int value);
  // One binary subfield of LENGTH bytes: 2- and 4-byte ones are cells.
  void stage_cell(const unsigned char *bytes, int length);
  // N cells of 2 bytes: they need no decoding beyond their byte order, so
  // the ones the row keeps go to the staging file in one copy.
  void stage_shorts(const unsigned char *bytes, int64_t n);
  // N cells of 4 bytes, the ones the row keeps decoded straight into the
  // staging buffer; the clamped cells that it drops are counted too.
  void stage_cells32(const unsigned char *bytes, int64_t n);
  // A subfield delivered by itself: a cell, or the record's row number.
  void take_subfield(const Subfield &sub);
  // A run of binary values of one record, handed out at once.
  void take_run(const Subfield &sub, const DdfValueRun &values);
  // A record ends with the subfield of status END_OF_RECORD or END_OF_FILE.
  void end_of_subfield(int status);
  // Rows that no numbered record filled get the missing elevation, so
  // that every row stands in its place.
  void fill_missing_rows();
};

RowStaging::RowStaging(const TransferDescription &td,
                       const StagingFile &staging)
    : rows(td.rows),
      columns(td.columns),
      order(td.byte_order),
      reals(cells_are_reals(td)) {
  begin_staging(writer, staging);
}

void RowStaging::size_the_grid(int64_t file_size) {
  fill_rows =
      rows >= 1 && columns >= 1 && module_can_hold(rows * columns, file_size);
  if (!fill_rows) return;
  row_filled.assign(size_t(rows), 0);
  reserve_staging(writer, rows * columns);
}

void RowStaging::start_row() {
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
}

void RowStaging::end_row() {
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
}

int64_t RowStaging::take_cells(int64_t n) {
  if (in_row == 0) start_row();
  result.cells_given += n;
  int64_t kept = n;
  if (fill_rows)
    kept = target ? std::max<int64_t>(0, std::min(n, columns - in_row)) : 0;
  in_row += n;
  return kept;
}

void RowStaging::stage_value(int value) {
  if (take_cells(1)) append_staged_value(writer, value);
}

void RowStaging::stage_cell(const unsigned char *bytes, int length) {
  if (length == 2) {
    stage_value(binary_int16(bytes, order));
  } else if (length == 4) {
    bool clamped = false;
    stage_value(decode_binary_cell32(bytes, reals, order, &clamped));
    if (clamped) ++result.clamped;
  }
}

void RowStaging::stage_shorts(const unsigned char *bytes, int64_t n) {
  if (n <= 0) return;
  append_staged_shorts(writer, bytes, take_cells(n), order);
}

void RowStaging::stage_cells32(const unsigned char *bytes, int64_t n) {
  if (n <= 0) return;
  const int64_t kept = take_cells(n);
  for (int64_t left = kept; left > 0;) {
    size_t room = 0;
    unsigned char *at = staging_room(writer, left, &room);
    result.clamped += decode_cell32_run(bytes, int64_t(room), reals, order, at);
    staged_values(writer, room);
    bytes += 4 * room;
    left -= int64_t(room);
  }
  for (int64_t i = kept; i < n; ++i, bytes += 4) {
    bool clamped = false;
    decode_binary_cell32(bytes, reals, order, &clamped);
    if (clamped) ++result.clamped;
  }
}

void RowStaging::end_of_subfield(int status) {
  if (status == DDF_STATUS_END_OF_RECORD || status == DDF_STATUS_END_OF_FILE)
    end_row();
}

void RowStaging::take_subfield(const Subfield &sub) {
  if (is_binary_format(sub.format)) {
    if (sub.value.size() >= size_t(sub.length))
      stage_cell(reinterpret_cast<const unsigned char *>(sub.value.data()),
                 sub.length);
  } else if (sub.label == "ROWI" && sub.tag == "CELL") {
    has_row_number = true;
    row_number = convert_decimal_long(sub.value);
  }
  end_of_subfield(sub.status);
}

void RowStaging::take_run(const Subfield &sub, const DdfValueRun &values) {
  if (values.width == 2)
    stage_shorts(values.bytes, values.count);
  else if (values.width == 4)
    stage_cells32(values.bytes, values.count);
  end_of_subfield(sub.status);
}

void RowStaging::fill_missing_rows() {
  for (int64_t r = 1; numbered && r <= rows; ++r) {
    if (row_filled[size_t(r - 1)]) continue;
    ++result.rows_missing;
    move_staging_writes(writer, (r - 1) * columns);
    for (int64_t c = 0; c < columns; ++c)
      append_staged_value(writer, kMissingElevation);
  }
}

// What did not fit the grid, on the console.
void print_staging_messages(const RowStaging &s, int missing_value) {
  const CellStaging &r = s.result;
  if (r.clamped)
    print_failure(
        format_text("\n%lld CELLS LIE BEYOND THE 16-BIT RANGE AND ARE "
                    "CLAMPED TO -32768 .. 32767\n",
                    static_cast<long long>(r.clamped)));
  if (r.short_rows)
    print_failure(
        format_text("\n%lld CELL RECORDS HOLD FEWER THAN %lld CELLS: "
                    "THEIR ROWS END IN %d\n",
                    static_cast<long long>(r.short_rows),
                    static_cast<long long>(s.columns), missing_value));
  if (r.long_rows)
    print_failure(
        format_text("\n%lld CELL RECORDS HOLD MORE THAN %lld CELLS: "
                    "THE EXTRA CELLS ARE DROPPED\n",
                    static_cast<long long>(r.long_rows),
                    static_cast<long long>(s.columns)));
  if (r.rows_out_of_range)
    print_failure(format_text(
        "\n%lld CELL RECORDS NAME A ROW OUTSIDE 1 TO %lld: THEY ARE "
        "DROPPED\n",
        static_cast<long long>(r.rows_out_of_range),
        static_cast<long long>(s.rows)));
  if (r.rows_repeated)
    print_failure(format_text(
        "\n%lld CELL RECORDS NAME A ROW GIVEN BEFORE: THEY ARE DROPPED\n",
        static_cast<long long>(r.rows_repeated)));
  if (r.rows_missing)
    print_failure(format_text(
        "\n%lld ROWS ARE IN NO CELL RECORD: THEY ARE WRITTEN AS %d\n",
        static_cast<long long>(r.rows_missing), missing_value));
  if (s.fill_rows && !s.numbered && r.rows_given > s.rows)
    print_failure(format_text(
        "\nTHE CELL MODULE HOLDS %lld ROWS OF CELLS FOR %lld "
        "ROWS: THE EXTRA ROWS ARE DROPPED\n",
        static_cast<long long>(r.rows_given), static_cast<long long>(s.rows)));
}

}  // namespace

CellStaging stage_cell_values(ConversionRun &run, CellReading cell_reading) {
  const TransferDescription &td = run.transfer;
  RowStaging staging(td, run.staging);
  auto each_subfield = [&](const Subfield &sub) { staging.take_subfield(sub); };
  // A run of binary cells: one call for a whole record's cells.
  auto each_run = [&](const Subfield &sub, const DdfValueRun &values) {
    staging.take_run(sub, values);
  };
  ModuleReading &reading = run.cell_module;
  if (reading.handle ||
      open_cell_module(run, true, cell_reading == CellReading::value_runs)) {
    if (read_module_ddr(reading)) {
      staging.size_the_grid(run.files.modules[kCell].size);
      read_module_steps(reading, each_subfield, each_run);
    }
  }
  const ModuleResult read = end_module_reading(reading);
  staging.end_row();  // a record cut short by a read error
  CellStaging &result = staging.result;
  result.opened = read != ModuleResult::not_opened;
  result.module_complete = read == ModuleResult::complete;
  staging.fill_missing_rows();
  result.write_failed = !end_staging(staging.writer);
  print_staging_messages(staging, run.options.missing_value);

  if (!result.module_complete || result.cells_given == 0 ||
      result.cells_given != int64_t(td.rows) * td.columns ||
      result.short_rows || result.long_rows || result.rows_out_of_range ||
      result.rows_repeated || result.rows_missing)
    run.grid_incomplete = true;
  return result;
}
