// dem_numbers.h — the fixed-width number fields of the USGS DEM file.
//
// All three kinds are formatted here rather than by the C library's printf
// widths, so that every build writes the same bytes: the exponent of E12 has
// three digits everywhere, and a number that does not fit its field is
// written so that the field keeps its width (the block layout never moves).
#ifndef CONVERTER_DEM_DEM_NUMBERS_H
#define CONVERTER_DEM_DEM_NUMBERS_H

#include <string>

#include "decimal_text.h"

constexpr int kDemRealWidth = 24;  // D24
constexpr int kDemIntWidth = 6;    // I6
constexpr int kDemSciWidth = 12;   // E12

// I6: right-justified in 6 characters; a value that needs more is written
// as six '*'.  OUT receives exactly 6 characters.  Usable in constant
// expressions (the table of elevation texts is made by the compiler).
constexpr void put_dem_int_text(char *out, long value) {
  char text[24] = {};
  const char *p = decimal_text(value, text + sizeof text);
  const long n = text + sizeof text - p;
  long i = 0;
  if (n > kDemIntWidth) {  // too wide for the field
    for (; i < kDemIntWidth; ++i) out[i] = '*';
    return;
  }
  for (; i < kDemIntWidth - n; ++i) out[i] = ' ';
  for (; i < kDemIntWidth; ++i) out[i] = p[i - (kDemIntWidth - n)];
}
void put_dem_int(char *out, long value);

// E12: "%12.5e" with a three-digit exponent (30.0 is 3.00000e+001).  A
// value whose text would be wider (a negative one) loses fraction digits
// instead.  Non-finite values are written as 0.  OUT receives exactly 12
// characters.
void put_dem_sci(char *out, double value);

// The DEM's 24-character real: " " sign "0." 16 digits "D" sign exponent.
std::string format_dem_real(double value);

// D24: as format_dem_real.  OUT receives exactly 24 characters.
void put_dem_real(char *out, double value);

#endif
