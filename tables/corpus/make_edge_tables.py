#!/usr/bin/env python3
"""Writes the byte-by-byte dBASE III tables of the reader's edge cases.

    make_edge_tables.py OUTDIR

Each table is built here from raw bytes, so that it holds exactly the case
it is named after: long text fields through descriptor bytes 16/17, bytes
after the descriptors, deleted records, NUL bytes in cells, blank numeric
and date cells, a lower-case type letter, no records, field names
padded with blanks or NULs, dBASE IV float fields, a FoxPro header
padded past its terminator and a Visual FoxPro table of binary fields.
"""
import datetime
import os
import struct
import sys

# FoxPro's binary field types and the width that makes byte 16 their length.
BINARY_WIDTH = {b"I": 4, b"B": 8, b"Y": 8, b"T": 8}


def table(fields, records, after_descriptors=b"\r", flags=None, end_mark=True, version=0x03):
    """fields: (name bytes, type letter, byte 16, byte 17); records: lists
    of cell bytes, each padded with blanks to its field's length."""
    def length(f):
        if f[1] in (b"N", b"F") or BINARY_WIDTH.get(f[1]) == f[2]:
            return f[2]
        return f[2] + 256 * f[3]

    record_length = 1 + sum(length(f) for f in fields)
    header_length = 32 + 32 * len(fields) + len(after_descriptors)
    out = struct.pack("<B3BIHH20x", version, 126, 4, 24, len(records),
                      header_length, record_length)
    for name, letter, b16, b17 in fields:
        out += name.ljust(11, b"\0")[:11] + letter + b"\0" * 4
        out += bytes([b16, b17]) + b"\0" * 14
    out += after_descriptors
    for i, cells in enumerate(records):
        out += (flags[i] if flags else b" ")
        for f, cell in zip(fields, cells):
            out += cell.ljust(length(f), b" ")[:length(f)]
    return out + (b"\x1a" if end_mark else b"")


def integer(v):
    return struct.pack("<i", v)


def double(v):
    return struct.pack("<d", v)


def currency(ten_thousandths):
    return struct.pack("<q", ten_thousandths)


def datetime_cell(day, milliseconds):
    """day: a Julian day number, or a date (given as its day number)."""
    if isinstance(day, datetime.date):
        day = day.toordinal() + 1721425
    return struct.pack("<II", day, milliseconds)


