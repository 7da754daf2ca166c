#include "dem/dem_records.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dem/dem_numbers.h"

namespace {

// One block being filled in place, from its first character on.
struct DemBlock {
  char *bytes;   // kDemBlockChars characters, then room for the line end
  int used = 0;  // characters filled so far
};

DemBlock begin_block(DemOutput &out) { return DemBlock{dem_output_space(out)}; }

// Blanks the rest of BLOCK, ends it with ENDS and hands it to OUT.
void end_block(DemOutput &out, DemBlock &block, LineEnds ends) {
  std::memset(block.bytes + block.used, ' ',
              size_t(kDemBlockChars - block.used));
  const int end_length = line_end_length(ends);
  std::memcpy(block.bytes + kDemBlockChars, line_end_bytes(ends),
              size_t(end_length));
  commit_dem_output(out, size_t(kDemBlockChars + end_length));
}

// Room for WIDTH more characters, or null when the block is full.
char *claim(DemBlock &block, int width) {
  if (block.used + width > kDemBlockChars) return nullptr;
  char *at = block.bytes + block.used;
  block.used += width;
  return at;
}

// TEXT left-justified in WIDTH characters, cut to them.
void put_text(DemBlock &block, const std::string &text, int width) {
  if (char *at = claim(block, width)) {
    const size_t n = std::min(text.size(), size_t(width));
    std::memcpy(at, text.data(), n);
    std::memset(at + n, ' ', size_t(width) - n);
  }
}

// I6.
void put_int(DemBlock &block, long value) {
  if (char *at = claim(block, kDemIntWidth)) put_dem_int(at, value);
}

// D24.
void put_real(DemBlock &block, double value) {
  if (char *at = claim(block, kDemRealWidth)) put_dem_real(at, value);
}

// E12.
void put_sci(DemBlock &block, double value) {
  if (char *at = claim(block, kDemSciWidth)) put_dem_sci(at, value);
}

}  // namespace

const char *line_end_bytes(LineEnds ends) {
  switch (ends) {
    case LineEnds::crlf:
      return "\r\n";
    case LineEnds::lf:
      return "\n";
    case LineEnds::none:
      break;
  }
  return "";
}

int line_end_length(LineEnds ends) {
  return int(std::strlen(line_end_bytes(ends)));
}

int64_t dem_bytes_at_most(long profiles, long rows, LineEnds ends) {
  const int64_t more =
      rows > kFirstBlockValues
          ? (rows - kFirstBlockValues + kMoreBlockValues - 1) / kMoreBlockValues
          : 0;
  const int64_t blocks = 2 + int64_t(profiles) * (1 + more);
  return blocks * (kDemBlockChars + line_end_length(ends));
}

void write_record_a(DemOutput &out, const TransferDescription &td,
                    long profiles, LineEnds ends) {
  DemBlock block = begin_block(out);
  put_text(block, td.title, 144);
  put_int(block, 1);  // DEM level
  put_int(block, 1);  // elevation pattern: regular grid
  put_int(block, 1);  // ground planimetric reference system: UTM
  put_int(block, td.zone);
  for (int i = 0; i < 15; ++i) put_real(block, 0.0);  // projection parameters
  put_int(block, 2);  // ground coordinates in metres
  put_int(block, td.elevation_unit);
  put_int(block, 4);  // sides of the coverage polygon
  for (const CornerPoint *c : {&td.sw, &td.nw, &td.ne, &td.se}) {
    put_real(block, c->x);
    put_real(block, c->y);
  }
  put_real(block, td.min_elevation);
  put_real(block, td.max_elevation);
  put_real(block, 0.0);  // rotation angle
  put_int(block, 0);     // accuracy code
  put_sci(block, td.cell_width);
  put_sci(block, td.cell_height);
  put_sci(block, 1.0);
  put_int(block, 1);  // rows of profiles
  put_int(block, profiles);
  put_text(block, "                         2", 26);  // vertical datum
  char datum[3] = {' ', ' ', '\0'};
  if (td.horizontal_datum >= 0 && td.horizontal_datum <= 9)
    datum[1] = static_cast<char>('0' + td.horizontal_datum);
  put_text(block, datum, 2);
  end_block(out, block, ends);
}

namespace {

// The I6 text of every 16-bit value, made by the compiler: profiles hold
// millions of elevations, and copying six characters is cheaper than
// converting them.
struct ElevationTexts {
  // Two characters more than the texts, so that eight can be copied from
  // any text's start.
  char text[65536 * kDemIntWidth + 2];
};

constexpr ElevationTexts make_elevation_texts() {
  ElevationTexts t{};
  for (long v = -32768; v <= 32767; ++v)
    put_dem_int_text(t.text + (v + 32768) * kDemIntWidth, v);
  return t;
}

constexpr ElevationTexts kElevationTexts = make_elevation_texts();

// The I6 texts of up to N of VALUES, as many as the block has room for.
void put_elevations(DemBlock &block, const int16_t *values, long n) {
  const long room = (kDemBlockChars - block.used) / kDemIntWidth;
  if (n > room) n = room;
  // The text of 0: the text of V begins V texts away from it.
  const char *const zero = kElevationTexts.text + 32768 * kDemIntWidth;
  // Eight characters at a time, one word, the two beyond the text being
  // overwritten by the next one; the last text is copied alone.
  char *at = block.bytes + block.used;
  for (long i = 0; i + 1 < n; ++i, at += kDemIntWidth)
    std::memcpy(at, zero + long(values[i]) * kDemIntWidth, 8);
  if (n > 0)
    std::memcpy(at, zero + long(values[n - 1]) * kDemIntWidth, kDemIntWidth);
  block.used += int(n * kDemIntWidth);
}

}  // namespace

void write_profile(DemOutput &out, const ProfileHeading &heading,
                   const int16_t *values, LineEnds ends) {
  DemBlock block = begin_block(out);
  put_int(block, 1);
  put_int(block, heading.column);
  put_int(block, heading.count);
  put_int(block, 1);
  put_real(block, heading.x);
  put_real(block, heading.y);
  put_real(block, 0.0);  // elevation of the local datum
  put_real(block, heading.minimum);
  put_real(block, heading.maximum);
  long done = 0;
  long in_block = kFirstBlockValues;
  for (;;) {
    const long n = std::min(in_block, heading.count - done);
    put_elevations(block, values + done, n);
    done += n;
    end_block(out, block, ends);
    if (done >= heading.count) break;
    block = begin_block(out);
    in_block = kMoreBlockValues;
  }
}

void write_record_c(DemOutput &out, LineEnds ends) {
  DemBlock block = begin_block(out);
  put_text(block, " ", 1);
  for (int i = 0; i < 10; ++i) put_int(block, 0);
  end_block(out, block, ends);
}
