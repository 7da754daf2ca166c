#include "staging_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Positions beyond 2 GiB work in every build.
bool seek_file(FILE *file, int64_t offset) {
#if defined(_WIN32)
  return _fseeki64(file, offset, SEEK_SET) == 0;
#else
  return fseeko(file, off_t(offset), SEEK_SET) == 0;
#endif
}

// Reads up to N bytes at OFFSET into OUT; the count read.  Natively without
// the stream (its writes are flushed by then): one system call per run, no
// seek and no copy through the stream's buffer.
size_t read_at(FILE *file, int64_t offset, unsigned char *out, size_t n) {
#if defined(_WIN32)
  if (!seek_file(file, offset)) return 0;
  return std::fread(out, 1, n, file);
#else
  size_t got = 0;
  while (got < n) {
    const ssize_t r =
        pread(fileno(file), out + got, n - got, off_t(offset) + off_t(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += size_t(r);
  }
  return got;
#endif
}

// The size of FILE in bytes, -1 when unknown; leaves the position at 0.
int64_t file_size(FILE *file) {
#if defined(_WIN32)
  if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
  const int64_t size = _ftelli64(file);
#else
  if (fseeko(file, 0, SEEK_END) != 0) return -1;
  const int64_t size = int64_t(ftello(file));
#endif
  seek_file(file, 0);
  return size;
}

}  // namespace

StagingOpen open_own_staging_file(const char *name, FILE **file) {
  *file = nullptr;
#if defined(_WIN32)
  // No sharing: a second run's open fails with a sharing violation.  A
  // reparse point (a symbolic link) is opened as itself and then refused.
  HANDLE handle = CreateFileA(
      name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_SHARING_VIOLATION ? StagingOpen::in_use
                                                     : StagingOpen::failed;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes &
       (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    CloseHandle(handle);
    return StagingOpen::failed;
  }
  const int fd =
      _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return StagingOpen::failed;
  }
  *file = _fdopen(fd, "r+b");
  if (!*file) {
    _close(fd);
    return StagingOpen::failed;
  }
  return StagingOpen::opened;
#else
  const int fd =
      open(name, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return StagingOpen::failed;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return StagingOpen::failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? StagingOpen::in_use : StagingOpen::failed;
  }
  // The descriptor blocks again for the writes and reads that follow.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *file = fdopen(fd, "r+b");
  if (!*file) {
    close(fd);
    return StagingOpen::failed;
  }
  return StagingOpen::opened;
#endif
}

bool empty_staging_file(FILE *file) {
#if defined(_WIN32)
  return _chsize_s(_fileno(file), 0) == 0 && seek_file(file, 0);
#else
  return ftruncate(fileno(file), 0) == 0 && seek_file(file, 0);
#endif
}

bool finish_staging_writes(FILE *file) {
  return std::fflush(file) == 0 && !std::ferror(file) && seek_file(file, 0);
}

void begin_staging(StagingWriter &writer, FILE *file) {
  writer.file = file;
  writer.buffer.resize(size_t(1) << 16);
  writer.used = 0;
  writer.at = writer.end = 0;
  if (file && !seek_file(file, 0)) writer.failed = true;
}

bool flush_staging(StagingWriter &writer) {
  if (writer.file && writer.used &&
      std::fwrite(writer.buffer.data(), 1, writer.used, writer.file) !=
          writer.used)
    writer.failed = true;
  writer.at += int64_t(writer.used);
  writer.end = std::max(writer.end, writer.at);
  writer.used = 0;
  return !writer.failed;
}

bool end_staging(StagingWriter &writer) {
  flush_staging(writer);
  if (!writer.file) return !writer.failed;
  if (std::fflush(writer.file) != 0) writer.failed = true;
#if defined(_WIN32)
  if (_chsize_s(_fileno(writer.file), writer.end) != 0) writer.failed = true;
#else
  if (ftruncate(fileno(writer.file), off_t(writer.end)) != 0)
    writer.failed = true;
#endif
  return !writer.failed;
}

void append_staged_shorts(StagingWriter &writer, const unsigned char *bytes,
                          int64_t n, bool msb_first) {
  while (n > 0) {
    if (writer.used + kStagedValueBytes > writer.buffer.size())
      flush_staging(writer);
    const size_t room = (writer.buffer.size() - writer.used) / kStagedValueBytes;
    const size_t take = n < int64_t(room) ? size_t(n) : room;
    unsigned char *at = writer.buffer.data() + writer.used;
    if (msb_first) {
      for (size_t i = 0; i < take; ++i) {
        at[2 * i] = bytes[2 * i + 1];
        at[2 * i + 1] = bytes[2 * i];
      }
    } else {
      std::memcpy(at, bytes, take * kStagedValueBytes);
    }
    writer.used += take * kStagedValueBytes;
    bytes += take * kStagedValueBytes;
    n -= int64_t(take);
  }
}

bool move_staging_writes(StagingWriter &writer, int64_t value_index) {
  if (!flush_staging(writer)) return false;
  writer.at = value_index * kStagedValueBytes;
  if (!seek_file(writer.file, writer.at)) writer.failed = true;
  return !writer.failed;
}

void begin_cell_strips(CellStrips &strips, FILE *file, int32_t rows,
                       int32_t columns, int64_t budget) {
  strips.file = file;
  strips.rows = rows;
  strips.columns = columns;
  const int64_t size = file ? file_size(file) : -1;
  strips.cells_in_file = size > 0 ? size / kStagedValueBytes : 0;
  const int64_t row_bytes = int64_t(rows) * kStagedValueBytes;
  strips.strip_width = int32_t(
      std::max<int64_t>(1, std::min<int64_t>(columns, budget / row_bytes)));
  strips.first_column = 0;
  strips.held_width = 0;
  strips.bytes.clear();
}

namespace {

// Reads up to COUNT values starting at cell index FIRST into OUT; values the
// file does not hold are filled with the missing elevation.
void read_values(CellStrips &s, int64_t first, int64_t count,
                 unsigned char *out) {
  int64_t available =
      std::max<int64_t>(0, std::min(count, s.cells_in_file - first));
  size_t got = 0;
  if (available > 0)
    got = read_at(s.file, first * kStagedValueBytes, out,
                  size_t(available) * kStagedValueBytes) /
          kStagedValueBytes;
  const unsigned missing = static_cast<uint16_t>(kMissingElevation);
  for (int64_t i = int64_t(got); i < count; ++i) {
    out[2 * i] = static_cast<unsigned char>(missing & 0xFF);
    out[2 * i + 1] = static_cast<unsigned char>(missing >> 8);
  }
}

void load_strip(CellStrips &s, int32_t first_column) {
  const int32_t width = std::min(s.strip_width, s.columns - first_column + 1);
  const size_t strip_row_bytes = size_t(width) * kStagedValueBytes;
  const size_t file_row_bytes = size_t(s.columns) * kStagedValueBytes;
  s.bytes.resize(size_t(s.rows) * strip_row_bytes);
  // Rows that fit the run buffer together are read as one run.
  const int32_t rows_per_run = int32_t(
      std::min<size_t>(size_t(s.rows), kStripRunBytes / file_row_bytes));
  // Reading a run of whole rows copies the parts of the rows outside the
  // strip as well; past a few KiB of them a row, a read of the strip's part
  // of each row costs less than the copying.
  const size_t skipped_row_bytes = file_row_bytes - strip_row_bytes;
  if (width == s.columns) {
    // The strip is the whole grid: the rows lie one after another.
    read_values(s, 0, int64_t(s.rows) * width, s.bytes.data());
  } else if (rows_per_run < 2 || skipped_row_bytes > kStripSkipBytes) {
    for (int32_t r = 0; r < s.rows; ++r) {
      const int64_t first = int64_t(r) * s.columns + (first_column - 1);
      read_values(s, first, width,
                  s.bytes.data() + size_t(r) * strip_row_bytes);
    }
  } else {
    // A strip's part of each row lies apart from the next one, and each
    // read costs a system call: a run of rows is read as one stretch of
    // the file, from the strip's first cell in its first row to its last
    // cell in its last row, and the strip's parts are picked out of it.
    s.run.resize(kStripRunBytes);
    for (int32_t r = 0; r < s.rows; r += rows_per_run) {
      const int32_t n = std::min(rows_per_run, s.rows - r);
      const int64_t first = int64_t(r) * s.columns + (first_column - 1);
      read_values(s, first, int64_t(n - 1) * s.columns + width, s.run.data());
      for (int32_t k = 0; k < n; ++k)
        std::memcpy(s.bytes.data() + size_t(r + k) * strip_row_bytes,
                    s.run.data() + size_t(k) * file_row_bytes, strip_row_bytes);
    }
  }
  s.first_column = first_column;
  s.held_width = width;
}

// Loads the strip that begins at COLUMN unless the strip held contains it.
void hold_column(CellStrips &s, int32_t column) {
  if (s.first_column == 0 || column < s.first_column ||
      column >= s.first_column + s.held_width)
    load_strip(s, column);
}

// The staged value whose two bytes begin at B.
int16_t staged_value(const unsigned char *b) {
  return int16_t(uint16_t(b[0] | (b[1] << 8)));
}

}  // namespace

int staged_cell(CellStrips &s, int32_t row, int32_t column) {
  hold_column(s, column);
  const size_t index =
      size_t(row - 1) * size_t(s.held_width) + size_t(column - s.first_column);
  return staged_value(&s.bytes[index * kStagedValueBytes]);
}

namespace {

#if defined(__SSE2__)
// Eight columns of eight rows: ROW[j] points at row j's eight values, and
// OUT[m * STRIDE + j] receives column m's value of row j.
void transpose_8x8(const unsigned char *const row[8], int16_t *out,
                   size_t stride) {
  __m128i a[8];
  for (int j = 0; j < 8; ++j)
    a[j] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row[j]));
  __m128i t[8], u[8];
  for (int j = 0; j < 4; ++j) {
    t[2 * j] = _mm_unpacklo_epi16(a[2 * j], a[2 * j + 1]);
    t[2 * j + 1] = _mm_unpackhi_epi16(a[2 * j], a[2 * j + 1]);
  }
  for (int h = 0; h < 2; ++h) {
    const int b = 4 * h;
    u[b] = _mm_unpacklo_epi32(t[b], t[b + 2]);
    u[b + 1] = _mm_unpackhi_epi32(t[b], t[b + 2]);
    u[b + 2] = _mm_unpacklo_epi32(t[b + 1], t[b + 3]);
    u[b + 3] = _mm_unpackhi_epi32(t[b + 1], t[b + 3]);
  }
  for (int m = 0; m < 4; ++m) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + size_t(2 * m) * stride),
                     _mm_unpacklo_epi64(u[m], u[m + 4]));
    _mm_storeu_si128(
        reinterpret_cast<__m128i *>(out + size_t(2 * m + 1) * stride),
        _mm_unpackhi_epi64(u[m], u[m + 4]));
  }
}
#endif

}  // namespace

