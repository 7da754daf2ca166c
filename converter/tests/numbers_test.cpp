// The text-to-number conversions and the DEM's number fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "dem/dem_numbers.h"
#include "transfer/text_numbers.h"

// Leading blanks, tabs and line ends are skipped, then one sign may stand directly before the
// digits: "- 3" gives 0 because a blank follows the sign, and "0x10" gives 0 because reading stops
// at the x. Text without a leading number is 0, not an error, and a number too large for 32 bits
// becomes the nearest limit instead of wrapping.
TEST(TextNumbers, IntegerConversionStopsAtTheFirstCharacterThatDoesNotFit) {
  const struct {
    const char *text;
    int32_t value;
  } cases[] = {{"  42abc", 42},
               {"-17", -17},
               {"+5", 5},
               {"", 0},
               {"abc", 0},
               {"- 3", 0},
               {"0x10", 0},
               {"99999999999", INT32_MAX},
               {"-99999999999", INT32_MIN},
               {"\t\n 12 34", 12}};
  for (const auto &c : cases)
    EXPECT_EQ(convert_decimal_long(c.text), c.value) << c.text;
}

TEST(TextNumbers, DosIntegersAreSixteenBitsWide) {
  // The DOS results are the 32-bit ones reduced to a signed 16-bit value: 40000 - 65536 = -25536,
  // 65537 - 65536 = 1, and -32769 + 65536 = 32767. -32767 fits and stays as it is.
  EXPECT_EQ(convert_decimal_int("40000", Behaviour::win32), 40000);
  EXPECT_EQ(convert_decimal_int("40000", Behaviour::dos), -25536);
  EXPECT_EQ(convert_decimal_int("65537", Behaviour::dos), 1);
  EXPECT_EQ(convert_decimal_int("-32767", Behaviour::dos), -32767);
  EXPECT_EQ(convert_decimal_int("-32769", Behaviour::dos), 32767);
}

// An exponent counts when digits follow it, so "1e" and "1e+" are both 1. Names such as "nan" and
// "inf" are no numbers here and give 0, as a lone point does.
TEST(TextNumbers, RealConversionTakesPlainDecimalsOnly) {
  const struct {
    const char *text;
    double value;
  } cases[] = {{"666030.00000000", 666030.0},
               {" 0.61xyz", 0.61},
               {"1e3", 1000.0},
               {"1.5E-2", 0.015},
               {".5", 0.5},
               {"-.5", -0.5},
               {"5.", 5.0},
               {".", 0.0},
               {"1e", 1.0},
               {"1e+", 1.0},
               {"nan", 0.0},
               {"inf", 0.0},
               {"0x10", 0.0},
               {"1e-0000000002", 0.01},
               {"", 0.0}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(convert_decimal_real(c.text), c.value) << c.text;
  // The exponent itself may be too long for an integer. It still has to end in infinity or zero,
  // according to its sign, and must not wrap into some ordinary value.
  EXPECT_TRUE(std::isinf(convert_decimal_real("1e999")));
  EXPECT_TRUE(std::isinf(convert_decimal_real("1e99999999999")));
  EXPECT_EQ(convert_decimal_real("1e-99999999999"), 0.0);
}

// The fraction lies from 0.1 up to 1 with sixteen digits, so 30 is 0.3 times ten to the 2. A
// three-digit exponent takes one of the leading blanks, which keeps the width at 24. Zero loses
// its minus sign and a NaN is written as zero. 9007199254740993 has no double of its own, so the
// text ends in 992.
TEST(DemNumbers, RealsAreFractionsTimesTenToTheExponent) {
  const struct {
    double value;
    const char *text;
  } cases[] = {
      {500000.0, "  0.5000000000000000D+06"},
      {30.0, "  0.3000000000000000D+02"},
      {5.0, "  0.5000000000000000D+01"},
      {0.25, "  0.2500000000000000D+00"},
      {-86.0, " -0.8600000000000000D+02"},
      {-9999.0, " -0.9999000000000000D+04"},
      {0.0, "  0.0000000000000000D+00"},
      {-0.0, "  0.0000000000000000D+00"},
      {4000020.0, "  0.4000020000000000D+07"},
      {0.001, "  0.1000000000000000D-02"},
      {0.9999999999999999, "  0.9999999999999999D+00"},
      {99999999999999999.0, "  0.1000000000000000D+18"},  // rounds up
      {1e300, " 0.1000000000000000D+301"},
      {-1e-300, "-0.1000000000000000D-299"},
      {std::numeric_limits<double>::quiet_NaN(), "  0.0000000000000000D+00"},
      // Whole numbers up to sixteen digits, and the first beyond them.
      {1.0, "  0.1000000000000000D+01"},
      {-4500000.0, " -0.4500000000000000D+07"},
      {1234567890123456.0, "  0.1234567890123456D+16"},
      {9007199254740993.0, "  0.9007199254740992D+16"},
      {1e16, "  0.1000000000000000D+17"},
      {12345678901234567.0, "  0.1234567890123457D+17"},
  };
  for (const auto &c : cases) {
    const std::string text = format_dem_real(c.value);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(text.size(), 24u);
  }
}

// A minus sign costs one decimal, so -30 has four where 30 has five, and the field stays twelve
// wide.
TEST(DemNumbers, ScientificFieldsHaveAThreeDigitExponentAndKeepTheirWidth) {
  const struct {
    double value;
    const char *text;
  } cases[] = {{30.0, "3.00000e+001"},
               {1.0, "1.00000e+000"},
               {0.5, "5.00000e-001"},
               {10.0 / 3.0, "3.33333e+000"},
               {1e150, "1.00000e+150"},
               {-30.0, "-3.0000e+001"},
               {0.0, "0.00000e+000"},
               {-1e-150, "-1.0000e-150"},
               {std::numeric_limits<double>::infinity(), "0.00000e+000"}};
  for (const auto &c : cases) {
    char out[13] = {0};
    put_dem_sci(out, c.value);
    EXPECT_EQ(std::string(out, 12), c.text) << c.value;
  }
}

// The sign counts towards the six places: -99999 just fits, while -100000 would need seven and
// becomes asterisks.
TEST(DemNumbers, IntegersAreRightJustifiedAndNeverWiderThanSix) {
  const struct {
    long value;
    const char *text;
  } cases[] = {{0, "     0"},      {-9999, " -9999"},   {-32768, "-32768"},
               {123456, "123456"}, {1234567, "******"}, {-99999, "-99999"},
               {-100000, "******"}};
  for (const auto &c : cases) {
    char out[7] = {0};
    put_dem_int(out, c.value);
    EXPECT_EQ(std::string(out, 6), c.text) << c.value;
  }
}
