/*
** field_cutting.cpp — cutting one field's data into rows of values by the
** first of seven rules that fits its description:
**
**   1  no labels, no format, no field controls (level 1): one value
**   2  no labels, no format, elementary or vector: pieces between terminators
**   3  no labels, no format, array: rows of the array's first extent
**   4  labels, no format: rows of the label count
**   5  format and labels: rows of the label count, cut by the format
**   6  format, no labels, elementary or vector: rows of one value
**   7  format, no labels, array: rows of the array's first extent
**
** Every cut stays inside the field's own bytes, as the directory gives
** them: a field whose length runs past the field area fails, and so does a
** row length of 0 or below.  Values are not copied: each is kept as its
** place in the field area and the format item that cut it (a ValueSpan),
** from which delivery takes it; the format is walked here only.  A field
** whose walk reports one binary item with a width, as (B(16)) does, is
** kept as one run of values instead.
*/
#include <climits>
#include <cstring>

#include "reader_internal.h"

namespace iso8211 {

namespace {

/* Appends the value of LENGTH bytes at P (in the field area that starts at
** BASE), cut by format item ITEM, to the record's values. */
inline void add_span(ReaderFile *file, DirectoryEntry *entry, Cursor base,
                     Cursor p, long length, int item = -1) {
  file->values.push(static_cast<uint32_t>(p - base),
                    static_cast<uint32_t>(length), item);
  ++entry->value_count;
}

inline Cursor area_start(const ReaderFile *file) {
  return reinterpret_cast<Cursor>(file->field_area.data());
}

/* Array descriptor items in the data end at a unit terminator. */
struct DataItems {
  Cursor *cursor, end;
};

bool next_data_item(void *context, const char **item, size_t *length) {
  DataItems *d = static_cast<DataItems *>(context);
  Cursor value = nullptr;
  long n = 0;
  if (!cut_delimited(d->cursor, d->end, DDF_UNIT_TERMINATOR, &value, &n))
    return false;
  *item = reinterpret_cast<const char *>(value);
  *length = static_cast<size_t>(n);
  return true;
}

/* The rows of a field whose every value is N whole bytes (a format such
** as (B(16))): the loop of cut_value_rows with its walk and cut taken out.
** The values stand one after another, so they are kept as a run.  The
** field ends with its bytes, or when one byte is left after a row.  Both
** ends follow from the field's length alone, so the values are counted,
** not stepped through: the L bytes hold j whole
** rows and one byte when L = j * (bytes of a row) + 1 for some j >= 1 (the
** earlier end, as every value before it finds more than N bytes left), else
** L / N values when N divides L, and otherwise the last value falls short,
** which fails the cut after the whole values before it. */
int cut_whole_bytes(DirectoryEntry *entry, Cursor *cursor, Cursor end,
                    int row_length, long n) {
  if (n > DDF_SCRATCH_SIZE) return 0;
  const Cursor p = *cursor;
  const int64_t left = end - p;
  const int64_t row_bytes = static_cast<int64_t>(row_length) * n;
  if (left > row_bytes && (left - 1) % row_bytes == 0) {
    entry->value_count += static_cast<size_t>((left - 1) / row_bytes) *
                          static_cast<size_t>(row_length);
  } else {
    entry->value_count += static_cast<size_t>(left / n);
    if (left == 0 || left % n != 0) return 0;
  }
  *cursor = end;
  return 1;
}

/* The row length that a labelled field's label groups give; 0 when they
** give none. */
int label_row_length(const FieldDescription &field, int *row_length) {
  if (field.labels.empty()) return 0;
  const size_t first = field.labels[0].size();
  if (first > 1) {
    *row_length = static_cast<int>(first);
  } else if (first == 1) {
    if (field.structure_code() == '1') {
      *row_length = 1;
    } else {
      if (field.labels.size() < 2 || field.labels[1].empty()) return 0;
      *row_length = static_cast<int>(field.labels[1].size());
    }
  } else {
    return 0;
  }
  return 1;
}

int read_data_array_descriptor(DirectoryEntry *entry, Cursor *cursor,
                               Cursor end, int *row_length) {
  DataItems items{cursor, end};
  const int count =
      parse_array_extents(next_data_item, &items, &entry->extents);
  if (!count) return 0;
  entry->dimension_count = count;
  *row_length = entry->extents[0];
  return 1;
}

int split_value_rows(ReaderFile *file, DirectoryEntry *entry, Cursor text,
                     long length, int row_length) {
  if (row_length < 1) return 0;
  const Cursor base = area_start(file), end = text + length;
  for (Cursor p = text; p < end;) {
    if (*p == DDF_UNIT_TERMINATOR) {
      ++p;
      continue;
    }
    const void *ut =
        std::memchr(p, DDF_UNIT_TERMINATOR, static_cast<size_t>(end - p));
    const Cursor piece_end = ut ? static_cast<Cursor>(ut) : end;
    add_span(file, entry, base, p, piece_end - p);
    p = piece_end;
  }
  return 1;
}

/* The rows of a field with a format, ROW_LENGTH values each, walking
** the format from its root.  A field whose walk reports one binary item
** with a width is kept as a run. */
int cut_value_rows(ReaderFile *file, DirectoryEntry *entry,
                   const FieldDescription &field, FormatWalk *walk,
                   Cursor *cursor, Cursor end, int row_length,
                   long field_bytes_left) {
  if (row_length < 1) return 0;
  const Cursor base = area_start(file);
  const Cursor start = *cursor;
  reset_format_walk(walk);
  const int only = field.walk_constant;
  const bool run = only >= 0 && field.format[only].type == 'B' &&
                   field.format[only].width > 0;
  if (run) {
    const int bits = field.format[only].width;
    entry->run_item = only;
    entry->run_bits = static_cast<uint32_t>(bits);
    entry->run_bit = static_cast<uint64_t>(start - base) * 8;
    if (bits % 8 == 0)
      return cut_whole_bytes(entry, cursor, end, row_length, bits / 8);
  }
  bool ended = false;
  for (;;) {
    for (int i = 0; i < row_length; ++i) {
      if (ended) return 1;
      const int item = step_format_walk(walk, field);
      if (item < 0) return 0;
      const FormatItem &format = field.format[item];
      const char type = format.type;
      const int format_width = format.width;
      if (type == 'B' && format_width > 0) {
        /* Binary bits: kept as the bit they start at; delivery takes them
        ** from the field's bytes.  The bits of a run follow one another
        ** from its first bit. */
        Cursor at = nullptr;
        int shift = 0;
        if (!cut_binary_bits(file, cursor, end, format_width, &at, &shift))
          return 0;
        if (run)
          ++entry->value_count;
        else
          add_span(file, entry, base, at, shift, item);
      } else {
        Cursor value = nullptr;
        long n = 0;
        if (!cut_subfield(file, cursor, end, type, format_width,
                          format.delimiter, &value, &n))
          return 0;
        if (type != 'B') {
          /* A field terminator in the text ends the field there. */
          const void *ft =
              std::memchr(value, DDF_FIELD_TERMINATOR, static_cast<size_t>(n));
          if (ft) {
            n = static_cast<Cursor>(ft) - value;
            ended = true;
          }
        }
        add_span(file, entry, base, value, n, item);
        if (ended) continue;
      }
      /* The field ends with its bytes, or after the row's last value at a
      ** closing field terminator. */
      if (*cursor >= end) {
        ended = true;
      } else if (i == row_length - 1) {
        if (type == 'B') {
          if (*cursor + 1 - start == field_bytes_left) {
            ++*cursor;
            ended = true;
          }
        } else if (**cursor == DDF_FIELD_TERMINATOR && format_width != 0) {
          ++*cursor;
          ended = true;
        }
      }
    }
    if (ended) return 1;
  }
}

}  // namespace

int cut_field_values(ReaderFile *file, DirectoryEntry *entry,
                     const FieldDescription &field, FormatWalk *walk,
                     Cursor *cursor, Cursor area_end) {
  const Cursor start = *cursor;
  const long length = entry->field_length;
  if (length < 1 || length > area_end - start) return 0;
  const Cursor end = start + length;
  const bool labels = !field.labels.empty();
  const bool format = !field.format.empty();
  const char code = field.structure_code();
  const bool vector = code == '0' || code == '1';
  entry->first_value = file->values.count;
  entry->value_count = 0;
  entry->run_item = -1;

  if (!labels && !format && field.controls.empty()) {
    add_span(file, entry, area_start(file), start, length - 1);
    *cursor = end;
    return 1;
  }
  if (!labels && !format && vector) {
    /* Pieces between field and unit terminators, up to a NUL byte. */
    const void *nul = std::memchr(start, 0, static_cast<size_t>(length));
    const Cursor text_end = nul ? static_cast<Cursor>(nul) : end;
    for (Cursor p = start; p < text_end;) {
      if (*p == DDF_FIELD_TERMINATOR || *p == DDF_UNIT_TERMINATOR) {
        ++p;
        continue;
      }
      Cursor q = p;
      while (q < text_end && *q != DDF_FIELD_TERMINATOR &&
             *q != DDF_UNIT_TERMINATOR)
        ++q;
      add_span(file, entry, area_start(file), p, q - p);
      p = q;
    }
    *cursor = end;
    return 1;
  }
  if (!format) {
    int row_length = 0;
    if (!labels) {
      if (field.dimension_count > 0) {
        row_length = field.row_length;
      } else if (!read_data_array_descriptor(entry, cursor, end, &row_length)) {
        return 0;
      }
      if (length > DDF_SCRATCH_SIZE) return 0;
    } else if (!label_row_length(field, &row_length)) {
      return 0;
    }
    if (row_length < 1) return 0;
    Cursor text = nullptr;
    long text_length = 0;
    if (!cut_delimited(cursor, end, DDF_FIELD_TERMINATOR, &text, &text_length))
      return 0;
    return split_value_rows(file, entry, text, text_length, row_length);
  }
  int row_length = 1;
  if (labels) {
    if (!label_row_length(field, &row_length)) return 0;
  } else if (!vector) {
    if (field.dimension_count > 0) {
      row_length = field.row_length;
    } else if (!read_data_array_descriptor(entry, cursor, end, &row_length)) {
      return 0;
    }
  }
  return cut_value_rows(file, entry, field, walk, cursor, end, row_length,
                        end - *cursor);
}

}  // namespace iso8211
