// CString: value semantics, editing, searching, trimming and formatting.
#include "CString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string S(const CString& s) { return std::string(s.GetString(), s.GetLength()); }

TEST(CString, ConstructionAndValueSemantics) {
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ("", empty);
    EXPECT_STREQ("", CString(static_cast<const char*>(nullptr)));
    EXPECT_EQ("xxx", S(CString('x', 3)));
    EXPECT_EQ(std::string("a\0b", 3), S(CString("a\0bc", 3)));

    CString a("alpha");
    CString b(a);
    b.SetAt(0, 'A');
    EXPECT_EQ("alpha", S(a));
    EXPECT_EQ("Alpha", S(b));
    CString c(static_cast<CString&&>(b));
    EXPECT_EQ("Alpha", S(c));
    EXPECT_TRUE(b.IsEmpty());  // a moved-from string is empty and usable
    b = "again";
    EXPECT_EQ("again", S(b));

    a = a;  // self-assignment
    EXPECT_EQ("alpha", S(a));
    a = a.GetString() + 2;  // assignment from its own text
    EXPECT_EQ("pha", S(a));
    a = 'z';
    EXPECT_EQ("z", S(a));
    a.Empty();
    EXPECT_EQ(0, a.GetLength());
    EXPECT_STREQ("", a.GetString());
}

TEST(CString, Concatenation) {
    CString s("ab");
    s += "cd";
    s += 'e';
    s += CString("f");
    EXPECT_EQ("abcdef", S(s));
    s += s;  // appending itself
    EXPECT_EQ("abcdefabcdef", S(s));
    s += s.GetString() + 10;
    EXPECT_EQ("abcdefabcdefef", S(s));
    EXPECT_EQ("x-y", S(CString("x") + "-" + CString("y")));
    EXPECT_EQ("<a>", S('<' + CString("a") + '>'));
    EXPECT_EQ("pre-a", S("pre-" + CString("a")));

    CString grown;
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        grown += char('a' + i % 26);
        expected += char('a' + i % 26);
    }
    EXPECT_EQ(expected, S(grown));
}

TEST(CString, AccessAndExtraction) {
    const CString s("Hello, world");
    EXPECT_EQ('H', s[0]);
    EXPECT_EQ('d', s.GetAt(11));
    EXPECT_EQ('\0', s.GetAt(12));
    EXPECT_EQ('\0', s.GetAt(-1));
    // Subscripts of every integer type, in range and beyond it.
    EXPECT_EQ('e', s[size_t(1)]);
    EXPECT_EQ('l', s[2L]);
    EXPECT_EQ('l', s[3ULL]);
    EXPECT_EQ('\0', s[-1L]);
    EXPECT_EQ('\0', s[12u]);
    EXPECT_EQ('\0', s[0x100000000LL]);
    EXPECT_EQ("Hello", S(s.Left(5)));
    EXPECT_EQ("world", S(s.Right(5)));
    EXPECT_EQ("lo, w", S(s.Mid(3, 5)));
    EXPECT_EQ("world", S(s.Mid(7)));
    // Counts and positions are clamped to the text.
    EXPECT_EQ("Hello, world", S(s.Left(99)));
    EXPECT_EQ("", S(s.Left(-1)));
    EXPECT_EQ("Hello, world", S(s.Right(99)));
    EXPECT_EQ("", S(s.Mid(99)));
    EXPECT_EQ("He", S(s.Mid(-3, 2)));
    EXPECT_EQ("", S(s.Mid(2, -1)));
}

TEST(CString, Searching) {
    const CString s("abcabc");
    EXPECT_EQ(1, s.Find('b'));
    EXPECT_EQ(4, s.Find('b', 2));
    EXPECT_EQ(-1, s.Find('z'));
    EXPECT_EQ(3, s.Find("abc", 1));
    EXPECT_EQ(-1, s.Find("abc", 4));
    EXPECT_EQ(0, s.Find(""));
    EXPECT_EQ(4, s.ReverseFind('b'));
    EXPECT_EQ(2, s.FindOneOf("xc"));
    EXPECT_EQ(-1, s.FindOneOf(""));
}

TEST(CString, Comparison) {
    const CString abc("abc");
    EXPECT_EQ(0, abc.Compare("abc"));
    EXPECT_LT(abc.Compare("abd"), 0);
    EXPECT_GT(abc.Compare("ab"), 0);
    EXPECT_GT(abc.Compare("ABC"), 0);  // case counts: 'a' > 'A'
    EXPECT_EQ(0, abc.CompareNoCase("AbC"));
    EXPECT_LT(CString("ab").CompareNoCase("ABC"), 0);
    // Letters fold to lower case, so '_' (95) sorts before 'a' and 'A'.
    EXPECT_LT(CString("_").CompareNoCase("A"), 0);
    EXPECT_GT(CString("\xe9").Compare("z"), 0);  // bytes compare unsigned

    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc == CString("abc"));
    EXPECT_TRUE(abc != "abd");
    EXPECT_TRUE(abc < "abd");
    EXPECT_TRUE("abb" < abc);
    EXPECT_TRUE(abc <= "abc");
    EXPECT_TRUE(abc >= "abc");
    EXPECT_TRUE(CString("b") > abc);
    EXPECT_FALSE(abc > "abc");
}