void staged_columns(CellStrips &s, int32_t column, int32_t count,
                    int16_t *out, size_t stride) {
  while (count > 0) {
    hold_column(s, column);
    const int32_t offset = column - s.first_column;
    const int32_t n = std::min(count, s.held_width - offset);
    const size_t row_bytes = size_t(s.held_width) * kStagedValueBytes;
    // Row I of the output is row R - I of the strip.
    auto row_part = [&](int32_t i) {
      return s.bytes.data() + size_t(offset) * kStagedValueBytes +
             size_t(s.rows - 1 - i) * row_bytes;
    };
    int32_t i = 0;
#if defined(__SSE2__)
    // Blocks of eight rows by eight columns are turned around in registers
    // (the staged values are little-endian, as the machine is).
    for (; i + 8 <= s.rows; i += 8) {
      const unsigned char *rows8[8];
      for (int j = 0; j < 8; ++j) rows8[j] = row_part(i + j);
      int32_t k = 0;
      for (; k + 8 <= n; k += 8) {
        transpose_8x8(rows8, out + size_t(k) * stride + size_t(i), stride);
        for (int j = 0; j < 8; ++j) rows8[j] += 8 * kStagedValueBytes;
      }
      for (; k < n; ++k)
        for (int j = 0; j < 8; ++j)
          out[size_t(k) * stride + size_t(i + j)] = staged_value(
              row_part(i + j) + size_t(k) * kStagedValueBytes);
    }
#endif
    for (; i < s.rows; ++i) {
      const unsigned char *row = row_part(i);
      for (int32_t k = 0; k < n; ++k)
        out[size_t(k) * stride + size_t(i)] =
            staged_value(row + size_t(k) * kStagedValueBytes);
    }
    column += n;
    count -= n;
    out += size_t(n) * stride;
  }
}
