// Display format of numbers and the fast reading of decimal texts.
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Checks the display text of doubles against a table of expected strings, then checks the faster
// decimal routes against the general ones. The helper here turns FormatSignificant's output
// parameter into a returned string, and that string is the reference for the later comparisons.
// Those run over hand-picked texts and generated ones: strtod supplies the expected double, and
// the helper supplies its expected text. A fast formatter may decline an input, but whatever it
// accepts must match.
std::string Format(double v, int n)
{
    CString text;
    FormatSignificant(v, n, text);
    return text.GetString();
}

// With n significant digits, a decimal exponent from -1 to n - 1 gives fixed notation and any
// other gives scientific. Trailing zeros are dropped, but scientific notation keeps its point, as
// in "5.e-002", and at least three exponent digits.
TEST(FormatSignificant, FollowsTheDisplayRule)
{
    struct Case {
        double v;
        int n;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The exponent is judged after rounding: 9999999.9 at seven digits becomes 10000000, whose
    // exponent 7 is past the limit of 6, hence "1.e+007". Negative zero loses its sign.
    const Case cases[] = {
        // Field length 5: seven significant digits.
        {12.0, 7, "12"},
        {12.5, 7, "12.5"},
        {-3.25, 7, "-3.25"},
        {0.0, 7, "0"},
        {-0.0, 7, "0"},
        {0.05, 7, "5.e-002"},
        {0.5, 7, "0.5"},  // exponent -1 is still fixed
        {-0.05, 7, "-5.e-002"},
        {1234567.0, 7, "1234567"},  // exponent n - 1: fixed
        {12345678.0, 7, "1.234568e+007"},
        {-12345675.0, 7, "-1.234568e+007"},  // a tie: to even
        {0.012345678, 7, "1.234568e-002"},
        {20020424.0, 10, "20020424"},
        // Rounding that carries into a new digit moves the exponent.
        {9.99999999, 7, "10"},
        {0.0999999999, 7, "0.1"},
        {9999999.9, 7, "1.e+007"},
        // Exact binary values: ties to even, and digits beyond 17.
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 1, "2"},
        {0.1, 21, "0.100000000000000005551"},
        {0.1, 17, "0.10000000000000001"},
        {0.1, 16, "0.1"},
        // Exponents of three digits and the ends of the range.
        {1e300, 7, "1.e+300"},
        {1.7976931348623157e308, 7, "1.797693e+308"},
        {1e-320, 7, "9.999889e-321"},
        {4.9406564584124654e-324, 3, "4.94e-324"},
        {1.5e-5, 10, "1.5e-005"},
        {123456789012.0, 40, "123456789012"},
        {inf, 7, "inf"},
        {-inf, 7, "-inf"},
        {std::nan(""), 7, "nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, Format(c.v, c.n)) << c.v << " with " << c.n << " digits";
}

TEST(FormatSignificant, ManyDigitsStayExact)
{
    // 2^-30 has 30 significant digits; a field of any length shows all.
    EXPECT_EQ("9.31322574615478515625e-010", Format(std::ldexp(1.0, -30), 300));
    // More digits asked for than the number has add no zeros. A count cut to 16 bits would turn
    // 65537 into 1 and give "1.e+009" instead.
    EXPECT_EQ("1073741824", Format(std::ldexp(1.0, 30), 65537));
    const std::string huge = Format(std::ldexp(1.0, 1000), 400);
    // 2^1000 has 302 integer digits, and its exponent 301 is below 400, so it is written out in
    // full without an exponent.
    EXPECT_EQ(302u, huge.size());
    EXPECT_EQ("10715086071862673209484250490600018105614", huge.substr(0, 41));
}

// Reading and writing through the decimal fast path give what the general
// routes give: strtod's double, and the display text of that double.
TEST(DecimalText, FastPathsAgreeWithTheGeneralConversion)
{
    // The fixed seed produces the same texts on each run, so a failure can be repeated.
    std::mt19937 random(4242);
    // Covers texts with no number, unfinished exponents, hexadecimal, infinity and values out of
    // range. 9007199254740993 is 2^53 + 1, which no double holds, so it has to be rounded.
    const char* const fixed[] = {"",
                                 " ",
                                 "-",
                                 "+",
                                 ".",
                                 "-.",
                                 "abc",
                                 "  12.50",
                                 "-0",
                                 "-0.000",
                                 "1e",
                                 "1e+",
                                 "1e-x",
                                 "2E3",
                                 ".5e-3x",
                                 "00012",
                                 "0.0001",
                                 "1234567890123456",
                                 "0x1p3",
                                 "-inf",
                                 "nan",
                                 "1e400",
                                 "1e-400",
                                 "9007199254740993",
                                 "  +7.",
                                 "5 6",
                                 "\t\n3",
                                 "1.7976931348623157e308",
                                 "123456789012345e-20",
                                 "0",
                                 " 0 ",
                                 "-0",
                                 "0.5",
                                 "-0.5",
                                 "0.05",
                                 "0.",
                                 "12.",
                                 "12.50",
                                 "12.05",
                                 "007",
                                 " 123456789012345",
                                 "1234567890123456",
                                 "1 2",
                                 "- 1"};
    std::vector<std::string> texts(std::begin(fixed), std::end(fixed));
    for (int i = 0; i < 20000; ++i) {
        std::string t;
        if (random() % 4 == 0)
            t += ' ';
        if (random() % 3 == 0)
            t += '-';
        // Zero to eight digits on each side of the point. Both counts can be zero, which leaves
        // texts such as "-." or "e5" that hold no number.
        const int nInteger = int(random() % 9);
        const int nFraction = int(random() % 9);
        for (int k = 0; k < nInteger; ++k)
            t += char('0' + random() % 10);
        // Without fraction digits the point still appears half the time, giving forms like "12.".
        if (nFraction || random() % 2) {
            t += '.';
            for (int k = 0; k < nFraction; ++k)
                t += char('0' + random() % 10);
        }
        // Exponents run from -30 to 29; positive ones are written without a plus sign.
        if (random() % 4 == 0)
            t += "e" + std::to_string(int(random() % 60) - 30);
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        char* pEnd;
        // strtod leaves pEnd at the start of the text when it finds no number, which selects the
        // looser comparison below.
        const double expected = std::strtod(t.c_str(), &pEnd);
        const double v = TextToDouble(t.c_str());
        // A text without a number gives zero; the C libraries differ in its
        // sign, TextToDouble always gives +0.0.
        if (pEnd == t.c_str()) {
            // Comparing with == treats +0.0 and -0.0 as equal, which a comparison of bytes would
            // not.
            EXPECT_TRUE(std::isnan(expected) ? std::isnan(v) : expected == v) << '"' << t << '"';
        } else {
            // Comparing the bytes tells -0.0 from +0.0 and can also match a NaN, which == never
            // does.
            EXPECT_EQ(0, std::memcmp(&expected, &v, sizeof v)) << '"' << t << '"';
        }
        for (int n = 2; n <= 16; ++n) {
            CString plain;
            double value;
            // False means this route declines the text at this digit count, and nothing is
            // checked. When it accepts, both the display text and the double it returns must be
            // right.
            if (FormatPlainDecimal(t.data(), int(t.size()), n, plain, &value)) {
                EXPECT_EQ(Format(expected, n), plain.GetString()) << '"' << t << "\" " << n;
                EXPECT_EQ(0, std::memcmp(&expected, &value, sizeof value)) << '"' << t << '"';
            }
        }
        DecimalText decimal;
        // A text the parser does not take has no decimal form to try; the checks above have
        // already covered it.
        if (!ParseDecimalText(t.c_str(), &decimal))
            continue;
        for (int n = 2; n <= 16; ++n) {
            CString fast;
            if (FormatDecimalSignificant(decimal, n, fast)) {
                // Ties are the hard case. "12.05" at three digits is a tie as decimal text, but
                // its double lies slightly above, so the reference is "12.1"; the fast route must
                // give the same or decline.
                EXPECT_EQ(Format(expected, n), fast.GetString()) << '"' << t << "\" " << n;
            }
        }
    }
}

}  // namespace
