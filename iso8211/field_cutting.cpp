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

/* A field whose walk reports one binary item with a width, as (B(16))
** does, is kept as a run of that item's values from the field's first bit
** at START; true when ENTRY is made such a run. */
bool start_run(DirectoryEntry *entry, const FieldDescription &field,
               Cursor base, Cursor start) {
  const int only = field.walk_constant;
  if (only < 0 || field.format[only].type != 'B' ||
      field.format[only].width <= 0)
    return false;
  entry->run_item = only;
  entry->run_bits = static_cast<uint32_t>(field.format[only].width);
  entry->run_bit = static_cast<uint64_t>(start - base) * 8;
  return true;
}

/* Cuts the value of FORMAT (item ITEM) at *CURSOR and records it.  Binary
** bits are kept as the bit they start at, and delivery takes them from
** the field's bytes; the values of a RUN are only counted, since their
** bits follow one another from the run's first.  A field terminator in a
** text value ends the field there: the value stops before it and *ENDED
** is set. */
inline int cut_value(ReaderFile *file, DirectoryEntry *entry,
                     const FormatItem &format, int item, bool run, Cursor base,
                     Cursor *cursor, Cursor end, bool *ended) {
  if (format.type == 'B' && format.width > 0) {
    Cursor at = nullptr;
    int shift = 0;
    if (!cut_binary_bits(file, cursor, end, format.width, &at, &shift))
      return 0;
    if (run)
      ++entry->value_count;
    else
      add_span(file, entry, base, at, shift, item);
    return 1;
  }
  Cursor value = nullptr;
  long n = 0;
  if (!cut_subfield(file, cursor, end, format.type, format.width,
                    format.delimiter, &value, &n))
    return 0;
  if (format.type != 'B') {
    const void *ft =
        std::memchr(value, DDF_FIELD_TERMINATOR, static_cast<size_t>(n));
    if (ft) {
      n = static_cast<Cursor>(ft) - value;
      *ended = true;
    }
  }
  add_span(file, entry, base, value, n, item);
  return 1;
}

/* After a value of FORMAT, which ends its row when ROW_DONE: true when the
** field ends there, with its bytes, or after the row's last value where a
** binary field has one byte left (of the FIELD_BYTES bytes from START) or
** a closing field terminator follows a text of a width; the cursor moves
** past that byte. */
inline bool field_ends(Cursor *cursor, Cursor end, Cursor start, bool row_done,
                       const FormatItem &format, long field_bytes) {
  if (*cursor >= end) return true;
  if (!row_done) return false;
  if (format.type == 'B') {
    if (*cursor + 1 - start != field_bytes) return false;
  } else if (**cursor != DDF_FIELD_TERMINATOR || format.width == 0) {
    return false;
  }
  ++*cursor;
  return true;
}

/* The rows of a field with a format, ROW_LENGTH values each, walking the
** format from its root: a run of whole bytes is counted, any other field
** is cut value by value until it ends. */
int cut_value_rows(ReaderFile *file, DirectoryEntry *entry,
                   const FieldDescription &field, FormatWalk *walk,
                   Cursor *cursor, Cursor end, int row_length) {
  if (row_length < 1) return 0;
  const Cursor base = area_start(file);
  const Cursor start = *cursor;
  const long field_bytes = end - start;
  reset_format_walk(walk);
  const bool run = start_run(entry, field, base, start);
  if (run && entry->run_bits % 8 == 0)
    return cut_whole_bytes(entry, cursor, end, row_length, entry->run_bits / 8);
  for (;;) {
    for (int i = 0; i < row_length; ++i) {
      const int item = step_format_walk(walk, field);
      if (item < 0) return 0;
      const FormatItem &format = field.format[item];
      bool ended = false;
      if (!cut_value(file, entry, format, item, run, base, cursor, end, &ended))
        return 0;
      if (ended || field_ends(cursor, end, start, i == row_length - 1, format,
                              field_bytes))
        return 1;
    }
  }
}

/* The row length of an array: the first extent of the DDR's numeric
** descriptor, or else of the descriptor that the field's data begin with,
** which the cursor moves past. */
int array_row_length(DirectoryEntry *entry, const FieldDescription &field,
                     Cursor *cursor, Cursor end, int *row_length) {
  if (field.dimension_count > 0) {
    *row_length = field.row_length;
    return 1;
  }
  return read_data_array_descriptor(entry, cursor, end, row_length);
}

/* Rule 1: the field's bytes before its terminator, as one value. */
int cut_one_value(ReaderFile *file, DirectoryEntry *entry, Cursor *cursor,
                  Cursor end) {
  add_span(file, entry, area_start(file), *cursor, end - *cursor - 1);
  *cursor = end;
  return 1;
}

/* Rule 2: the pieces between field and unit terminators, up to a NUL
** byte. */
int cut_pieces(ReaderFile *file, DirectoryEntry *entry, Cursor *cursor,
               Cursor end) {
  const Cursor start = *cursor;
  const void *nul = std::memchr(start, 0, static_cast<size_t>(end - start));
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

/* Rules 3 and 4: rows of the array's first extent (an array of at most
** DDF_SCRATCH_SIZE bytes) or of the label count, from the field's text up
** to its terminator. */
int cut_unformatted_rows(ReaderFile *file, DirectoryEntry *entry,
                         const FieldDescription &field, Cursor *cursor,
                         Cursor end) {
  int row_length = 0;
  if (field.labels.empty()) {
    if (!array_row_length(entry, field, cursor, end, &row_length)) return 0;
    if (entry->field_length > DDF_SCRATCH_SIZE) return 0;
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

/* Rules 5 to 7: rows of the label count, of one value (elementary and
** vector fields) or of the array's first extent, cut by the format. */
int cut_formatted_rows(ReaderFile *file, DirectoryEntry *entry,
                       const FieldDescription &field, FormatWalk *walk,
                       Cursor *cursor, Cursor end, bool vector) {
  int row_length = 1;
  if (!field.labels.empty()) {
    if (!label_row_length(field, &row_length)) return 0;
  } else if (!vector &&
             !array_row_length(entry, field, cursor, end, &row_length)) {
    return 0;
  }
  return cut_value_rows(file, entry, field, walk, cursor, end, row_length);
}

}  // namespace

int cut_field_values(ReaderFile *file, DirectoryEntry *entry,
                     const FieldDescription &field, FormatWalk *walk,
                     Cursor *cursor, Cursor area_end) {
  const Cursor start = *cursor;
  const long length = entry->field_length;
  if (length < 1 || length > area_end - start) return 0;
  const Cursor end = start + length;
  const char code = field.structure_code();
  const bool vector = code == '0' || code == '1';
  entry->first_value = file->values.count;
  entry->value_count = 0;
  entry->run_item = -1;

  const bool labels = !field.labels.empty();
  const bool format = !field.format.empty();
  if (!labels && !format) {
    if (field.controls.empty()) return cut_one_value(file, entry, cursor, end);
    if (vector) return cut_pieces(file, entry, cursor, end);
  }
  if (!format) return cut_unformatted_rows(file, entry, field, cursor, end);
  return cut_formatted_rows(file, entry, field, walk, cursor, end, vector);
}

}  // namespace iso8211
