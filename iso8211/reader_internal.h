/*
** reader_internal.h — the reader's records and internal operations.
**
** The public face is iso8211.h; this header is shared by the reader's own
** files and its unit tests.  Everything works on plain records:
**
**   ReaderFile        one per open file (registry entry and all its state)
**   LeaderTail        the items both kinds of leader end with
**   DdrLeader         the first 24 bytes of the file
**   FieldDescription  one per field of the data descriptive record
**   FormatItem        a node of a field's format tree
**   RecordLeader      the current data record's leader
**   DirectoryEntry    one per field of the current data record
**   SubfieldValue     one cut value of a field
**
** Lists of the file format are kept in std::vector; "none" in a link or a
** cursor is -1.  Every value of the current record lives in one byte arena
** of the ReaderFile, so loading a record costs no allocation per value.
*/
#ifndef ISO8211_READER_INTERNAL_H
#define ISO8211_READER_INTERNAL_H

#include <cstdio>
#include <string>
#include <vector>

#include "iso8211.h"

namespace iso8211 {

/* The one-byte text that stands for an empty item before tokenizing. */
const char EMPTY_MARKER = '\xff';
/* True when a token is the empty marker alone: an empty item. */
inline bool is_empty_marker(const char *token) {
  return token[0] == EMPTY_MARKER && token[1] == 0;
}
/* Reads of data stream bytes are done in chunks of at most this size. */
const long READ_CHUNK = 32767;

/* ---- Format controls ---------------------------------------------------- */

struct FormatItem {
  int repetition = 0; /* factor before the item or group; 1 for the root */
  char type = 0;      /* type letter; 0 for the root and for groups */
  int width = 0;      /* digits inside the parentheses after the letter */
  char delimiter = 0; /* last non-digit inside them; 0 when none */
  int first_child = -1;
  int next = -1;
  int back = -1; /* its group when it is a first child, else its predecessor */
  std::string text; /* as ddf_check_subfield reports it: A(4), B(16), A */
};

/* ---- Leaders ------------------------------------------------------------ */

/* The last items of every leader: the base address of the field area, the
** extended character set and the entry map (the sizes of the parts of a
** directory entry). */
struct LeaderTail {
  int base_address = 0;
  std::string char_set;
  int size_of_length = 0;
  int size_of_position = 0;
  int reserved = 0;
  int size_of_tag = 0;

  /* Bytes of the directory (before its field terminator) and of an entry. */
  long directory_size() const { return static_cast<long>(base_address) - 25; }
  long entry_size() const {
    return static_cast<long>(size_of_tag) + size_of_length + size_of_position;
  }
};

/* ---- Data descriptive record ------------------------------------------- */

struct DdrLeader : LeaderTail {
  int record_length = 0;
  int interchange_level = 0;
  char leader_id = 0;
  char inline_code_extension = 0;
  char version = 0;
  char application = 0;
  int field_control_length = 0;
};

struct FieldDescription {
  std::string tag;
  int field_length = -1;
  int field_position = -1;
  std::string controls; /* empty at level 1; [0] is the data structure code */
  std::string name;
  int dimension_count = 0; /* from a numeric array descriptor */
  std::vector<int> extents;
  int row_length = 0;
  /* Label groups in descriptor order; an empty string is an empty label. */
  std::vector<std::vector<std::string>> labels;
  bool labels_move = false; /* some group has more than one label */
  /* Format tree; empty when the field has none, else [0] is the root. */
  std::vector<FormatItem> format;
  bool has_binary = false; /* the tree holds a 'B' item */
  /* The walk from the root is a fixed sequence of items that ends in a
  ** cycle; for small trees it is worked out once: walk_items[i] is the item
  ** of the i-th step, and after the last one the walk goes on at
  ** walk_items[walk_cycle].  walk_cycle is -1 when not worked out. */
  std::vector<int> walk_items;
  int walk_cycle = -1;

