// Binary numbers as bytes in either byte order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "binary_values.h"

namespace {

// Each number is written once with its most significant byte first, reversed for the other order,
// and both forms must give the same value. The two-byte test also writes the values back and
// compares the bytes, then converts a whole run at once. The last test ties the machine order to
// the way memory really holds an integer.
constexpr ByteOrder kMsbFirst = ByteOrder::first_byte_most_significant;
constexpr ByteOrder kLsbFirst = ByteOrder::first_byte_least_significant;

}  // namespace

TEST(BinaryValues, FourBytesInEitherOrder) {
  const struct {
    unsigned char msb_first[4];
    uint32_t unsigned_value;
    int32_t signed_value;
  } cases[] = {{{0x00, 0x00, 0x01, 0x02}, 258u, 258},
               {{0xFF, 0xFF, 0xFF, 0xFE}, 0xFFFFFFFEu, -2},
               {{0x80, 0x00, 0x00, 0x00}, 0x80000000u, INT32_MIN},
               {{0x7F, 0xFF, 0xFF, 0xFF}, 0x7FFFFFFFu, INT32_MAX},
               {{0x12, 0x34, 0x56, 0x78}, 0x12345678u, 0x12345678}};
  for (const auto &c : cases) {
    unsigned char lsb_first[4];
    // Mirrors the bytes: 12 34 56 78 becomes 78 56 34 12, and both must read as 0x12345678.
    for (int i = 0; i < 4; ++i) lsb_first[i] = c.msb_first[3 - i];
    EXPECT_EQ(binary_uint32(c.msb_first, kMsbFirst), c.unsigned_value);
    EXPECT_EQ(binary_uint32(lsb_first, kLsbFirst), c.unsigned_value);
    EXPECT_EQ(binary_int32(c.msb_first, kMsbFirst), c.signed_value);
    EXPECT_EQ(binary_int32(lsb_first, kLsbFirst), c.signed_value);
  }
  // As an IEEE single, 0xC1480000 has the sign set, exponent 130 - 127 = 3 and significand 1.5625,
  // so it is -(1.5625 * 8) = -12.5.
  const unsigned char minus_12_5[4] = {0xC1, 0x48, 0x00, 0x00};
  const unsigned char minus_12_5_lsb[4] = {0x00, 0x00, 0x48, 0xC1};
  EXPECT_EQ(binary_real32(minus_12_5, kMsbFirst), -12.5f);
  EXPECT_EQ(binary_real32(minus_12_5_lsb, kLsbFirst), -12.5f);
}

TEST(BinaryValues, TwoBytesInEitherOrderAndBack) {
  const struct {
    unsigned char msb_first[2];
    int16_t value;
  } cases[] = {{{0xD8, 0xF1}, -9999},  {{0x80, 0x01}, -32767},
               {{0x01, 0x2C}, 300},    {{0xFF, 0xFF}, -1},
               {{0x80, 0x00}, -32768}, {{0x7F, 0xFF}, 32767}};
  for (const auto &c : cases) {
    const unsigned char lsb_first[2] = {c.msb_first[1], c.msb_first[0]};
    EXPECT_EQ(binary_int16(c.msb_first, kMsbFirst), c.value);
    EXPECT_EQ(binary_int16(lsb_first, kLsbFirst), c.value);
    // The cast wraps modulo 65536: D8 F1 is -9999 signed and 55537 unsigned.
    EXPECT_EQ(binary_uint16(c.msb_first, kMsbFirst), uint16_t(c.value));
    unsigned char put[2];
    put_binary_uint16(put, uint16_t(c.value), kMsbFirst);
    EXPECT_EQ(std::memcmp(put, c.msb_first, 2), 0) << c.value;
    put_binary_uint16(put, uint16_t(c.value), kLsbFirst);
    EXPECT_EQ(std::memcmp(put, lsb_first, 2), 0) << c.value;
  }
  // A run is copied as it is in one order and swapped between two.
  const unsigned char run[6] = {1, 2, 3, 4, 5, 6};
  unsigned char to[6];
  // The last argument counts two-byte numbers, not bytes, so 3 covers all six bytes.
  copy_binary_uint16s(to, kLsbFirst, run, kMsbFirst, 3);
  EXPECT_EQ(std::vector<unsigned char>(to, to + 6),
            (std::vector<unsigned char>{2, 1, 4, 3, 6, 5}));
  copy_binary_uint16s(to, kMsbFirst, run, kMsbFirst, 3);
  EXPECT_EQ(std::vector<unsigned char>(to, to + 6),
            (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));
}

TEST(BinaryValues, TheMachineOrderIsTheOrderOfItsOwnIntegers) {
  const uint32_t value = 0x01020304u;
  unsigned char bytes[4];
  // The bytes come from memory as this machine stores them, so the test needs no order of its own
  // and holds on either kind of machine.
  std::memcpy(bytes, &value, 4);
  EXPECT_EQ(binary_uint32(bytes, kMachineByteOrder), value);
  EXPECT_EQ(byte_order_of_ddf_flag(0), kMsbFirst);
}
