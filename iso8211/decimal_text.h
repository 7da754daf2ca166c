/*
** decimal_text.h — an integer as decimal text without printf, for the
** reader's dimension values, ddfdump's lines and the converter's DEM
** numbers, which all print many of them.  Usable in constant expressions,
** so that tables of such texts can be made by the compiler.
*/
#ifndef ISO8211_DECIMAL_TEXT_H
#define ISO8211_DECIMAL_TEXT_H

/* Writes VALUE in decimal, as printf's %lld would, so that it ends just
** before END, and returns where it begins; at most 20 characters. */
constexpr char *decimal_text(long long value, char *end) {
  char *p = end;
  unsigned long long v = value < 0
                             ? 0ULL - static_cast<unsigned long long>(value)
                             : static_cast<unsigned long long>(value);
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  if (value < 0) *--p = '-';
  return p;
}

#endif
