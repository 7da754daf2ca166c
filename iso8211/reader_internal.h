/*
** reader_internal.h — what the reader's files share: the records of an
** open file and the operations that one file offers another.  The public
** face is iso8211.h; the unit tests use this header too.
**
**   ReaderFile        one per open file: all its state
**   LeaderTail        the items both kinds of leader end with
**   FieldDescription  one per field of the data descriptive record
**   FormatItem        a node of a field's format tree
**   FormatWalk        where a walk of a format tree stands
**   DirectoryEntry    one per field of the current data record
**   ValueSpan         where one cut value stands in the record's bytes
**   ValueStore        the current record's value spans
**   ByteSource        where leader items and directory entries are read
**
** Lists of the file format are kept in std::vector; "none" in a link or a
** cursor is -1.  A value is not copied when its record is cut: it is
** delivered from the record's own bytes, which stay in the ReaderFile until
** the next record is loaded.  Cutting walks the format once and records
** each value's place and item (a ValueSpan); a field whose values are all
** of one fixed-size item is recorded as one run instead.
*/
#ifndef ISO8211_READER_INTERNAL_H
#define ISO8211_READER_INTERNAL_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "iso8211.h"

namespace iso8211 {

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

/* How a format tree's walk steps, worked out once with the tree: its
** compiled loop program, or the item-by-item walk (format_controls.cpp's
** own). */
struct WalkPlan;

/* Where a walk stands: the counter stack, and either the next op of the
** compiled program or the item last reported and the anchor of the
** item-by-item walk. */
struct FormatWalk {
  std::vector<int> counters;
  int item = 0;
  int anchor = 0;
  int position = 0;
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

struct FieldDescription {
  std::string tag;
  std::string controls; /* empty at level 1; [0] is the data structure code */
  /* From a numeric array descriptor: its count (0: none) and first
  ** extent. */
  int dimension_count = 0;
  int row_length = 0;
  /* Label groups in descriptor order; an empty string is an empty label. */
  std::vector<std::vector<std::string>> labels;
  bool labels_move = false; /* some group has more than one label */
  /* Format tree; empty when the field has none, else [0] is the root. */
  std::vector<FormatItem> format;
  bool has_binary = false; /* the tree holds a 'B' item */
  /* The item of every step when the walk reports one item only, as
  ** (B(16)) does; -1 otherwise. */
  int walk_constant = -1;
  /* How the walk steps otherwise; set with the tree. */
  std::shared_ptr<const WalkPlan> walk_plan;

  char structure_code() const { return controls.empty() ? 0 : controls[0]; }
};

/* ---- Data records ------------------------------------------------------- */

/* Where a value stands in the record's field area, and the format item
** that cut it (-1: the field has no format).  Mostly LENGTH bytes at byte
** START; a binary value cut by a format item with a width (w bits) is
** instead the w bits that begin at bit LENGTH (0 to 7) of byte START,
** since packed bits need not start on a byte boundary.  A length of 0 is
** an empty value. */
struct ValueSpan {
  uint32_t start;
  uint32_t length;
  int32_t item;
};

/* The spans of the current record's values, in blocks that are allocated
** once and kept for the records that follow; blocks of a fixed size keep
** the peak at the values' own size (a growing array would copy them). */
struct ValueStore {
  enum { BLOCK_BITS = 12, BLOCK = 1 << BLOCK_BITS };
  std::vector<std::vector<ValueSpan>> blocks; /* each of BLOCK spans */
  size_t count = 0;

  const ValueSpan &operator[](size_t i) const {
    return blocks[i >> BLOCK_BITS][i & (BLOCK - 1)];
  }
  void push(uint32_t start, uint32_t length, int32_t item) {
    const size_t block = count >> BLOCK_BITS;
    if (block == blocks.size()) blocks.emplace_back(BLOCK);
    blocks[block][count & (BLOCK - 1)] = ValueSpan{start, length, item};
    ++count;
  }
};

struct DirectoryEntry {
  std::string tag;
  int field_length = 0;
  int dimension_count = 0; /* from an array descriptor in the data */
  std::vector<int> extents;
  /* Index of the tag's description, found once when the directory is
  ** read (a leader-repeat directory serves many records); -1: none. */
  int field = -1;
  /* The field's values (its rows, one after another): VALUE_COUNT spans
  ** from FIRST_VALUE on in the file's store, or, when RUN_ITEM is not -1,
  ** a run of values of that item, RUN_BITS bits each, one after another
  ** from bit RUN_BIT of the field area, which need no spans. */
  size_t first_value = 0;
  size_t value_count = 0;
  int run_item = -1;
  uint32_t run_bits = 0;
  uint64_t run_bit = 0;
};

/* ---- The file --------------------------------------------------------- */

struct ReaderFile {
  FILE *stream = nullptr;