  char structure_code() const { return controls.empty() ? 0 : controls[0]; }
};

/* ---- Data records ------------------------------------------------------- */

struct RecordLeader : LeaderTail {
  int record_length = 0;
  char level_char = 0;
  char leader_id = 0;
  std::string controls; /* the five characters at positions 7 to 11 */
};

/* A value's bytes are value_length bytes at value_offset in the file's
** value arena (followed there by a NUL).  An empty value has no bytes. */
struct SubfieldValue {
  unsigned offset = 0;
  unsigned length = 0;
  /* The format item the value was cut by (-1: none).  Delivery walks the
  ** same items in the same order, so it takes them from here. */
  int item = -1;
  bool empty = true;
  bool starts_row = false; /* first value of a row */
};

struct DirectoryEntry {
  std::string tag;
  int field_length = 0;
  int field_position = 0;
  int dimension_count = 0; /* from an array descriptor in the data */
  std::vector<int> extents;
  std::vector<SubfieldValue> values; /* the field's rows, one after another */
};

/* ---- The file --------------------------------------------------------- */

struct ReaderFile {
  FILE *stream = nullptr;

  std::vector<FieldDescription> fields;
  DdrLeader ddr_leader;

  std::vector<DirectoryEntry> directory;
  bool record_loaded = false;
  RecordLeader record_leader;
  std::string field_area; /* bytes of the record being loaded */
  /* Arena of the current record's values: value_used bytes of value_bytes
  ** are taken; the vector's size is the arena's capacity. */
  std::vector<char> value_bytes;
  size_t value_used = 0;
  std::string token_buffer; /* NUL-terminated copy for tokenizing */
  /* Value lists of released entries, kept to spare reallocations. */
  std::vector<std::vector<SubfieldValue>> spare_values;

  /* Label cursor: the current label of each group of the field, and the
  ** label text it gives (rebuilt when the cursor has moved). */
  std::vector<int> label_cursor;
  std::string label_text;
  bool label_text_valid = false;

  /* Format walk. */
  std::vector<int> counters;
  int current_item = -1;
  int anchor = -1;
  int walk_position = 0; /* in the description's walk_items */

  int current_field = -1;     /* -1: the head (none) */
  int current_dimension = -1; /* -1: before the first extent */
  int current_entry = -1;     /* -1: the head of the directory */
  int current_value = -1;     /* -1: before the field's first value */

  bool leader_repeat = false;
  int bit_offset = 0;
  unsigned char saved_byte = 0;
  int delivery_state = 0;

