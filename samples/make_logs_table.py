#!/usr/bin/env python3
"""Writes samples/logsDB3.dbf, Brenvik's sample logs table: 200 down logs
measured on fuel plots, as a dBASE III file.

    python3 make_logs_table.py [OUTPUT]   (default: logsDB3.dbf beside this script)

The table is drawn from a seeded generator, so every run writes the same
bytes.  A few cells are left blank, as field crews leave them.  The module
also offers write_table() to the test scripts that need other tables.
"""
import datetime
import math
import os
import random
import struct
import sys


def write_table(path, fields, records, updated=datetime.date(2002, 9, 30)):
    """Writes a dBASE III table.  fields: (name, type letter, length,
    decimals) tuples; records: sequences of cell texts (None for a blank
    cell), one per field.  Numbers are right-aligned in their cell, every
    other type left-aligned, as dBASE writes them."""
    header_length = 32 + 32 * len(fields) + 1
    record_length = 1 + sum(f[2] for f in fields)
    out = bytearray()
    out += struct.pack("<B3BIHH20x", 0x03, updated.year - 1900, updated.month,
                       updated.day, len(records), header_length, record_length)
    for name, letter, length, decimals in fields:
        out += struct.pack("<11sc4xBB14x", name.encode("ascii"),
                           letter.encode("ascii"), length, decimals)
    out += b"\r"
    for record in records:
        out += b" "
        for (name, letter, length, decimals), text in zip(fields, record):
            cell = "" if text is None else text
            if len(cell) > length:
                raise ValueError(f"{name}: {cell!r} is longer than {length}")
            if letter == "N":
                cell = cell.rjust(length)
            out += cell.ljust(length).encode("latin-1")
    out += b"\x1a"
    with open(path, "wb") as f:
        f.write(out)


FIELDS = [
    ("LOG_NO", "N", 5, 0),     # log number on the plot sheets
    ("SPECIES", "C", 4, 0),    # species code
    ("DIAM_CM", "N", 5, 1),    # diameter at the midpoint, cm
    ("LENGTH_M", "N", 5, 2),   # length, m
    ("DECAY", "N", 1, 0),      # decay class, 1 (sound) to 5 (rotten)
    ("CHARRED", "L", 1, 0),    # charred by an earlier fire
    ("MEASURED", "D", 8, 0),   # date measured
    ("VOLUME_M3", "N", 7, 2),  # volume, m3
    ("NOTE", "C", 40, 0),      # field crew's remark
]

# Species codes with their share of the logs.
SPECIES = [("PSME", 30), ("PIPO", 22), ("ABGR", 12), ("LAOC", 10),
           ("THPL", 8), ("PICO", 8), ("TSHE", 6), ("PIEN", 4)]

NOTES = [
    "", "", "", "",
    "bark sloughing", "partly buried", "suspended over creek", "broken top",
    "root wad attached", "hollow at large end", "conk on upper side",
    "crossed by log above", "moss covered", "split lengthwise",
    "ends charred only", "beetle galleries", "cut end, old skid trail",
    "lying on slope contour",
]


def logs(rng, count=200):
    species = [s for s, share in SPECIES for _ in range(share)]
    first_day = datetime.date(2002, 6, 10)
    for number in range(1, count + 1):
        diameter = round(min(95.0, 8.0 + rng.lognormvariate(2.9, 0.55)), 1)
        length = round(rng.uniform(1.2, 24.0), 2)
        decay = rng.choices([1, 2, 3, 4, 5], weights=[15, 30, 28, 18, 9])[0]
        charred = rng.random() < 0.27
        measured = first_day + datetime.timedelta(days=(number - 1) // 9 * 3)
        volume = math.pi * (diameter / 200.0) ** 2 * length
        note = rng.choice(NOTES)
        yield [str(number), rng.choice(species), f"{diameter:.1f}",
               f"{length:.2f}", str(decay), "T" if charred else "F",
               measured.strftime("%Y%m%d"), f"{volume:.2f}", note]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "logsDB3.dbf")
    records = list(logs(random.Random(1998)))
    # A few cells the crews left blank: a decay class not judged, a date not
    # written down, a species not recognised, a volume not worked out.
    for row, field in ((17, 4), (42, 6), (88, 1), (131, 7), (163, 4), (190, 5)):
        records[row][field] = None
    write_table(path, FIELDS, records)


if __name__ == "__main__":
    main()
