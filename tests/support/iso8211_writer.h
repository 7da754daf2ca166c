// iso8211_writer.h — builds ISO 8211 files byte by byte for the tests.
//
// Test-only code: every fixture is written from a readable description
// (field tags, controls, labels, formats, data) instead of being committed
// as an opaque binary file.  Nothing here validates its input, so a test can
// also build the broken files it needs, or edit the bytes afterwards.
#ifndef TESTS_SUPPORT_ISO8211_WRITER_H
#define TESTS_SUPPORT_ISO8211_WRITER_H

#include <string>
#include <vector>

namespace iso8211w {

const char FT = '\x1e';  // field terminator
const char UT = '\x1f';  // unit terminator

// One field description of the data descriptive record.
struct DdrField {
  std::string tag;
  std::string controls = "1600;&";  // levels 2 and 3; ignored at level 1
  std::string name;
  std::string descriptor;  // labels ("MODN!RCID") or numeric ("2,10,20")
  std::string format;      // format controls ("(A,I(6))"); may be empty
  // When set, the field's bytes exactly as given (no terminator added).
  bool use_raw = false;
  std::string raw;
};

struct DdrOptions {
  int level = 2;
  char inline_code_extension = ' ';
  char version = ' ';
  char application = ' ';
  std::string field_control_length;  // empty: "06" (levels 2, 3) or "00"
  std::string char_set = " ! ";
  int size_of_length = 3;
  int size_of_position = 4;
  int size_of_tag = 4;
  bool zero_record_length = false;  // write 00000 as the record length
};

// A field description of levels 2 and 3, written as CONTROLS, NAME, UT,
// DESCRIPTOR, UT, FORMAT, FT.  Without a NAME the field is named after its
// tag ("TEXT FIELD" for TEXT); at level 1 only the name is written.
DdrField ddr_field(const std::string &tag, const std::string &controls,
                   const std::string &descriptor, const std::string &format);
DdrField ddr_field(const std::string &tag, const std::string &controls,
                   const std::string &descriptor, const std::string &format,
                   const std::string &name);

// The usual control fields of an SDTS module: 0000 and 0001.
DdrField control_field_0000(const std::string &name = "SDTS MODULE");
DdrField record_id_field_0001();

// The DDR's bytes.  Field data: controls, name, UT, descriptor, UT, format,
// FT (levels 2, 3); the name and FT at level 1.
std::string ddr_bytes(const std::vector<DdrField> &fields,
                      const DdrOptions &options = DdrOptions());

// The DDR of a module: 0000 and 0001, then FIELDS.
std::string ddr_with(const std::vector<DdrField> &fields,
                     const DdrOptions &options = DdrOptions());

// One field of a data record: its bytes and, unless told otherwise, a field
// terminator appended.
struct DataField {
  std::string tag;
  std::string data;
  bool add_terminator = true;
};

struct RecordOptions {
  char leader_id = 'D';
  int size_of_length = 3;
  int size_of_position = 4;
  int size_of_tag = 4;
  bool zero_record_length = false;
};

// A whole data record: leader, directory, field area.
std::string record_bytes(const std::vector<DataField> &fields,
                         const RecordOptions &options = RecordOptions());

// Only the field area of a record (what follows a leader-repeat record).
std::string field_area_bytes(const std::vector<DataField> &fields);

// Joins texts with unit terminators between them.
std::string units(const std::vector<std::string> &parts);

// Big-endian bytes of a 16- or 32-bit integer.
std::string be16(int value);
std::string be32(long value);

// Writes bytes to a file; false when it cannot.
bool write_file(const std::string &path, const std::string &bytes);

}  // namespace iso8211w

#endif
