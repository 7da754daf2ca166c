// Format controls: the tree that the parser builds, as seen through the
// walk that reports one item per subfield, and the three ways the walk
// steps (the constant item, the compiled loop program, the item-by-item
// walk) side by side.
#include <gtest/gtest.h>

#include <random>

#include "reader_internal.h"
#include "reader_test_support.h"

using namespace iso8211;

namespace {

// The first N items the walk reports, as "A4 I6 A(,)" style words.
std::string walk(const char *controls, int n) {
  FieldDescription field;
  // A refused text and an accepted text that builds no tree are kept apart; without this second
  // check the walk would have no item to index.
  if (!parse_format_controls(&field, controls)) return "refused";
  if (field.format.empty()) return "no tree";
  FormatWalk w;
  reset_format_walk(&w);
  std::string out;
  for (int i = 0; i < n; ++i) {
    const int item = step_format_walk(&w, field);
    if (item < 0) return out + "fail";
    const FormatItem &f = field.format[item];
    if (!out.empty()) out += ' ';
    out += f.type ? f.type : '-';
    if (f.delimiter) out += std::string("(") + f.delimiter + ")";
    // Width 0 means no width and prints nothing. In R(10.3) the point becomes the delimiter and
    // the digits on both sides of it run together to width 103.
    if (f.width) out += std::to_string(f.width);
  }
  return out;
}

}  // namespace