TABLES = {
    # C field of 44 + 256 = 300 bytes; N field with the same bytes: 44, 1 decimal.
    "edge_long_text.dbf": table(
        [(b"LONGTEXT", b"C", 44, 1), (b"NUM", b"N", 44, 1), (b"TAIL", b"C", 3, 0)],
        [[b"x" * 299 + b"y", b"12.5".rjust(44), b"end"],
         [b"  " + b"a" * 100 + b"  ", b"-7.9".rjust(44), b"  z"],
         [b"", b"", b""]]),
    # Two bytes after the descriptors: the terminator and one more.
    "edge_after_descriptors.dbf": table(
        [(b"A", b"C", 4, 0), (b"B", b"N", 5, 2)],
        [[b"one", b" 1.25"], [b"two", b"-0.05"]],
        after_descriptors=b"\r\0"),
    # Deleted records among the others.
    "edge_deleted.dbf": table(
        [(b"NAME", b"C", 6, 0), (b"QTY", b"N", 4, 0)],
        [[b"keep1", b"1"], [b"gone1", b"2"], [b"keep2", b"3"], [b"gone2", b"4"]],
        flags=[b" ", b"*", b" ", b"*"]),
    # NUL bytes inside cells end their text.
    "edge_nul_cells.dbf": table(
        [(b"TEXT", b"C", 8, 0), (b"NUM", b"N", 6, 1), (b"ALLNUL", b"C", 4, 0)],
        [[b"ab\0cd", b"  12.5", b"\0\0\0\0"], [b"\0hidden", b"\0 99.0", b"ok"],
         [b"  pad\0  ", b" 3\0.5", b"\0"]]),
    # Blank numeric and date cells read as 0; the display rule on numbers.
    "edge_blank_numbers.dbf": table(
        [(b"AMOUNT", b"N", 7, 2), (b"COUNT", b"N", 5, 0), (b"DAY", b"D", 8, 0),
         (b"NAME", b"C", 10, 0), (b"FLAG", b"L", 1, 0), (b"SMALL", b"N", 5, 2),
         (b"WIDE", b"N", 20, 6)],
        [[b"  12.50", b"   12", b"20020424", b"  abc   ", b"T", b" 0.05", b"0.1".rjust(20)],
         [b"", b"", b"", b"", b"?", b"", b""],
         [b"  -7.90", b"   -3", b"19991231", b"x", b"F", b"-3.25",
          b"-123456789.123456".rjust(20)],
         [b"   0.00", b"    0", b"00000000", b"", b"Y", b"12.00", b"1e-7".rjust(20)],
         [b"9999.99", b"99999", b"20241231", b"z", b"n", b"99.99",
          b"12345678901234.5".rjust(20)]]),
    # A lower-case type letter counts as text.
    "edge_lowercase_type.dbf": table(
        [(b"LOWER", b"n", 6, 0), (b"UPPER", b"N", 6, 0)],
        [[b"  42", b"  42"], [b" 3.5", b" 3.5"]]),
    # No records at all.
    "edge_zero_records.dbf": table(
        [(b"A", b"C", 3, 0), (b"B", b"N", 4, 1), (b"C", b"D", 8, 0)], []),
    # dBASE IV float fields: byte 17 is their decimal count, as for N.
    "edge_float_fields.dbf": table(
        [(b"WITHDEC", b"F", 12, 3), (b"NODEC", b"F", 10, 0), (b"NAME", b"C", 4, 0)],
        [[b"-1234.500".rjust(12), b"42".rjust(10), b"one"],
         [b"0.125".rjust(12), b"-7".rjust(10), b"two"],
         [b"", b"", b"six"]]),
    # A FoxPro header: the terminator, then 263 bytes of back-link that
    # the header length counts as well.
    "edge_foxpro_backlink.dbf": table(
        [(b"ID", b"N", 4, 0), (b"LABEL", b"C", 6, 0), (b"SIZE", b"N", 6, 2)],
        [[b"1", b"alpha", b"  1.50"], [b"2", b"beta", b" 22.25"]],
        after_descriptors=b"\r" + b"\0" * 263, version=0x30),
    # Visual FoxPro: Integer, Double (3 decimals), Currency and DateTime
    # cells as binary values, the back-link after the terminator; the
    # extremes of each type, NUL bytes inside values, a day 0, milliseconds
    # of more than a day, leap days, the first and last days a peer can
    # show, and a record of blanks.
    "edge_vfp_binary.dbf": table(
        [(b"ID", b"I", 4, 0), (b"RATIO", b"B", 8, 3), (b"COST", b"Y", 8, 0),
         (b"STAMP", b"T", 8, 0), (b"NAME", b"C", 6, 0)],
        [[integer(1), double(2.5), currency(32500), datetime_cell(2452389, 47107000), b"alpha"],
         [integer(-14), double(-0.1), currency(-12345678), datetime_cell(0, 0), b"beta"],
         [integer(2**31 - 1), double(1e300), currency(2**63 - 1),
          datetime_cell(datetime.date(1899, 12, 30), 86399999), b""],
         [integer(-2**31), double(0.1 + 0.2), currency(-2**63),
          datetime_cell(datetime.date(1999, 12, 31), 90061000), b"z"],
         [integer(0), double(-0.0), currency(0), datetime_cell(datetime.date(1, 1, 1), 0), b"first"],
         [integer(256), double(5e-324), currency(1),
          datetime_cell(datetime.date(9999, 12, 31), 3723000), b"last"],
         [integer(65536), double(float("-inf")), currency(-1),
          datetime_cell(datetime.date(1600, 2, 29), 1000), b"leap"],
         [integer(-1), double(123456789.125), currency(10000),
          datetime_cell(datetime.date(1900, 3, 1), 0), b"march"],
         [integer(7), double(1e-7), currency(5),
          datetime_cell(datetime.date(1582, 10, 15), 43200000), b"greg"],
         [b" " * 4, b" " * 8, b" " * 8, b" " * 8, b""]],
        after_descriptors=b"\r" + b"\0" * 263, version=0x30),
    # Names padded with blanks, with NULs, and with both.
    "edge_names.dbf": table(
        [(b"BLANKS     ", b"C", 2, 0), (b"NULS", b"C", 2, 0),
         (b"MIX  \0\0\0\0\0\0", b"C", 2, 0), (b"ELEVENCHARS", b"N", 3, 0)],
        [[b"a", b"b", b"c", b"1"]]),
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, data in TABLES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
