#!/usr/bin/env python3
"""Benchmark of the dBASE table reader against shapelib and dbfread.

    python3 bench/dbase_bench.py [--records N] [--repeat K]

Writes a table of N records (default 100 000) x 20 fields (5 text, 5
integer, 5 real and 5 date fields), then reads every cell record by record
three ways: DBASEFile::GetValueAsString (our reader, built here with -O2),
shapelib's DBFReadStringAttribute (a small C program against libshp-dev)
and dbfread (python3-dbfread).  Prints cells per second for each, the
ratios, and how many record reads reached the file (one per record is the
target).  Each program runs K times (default 5); the best time counts.
Run it with the system's python3, for which Debian installs dbfread.
"""
import argparse
import os
import random
import struct
import subprocess
import sys
import tempfile
import time

try:
    import dbfread
except ImportError:
    sys.exit("dbfread is missing: install python3-dbfread and run this with the system python3")

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

FIELDS = ([(b"TEXT%d" % i, b"C", 16, 0) for i in range(5)] +
          [(b"INT%d" % i, b"N", 10, 0) for i in range(5)] +
          [(b"REAL%d" % i, b"N", 12, 3) for i in range(5)] +
          [(b"DATE%d" % i, b"D", 8, 0) for i in range(5)])


def write_table(path, records):
    rng = random.Random(7)
    record_length = 1 + sum(f[2] for f in FIELDS)
    header_length = 32 + 32 * len(FIELDS) + 1
    words = [b"oak", b"pine log", b"birch", b"spruce limb", b"elm", b"", b"ash bark"]
    with open(path, "wb") as out:
        out.write(struct.pack("<B3BIHH20x", 3, 126, 12, 21, records, header_length, record_length))
        for name, letter, length, decimals in FIELDS:
            out.write(name.ljust(11, b"\0") + letter + b"\0" * 4 + bytes([length, decimals]) + b"\0" * 14)
        out.write(b"\r")
        for r in range(records):
            cells = [b" "]
            for i in range(5):
                cells.append(rng.choice(words).ljust(16))
            for i in range(5):
                cells.append(b"%10d" % rng.randint(-99999999, 999999999))
            for i in range(5):
                cells.append(b"%12.3f" % rng.uniform(-999999, 9999999))
            for i in range(5):
                cells.append(b"%04d%02d%02d" % (rng.randint(1950, 2030), rng.randint(1, 12),
                                                 rng.randint(1, 28)))
            out.write(b"".join(cells))
        out.write(b"\x1a")


def build(work):
    ours = os.path.join(work, "dbase_read_ours")
    sources = [os.path.join(HERE, "dbase_read_ours.cpp"), os.path.join(ROOT, "platform", "CString.cpp")]
    sources += [os.path.join(ROOT, "tables", f) for f in
                ("DBASEFile.cpp", "NumberText.cpp")]
    subprocess.run(["g++", "-O2", "-std=c++17", "-DNDEBUG", "-I", os.path.join(ROOT, "platform"),
                    "-I", os.path.join(ROOT, "tables"), "-o", ours] + sources, check=True)
    shapelib = os.path.join(work, "dbase_read_shapelib")
    subprocess.run(["gcc", "-O2", "-o", shapelib, os.path.join(HERE, "dbase_read_shapelib.c"),
                    "-lshp"], check=True)
    return ours, shapelib


def best_of(repeat, run):
    results = [run() for _ in range(repeat)]
    return min(results, key=lambda r: r[1])


def run_program(program, table):
    fields = subprocess.run([program, table], check=True, capture_output=True,
                            text=True).stdout.split()
    return int(fields[0]), float(fields[1]), fields[2:]


def run_dbfread(table):
    start = time.perf_counter()
    cells = 0
    for record in dbfread.DBF(table):
        for value in record.values():
            cells += 1
    return cells, time.perf_counter() - start, []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--records", type=int, default=100000)
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        table = os.path.join(work, "bench.dbf")
        write_table(table, args.records)
        ours, shapelib = build(work)
        a = best_of(args.repeat, lambda: run_program(ours, table))
        b = best_of(args.repeat, lambda: run_program(shapelib, table))
        c = best_of(max(1, args.repeat // 2), lambda: run_dbfread(table))
    size = args.records * len(FIELDS)
    print("table: %d records x %d fields = %d cells (5 text, 5 integer, 5 real, 5 date)"
          % (args.records, len(FIELDS), size))
    for name, (cells, seconds, _) in (("DBASEFile::GetValueAsString", a),
                                      ("shapelib DBFReadStringAttribute", b),
                                      ("dbfread", c)):
        print("  %-32s %10.0f cells/s  (%.3f s)" % (name, cells / seconds, seconds))
    print("ratio to shapelib: %.2f   (target: at least 1)" % (b[1] / a[1]))
    print("ratio to dbfread:  %.1f   (target: at least 20)" % (c[1] / a[1]))
    reads = int(a[2][1])
    print("record reads from the file: %d for %d records (%s)"
          % (reads, args.records, "one each" if reads == args.records else "NOT one each"))


if __name__ == "__main__":
    main()