  /* The DDR's bytes as far as they have been read (from the leader that
  ** ddf_begin_file peeked at on), and the outcome of ddf_read_ddr, which
  ** reads it once: its result (-1 before the first call) and status. */
  std::string ddr_bytes;
  int ddr_result = -1;
  int ddr_status = 0;
  /* The leader values of the file: read from the DDR (the data records
  ** are read by its interchange level and tag size), or given by the
  ** caller of a file opened for writing. */
  int interchange_level = 0;
  int size_of_tag = 0;
  char inline_code_extension = 0;
  std::string char_set;
  std::vector<FieldDescription> fields;
  /* Each tag (packed by pack_tag) to its first description. */
  std::unordered_map<uint64_t, int> field_index;

  /* The current data record: its leader identifier, directory, the bytes
  ** of its field area (which its values point into) and its values.  After
  ** a leader-repeat record the leader identifier and the directory serve
  ** the records that follow. */
  bool record_loaded = false;
  bool leader_repeat = false;
  char leader_id = 0;
  std::vector<DirectoryEntry> directory;
  std::string field_area;
  ValueStore values;
  /* While a record is cut: bits of the byte before the cursor that belong
  ** to the next binary subfield. */
  int bit_offset = 0;

  /* Delivery: where it stands (subfield_delivery.cpp's states), the entry,
  ** description, dimension and value it is at (-1: before the first), the
  ** label cursor (the current label of each group of the field) and the
  ** label text it gives (rebuilt when the cursor has moved), and the format
  ** item of the value last delivered (0, the root, before a field's first
  ** value). */
  int delivery_state = 0;
  int current_entry = -1;
  int current_field = -1;
  int current_dimension = -1;
  int current_value = -1;
  std::vector<int> label_cursor;
  std::string label_text;
  bool label_text_valid = false;
  int described_item = 0;
  /* A value was delivered by the last ddf_read_subfield, so that the
  ** current item and label cursor describe it. */
  bool value_described = false;
};

/* ---- reader_file.cpp ---------------------------------------------------- */

/* The file the last operation worked on. */
extern ReaderFile *current_file;
/* Finds the open file whose stream is HANDLE in the registry and makes it
** current. */
ReaderFile *search_reader_file(FILE *handle);
/* The same, asking the registry only when HANDLE is not the current file
** (every call of a read loop names the same file). */
inline ReaderFile *find_reader_file(FILE *handle) {
  ReaderFile *file = current_file;
  if (file && handle && file->stream == handle) return file;
  return search_reader_file(handle);
}
/* Reads one byte ahead: status 4 when the file has ended (end of file,
** 0x1A or '^'); the byte is put back otherwise.  1, or 0 for an unknown
** handle. */
int probe_end_of_file(FILE *handle, int *status);

/* ---- leaders.cpp -------------------------------------------------------- */

/* Where leader items and directory entries are read from: a data record's
** straight from the stream; the descriptive record's through KEPT, which
** holds every byte of it read so far (from the leader that ddf_begin_file
** peeked at on) and takes in each further byte as it is read, so that no
** byte of it is read from the file twice. */
struct ByteSource {
  FILE *stream;
  std::string *kept = nullptr;
  size_t at = 0; /* the next byte of KEPT */

