/*
** ddr.cpp — the data descriptive record: its leader, its directory and one
** FieldDescription per field (controls, name, labels or numeric array
** descriptor, format controls), the tag checks and ddf_read_ddr.
*/
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "reader_internal.h"

namespace iso8211 {

namespace {

// The items are read in the order they stand in the stream, so the calls cannot be reordered. The
// first item that is out of range ends the reading with 0.
int read_ddr_leader(FILE *stream, DdrLeader *l) {
  if (!read_leader_number(stream, 5, &l->record_length)) return 0;
  if (!read_leader_number(stream, 1, &l->interchange_level)) return 0;
  if (l->interchange_level < 1 || l->interchange_level > 3) return 0;
  if (!read_leader_char(stream, &l->leader_id) || l->leader_id != 'L') return 0;
  if (!read_leader_char(stream, &l->inline_code_extension)) return 0;
  if (!read_leader_char(stream, &l->version)) return 0;
  if (!read_leader_char(stream, &l->application)) return 0;
  if (!read_leader_number(stream, 2, &l->field_control_length)) return 0;
  // Level 1 fields carry no controls, while levels 2 and 3 carry exactly 6 bytes. read_field_area
  // subtracts this length from each field's length, so a mismatch would shift every later read.
  if (l->field_control_length != (l->interchange_level == 1 ? 0 : 6)) return 0;
  return read_leader_tail(stream, l);
}

// Empty text counts as numeric, but read_field_description calls this only with a token, and a
// token has at least one character.
bool is_numeric_descriptor(const char *text) {
  for (; *text; ++text)
    if (!((*text >= '0' && *text <= '9') || *text == ',')) return false;
  return true;
}

/* The field description's data after its controls (levels 2 and 3). */
int read_field_description(FILE *stream, FieldDescription *field, long rest) {
  const char code = field->structure_code();
  std::string data;
  // Fewer than two bytes cannot hold a name and a format. They are still consumed so that the
  // stream stands at the next field.
  if (code == '0' && rest < 2) return read_record_bytes(stream, &data, rest);
  if (!read_record_bytes(stream, &data, rest)) return 0;
  // next_token skips runs of delimiters, so an empty name would vanish and the descriptor would be
  // taken for the name. The marker holds the place of each empty part.
  mark_empty_tokens(&data);

  const char *delimiters = "\x1e\x1f";
  // The tokenizer writes NULs into data and returns pointers into it, so data must outlive the
  // parsing below and must not be changed during it.
  char *cursor = &data[0];
  const char *name = next_token(&cursor, delimiters);
  if (name && !is_empty_marker(name)) field->name = name;
  if (code != '0') {
    const char *descriptor = name ? next_token(&cursor, delimiters) : nullptr;
    if (descriptor && !is_empty_marker(descriptor)) {
      // Digits and commas alone, such as "2,10,20", are array extents for code '2'. Any other
      // descriptor, such as "*X!Y", is read as labels, even for an array.
      if (code == '2' && is_numeric_descriptor(descriptor)) {
        if (!parse_array_descriptor(field, descriptor)) return 0;
      } else if (!parse_labels(field, descriptor)) {
        return 0;
      }
    }
    // Without a descriptor token the text is used up, so no format can follow. A description that
    // stops early is accepted and its format stays empty.
    if (!descriptor) return 1;
  } else if (!name) {
    return 1;
  }
  const char *format = next_token(&cursor, delimiters);
  if (format && !is_empty_marker(format))
    return parse_format_controls(field, format);
  return 1;
}

// The field descriptions are read one after another in directory order. Field positions are not
// consulted, so each branch has to consume exactly field_length bytes for the next field to start
// in the right place.
int read_field_area(ReaderFile *file) {
  FILE *stream = file->stream;
  const DdrLeader &leader = file->ddr_leader;
  const int level = leader.interchange_level;
  const int control_length = leader.field_control_length;
  std::string item;
  for (FieldDescription &field : file->fields) {
    int number = -1;
    const bool control = tag_number(field.tag, &number);
    if (control && number == 0) {
      /* The file control field is consumed; nothing of it is used. */
      if (level > 1 && !read_leader_chars(stream, &item, control_length))
        return 0;
      // The controls are already consumed above level 1, so only the rest is read: a field of 30
      // bytes at level 2 leaves 24.
      if (!read_record_bytes(stream, &item,
                             static_cast<long>(field.field_length) -
                                 (level > 1 ? control_length : 0)))
        return 0;
    } else if (control && number == 2) {
      if (!read_leader_chars(stream, &item, field.field_length)) return 0;
    } else if (level == 1) {
      // At level 1 the whole field is the name. Controls, labels and format stay empty, which is
      // what selects the first cutting rule in cut_field_values.
      if (!read_leader_chars(stream, &field.name, field.field_length)) return 0;
    } else {
      if (!read_leader_chars(stream, &field.controls, control_length)) return 0;
      if (!read_field_description(
              stream, &field,
              static_cast<long>(field.field_length) - control_length))
        return 0;
    }
  }
  return 1;
}

}  // namespace

bool tag_number(const std::string &tag, int *number) {
  return !tag.empty() && scan_integer(tag.c_str(), number);
}

namespace {

/* A tag of up to 7 bytes as one number (its bytes and its length); false
** for a longer one. */
bool pack_tag(const char *tag, size_t length, uint64_t *key) {
  // The key has 8 bytes: the lowest holds the length, which leaves room for 7 tag bytes.
  if (length > 7) return false;
  *key = length;
  // Byte i goes to bits 8 * (i + 1) and up, so "AB" becomes 0x424102. The unsigned char cast keeps
  // a byte above 127 from spreading its sign over the higher bits.
  for (size_t i = 0; i < length; ++i) {
    *key |= static_cast<uint64_t>(static_cast<unsigned char>(tag[i]))
            << (8 * (i + 1));
  }
  return true;
}

/* At levels 1 and 2: control tags first, ascending, 0001 among them, and
** no tag twice. */
int check_ddr_tags(const ReaderFile *file) {
  bool data_tag_seen = false;
  int highest_control = -1;
  bool record_id_seen = false;
  std::vector<std::string> tags;
  tags.reserve(file->fields.size());
  for (const FieldDescription &field : file->fields) {
    int number = -1;
    // A numeric tag of 10 or more counts as a data tag, and no control tag may follow it.
    if (tag_number(field.tag, &number) && number >= 0 && number <= 9) {
      /* Control tags stand first, in strictly ascending order. */
      if (data_tag_seen || number <= highest_control) return 0;
      highest_control = number;
      if (number == 1) record_id_seen = true;
    } else {
      data_tag_seen = true;
    }
    tags.push_back(field.tag);
  }
  /* No tag may appear twice. */
  std::sort(tags.begin(), tags.end());
  if (std::adjacent_find(tags.begin(), tags.end()) != tags.end()) return 0;
  return record_id_seen ? 1 : 0;
}

}  // namespace

// Starts from the beginning of the file with cleared descriptions and, on success, leaves the
// stream just behind the field area. The tags come from the directory first, because
// read_field_area chooses its branch by tag.
int parse_ddr(ReaderFile *file) {
  FILE *stream = file->stream;
  std::rewind(stream);
  file->fields.clear();
  file->field_index.clear();
  file->ddr_leader = DdrLeader();
  file->current_field = -1;
  DdrLeader &leader = file->ddr_leader;
  if (!read_ddr_leader(stream, &leader)) return 0;

  for (long consumed = 0; consumed < leader.directory_size();
       consumed += leader.entry_size()) {
    FieldDescription field;
    if (!read_directory_entry(stream, leader.size_of_tag, leader.size_of_length,
                              leader.size_of_position, &field.tag,
                              &field.field_length, &field.field_position))
      return 0;
    file->fields.push_back(std::move(field));
  }
  // The byte that closes the directory is consumed here, so that the field area starts at the next
  // read.
  if (std::getc(stream) == EOF) return 0;

  if (!read_field_area(file)) return 0;
  if (leader.interchange_level < 3 && !check_ddr_tags(file)) return 0;
  /* The index keeps the first description of each tag (level 3 files may
  ** repeat a tag). */
  file->field_index.reserve(file->fields.size());
  for (size_t i = 0; i < file->fields.size(); ++i) {
    const std::string &tag = file->fields[i].tag;
    uint64_t key = 0;
    // emplace leaves an existing key alone, which is what keeps the first description. A tag too
    // long to pack gets no entry, and looking it up gives -1.
    if (pack_tag(tag.data(), tag.size(), &key))
      file->field_index.emplace(key, static_cast<int>(i));
  }
  file->current_field = -1;
  return 1;
}

namespace {

int indexed_field(const ReaderFile *file, const char *tag, size_t length) {
  uint64_t key = 0;
  if (!pack_tag(tag, length, &key)) return -1;
  const auto found = file->field_index.find(key);
  return found == file->field_index.end() ? -1 : found->second;
}

}  // namespace

int field_index(const ReaderFile *file, const char *tag) {
  /* Tags are at most 7 bytes; a longer text names no description, so the
  ** count stops at 8. */
  size_t n = 0;
  while (n < 8 && tag[n]) ++n;
  return indexed_field(file, tag, n);
}

int field_index(const ReaderFile *file, const std::string &tag) {
  return indexed_field(file, tag.data(), tag.size());
}

// An unknown tag returns -1 and leaves the current field as it was.
int make_field_current(ReaderFile *file, const char *tag) {
  const int found = field_index(file, tag);
  if (found >= 0) file->current_field = found;
  return found;
}

}  // namespace iso8211

