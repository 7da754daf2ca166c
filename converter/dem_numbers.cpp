#include "dem_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void put_dem_int(char *out, long value) {
  // Digits from the right end of the field; the sign, then blanks.
  unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value)
                                      : static_cast<unsigned long>(value);
  int at = kDemIntWidth;
  do {
    out[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude && at > 0);
  if (value < 0 && at > 0) {
    out[--at] = '-';
  } else if (value < 0 || magnitude) {
    std::memset(out, '*', kDemIntWidth);  // too wide for the field
    return;
  }
  while (at > 0) out[--at] = ' ';
}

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

void put_dem_real(char *out, double value) {
  const std::string text = format_dem_real(value);
  std::memcpy(out, text.data(), kDemRealWidth);
}

std::string format_dem_real(double value) {
  // Non-finite values have no such form; they are written as 0.
  if (value == 0.0 || !std::isfinite(value)) return "  0.0000000000000000D+00";
  // The sixteen digits and the exponent of the scientific form with fifteen
  // fraction digits, rounded as that form rounds.
  char text[64];
  std::snprintf(text, sizeof text, "%.15e", std::fabs(value));
  std::string digits(1, text[0]);
  digits.append(text + 2, 15);
  const int exponent = std::atoi(std::strchr(text, 'e') + 1) + 1;
  char exponent_text[16];
  std::snprintf(exponent_text, sizeof exponent_text, "%c%02d",
                exponent < 0 ? '-' : '+', std::abs(exponent));
  std::string out;
  // An exponent of three digits takes the place of the leading blank.
  if (std::strlen(exponent_text) == 3) out += ' ';
  out += value < 0 ? '-' : ' ';
  out += "0.";
  out += digits;
  out += 'D';
  out += exponent_text;
  return out;
}
