#include "dem/dem_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "decimal_text.h"

void put_dem_int(char *out, long value) { put_dem_int_text(out, value); }

namespace {

// "%.<precision>e" with the exponent widened to at least three digits.
std::string scientific(double value, int precision) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", precision, value);
  const char *e = std::strchr(text, 'e');
  if (!e) return text;
  const int exponent = std::atoi(e + 1);
  char exponent_text[16];
  std::snprintf(exponent_text, sizeof exponent_text, "e%c%03d",
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return std::string(text, size_t(e - text)) + exponent_text;
}

}  // namespace

void put_dem_sci(char *out, double value) {
  if (!std::isfinite(value)) value = 0.0;
  std::string text = scientific(value, 5);
  for (int precision = 4; text.size() > size_t(kDemSciWidth) && precision >= 0;
       --precision)
    text = scientific(value, precision);
  const size_t n =
      text.size() < size_t(kDemSciWidth) ? text.size() : size_t(kDemSciWidth);
  std::memset(out, ' ', kDemSciWidth - n);
  std::memcpy(out + kDemSciWidth - n, text.data(), n);
}

namespace {

// The sixteen digits and the decimal exponent of |VALUE| in the scientific
// form with fifteen fraction digits, rounded as that form rounds.  Whole
// numbers below 10^16, which coordinates and elevations mostly are, have
// exactly their own digits and need no printf.
int real_digits(double value, char digits[16]) {
  const double magnitude = std::fabs(value);
  if (magnitude < 1e16 && magnitude == std::floor(magnitude)) {
    char text[24];
    char *end = text + sizeof text;
    const char *p = decimal_text(static_cast<long long>(magnitude), end);
    const int n = int(end - p);
    std::memcpy(digits, p, size_t(n));
    std::memset(digits + n, '0', size_t(16 - n));
    return n - 1;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.15e", magnitude);
  digits[0] = text[0];
  std::memcpy(digits + 1, text + 2, 15);
  return std::atoi(std::strchr(text, 'e') + 1);
}

}  // namespace

void put_dem_real(char *out, double value) {
  // Non-finite values have no such form; they are written as 0.
  if (value == 0.0 || !std::isfinite(value)) {
    std::memcpy(out, "  0.0000000000000000D+00", kDemRealWidth);
    return;
  }
  char digits[16];
  const int exponent = real_digits(value, digits) + 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  // " s0.<16 digits>D<sign><2 digits>"; an exponent of three digits takes
  // the place of the leading blank.
  char *p = out;
  if (magnitude < 100) *p++ = ' ';
  *p++ = value < 0 ? '-' : ' ';
  *p++ = '0';
  *p++ = '.';
  std::memcpy(p, digits, 16);
  p += 16;
  *p++ = 'D';
  *p++ = exponent < 0 ? '-' : '+';
  char text[8];
  const char *e = decimal_text(magnitude, text + sizeof text);
  if (magnitude < 10) *p++ = '0';
  std::memcpy(p, e, size_t(text + sizeof text - e));
}

std::string format_dem_real(double value) {
  char out[kDemRealWidth];
  put_dem_real(out, value);
  return std::string(out, kDemRealWidth);
}