using namespace iso8211;

// Hands out the raw bytes of the descriptive record, read again from the start of the file. The
// status is a failure until the end, so each early return reports one unless it sets another
// status.
int ddf_read_ddr(FILE *handle, std::string *text, int *status) {
  *status = DDF_STATUS_FAILURE;
  ReaderFile *file = find_reader_file(handle);
  if (!file) return 0;
  try {
    // The descriptions are parsed only while there are none; later calls reuse them.
    if (file->fields.empty() && !parse_ddr(file)) {
      if (std::feof(file->stream)) *status = DDF_STATUS_END_OF_FILE;
      return 0;
    }
    // A leader may give 0 as record length. The end of the last field then gives it: base address
    // 100, position 40 and length 20 make 160.
    long long length = file->ddr_leader.record_length;
    if (length == 0) {
      length = file->ddr_leader.base_address;
      if (!file->fields.empty())
        length += static_cast<long long>(file->fields.back().field_position) +
                  file->fields.back().field_length;
    }
    // The sum is formed in long long and tested before the cast, because long has only 32 bits on
    // some platforms.
    if (length > LONG_MAX || length > INT_MAX) return 0;
    std::rewind(file->stream);
    if (!read_record_bytes(file->stream, text, static_cast<long>(length)))
      return 0;
    if (!probe_end_of_file(handle, status)) return 0;
    if (*status != DDF_STATUS_END_OF_FILE) *status = DDF_STATUS_END_OF_RECORD;
    return 1;
  } catch (const std::bad_alloc &) {
    return 0;
  }
}
