#include "transfer/text_numbers.h"

#include <cstdlib>

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

size_t skip_space(const std::string &text) {
  size_t i = 0;
  while (i < text.size() && is_space(text[i])) ++i;
  return i;
}

}  // namespace

int32_t convert_decimal_long(const std::string &text) {
  size_t i = skip_space(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  // Accumulate the magnitude, stopping the growth once it passes 2^31.
  const int64_t limit = int64_t(1) << 31;
  int64_t magnitude = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    if (magnitude <= limit) magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (negative) return magnitude >= limit ? INT32_MIN : int32_t(-magnitude);
  return magnitude >= limit ? INT32_MAX : int32_t(magnitude);
}

int32_t convert_decimal_int(const std::string &text, Behaviour behaviour) {
  const int32_t value = convert_decimal_long(text);
  if (behaviour == Behaviour::win32) return value;
  return int16_t(uint16_t(uint32_t(value) & 0xFFFFu));
}

double convert_decimal_real(const std::string &text) {
  // Copy the longest prefix that has the shape of a decimal number, then let
  // strtod round it: every C library converts such plain text alike.
  size_t i = skip_space(text);
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    number += text[i++];
  size_t digits = 0;
  for (; i < text.size() && is_digit(text[i]); ++i, ++digits) number += text[i];
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    for (; i < text.size() && is_digit(text[i]); ++i, ++digits)
      number += text[i];
  }
  if (digits == 0) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && is_digit(text[j])) {
      number += 'e';
      number.append(text, i + 1, j - i - 1);
      // Exponent digits beyond a few are all the same to a double; keep the
      // text short but its meaning (overflow or underflow) intact.
      size_t exponent_digits = 0;
      while (j < text.size() && text[j] == '0') ++j;
      for (; j < text.size() && is_digit(text[j]); ++j) {
        if (exponent_digits++ < 6) number += text[j];
      }
      if (exponent_digits == 0) number += '0';
    }
  }
  return std::strtod(number.c_str(), nullptr);
}
