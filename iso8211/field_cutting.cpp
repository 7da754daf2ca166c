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
** row length of 0 or below.
*/
#include <cstring>
#include <new>

#include "reader_internal.h"

namespace iso8211 {

void add_value(ReaderFile *file, DirectoryEntry *entry, const void *bytes,
               unsigned length, bool empty, bool starts_row, int item) {
  SubfieldValue v;
  v.offset = static_cast<unsigned>(file->value_used);
  v.length = length;
  v.item = item;
  v.empty = empty;
  v.starts_row = starts_row;
  if (!empty) {
    std::vector<char> &arena = file->value_bytes;
    const size_t need = file->value_used + length + 1;
    if (need > arena.size())
      arena.resize(need > 2 * arena.size() ? need : 2 * arena.size());
    char *at = arena.data() + file->value_used;
    std::memcpy(at, bytes, length);
    at[length] = 0;
    file->value_used = need;
  }
  entry->values.push_back(v);
}

int label_count(const FieldDescription &field, int *row_length) {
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
  /* Items end at a unit terminator; each has at most 7 characters. */
  auto next_item = [&](int *value) -> bool {
    long length = 0;
    if (!cut_delimited(cursor, end, DDF_UNIT_TERMINATOR, &length)) return false;
    if (length > 7) return false;
    char item[8];
    std::memcpy(item, scratch_buffer, static_cast<size_t>(length));
    item[length] = 0;
    scan_integer(item, value);
    return true;
  };
  int count = 0;
  if (!next_item(&count) || count < 2) return 0;
  entry->extents.clear();
  for (int i = 0; i < count; ++i) {
    int extent = 0;
    if (!next_item(&extent)) return 0;
    entry->extents.push_back(extent);
  }
  entry->dimension_count = count;
  *row_length = entry->extents[0];
  return 1;
}

int split_value_rows(ReaderFile *file, DirectoryEntry *entry, char *text,
                     int row_length) {
  if (row_length < 1) return 0;
  const char delimiters[] = {DDF_UNIT_TERMINATOR, 0};
  int in_row = 0;
  char *cursor = text;
  while (const char *piece = next_token(&cursor, delimiters)) {
    add_value(file, entry, piece, static_cast<unsigned>(std::strlen(piece)),
              false, in_row == 0);
    if (++in_row == row_length) in_row = 0;
  }
  return 1;
}

int cut_value_rows(ReaderFile *file, DirectoryEntry *entry, Cursor *cursor,
                   Cursor end, int row_length, long field_bytes_left) {
  if (row_length < 1 || file->current_field < 0) return 0;
  const FieldDescription &field = file->fields[file->current_field];
  const bool walk_ready = field.walk_cycle >= 0;
  const Cursor start = *cursor;
  bool ended = false;
  for (;;) {
    for (int i = 0; i < row_length; ++i) {
      if (ended) return 1;
      char type = 0, delimiter = 0;
      int format_width = 0;
      if (walk_ready) {
        /* next_format_item without its checks, on the worked-out walk. */
        const int item = next_walk_item(file, field);
        file->current_item = item;
        type = field.format[item].type;
        format_width = field.format[item].width;
        delimiter = field.format[item].delimiter;
      } else if (!next_format_item(file, &type, &format_width, &delimiter)) {
        return 0;
      }
      if (type == 'B' && format_width > 0 && format_width % 8 == 0 &&
          file->bit_offset == 0) {
        /* Whole bytes on a byte boundary: the value is the bytes as they
        ** stand, taken without the scratch buffer. */
        const long n = format_width / 8;
        if (end - *cursor < n || n > DDF_SCRATCH_SIZE) return 0;
        add_value(file, entry, *cursor, static_cast<unsigned>(n), false, i == 0,
                  file->current_item);
        *cursor += n;
      } else {
        int width = format_width;
        long length = 0;
        if (!cut_subfield(file, cursor, end, type, &width, delimiter, &length))
          return 0;
        const unsigned n = static_cast<unsigned>(length);
        if (type == 'B') {
          add_value(file, entry, scratch_buffer, n, false, i == 0,
                    file->current_item);
        } else {
          /* A field terminator in the text ends the field there. */
          const void *ft = std::memchr(scratch_buffer, DDF_FIELD_TERMINATOR, n);
          const unsigned text_length =
              ft ? static_cast<unsigned>(
                       static_cast<const unsigned char *>(ft) - scratch_buffer)
                 : n;
          if (ft) ended = true;
          add_value(file, entry, scratch_buffer, text_length, text_length == 0,
                    i == 0, file->current_item);
        }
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

int cut_field_values(ReaderFile *file, DirectoryEntry *entry,
                     const FieldDescription &field, Cursor *cursor,
                     Cursor area_end) {
  const Cursor start = *cursor;
  const long length = entry->field_length;
  if (length < 1 || length > area_end - start) return 0;
  const Cursor end = start + length;
  const bool labels = !field.labels.empty();
  const bool format = !field.format.empty();
  const char code = field.structure_code();
  const bool vector = code == '0' || code == '1';

  if (!labels && !format && field.controls.empty()) {
    add_value(file, entry, start, static_cast<unsigned>(length - 1),
              length == 1, true);
    *cursor = end;
    return 1;
  }
  if (!labels && !format && vector) {
    std::string &text = file->token_buffer;
    text.assign(reinterpret_cast<const char *>(start),
                static_cast<size_t>(length));
    const char delimiters[] = {DDF_FIELD_TERMINATOR, DDF_UNIT_TERMINATOR, 0};
    char *p = &text[0];
    while (const char *piece = next_token(&p, delimiters))
      add_value(file, entry, piece, static_cast<unsigned>(std::strlen(piece)),
                false, true);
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
    } else if (!label_count(field, &row_length)) {
      return 0;
    }
    if (row_length < 1) return 0;
    long text_length = 0;
    if (!cut_delimited(cursor, end, DDF_FIELD_TERMINATOR, &text_length))
      return 0;
    scratch_buffer[text_length] = 0;
    return split_value_rows(
        file, entry, reinterpret_cast<char *>(scratch_buffer), row_length);
  }
  int row_length = 1;
  if (labels) {
    if (!label_count(field, &row_length)) return 0;
  } else if (!vector) {
    if (field.dimension_count > 0) {
      row_length = field.row_length;
    } else if (!read_data_array_descriptor(entry, cursor, end, &row_length)) {
      return 0;
    }
  }
  reset_format_walk(file);
  return cut_value_rows(file, entry, cursor, end, row_length, end - *cursor);
}

}  // namespace iso8211
