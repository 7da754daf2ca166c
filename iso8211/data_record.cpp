/*
** data_record.cpp — loading one data record at a time: its leader, its
** directory, its field area, and the cutting of every field into values.
**
** A record with leader identifier 'R' switches the file to leader-repeat
** mode: the records after it carry only a field area, laid out by the 'R'
** record's directory.  Real files let those field areas vary in length, so
** they are read field by field: a field whose format holds a binary item
** takes its directory length, any other field runs up to and including its
** first field terminator.  A repeated record that keeps the 'R' record's
** layout reads exactly as the fixed layout would.
*/
#include <climits>
#include <new>

#include "reader_internal.h"

namespace iso8211 {

namespace {

const size_t KEPT_VALUE_BLOCKS = 16;

struct RecordLeader : LeaderTail {
  int record_length = 0;
  char level_char = 0;
  char leader_id = 0;
  std::string controls; /* the five characters at positions 7 to 11 */
};

int read_record_leader(ByteSource &source, int ddr_size_of_tag,
                       RecordLeader *l) {
  if (!read_leader_number(source, 5, &l->record_length)) return 0;
  if (!read_leader_char(source, &l->level_char)) return 0;
  if (!read_leader_char(source, &l->leader_id)) return 0;
  if (l->leader_id != 'D' && l->leader_id != 'R') return 0;
  if (!read_leader_chars(source, &l->controls, 5)) return 0;
  return read_leader_tail(source, l) && l->size_of_tag == ddr_size_of_tag;
}

void out_of_memory_for_entry() {
#if defined(TORVELIN_DOS) && TORVELIN_DOS
  std::printf("\nLOAD RECORD ERROR - can't allocate new_dr structure\n");
#endif
}

void out_of_memory_for_field_area(long length) {
#if defined(TORVELIN_DOS) && TORVELIN_DOS
  std::printf("\nLOAD RECORD ERROR - can't allocate space for field string\n");
  std::printf("  fld_len = %ld, total length = %ld \n", length, length);
#else
  (void)length;
#endif
}

/* At levels 1 and 2 the first field is 0001 and the others follow the
** DDR's order. */
int check_record_directory(const ReaderFile *file) {
  const std::vector<DirectoryEntry> &dir = file->directory;
  if (dir.empty()) return 0;
  int number = 0;
  if (!tag_number(dir[0].tag, &number) || number != 1) return 0;
  /* Later fields follow the DDR's order; a tag may repeat.  At these
  ** levels the DDR's tags are unique, so each has one place to be found. */
  int from = 0;
  for (size_t i = 1; i < dir.size(); ++i) {
    const int at = field_index(file, dir[i].tag);
    if (at < from) return 0;
    from = at;
  }
  return 1;
}

/* Leader and directory of a record that has its own (not a repeat). */
int read_leader_and_directory(ReaderFile *file, long *area_length) {
  ByteSource source{file->stream};
  RecordLeader leader;
  if (!read_record_leader(source, file->size_of_tag, &leader)) return 0;
  file->leader_id = leader.leader_id;
  if (leader.leader_id == 'R') file->leader_repeat = true;

  int last_position = 0;
  for (long consumed = 0; consumed < leader.directory_size();
       consumed += leader.entry_size()) {
    try {
      file->directory.emplace_back();
    } catch (const std::bad_alloc &) {
      out_of_memory_for_entry();
      return 0;
    }
    DirectoryEntry &e = file->directory.back();
    if (!read_directory_entry(source, leader, &e.tag, &e.field_length,
                              &last_position))
      return 0;
    e.field = field_index(file, e.tag.c_str());
  }
  if (file->directory.empty()) return 0;
  const int level = file->interchange_level;
  if ((level == 1 || level == 2) && !check_record_directory(file)) return 0;
  if (source.next() == EOF) return 0;

  long long length = leader.record_length;
  if (length == 0) {
    length = static_cast<long long>(leader.base_address) + last_position +
             file->directory.back().field_length;
    if (length > INT_MAX) return 0;
  }
  *area_length = static_cast<long>(length - leader.base_address);
  return *area_length >= 0;
}

/* The field area of a repeated record, field by field (see above). */
int read_repeated_field_area(ReaderFile *file) {
  FILE *stream = file->stream;
  std::string &area = file->field_area;
  area.clear();
  for (DirectoryEntry &e : file->directory) {
    if (e.field < 0) return 0;
    const size_t start = area.size();
    if (file->fields[e.field].has_binary) {
      if (!append_record_bytes(stream, &area, e.field_length)) return 0;
    } else {
      for (;;) {
        const int c = std::getc(stream);
        if (c == EOF) return 0;
        area.push_back(static_cast<char>(c));
        if (c == DDF_FIELD_TERMINATOR) break;
      }
    }
    if (area.size() > INT_MAX) return 0;
    e.field_length = static_cast<int>(area.size() - start);
  }
  return 1;
}

/* Lets go of the current record: its values, and its leader and directory
** unless they serve the records that follow. */
void release_data_record(ReaderFile *file) {
  if (file->record_loaded || !file->directory.empty()) {
    if (file->leader_repeat) {
      /* The leader and the entries serve the records that follow. */
      for (DirectoryEntry &e : file->directory) {
        e.dimension_count = 0;
        e.extents.clear();
        e.value_count = 0;
        e.run_item = -1;
      }
    } else {
      file->leader_id = 0;
      file->directory.clear();
    }
  }
  /* The value blocks are kept for the next record, but not the many that
  ** an exceptionally large record needed. */
  file->values.count = 0;
  if (file->values.blocks.size() > KEPT_VALUE_BLOCKS)
    file->values.blocks.resize(KEPT_VALUE_BLOCKS);
  file->record_loaded = false;
  file->current_entry = -1;
  file->current_value = -1;
  file->label_cursor.clear();
  file->label_text_valid = false;
}

}  // namespace

int load_data_record(ReaderFile *file) {
  release_data_record(file);
  if (!file->leader_repeat) {
    long area_length = 0;
    if (!read_leader_and_directory(file, &area_length)) return 0;
    try {
      if (!read_record_bytes(file->stream, &file->field_area, area_length))
        return 0;
    } catch (const std::bad_alloc &) {
      out_of_memory_for_field_area(area_length);
      return 0;
    }
  } else {
    if (file->directory.empty()) return 0;
    try {
      if (!read_repeated_field_area(file)) return 0;
    } catch (const std::bad_alloc &) {
      out_of_memory_for_field_area(static_cast<long>(file->field_area.size()));
      return 0;
    }
  }

  Cursor cursor = reinterpret_cast<Cursor>(file->field_area.data());
  const Cursor end = cursor + file->field_area.size();
  FormatWalk walk;
  for (DirectoryEntry &e : file->directory) {
    file->bit_offset = 0;
    if (e.field < 0) return 0;
    file->current_field = e.field;
    if (!cut_field_values(file, &e, file->fields[e.field], &walk, &cursor, end))
      return 0;
  }
  file->record_loaded = true;
  return 1;
}

}  // namespace iso8211