  /* The next byte, or EOF. */
  int next() { return kept ? next_kept() : std::getc(stream); }
  /* The next byte through KEPT. */
  int next_kept();
};

/* Reads an item of N characters into ITEM (a field terminator ends it
** early and is consumed).  1 when N bytes were read without a terminator or
** the N-th was the terminator. */
int read_leader_chars(ByteSource &source, std::string *item, int n);
/* A one-character item (0 when it is only a field terminator). */
int read_leader_char(ByteSource &source, char *value);
/* Reads an N-character item and converts it as a decimal integer. */
int read_leader_number(ByteSource &source, int n, int *value);
/* The leader's last items: base address (5 characters), extended
** character set (3), then the entry map: sizes of the field length (1 to 9),
** of the field position (1 to 9), the reserved digit and the size of the
** field tag (1 to 7).  0 on a short read or a size out of range. */
int read_leader_tail(ByteSource &source, LeaderTail *tail);
/* Reads exactly N bytes into BUFFER (replacing it), in chunks.  The buffer
** grows only with the bytes actually read. */
int read_record_bytes(FILE *stream, std::string *buffer, long n);
/* The same, appending to BUFFER. */
int append_record_bytes(FILE *stream, std::string *buffer, long n);
/* Reads one directory entry of the sizes that MAP gives: tag, field length
** and field position. */
int read_directory_entry(ByteSource &source, const LeaderTail &map,
                         std::string *tag, int *length, int *position);
/* Decimal integer scan: blanks, optional sign, digits (clamped to int). */
int scan_integer(const char *text, int *value);

/* ---- ddr.cpp ------------------------------------------------------------ */

/* Index of the first description tagged TAG (a NUL-terminated text), or
** -1. */
int field_index(const ReaderFile *file, const char *tag);
/* The same for a tag of any bytes, NUL included. */
int field_index(const ReaderFile *file, const std::string &tag);
/* True when TAG reads as an integer; its value in *number. */
bool tag_number(const std::string &tag, int *number);

/* ---- descriptors.cpp ---------------------------------------------------- */

/* Next token of the NUL-terminated text at *cursor, delimited by any
** character of DELIMITERS (the delimiter is overwritten with NUL); null
** when none is left. */
char *next_token(char **cursor, const char *delimiters);
/* Puts the empty marker where an empty item would vanish between units. */
int mark_empty_tokens(std::string *text);
/* True when a token is the empty marker alone: an empty item. */
bool is_empty_marker(const char *token);
int parse_labels(FieldDescription *field, const char *descriptor);
int parse_array_descriptor(FieldDescription *field, const char *descriptor);
/* The count and extents of an array descriptor whose items NEXT_ITEM
** hands out one per call (false when none is left): a count of at least
** 2, then exactly that many extents, each item at most 7 characters.
** The count, or 0 when the descriptor is refused. */
typedef bool (*ArrayItemSource)(void *context, const char **item,
                                size_t *length);
int parse_array_extents(ArrayItemSource next_item, void *context,
                        std::vector<int> *extents);

/* ---- format_controls.cpp ------------------------------------------------ */

int parse_format_controls(FieldDescription *field, const char *text);
/* Puts a walk back at the root of its tree. */
void reset_format_walk(FormatWalk *walk);
/* The walk's next item of FIELD's tree; -1 when the walk fails. */
int step_format_walk(FormatWalk *walk, const FieldDescription &field);
/* The same step by the item-by-item walk, whatever the tree: the walk of
** trees that hold a group of factor 0, and the one that the compiled
** program and the constant item are tested against. */
int step_format_walk_item_by_item(FormatWalk *walk,
                                  const FieldDescription &field);

/* ---- data_record.cpp ---------------------------------------------------- */

/* Loads the next data record and cuts its fields into values. */
int load_data_record(ReaderFile *file);

/* ---- field_cutting.cpp -------------------------------------------------- */

typedef const unsigned char *Cursor;

/* Cuts the field of ENTRY, which starts at *CURSOR, into its values, and
** moves the cursor past it; WALK serves the format walk. */
int cut_field_values(ReaderFile *file, DirectoryEntry *entry,
                     const FieldDescription &field, FormatWalk *walk,
                     Cursor *cursor, Cursor area_end);

/* ---- subfield_cutting.cpp ----------------------------------------------- */

/* Every cut finds one value between *CURSOR and END and moves the cursor
** past it; *VALUE gets where it stands (its bytes are not copied).  A value
** longer than DDF_SCRATCH_SIZE bytes fails the cut. */
/* A text value of WIDTH characters or up to DELIMITER, or a binary value
** that carries its own length (type B, WIDTH 0), whose last byte's bits
** past its bit count it clears in the field area; binary items with a
** width are bits, cut by cut_binary_bits.  Clears the bit offset. */
int cut_subfield(ReaderFile *file, Cursor *cursor, Cursor end, char type,
                 int width, char delimiter, Cursor *value, long *length);
int cut_delimited(Cursor *cursor, Cursor end, char delimiter, Cursor *value,
                  long *length);
/* WIDTH bits: *START gets the byte they begin in and *SHIFT the bit (0 to
** 7, from the most significant) within it. */
int cut_binary_bits(ReaderFile *file, Cursor *cursor, Cursor end, int width,
                    Cursor *start, int *shift);

}  // namespace iso8211

#endif
