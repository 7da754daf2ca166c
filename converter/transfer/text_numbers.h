// text_numbers.h — the decimal conversions that turn module values into
// numbers.
//
// They behave like the C library's atoi, atol and atof of the programs'
// original platforms: leading white space is skipped, an optional sign and
// the digits that follow are taken, conversion stops at the first character
// that does not fit, and a text without a number gives 0.  They are written
// here rather than taken from the library so that every build converts the
// same text to the same number (no locale, no hexadecimal or "nan" forms).
#ifndef CONVERTER_TRANSFER_TEXT_NUMBERS_H
#define CONVERTER_TRANSFER_TEXT_NUMBERS_H

#include <cstdint>
#include <string>

#include "run/behaviour.h"

// Decimal long conversion: a 32-bit integer; values beyond its range are
// clamped to it.
int32_t convert_decimal_long(const std::string &text);

// Decimal integer conversion: as the long conversion in the Win32 behaviour;
// the DOS behaviour keeps the low 16 bits of that value (a 16-bit int) and
// widens it again, so "40000" gives -25536 there.
int32_t convert_decimal_int(const std::string &text, Behaviour behaviour);

// Decimal real conversion: [sign] digits [. digits] [e|E [sign] digits].
// Values too large for a double become infinite, as strtod makes them.
double convert_decimal_real(const std::string &text);

#endif