// When the list runs out, the walk goes back to the last bracketed group: (2(A),I) gives A A I,
// then A A A A without another I. 3I(6) is a repeat count without brackets, so that list starts
// again from A(4).
TEST(FormatControls, WalkRepeatsGroupsAndReusesTheLastGroup) {
  struct Case {
    const char *controls;
    int n;
    const char *items;
  } cases[] = {
      {"(A(4),I(6))", 5, "A4 I6 A4 I6 A4"},
      {"(A(4),3I(6))", 9, "A4 I6 I6 I6 A4 I6 I6 I6 A4"},
      {"(A(4),3(I(6),A(2)))", 15,
       "A4 I6 A2 I6 A2 I6 A2 I6 A2 I6 A2 I6 A2 I6 A2"},
      {"(B(16))", 3, "B16 B16 B16"},
      {"(2(A),I)", 7, "A A I A A A A"},
      {"(A(,),I)", 2, "A(,) I"},
      {"(R(10.3))", 1, "R(.)103"},
      {"(A,I,6A,I,A)", 12, "A I A A A A A A I A A I"},
      {"((2B(32)))", 4, "B32 B32 B32 B32"},
      {"(A(4),I(6),3(R(12),R(12)))", 9, "A4 I6 R12 R12 R12 R12 R12 R12 R12"},
      {"   (A)", 2, "A A"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(walk(c.controls, c.n), c.items) << c.controls;
}

// Leading blanks are skipped, but one trailing blank after the closing bracket is enough for a
// refusal. Blank or empty text is accepted without a tree.
TEST(FormatControls, RefusedTextsAndAbsentTrees) {
  EXPECT_EQ(walk("(A) ", 1), "refused");
  EXPECT_EQ(walk("A(4)", 1), "refused");
  EXPECT_EQ(walk("(A", 1), "refused");
  EXPECT_EQ(walk("    ", 1), "no tree");
  EXPECT_EQ(walk("", 1), "no tree");
  // Numbers that would overflow are refused rather than wrapped.
  EXPECT_EQ(walk("(A(99999999999))", 1), "refused");
  EXPECT_EQ(walk("(99999999999A)", 1), "refused");
}

TEST(FormatControls, DeepNestingBuildsAndWalksWithoutRecursion) {
  std::string deep(5000, '(');
  deep += "B(8)";
  deep += std::string(5000, ')');
  EXPECT_EQ(walk(deep.c_str(), 3), "B8 B8 B8");
  std::string junk(20000, '(');
  junk += ")";
  EXPECT_NE(walk(junk.c_str(), 3), "refused");
}

namespace {

// The items of the first N steps of FIELD's walk: by the way the reader
// steps it, or by the item-by-item walk; -1 ends a walk that fails.
std::vector<int> walk_items(const FieldDescription &field, size_t n,
                            bool item_by_item) {
  FormatWalk w;
  reset_format_walk(&w);
  std::vector<int> items;
  while (items.size() < n) {
    const int item = item_by_item ? step_format_walk_item_by_item(&w, field)
                                  : step_format_walk(&w, field);
    items.push_back(item);
    if (item < 0) break;
  }
  return items;
}

// A format of groups nested up to three deep, with factors of 1 to 3 on
// groups and items, and items of the kinds real files use.
std::string random_format(std::mt19937 &random, int depth = 0) {
  static const char *const items[] = {"A",    "I(6)", "B(16)", "R",
                                      "A(,)", "B(1)", "A(2)"};
  static const char *const factors[] = {"", "", "2", "3"};
  std::string text = "(";
  const int members = 1 + static_cast<int>(random() % 3);
  for (int m = 0; m < members; ++m) {
    if (m) text += ',';
    text += factors[random() % 4];
    if (depth < 3 && random() % 3 == 0)
      text += random_format(random, depth + 1);
    else
      text += items[random() % 7];
  }
  return text + ")";
}

}  // namespace

// Every format of the walk tests above, the forms of a root followed by an
// item and of items with factors, every format of the real transfer and
// random nests: the reader's steps (the constant item for (B(16)) and the
// like, the loop program for other trees whose groups all repeat) report
// the item-by-item walk's items, far enough to go round the reused group
// several times.  Trees with a group of factor 0 are walked item by item
// only.
TEST(FormatControls, EveryWayOfSteppingReportsTheItemByItemWalk) {
  std::vector<std::string> formats = {
      "(A(4),I(6))",
      "(A(4),3I(6))",
      "(A(4),3(I(6),A(2)))",
      "(B(16))",
      "(2(A),I)",
      "(A(,),I)",
      "(R(10.3))",
      "(A,I,6A,I,A)",
      "((2B(32)))",
      "(A(4),I(6),3(R(12),R(12)))",
      "   (A)",
      "(2R)",
      "(4A,2I)",
      "(A(72),A(4),A(1),A(3),4R(5),9A(1),A(20),8R(12))",
      "(A),(I)",
      "((A,I),B(8))",
      "(A,(I,2(B(8),A)),R)",
      "(3(2(A,I)))",
      "(B(4),B(12))",
      "(2(B(16)))",
      "(A,0(I,R))",
      "(0(A),I)",
      std::string(5000, '(') + "B(8)" + std::string(5000, ')')};
  std::mt19937 random(8211);
  for (int i = 0; i < 300; ++i) formats.push_back(random_format(random));
  std::vector<std::pair<std::string, FieldDescription>> fields;
  for (const std::string &controls : formats) {
    FieldDescription field;
    ASSERT_EQ(parse_format_controls(&field, controls.c_str()), 1) << controls;
    fields.emplace_back(controls.substr(0, 80), field);
  }
  // The descriptions of the real transfer, as the reader made them.
  for (const char *module :
       {"ABDF", "AHDR", "CATD", "CATS", "CATX", "DDSH", "DQAA",
        "DQCG", "DQHL", "DQLC", "DQPA", "FF01", "IDEN", "IREF",
        "LE01", "NA01", "NO01", "NP01", "PC01", "STAT", "XREF"}) {
    const std::string path =
        readertest::real_data_dir() + "/BD01" + module + ".DDF";
    int level = 0, status = 0;
    std::string ice, char_set, text;
    FILE *handle = nullptr;
    ASSERT_EQ(
        ddf_begin_file(path.c_str(), 'R', &level, &ice, &char_set, &handle), 1);
    ASSERT_EQ(ddf_read_ddr(handle, &text, &status), 1) << module;
    for (const FieldDescription &field : find_reader_file(handle)->fields)
      fields.emplace_back(std::string(module) + " " + field.tag, field);
    ddf_end_file(&handle);
  }

  // How many trees each way steps: the constant item, the loop program
  // (every group repeats at least once) or the item-by-item walk.
  size_t constant = 0, program = 0, items = 0;
  for (const auto &named : fields) {
    const FieldDescription &field = named.second;
    if (field.format.empty()) continue;
    bool loops = true;
    for (const FormatItem &item : field.format)
      if (item.first_child >= 0 && item.repetition < 1) loops = false;
    if (field.walk_constant >= 0)
      ++constant;
    else if (loops)
      ++program;
    else
      ++items;
    const size_t n = std::min<size_t>(8 * field.format.size() + 100, 5000);
    EXPECT_EQ(walk_items(field, n, false), walk_items(field, n, true))
        << named.first;
  }
  EXPECT_GT(constant, 0u);
  EXPECT_GT(program, 0u);
  EXPECT_GT(items, 0u);
}
