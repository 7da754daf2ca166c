/*
** binary_values.h — fixed-width binary numbers as bytes, in either byte
** order: what a binary subfield's bytes stand for, and the bytes that stand
** for a number.
**
** A byte order is always named by the place of the most significant byte.
** ISO 8211 binary subfields (and so every SDTS transfer) come first byte
** most significant; the machine's own order is kMachineByteOrder.  The
** functions read and write whole bytes at any alignment and never look at
** more than the value's width.
*/
#ifndef ISO8211_BINARY_VALUES_H
#define ISO8211_BINARY_VALUES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

enum class ByteOrder {
  first_byte_most_significant,
  first_byte_least_significant
};

/* The order in which this machine keeps its own integers in memory. */
#if defined(__BYTE_ORDER__) && defined(__ORDER_BIG_ENDIAN__) && \
    __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr ByteOrder kMachineByteOrder = ByteOrder::first_byte_most_significant;
#elif (defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && \
       __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) ||                  \
    defined(_WIN32)
constexpr ByteOrder kMachineByteOrder = ByteOrder::first_byte_least_significant;
#else
#error "the byte order of this machine is unknown"
#endif

/* The order that a flag from ddf_byte_order stands for: 0 (the only flag it
** gives), first byte most significant; any other, least significant. */
constexpr ByteOrder byte_order_of_ddf_flag(int flag) {
  return flag == 0 ? ByteOrder::first_byte_most_significant
                   : ByteOrder::first_byte_least_significant;
}

/* Two bytes as an unsigned 16-bit number. */
inline uint16_t binary_uint16(const unsigned char *bytes, ByteOrder order) {
  return order == ByteOrder::first_byte_most_significant
             ? static_cast<uint16_t>(bytes[0] << 8 | bytes[1])
             : static_cast<uint16_t>(bytes[1] << 8 | bytes[0]);
}

/* Four bytes as an unsigned 32-bit number. */
inline uint32_t binary_uint32(const unsigned char *bytes, ByteOrder order) {
  if (order == ByteOrder::first_byte_most_significant)
    return static_cast<uint32_t>(bytes[0]) << 24 |
           static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 |
           static_cast<uint32_t>(bytes[3]);
  return static_cast<uint32_t>(bytes[3]) << 24 |
         static_cast<uint32_t>(bytes[2]) << 16 |
         static_cast<uint32_t>(bytes[1]) << 8 | static_cast<uint32_t>(bytes[0]);
}

/* A 32-bit pattern as the signed (two's complement) number it stands for. */
inline int32_t int32_from_bits(uint32_t bits) {
  return bits < 0x80000000u ? static_cast<int32_t>(bits)
                            : -static_cast<int32_t>(~bits) - 1;
}

/* A 32-bit pattern as the IEEE single-precision real it stands for. */
inline float real32_from_bits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

/* Two bytes as a signed (two's complement) 16-bit number. */
inline int16_t binary_int16(const unsigned char *bytes, ByteOrder order) {
  const uint16_t u = binary_uint16(bytes, order);
  return static_cast<int16_t>(u < 0x8000u ? int32_t(u) : int32_t(u) - 0x10000);
}

/* Four bytes as a signed (two's complement) 32-bit number. */
inline int32_t binary_int32(const unsigned char *bytes, ByteOrder order) {
  return int32_from_bits(binary_uint32(bytes, order));
}

/* Four bytes as an IEEE single-precision real. */
inline float binary_real32(const unsigned char *bytes, ByteOrder order) {
  return real32_from_bits(binary_uint32(bytes, order));
}

#if defined(__SSE2__)
/* Sixteen bytes as four unsigned 32-bit numbers, one in each lane of an
** SSE2 register, the first at the lowest lane. */
inline __m128i binary_uint32x4(const unsigned char *bytes, ByteOrder order) {
  __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
  if (order == kMachineByteOrder) return x;
  /* The bytes of each 16-bit half change places, then the halves do. */
  x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xB1), 0xB1);
}
#endif

/* The two bytes of VALUE at TO. */
inline void put_binary_uint16(unsigned char *to, uint16_t value,
                              ByteOrder order) {
  const unsigned char high = static_cast<unsigned char>(value >> 8);
  const unsigned char low = static_cast<unsigned char>(value & 0xFF);
  to[order == ByteOrder::first_byte_most_significant ? 0 : 1] = high;
  to[order == ByteOrder::first_byte_most_significant ? 1 : 0] = low;
}

/* N 2-byte numbers from FROM, in FROM_ORDER, to TO in TO_ORDER (the two
** stretches do not overlap). */
inline void copy_binary_uint16s(unsigned char *to, ByteOrder to_order,
                                const unsigned char *from, ByteOrder from_order,
                                size_t n) {
  if (to_order == from_order) {
    std::memcpy(to, from, n * 2);
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    to[2 * i] = from[2 * i + 1];
    to[2 * i + 1] = from[2 * i];
  }
}

#endif /* ISO8211_BINARY_VALUES_H */
