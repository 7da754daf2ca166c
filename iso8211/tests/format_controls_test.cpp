// Format controls: the tree that the parser builds, as seen through the
// walk that reports one item per subfield.
#include <gtest/gtest.h>

#include "reader_internal.h"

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
