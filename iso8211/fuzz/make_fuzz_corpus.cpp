// make_fuzz_corpus DIR — writes the fuzzer's seed corpus: small modules that
// use each part of the reader (labels, formats, binary bits, arrays, leader
// repeat, record length 0, level 1 and 3), and the shapes whose cost could
// grow faster than the file: deep nesting, many fields, many bit values.
#include <cstdio>
#include <string>
#include <vector>

#include "iso8211_writer.h"

using namespace iso8211w;

int main(int argc, char **argv) {
  if (argc != 2) return 1;
  const std::string dir = argv[1];
  const std::string U(1, UT);
  std::vector<std::string> seeds;

  // Each seed's fields are named by their tags.
  seeds.push_back(ddr_with({ddr_field("IDEN", "1600;&", "MODN!RCID!TITL",
                                      "(A(4),I(6),A)", "IDEN")}) +
                  record_bytes({{"0001", "1"}, {"IDEN", "IDEN     1TITLE"}}));
  seeds.push_back(
      ddr_with({ddr_field("SADR", "2600;&", "*X!Y", "((2B(32)))", "SADR")}) +
      record_bytes({{"0001", "1"}, {"SADR", be32(5) + be32(-5)}}));
  seeds.push_back(
      ddr_with({ddr_field("BITS", "1600;&", "P!Q", "(B(4),B(12))", "BITS"),
                ddr_field("VBIN", "1600;&", "V", "(B)", "VBIN")}) +
      record_bytes({{"0001", "1"}, {"BITS", "\xab\xcd"}, {"VBIN", "216ab"}}));
  seeds.push_back(
      ddr_with({ddr_field("CELL", "2600;&", "", "(B(16))", "CELL")}) +
      record_bytes(
          {{"0001", "1"},
           {"CELL", "2" + U + "2" + U + "1" + U + be16(1) + be16(2)}}));
  seeds.push_back(ddr_with({ddr_field("ARRY", "2600;&", "2,2,2", "", "ARRY"),
                            ddr_field("VECT", "1600;&", "", "", "VECT")}) +
                  record_bytes({{"0001", "1"},
                                {"ARRY", "a" + U + "b" + U + "c" + U + "d"},
                                {"VECT", "x" + U + U + "y"}}));
  RecordOptions repeat;
  repeat.leader_id = 'R';
  seeds.push_back(ddr_with({ddr_field("TEXT", "1600;&", "T", "(A)", "TEXT")}) +
                  record_bytes({{"0001", "1"}, {"TEXT", "abc"}}, repeat) +
                  field_area_bytes({{"0001", "2"}, {"TEXT", "longer"}}));
  RecordOptions zero;
  zero.zero_record_length = true;
  DdrOptions zero_ddr;
  zero_ddr.zero_record_length = true;
  seeds.push_back(
      ddr_with({ddr_field("GRID", "2600;&", "A!B*C!D", "(A(1),3(I(2),A(,)))",
                          "GRID")},
               zero_ddr) +
      record_bytes({{"0001", "1"}, {"GRID", "a01x,02y,03z,"}}, zero));
  DdrOptions level1;
  level1.level = 1;
  DdrField id, text;
  id.tag = "0001";
  id.name = "ID";
  text.tag = "TEXT";
  text.name = "TEXT";
  seeds.push_back(ddr_bytes({id, text}, level1) +
                  record_bytes({{"0001", "1"}, {"TEXT", "level one"}}));
  DdrOptions level3;
  level3.level = 3;
  seeds.push_back(ddr_with({ddr_field("AAAA", "1600;&", "T", "(A)", "AAAA"),
                            ddr_field("AAAA", "1600;&", "U", "(I)", "AAAA")},
                           level3) +
                  record_bytes({{"AAAA", "a"}, {"0001", "1"}}));

  // A cell format under 2,000 parentheses, and one with a factor of 0,
  // which is walked item by item.
  const std::string deep =
      std::string(2000, '(') + "B(8)" + std::string(2000, ')');
  DdrOptions long_fields;
  long_fields.size_of_length = 5;
  long_fields.size_of_position = 6;
  seeds.push_back(
      ddr_with({ddr_field("DEEP", "1600;&", "V", "(" + deep + ")", "DEEP")},
               long_fields) +
      record_bytes({{"0001", "1"}, {"DEEP", std::string(64, 'x')}}));
  seeds.push_back(ddr_with({ddr_field("ZERO", "1600;&", "V",
                                      "(A(1),0(B(4),2(I(1))))", "ZERO")}) +
                  record_bytes({{"0001", "1"}, {"ZERO", "aZ12{34"}}));
  // 200 fields in each of three records.
  std::vector<DdrField> many;
  std::vector<DataField> row = {{"0001", "1"}};
  for (int i = 0; i < 200; ++i) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "F%03d", i);
    many.push_back(
        ddr_field(tag, "1600;&", "V", i % 2 ? "(A)" : "(I(2))", tag));
    row.push_back({tag, i % 2 ? "v" : "12"});
  }
  std::string wide = ddr_with(many, long_fields);
  for (int r = 0; r < 3; ++r) wide += record_bytes(row);
  seeds.push_back(wide);
  // One-bit cells across many bytes.
  seeds.push_back(
      ddr_with({ddr_field("BITS", "2600;&", "*BIT", "(B(1))", "BITS")}) +
      record_bytes({{"0001", "1"}, {"BITS", std::string(40, '\xa5')}}));

  for (size_t i = 0; i < seeds.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/seed%02zu.ddf", i);
    if (!write_file(dir + name, seeds[i])) return 1;
  }
  return 0;
}