TEST(CString, Trimming) {
    struct Case {
        const char* text;
        const char* left;
        const char* right;
        const char* both;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {" \t\r\n\v\f", "", "", ""},
        {"  abc   ", "abc   ", "  abc", "abc"},
        {"a b", "a b", "a b", "a b"},
        {"\tx\n", "x\n", "\tx", "x"},
        {"\xa0x\xa0", "\xa0x\xa0", "\xa0x\xa0", "\xa0x\xa0"},  // not white space
    };
    for (const Case& c : cases) {
        CString left(c.text), right(c.text), both(c.text);
        EXPECT_EQ(c.left, S(left.TrimLeft())) << '"' << c.text << '"';
        EXPECT_EQ(c.right, S(right.TrimRight())) << '"' << c.text << '"';
        EXPECT_EQ(c.both, S(both.Trim())) << '"' << c.text << '"';
    }
    CString s("xx.5.xx");
    EXPECT_EQ(".5.", S(s.Trim('x')));
    EXPECT_EQ("5", S(s.Trim(".")));
    CString dots("12...");
    EXPECT_EQ("12", S(dots.TrimRight('.')));
}

TEST(CString, Editing) {
    CString s("Mixed Case 1");
    EXPECT_EQ("MIXED CASE 1", S(s.MakeUpper()));
    EXPECT_EQ("mixed case 1", S(s.MakeLower()));
    EXPECT_EQ(2, s.Replace('e', 'E'));
    EXPECT_EQ("mixEd casE 1", S(s));
    EXPECT_EQ(1, s.Replace("casE", "letters"));
    EXPECT_EQ("mixEd letters 1", S(s));
    EXPECT_EQ(2, s.Remove('t'));
    EXPECT_EQ("mixEd leers 1", S(s));
    EXPECT_EQ(14, s.Insert(5, '!'));
    EXPECT_EQ("mixEd! leers 1", S(s));
    EXPECT_EQ(16, s.Insert(0, s.GetString() + 12));  // inserting a part of itself
    EXPECT_EQ(" 1mixEd! leers 1", S(s));
    EXPECT_EQ(10, s.Delete(7, 6));
    EXPECT_EQ(" 1mixEds 1", S(s));
    EXPECT_EQ(2, s.Delete(2, 99));
    EXPECT_EQ(" 1", S(s));
    CString aaa("aaa");
    EXPECT_EQ(3, aaa.Replace("a", "aa"));
    EXPECT_EQ("aaaaaa", S(aaa));
    EXPECT_EQ(0, aaa.Replace("", "x"));
}

TEST(CString, Format) {
    CString s;
    s.Format("%i - %s", 3, "NAME");
    EXPECT_EQ("3 - NAME", S(s));
    s.Format("%.*lf", 2, 3.5);
    EXPECT_EQ("3.50", S(s));
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
    s.AppendFormat("[%05d]", 42);
    s.AppendFormat("%c", 'x');
    EXPECT_EQ("[00042]x", S(s));

    // Texts far beyond any fixed buffer.
    const std::string big(100000, 'q');
    s.Format("<%s>", big.c_str());
    EXPECT_EQ("<" + big + ">", S(s));
    s.AppendFormat("%s", big.c_str());
    EXPECT_EQ(200002, s.GetLength());

    // An argument may be the string's own text.
    CString self("abc");
    self.Format("%s-%s", self.GetString(), self.GetString());
    EXPECT_EQ("abc-abc", S(self));
    CString longSelf(big.c_str());
    longSelf.Format("%s!", longSelf.GetString());
    EXPECT_EQ(big + "!", S(longSelf));
}

TEST(CString, Buffer) {
    CString s("abc");
    char* p = s.GetBuffer(10);
    EXPECT_STREQ("abc", p);
    std::snprintf(p, 11, "%s", "0123456789");
    s.ReleaseBuffer();
    EXPECT_EQ("0123456789", S(s));
    p = s.GetBufferSetLength(4);
    EXPECT_EQ(4, s.GetLength());
    p[3] = 'Z';
    EXPECT_EQ("012Z", S(s));
    s.GetBuffer(1);
    s.ReleaseBuffer(2);
    EXPECT_EQ("01", S(s));
    CString fresh;
    fresh.GetBuffer(0)[0] = '\0';
    fresh.ReleaseBuffer();
    EXPECT_TRUE(fresh.IsEmpty());
}

}  // namespace
