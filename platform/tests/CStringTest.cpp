// CString: value semantics, concatenation, comparison, formatting and the
// buffer handed to the API.
#include "CString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Takes the text with its stored length, so a comparison through this covers embedded zero bytes
// and the length, where EXPECT_STREQ stops at the first zero.
std::string S(const CString& s) { return std::string(s.GetString(), s.GetLength()); }

TEST(CString, ConstructionAndValueSemantics)
{
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ("", empty);
    EXPECT_STREQ("", CString(static_cast<const char*>(nullptr)));
    // The count decides, not the first zero byte: 3 keeps 'a', the zero and 'b' and leaves out
    // 'c'.
    EXPECT_EQ(std::string("a\0b", 3), S(CString("a\0bc", 3)));

    CString a("alpha");
    CString b(a);
    b += "!";
    EXPECT_EQ("alpha", S(a));
    EXPECT_EQ("alpha!", S(b));
    CString c(static_cast<CString&&>(b));
    EXPECT_EQ("alpha!", S(c));
    EXPECT_TRUE(b.IsEmpty());  // a moved-from string is empty and usable
    b = "again";
    EXPECT_EQ("again", S(b));

    a = a;  // self-assignment
    EXPECT_EQ("alpha", S(a));
    // The source pointer lies inside the text being replaced, so the old characters must stay
    // readable until they are copied: "alpha" from offset 2 is "pha".
    a = a.GetString() + 2;  // assignment from its own text
    EXPECT_EQ("pha", S(a));
    a.Empty();
    EXPECT_EQ(0, a.GetLength());
    EXPECT_STREQ("", a.GetString());
}

TEST(CString, Concatenation)
{
    CString s("ab");
    s += "cd";
    s += CString("ef");
    EXPECT_EQ("abcdef", S(s));
    s += s;  // appending itself
    EXPECT_EQ("abcdefabcdef", S(s));
    // The source is again the string's own buffer, which growing may move. Offset 10 of the 12
    // characters leaves "ef" to append.
    s += s.GetString() + 10;
    EXPECT_EQ("abcdefabcdefef", S(s));
    EXPECT_EQ("x-y", S(CString("x") + "-" + CString("y")));
    EXPECT_EQ("pre-a", S("pre-" + CString("a")));

    CString grown;
    std::string expected;
    // A thousand appends of one character make the string grow again and again; the final
    // comparison would show a character lost or repeated at any of those steps.
    for (int i = 0; i < 1000; ++i) {
        const char sz[2] = {char('a' + i % 26), '\0'};
        grown += sz;
        expected += sz;
    }
    EXPECT_EQ(expected, S(grown));
}

TEST(CString, AccessAndExtraction)
{
    const CString s("Hello, world");
    EXPECT_EQ('H', s[0]);
    EXPECT_EQ('d', s[11]);
    // Index 12 equals the length and reads the terminator; -1 gives zero as well instead of the
    // byte before the text.
    EXPECT_EQ('\0', s[12]);
    EXPECT_EQ('\0', s[-1]);
    EXPECT_EQ("Hello", S(s.Left(5)));
    // Counts are clamped to the text.
    EXPECT_EQ("Hello, world", S(s.Left(99)));
    EXPECT_EQ("", S(s.Left(-1)));
    EXPECT_EQ(10, s.ReverseFind('l'));
    EXPECT_EQ(-1, s.ReverseFind('z'));
    // The terminator is not part of the searched text, so even a search for zero finds nothing.
    EXPECT_EQ(-1, CString().ReverseFind('\0'));
}

TEST(CString, Comparison)
{
    const CString abc("abc");
    EXPECT_EQ(0, abc.Compare("abc"));
    EXPECT_LT(abc.Compare("abd"), 0);
    EXPECT_GT(abc.Compare("ab"), 0);
    EXPECT_GT(abc.Compare("ABC"), 0);  // case counts: 'a' > 'A'
    EXPECT_EQ(0, abc.CompareNoCase("AbC"));
    EXPECT_LT(CString("ab").CompareNoCase("ABC"), 0);
    // Letters fold to lower case, so '_' (95) sorts before 'a' and 'A'.
    EXPECT_LT(CString("_").CompareNoCase("A"), 0);
    // 0xE9 is 233 as an unsigned byte and sorts after 'z' (122); as a signed char it would be -23
    // and sort before it.
    EXPECT_GT(CString("\xe9").Compare("z"), 0);  // bytes compare unsigned

    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc == CString("abc"));
    EXPECT_TRUE(abc != "abd");
    EXPECT_TRUE("abd" != abc);
    EXPECT_FALSE(abc != CString("abc"));
}

TEST(CString, Format)
{
    CString s;
    s.Format("%i - %s", 3, "NAME");
    EXPECT_EQ("3 - NAME", S(s));
    s.Format("%.*lf", 2, 3.5);
    EXPECT_EQ("3.50", S(s));
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
    s.Format("[%05d]%c", 42, 'x');
    EXPECT_EQ("[00042]x", S(s));

    // Texts far beyond any fixed buffer.
    const std::string big(100000, 'q');
    s.Format("<%s>", big.c_str());
    EXPECT_EQ("<" + big + ">", S(s));
    s.Format("%s", "short again");
    EXPECT_EQ("short again", S(s));

    // An argument may be the string's own text.
    CString self("abc");
    // Both arguments point at the text that the result replaces, so the result must be complete
    // before the old text is overwritten or freed.
    self.Format("%s-%s", self.GetString(), self.GetString());
    EXPECT_EQ("abc-abc", S(self));
    CString longSelf(big.c_str());
    longSelf.Format("%s!", longSelf.GetString());
    EXPECT_EQ(big + "!", S(longSelf));
}

TEST(CString, Buffer)
{
    CString s("abc");
    // Room for 10 characters plus the terminator, hence the size of 11 given to snprintf.
    char* p = s.GetBuffer(10);
    EXPECT_STREQ("abc", p);
    std::snprintf(p, 11, "%s", "0123456789");
    s.ReleaseBuffer();
    EXPECT_EQ("0123456789", S(s));
    // Asking for less than the current length keeps the text; the explicit count then sets the
    // length to 2, leaving "01".
    s.GetBuffer(1);
    s.ReleaseBuffer(2);
    EXPECT_EQ("01", S(s));
    CString fresh;
    // Even a request for 0 characters must give one writable byte for the terminator.
    fresh.GetBuffer(0)[0] = '\0';
    fresh.ReleaseBuffer();
    EXPECT_TRUE(fresh.IsEmpty());
}

}  // namespace
