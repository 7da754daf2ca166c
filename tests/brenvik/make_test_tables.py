#!/usr/bin/env python3
"""Writes the dBASE III tables that Brenvik's Wine tests load, one folder per
case under OUTDIR, each holding the case's logsDB3.dbf:

    python3 make_test_tables.py OUTDIR

  typed     text, integer, real (2 decimals), date and logical fields; names
            whose order depends on letter case; twelve records, so that the
            record numbers 9 and 10 tell numeric from text order
  unread    the typed fields, with a header that promises more records than
            the file holds (12 for 5)
  lying     the typed fields and 3 records, with a header that claims
            4,294,967,280
  empty     the typed fields and no records
  nofields  no fields, three records
  foxpro    a Visual FoxPro table: Integer, Double (2 decimals), Currency
            and DateTime fields holding binary values, and a text field
  sample    a copy of the bundled sample table
  (no table at all is the case "none": its folder has no logsDB3.dbf)
"""
import datetime
import os
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "..", "samples")
sys.path.insert(0, SAMPLES)
from make_logs_table import write_table  # noqa: E402

TYPED_FIELDS = [
    ("NAME", "C", 14, 0),
    ("PIECES", "N", 6, 0),
    ("PRICE", "N", 7, 2),
    ("MEASURED", "D", 8, 0),
    ("SOUND", "L", 1, 0),
]

# Cell texts as stored.  Blank cells (None), a text with blanks around it,
# a fraction in an integer field (read truncated toward zero), a real
# stored with one decimal (shown with the field's two).
TYPED_RECORDS = [
    ["  larch   ", "12", "3.5", "20020424", "T"],
    ["Birch", "7", "12.25", "20011130", "F"],
    ["elm", "-7.9", "0.75", "19991231", "T"],
    ["alder", "123456", "-0.25", None, "?"],
    ["Maple", None, "100", "20020101", "F"],
    ["cedar", "0", None, "20020615", None],
    ["Juniper", "31", "7.10", "20000229", "T"],
    ["Fir", "2", "3.499", "20021010", "F"],
    ["Hemlock", "9", "15", "19980704", "T"],
    ["grand fir", "10", "2.01", "20010911", "F"],
    ["Douglas fir", "-3", "8.5", "20020303", "T"],
    ["incense cedar", "44", "1.5", "20020505", "F"],
]


def write_unread(path):
    """The typed table cut after its fifth record while the header still
    counts twelve."""
    write_table(path, TYPED_FIELDS, TYPED_RECORDS)
    header_length = 32 + 32 * len(TYPED_FIELDS) + 1
    record_length = 1 + sum(f[2] for f in TYPED_FIELDS)
    with open(path, "r+b") as f:
        f.truncate(header_length + 5 * record_length)


def write_lying(path):
    """Three records under a header that claims 4,294,967,280."""
    write_table(path, TYPED_FIELDS, TYPED_RECORDS[:3])
    with open(path, "r+b") as f:
        f.seek(4)
        f.write((4294967280).to_bytes(4, "little"))


# name, type letter, byte 16, byte 17 (Y: 4 decimals of its own)
FOXPRO_FIELDS = [
    ("ID", "I", 4, 0),
    ("RATIO", "B", 8, 2),
    ("COST", "Y", 8, 0),
    ("STAMP", "T", 8, 0),
    ("NAME", "C", 10, 0),
]


def stamp(day, seconds):
    """A DateTime cell: the Julian day number of the date (0 for none)
    and the milliseconds since its midnight."""
    julian = day.toordinal() + 1721425 if day else 0
    return struct.pack("<II", julian, seconds * 1000)


# Cells as stored: ID, RATIO, COST (in ten-thousandths), STAMP, NAME.  No
# two alike in the sorted columns; times on one day in both orders.
FOXPRO_RECORDS = [
    (42, 3.5, 32500, stamp(datetime.date(2002, 4, 24), 47107), "larch"),
    (-7, -0.25, -12345678, stamp(datetime.date(2002, 4, 24), 3600), "Birch"),
    (0, 1234.567, 1, stamp(None, 0), "elm"),
    (300000, 0.1, 0, stamp(datetime.date(1999, 12, 31), 86399), "alder"),
    (5, 7.0, 100000000, stamp(datetime.date(2024, 2, 29), 0), "Maple"),
    (1, 12.25, -5, stamp(datetime.date(2000, 1, 1), 61), "cedar"),
    (99, 100.0, 123456789, stamp(datetime.date(1899, 12, 30), 43200), "Juniper"),
    (-31, -3.75, 7, stamp(datetime.date(2010, 10, 10), 36000), "Fir"),
    (8, 0.0, 250000, stamp(datetime.date(2002, 4, 25), 1), "Hemlock"),
    (2024, 55.55, -10000, stamp(datetime.date(1998, 7, 4), 72000), "grand fir"),
]


def write_foxpro(path):
    """A Visual FoxPro table (version 0x30): the descriptors, the
    terminator and the 263-byte back-link, then the records."""
    header_length = 32 + 32 * len(FOXPRO_FIELDS) + 1 + 263
    record_length = 1 + sum(f[2] for f in FOXPRO_FIELDS)
    out = struct.pack("<B3BIHH20x", 0x30, 126, 4, 24, len(FOXPRO_RECORDS),
                      header_length, record_length)
    for name, letter, b16, b17 in FOXPRO_FIELDS:
        out += struct.pack("<11sc4xBB14x", name.encode("ascii"), letter.encode("ascii"), b16, b17)
    out += b"\r" + b"\0" * 263
    for ident, ratio, cost, when, name in FOXPRO_RECORDS:
        out += b" " + struct.pack("<idq", ident, ratio, cost) + when
        out += name.ljust(10).encode("latin-1")
    with open(path, "wb") as f:
        f.write(out + b"\x1a")


def main():
    out = sys.argv[1]
    cases = {
        "typed": lambda p: write_table(p, TYPED_FIELDS, TYPED_RECORDS),
        "unread": write_unread,
        "lying": write_lying,
        "empty": lambda p: write_table(p, TYPED_FIELDS, []),
        "nofields": lambda p: write_table(p, [], [[], [], []]),
        "foxpro": write_foxpro,
        "sample": lambda p: shutil.copyfile(os.path.join(SAMPLES, "logsDB3.dbf"), p),
        "none": None,
    }
    for case, make in cases.items():
        folder = os.path.join(out, case)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "logsDB3.dbf")
        if os.path.exists(path):
            os.remove(path)
        if make:
            make(path)


if __name__ == "__main__":
    main()