  ReaderFile *next = nullptr;
  ReaderFile *previous = nullptr;
};

/* The buffer every subfield value is cut into; shared by all open files. */
extern unsigned char scratch_buffer[DDF_SCRATCH_SIZE + 1];

/* ---- reader_file.cpp ---------------------------------------------------- */

/* Finds the open file whose stream is HANDLE and makes it current. */
ReaderFile *find_reader_file(FILE *handle);
/* Reads one byte ahead: status 4 when the file has ended (end of file,
** 0x1A or '^'); the byte is put back otherwise.  1, or 0 for an unknown
** handle. */
int probe_end_of_file(FILE *handle, int *status);

/* ---- leaders.cpp -------------------------------------------------------- */

/* Reads an item of N characters into ITEM (a field terminator ends it
** early and is consumed).  1 when N bytes were read without a terminator or
** the N-th was the terminator. */
int read_leader_chars(FILE *stream, std::string *item, int n);
/* A one-character item (0 when it is only a field terminator). */
int read_leader_char(FILE *stream, char *value);
/* Reads an N-character item and converts it as a decimal integer. */
int read_leader_number(FILE *stream, int n, int *value);
/* The leader's last items: base address (5 characters), extended
** character set (3), then the entry map: sizes of the field length (1 to 9),
** of the field position (1 to 9), the reserved digit and the size of the
** field tag (1 to 7).  0 on a short read or a size out of range. */
int read_leader_tail(FILE *stream, LeaderTail *tail);
/* Reads exactly N bytes into BUFFER (replacing it), in 32767-byte chunks.
** The buffer grows only with the bytes actually read. */
int read_record_bytes(FILE *stream, std::string *buffer, long n);
/* The same, appending to BUFFER. */
int append_record_bytes(FILE *stream, std::string *buffer, long n);
/* Reads one directory entry: tag, field length and field position. */
int read_directory_entry(FILE *stream, int size_of_tag, int size_of_length,
                         int size_of_position, std::string *tag, int *length,
                         int *position);
/* Decimal integer scan: blanks, optional sign, digits (clamped to int). */
int scan_integer(const char *text, int *value);

/* ---- ddr.cpp ------------------------------------------------------------ */

int parse_ddr(ReaderFile *file);
/* Makes the first description tagged TAG current; its index or -1. */
int find_field_description(ReaderFile *file, const char *tag);
/* The same lookup without changing the current description. */
int lookup_field_description(const ReaderFile *file, const char *tag);
int check_ddr_tags(const ReaderFile *file);
/* True when TAG reads as an integer; its value in *number. */
bool tag_number(const std::string &tag, int *number);

/* ---- descriptors.cpp ---------------------------------------------------- */

/* Next token of the NUL-terminated text at *cursor, delimited by any
** character of DELIMITERS (the delimiter is overwritten with NUL); null
** when none is left. */
char *next_token(char **cursor, const char *delimiters);
/* Puts the empty marker where an empty item would vanish between units. */
int mark_empty_tokens(std::string *text);
int parse_labels(FieldDescription *field, const char *descriptor);
int parse_array_descriptor(FieldDescription *field, const char *descriptor);

/* ---- format_controls.cpp ------------------------------------------------ */

int parse_format_controls(FieldDescription *field, const char *text);
/* Puts the walk of the current description's tree back at its root. */
void reset_format_walk(ReaderFile *file);
int next_format_item(ReaderFile *file, char *type, int *width, char *delimiter);
/* The next item of a walk worked out in advance (FIELD's walk_cycle is not
** -1), from the file's walk position, which moves on. */
inline int next_walk_item(ReaderFile *file, const FieldDescription &field) {
  const int item = field.walk_items[file->walk_position];
  if (++file->walk_position == static_cast<int>(field.walk_items.size()))
    file->walk_position = field.walk_cycle;
  return item;
}

/* ---- data_record.cpp ---------------------------------------------------- */

int load_data_record(ReaderFile *file);
void release_data_record(ReaderFile *file);
int check_record_directory(const ReaderFile *file);

/* ---- field_cutting.cpp -------------------------------------------------- */

typedef const unsigned char *Cursor;

int cut_field_values(ReaderFile *file, DirectoryEntry *entry,
                     const FieldDescription &field, Cursor *cursor,
                     Cursor area_end);
int cut_value_rows(ReaderFile *file, DirectoryEntry *entry, Cursor *cursor,
                   Cursor end, int row_length, long field_bytes_left);
int split_value_rows(ReaderFile *file, DirectoryEntry *entry, char *text,
                     int row_length);
int label_count(const FieldDescription &field, int *row_length);
int read_data_array_descriptor(DirectoryEntry *entry, Cursor *cursor,
                               Cursor end, int *row_length);
/* Appends a value to ENTRY (LENGTH bytes, or an empty value when EMPTY). */
void add_value(ReaderFile *file, DirectoryEntry *entry, const void *bytes,
               unsigned length, bool empty, bool starts_row, int item = -1);

/* ---- subfield_cutting.cpp ----------------------------------------------- */

/* Cut one value into the scratch buffer; *length gets its byte count. */
int cut_subfield(ReaderFile *file, Cursor *cursor, Cursor end, char type,
                 int *width, char delimiter, long *length);
int cut_delimited(Cursor *cursor, Cursor end, char delimiter, long *length);
int cut_fixed_chars(Cursor *cursor, Cursor end, int width, long *length);
/* WIDTH bits to OUT (at most DDF_SCRATCH_SIZE bytes); *bytes gets their
** count ceil(width / 8). */
int cut_binary_bits(ReaderFile *file, Cursor *cursor, Cursor end, int width,
                    unsigned char *out, long *bytes);

/* ---- subfield_delivery.cpp ---------------------------------------------- */

void build_label_cursor(ReaderFile *file, const FieldDescription &field);
/* Moves the cursor on; false when no entry changed its label. */
bool advance_label_cursor(ReaderFile *file, const FieldDescription &field);

}  // namespace iso8211

#endif
