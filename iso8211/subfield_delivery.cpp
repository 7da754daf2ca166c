/*
** subfield_delivery.cpp — handing the subfields of the data records to the
** caller one per call, with tag, leader identifier, value and status, and
** describing each by its label and format.  Cutting recorded each value's
** place and format item, so delivery only reads that record; a field kept
** as a run of whole-byte values can also be handed out at once.
**
** Delivery state: 0 before the first call, 1 when a field is being started,
** 2 while a field's dimensions are delivered, 3 while its values are
** delivered, 4 when its last value has been delivered.
*/
#include <cstdint>
#include <cstring>
#include <new>

#include "binary_values.h"
#include "decimal_text.h"
#include "reader_internal.h"

namespace iso8211 {

namespace {

enum { STARTING_FIELD = 1, DIMENSIONS = 2, VALUES = 3, FIELD_DONE = 4 };

/* Decimal text of VALUE into *OUT. */
void set_decimal(std::string *out, long value) {
  char text[24];
  const char *p = decimal_text(value, text + sizeof text);
  out->assign(p, static_cast<size_t>(text + sizeof text - p));
}

/* The label cursor at the first label of every group. */
void build_label_cursor(ReaderFile *file, const FieldDescription &field) {
  file->label_cursor.assign(field.labels.size(), 0);
  file->label_text_valid = false;
}

/* Moves the cursor on; false when no entry changed its label. */
bool advance_label_cursor(ReaderFile *file, const FieldDescription &field) {
  std::vector<int> &cursor = file->label_cursor;
  const size_t groups =
      cursor.size() < field.labels.size() ? cursor.size() : field.labels.size();
  /* An odometer whose first entry turns fastest. */
  bool moved = false;
  for (size_t g = 0; g < groups; ++g) {
    const int size = static_cast<int>(field.labels[g].size());
    if (size > 1) moved = true;
    if (++cursor[g] < size) break;
    cursor[g] = 0;
  }
  if (moved) file->label_text_valid = false;
  return moved;
}

/* Sets *OUT to the N bytes at P; a caller that passes the same string for
** every value gets no reallocation. */
inline void put_bytes(std::string *out, const char *p, size_t n) {
  if (out->size() == n) {
    if (n) std::memcpy(&(*out)[0], p, n);
  } else {
    out->assign(p, n);
  }
}

/* The bytes at P as one word of their type, whatever their alignment. */
template <class Word>
inline Word word_at(const char *p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

/* True when the N bytes at P and Q are the same.  Tags, labels and formats
** are a few bytes long: up to 16 are compared as two words that may
** overlap, which costs less than a call of memcmp or a loop over bytes. */
inline bool same_bytes(const char *p, const char *q, size_t n) {
  if (n >= 8 && n <= 16)
    return word_at<uint64_t>(p) == word_at<uint64_t>(q) &&
           word_at<uint64_t>(p + n - 8) == word_at<uint64_t>(q + n - 8);
  if (n >= 4 && n < 8)
    return word_at<uint32_t>(p) == word_at<uint32_t>(q) &&
           word_at<uint32_t>(p + n - 4) == word_at<uint32_t>(q + n - 4);
  if (n >= 2 && n < 4)
    return word_at<uint16_t>(p) == word_at<uint16_t>(q) &&
           word_at<uint16_t>(p + n - 2) == word_at<uint16_t>(q + n - 2);
  if (n == 1) return *p == *q;
  return n == 0 || std::memcmp(p, q, n) == 0;
}

/* Sets *OUT to TEXT; a text that is already there is left alone, since a
** caller usually passes the same strings for every subfield. */
inline void put_text(std::string *out, const std::string &text) {
  if (out->size() != text.size() ||
      !same_bytes(out->data(), text.data(), text.size()))
    *out = text;
}

/* Starts the next field, loading the next record when the current one is
** done.  0 on failure, with *status set. */
int start_next_field(ReaderFile *file, int *status) {
  file->delivery_state = STARTING_FIELD;
  file->label_cursor.clear();
  file->label_text_valid = false;
  /* A record is loaded when none is, or when its last field is done. */
  if (file->record_loaded &&
      file->current_entry + 1 < static_cast<int>(file->directory.size())) {
    ++file->current_entry;
  } else {
    if (!load_data_record(file)) {
      *status =
          std::feof(file->stream) ? DDF_STATUS_END_OF_FILE : DDF_STATUS_FAILURE;
      return 0;
    }
    file->current_entry = 0;
    *status = DDF_STATUS_START_OF_RECORD;
  }
  /* Loading found every entry's description. */
  const int field = file->directory[file->current_entry].field;
  if (field < 0) return 0;
  file->current_field = field;
  file->current_value = -1;
  return 1;
}

void begin_values(ReaderFile *file, const FieldDescription &field) {
  file->delivery_state = VALUES;
  if (!field.labels.empty()) build_label_cursor(file, field);
  file->described_item = 0;
}

/* The place of value AT of ENTRY, as cutting recorded it. */
inline ValueSpan value_span(const ReaderFile *file, const DirectoryEntry &entry,
                            size_t at) {
  if (entry.run_item < 0) return file->values[entry.first_value + at];
  const uint64_t bit = entry.run_bit + at * uint64_t(entry.run_bits);
  return ValueSpan{static_cast<uint32_t>(bit >> 3),
                   static_cast<uint32_t>(bit & 7), entry.run_item};
}

/* The bytes that delivery hands out for SPAN, a value cut by an item of
** TYPE and WIDTH (type ' ': cut without format), into *OUT; their count. */
inline size_t value_bytes(const ReaderFile *file, const ValueSpan &span,
                          char type, int width, std::string *out) {
  const unsigned char *bytes =
      reinterpret_cast<const unsigned char *>(file->field_area.data()) +
      span.start;
  if (type == 'B' && width > 0) {
    /* WIDTH bits from bit SHIFT of the first byte, left-aligned in
    ** ceil(width / 8) bytes whose unused low bits are 0. */
    const size_t n = (static_cast<size_t>(width) + 7) / 8;
    const unsigned shift = span.length;
    if (out->size() != n) out->resize(n);
    unsigned char *to = reinterpret_cast<unsigned char *>(&(*out)[0]);
    if (shift == 0) {
      std::memcpy(to, bytes, n);
    } else {
      /* The bits stand in ceil((shift + width) / 8) bytes. */
      const size_t spread = (shift + static_cast<size_t>(width) + 7) / 8;
      for (size_t i = 0; i < n; ++i) {
        unsigned v = static_cast<unsigned>(bytes[i]) << shift;
        if (i + 1 < spread)
          v |= static_cast<unsigned>(bytes[i + 1]) >> (8 - shift);
        to[i] = static_cast<unsigned char>(v);
      }
    }
    const int r = width % 8;
    if (r) to[n - 1] &= static_cast<unsigned char>(0xFF << (8 - r));
    return n;
  }
  size_t n = span.length;
  if (n == 0) return 0;
  if (type == 'B') {
    /* A value of its own length, whose unused low bits the cut cleared. */
    put_bytes(out, reinterpret_cast<const char *>(bytes), n);
    return n;
  }
  /* A character value ends at its first NUL byte. */
  const void *nul = std::memchr(bytes, 0, n);
  if (nul)
    n = static_cast<size_t>(static_cast<const unsigned char *>(nul) - bytes);
  if (n) put_bytes(out, reinterpret_cast<const char *>(bytes), n);
  return n;
}

/* A field whose data begin with an array descriptor first hands out its
** dimension count and extents as decimal texts.  True when this call gave
** one of them (in *VALUE and *VALUE_LENGTH, with *STATUS and *GIVEN set);
** false when the field's values are to follow. */
bool deliver_dimension(ReaderFile *file, const DirectoryEntry &entry,
                       const FieldDescription &field, std::string *value,
                       int *value_length, int *status, bool *given) {
  const int d = entry.dimension_count;
  if (d > 0 && file->delivery_state == STARTING_FIELD) {
    set_decimal(value, d);
    *given = true;
    *value_length = static_cast<int>(value->size());
    file->delivery_state = DIMENSIONS;
    file->current_dimension = -1;
    if (*status != DDF_STATUS_START_OF_RECORD)
      *status = file->current_entry == 0 ? DDF_STATUS_START_OF_RECORD
                                         : DDF_STATUS_START_OF_FIELD;
    return true;
  }
  if (d > 0 && file->delivery_state == DIMENSIONS) {
    ++file->current_dimension;
    if (file->current_dimension < static_cast<int>(entry.extents.size())) {
      set_decimal(value, entry.extents[file->current_dimension]);
      *given = true;
      *value_length = static_cast<int>(value->size());
      return true;
    }
    begin_values(file, field);
  } else if (d == 0 && file->delivery_state != VALUES) {
    begin_values(file, field);
    if (*status != DDF_STATUS_START_OF_RECORD)
      *status = DDF_STATUS_START_OF_FIELD;
  }
  return false;
}

/* The status of the field's last value, which ends the field, the record
** or the file; the state moves on to the next field. */
int end_of_field(ReaderFile *file, int *status) {
  if (file->current_entry + 1 == static_cast<int>(file->directory.size())) {
    if (!probe_end_of_file(file->stream, status)) return 0;
    if (*status != DDF_STATUS_END_OF_FILE) *status = DDF_STATUS_END_OF_RECORD;
  } else if (*status != DDF_STATUS_START_OF_RECORD) {
    *status = DDF_STATUS_END_OF_FIELD;
  }
  file->delivery_state = FIELD_DONE;
  return 1;
}

/* Hands out the field's next value, moving its label cursor in step with
** the values, and marks the end of the field (and of the record or the
** file) at its last value. */
int deliver_value(ReaderFile *file, const DirectoryEntry &entry,
                  const FieldDescription &field, std::string *value,
                  int *value_length, int *status, bool *given) {
  const bool first_entry = file->current_entry == 0;
  if (file->current_value < 0) {
    file->current_value = 0;
    file->described_item = 0;
    if (entry.dimension_count == 0)
      *status =
          first_entry ? DDF_STATUS_START_OF_RECORD : DDF_STATUS_START_OF_FIELD;
  } else {
    ++file->current_value;
    /* With one label per group the cursor never moves. */
    if (field.labels_move) advance_label_cursor(file, field);
  }
  const size_t count = entry.value_count;
  const size_t at = static_cast<size_t>(file->current_value);
  if (at >= count) {
    *status = DDF_STATUS_FAILURE;
    return 0;
  }
  const ValueSpan span = value_span(file, entry, at);
  char type = ' ';
  int width = 0;
  if (span.item >= 0) {
    file->described_item = span.item;
    type = field.format[span.item].type;
    width = field.format[span.item].width;
  }
  const size_t n = value_bytes(file, span, type, width, value);
  *given = n > 0 || (type == 'B' && width > 0);
  *value_length = static_cast<int>(n);
  if (at == count - 1 && !end_of_field(file, status)) return 0;
  file->value_described = true;
  return 1;
}

/* One subfield; *GIVEN tells whether *VALUE was written (it is to be empty
** otherwise). */
int read_subfield(ReaderFile *file, std::string *tag, char *leader_id,
                  std::string *value, int *value_length, int *status,
                  bool *given) {
  *given = false;
  *value_length = 0;
  *status = DDF_STATUS_IN_FIELD;
  file->value_described = false;
  const int state = file->delivery_state;
  if (state == VALUES && file->current_value >= 0 && file->current_entry >= 0) {
    /* The next value of the field being delivered. */
    const DirectoryEntry &entry = file->directory[file->current_entry];
    put_text(tag, entry.tag);
    *leader_id = file->leader_id;
    return deliver_value(file, entry, file->fields[file->current_field], value,
                         value_length, status, given);
  }
  /* A failed start leaves no field to go on with: start again. */
  if ((state != STARTING_FIELD && state != DIMENSIONS && state != VALUES) ||
      file->current_entry < 0) {
    if (!start_next_field(file, status)) return 0;
  }
  if (file->current_entry < 0 || file->current_field < 0) return 0;
  const DirectoryEntry &entry = file->directory[file->current_entry];
  const FieldDescription &field = file->fields[file->current_field];
  put_text(tag, entry.tag);
  *leader_id = file->leader_id;
  if (deliver_dimension(file, entry, field, value, value_length, status, given))
    return 1;
  return deliver_value(file, entry, field, value, value_length, status, given);
}

}  // namespace

}  // namespace iso8211

using namespace iso8211;

int ddf_read_subfield(FILE *handle, std::string *tag, char *leader_id,
                      std::string *value, int *value_length, int *status) {
  ReaderFile *file = find_reader_file(handle);
  if (!file) return 0;
  bool given = false;
  int result = 0;
  try {
    result = read_subfield(file, tag, leader_id, value, value_length, status,
                           &given);
  } catch (const std::bad_alloc &) {
    *status = DDF_STATUS_FAILURE;
    given = false;
  }
  if (!given) value->clear();
  return result;
}

namespace {

/* True when the caller's text B (NUL-terminated) is the tag A.  A byte of
** B is read only when the bytes before it matched bytes of A that are not
** NUL, so nothing past B's terminator is read. */
inline bool same_tag(const std::string &a, const char *b) {
  const char *p = a.data();
  const size_t n = a.size();
  for (size_t i = 0; i < n; ++i)
    if (p[i] != b[i] || p[i] == 0) return false;
  return b[n] == 0;
}

/* The label of the current label cursor: the current label of each
** group, with "!" between groups; built again only when the cursor has
** moved. */
void build_label_text(ReaderFile *file, const FieldDescription &field) {
  file->label_text.clear();
  const size_t groups = file->label_cursor.size() < field.labels.size()
                            ? file->label_cursor.size()
                            : field.labels.size();
  for (size_t g = 0; g < groups; ++g) {
    if (g) file->label_text.push_back('!');
    const std::vector<std::string> &group = field.labels[g];
    const int at = file->label_cursor[g];
    if (at >= 0 && at < static_cast<int>(group.size()))
      file->label_text += group[at];
  }
  file->label_text_valid = true;
}

inline const std::string &current_label(ReaderFile *file,
                                        const FieldDescription &field) {
  if (!file->label_text_valid) build_label_text(file, field);
  return file->label_text;
}

const std::string none, number_of_dimensions = "NUMBER OF DIMENSIONS",
                        dimension_length = "DIMENSION LENGTH", i = "I";

/* Label and format of a value of the field being delivered, just handed
** out: its item and the label cursor stand on it.  The outputs are only
** written when they change, since a caller usually passes the same
** strings for every subfield. */
inline void describe_value(ReaderFile *file, const FieldDescription &field,
                           std::string *label, std::string *format) {
  put_text(label, field.labels.empty() ? none : current_label(file, field));
  put_text(format, field.format.empty()
                       ? none
                       : field.format[file->described_item].text);
}

/* Label and format of any other subfield, or of a value described under
** another tag. */
int describe_subfield(ReaderFile *file, const char *tag, std::string *label,
                      std::string *format) {
  const std::string *label_text = &none, *format_text = &none;
  /* The named description serves only for the presence of labels and
  ** format; the field being delivered stays current.  The usual call names
  ** the field being delivered, which is the first of its tag. */
  int named = file->current_field;
  if (named < 0 || !same_tag(file->fields[named].tag, tag))
    named = field_index(file, tag);
  int result = 1;
  const int state = file->delivery_state;
  const DirectoryEntry *entry =
      file->current_entry >= 0 &&
              file->current_entry < static_cast<int>(file->directory.size())
          ? &file->directory[file->current_entry]
          : nullptr;
  const FieldDescription *delivering =
      file->current_field >= 0 ? &file->fields[file->current_field] : nullptr;
  if (named < 0) {
    result = 0;
  } else if (state == DIMENSIONS) {
    label_text =
        file->current_dimension < 0 ? &number_of_dimensions : &dimension_length;
    format_text = &i;
  } else if (state == VALUES && entry && entry->dimension_count > 0 &&
             (file->current_value < 0 ||
              static_cast<size_t>(file->current_value) >= entry->value_count)) {
    label_text = &dimension_length;
    format_text = &i;
  } else if (delivering) {
    const FieldDescription &description = file->fields[named];
    if (!description.format.empty() && file->described_item >= 0 &&
        file->described_item < static_cast<int>(delivering->format.size()))
      format_text = &delivering->format[file->described_item].text;
    if (!description.labels.empty())
      label_text = &current_label(file, *delivering);
  }
  put_text(label, *label_text);
  put_text(format, *format_text);
  return result;
}

}  // namespace

int ddf_check_subfield(FILE *handle, const char *tag, std::string *label,
                       std::string *format) {
  ReaderFile *file = find_reader_file(handle);
  if (!file) {
    label->clear();
    format->clear();
    return 0;
  }
  try {
    if (file->value_described &&
        same_tag(file->fields[file->current_field].tag, tag)) {
      describe_value(file, file->fields[file->current_field], label, format);
      return 1;
    }
    return describe_subfield(file, tag, label, format);
  } catch (const std::bad_alloc &) {
    /* A label or format text that cannot be had fails the check, as a
    ** failed allocation fails every other operation. */
    return 0;
  }
}

namespace {

/* The entry whose values the next subfield begins or goes on with, when
** they are a run of whole bytes under one label that a caller can take at
** once; null otherwise.  *STARTS tells that the entry is the next field. */
const DirectoryEntry *next_value_run(const ReaderFile *file, bool *starts) {
  if (!file->record_loaded || file->current_entry < 0) return nullptr;
  int at = file->current_entry;
  *starts = file->delivery_state == FIELD_DONE;
  if (*starts) {
    if (++at >= static_cast<int>(file->directory.size())) return nullptr;
  } else if (file->delivery_state != VALUES || file->current_value < 0) {
    return nullptr;
  }
  const DirectoryEntry &entry = file->directory[at];
  if (entry.run_item < 0 || entry.run_bits % 8 != 0 || entry.field < 0 ||
      entry.value_count == 0 || (*starts && entry.dimension_count > 0))
    return nullptr;
  /* A tag holding a NUL byte is described under its text up to the NUL. */
  if (file->fields[entry.field].labels_move ||
      entry.tag.find('\0') != std::string::npos)
    return nullptr;
  return &entry;
}

/* ddf_read_value_run on an open reader file. */
int read_value_run(ReaderFile *file, std::string *tag, char *leader_id,
                   std::string *label, std::string *format, DdfValueRun *run) {
  bool starts = false;
  const DirectoryEntry *entry = next_value_run(file, &starts);
  if (!entry) return 1;
  const FieldDescription &field = file->fields[entry->field];
  size_t first = 0;
  if (starts) {
    /* The next field starts as ddf_read_subfield would start it; it is in
    ** the record already loaded. */
    int unused = 0;
    start_next_field(file, &unused);
    begin_values(file, field);
  } else {
    first = static_cast<size_t>(file->current_value) + 1;
  }
  const size_t count = entry->value_count - first;
  file->current_value = static_cast<int>(entry->value_count - 1);
  file->described_item = entry->run_item;
  run->status = DDF_STATUS_IN_FIELD;
  if (!end_of_field(file, &run->status)) return 0;
  run->first_status = count == 1 ? run->status
                      : starts   ? DDF_STATUS_START_OF_FIELD
                                 : DDF_STATUS_IN_FIELD;
  file->value_described = true;
  put_text(tag, entry->tag);
  *leader_id = file->leader_id;
  describe_value(file, field, label, format);
  run->width = static_cast<int>(entry->run_bits / 8);
  run->bytes =
      reinterpret_cast<const unsigned char *>(file->field_area.data()) +
      (entry->run_bit >> 3) + first * static_cast<size_t>(run->width);
  run->count = static_cast<long>(count);
  return 1;
}

}  // namespace

int ddf_read_value_run(FILE *handle, std::string *tag, char *leader_id,
                       std::string *label, std::string *format,
                       DdfValueRun *run) {
  run->count = 0;
  ReaderFile *file = find_reader_file(handle);
  if (!file) return 0;
  try {
    return read_value_run(file, tag, leader_id, label, format, run);
  } catch (const std::bad_alloc &) {
    /* A tag, label or format text that cannot be had fails the call, as a
    ** failed allocation fails every other operation. */
    run->count = 0;
    return 0;
  }
}

int ddf_binary_long(const unsigned char bytes[4], int32_t *value, int flag) {
  *value = binary_int32(
      bytes, flag ? ByteOrder::first_byte_most_significant : kMachineByteOrder);
  return 1;
}
