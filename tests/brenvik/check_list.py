#!/usr/bin/env python3
"""Checks the dumps of Brenvik's log list that the Wine driver wrote against
what the list must show for the table it loaded.

    python3 check_list.py CASE_DIR DUMP_DIR

CASE_DIR holds the case's logsDB3.dbf (or none); DUMP_DIR the driver's
dumps, each a tab-separated text: the headings on the first line, then one
line per row in the list's order.  The expected texts are worked out here
from the table's bytes, independently of the program:

  initial.tsv          the list as filled: "Record" and "%i - %s" headings,
                       rows numbered from 1, cells by field type
  sort-<k>-<c>-<a|d>.tsv
                       after the k-th heading click, on column c: the same
                       rows ordered by that column's type, ascending (a) or
                       descending (d)

FoxPro's binary fields (type I, B, Y or T with byte 16 its width: 4, 8, 8,
8) are decoded from their bytes here: integers as whole numbers, doubles
with the field's decimals, currency amounts with four, dates and times as
YYYYMMDD HH:MM:SS (empty for day 0 or blanks).

A dump that is missing is not checked; the driver decides which it writes.
"""
import datetime
import decimal
import os
import re
import struct
import sys

NUMBER = re.compile(rb"^[ \t\n\v\f\r]*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)")
WHITE = " \t\r\n\v\f"
BINARY_WIDTH = {"I": 4, "B": 8, "Y": 8, "T": 8}


def number(cell):
    """The value the text spells, as the C library's text-to-double does."""
    m = NUMBER.match(cell)
    return float(m.group(1)) if m else 0.0


def read_table(path):
    """Fields (name, letter, length, decimals) and the cells (bytes) of the
    records the file holds completely: the list leaves out those that the
    header counts beyond the end of the file."""
    data = open(path, "rb").read()
    count, header_length, record_length = struct.unpack_from("<IHH", data, 4)
    if record_length > 0:
        count = min(count, (len(data) - header_length) // record_length)
    fields = []
    for i in range((header_length - 32) // 32):
        d = data[32 + 32 * i:64 + 32 * i]
        if d[0] == 0x0D:
            break  # the terminator: what follows (FoxPro's back-link) holds no fields
        name = d[:11].split(b"\0")[0].rstrip(b" ").decode("latin-1")
        letter = chr(d[11])
        if letter == "N":
            length, decimals = d[16], d[17]
        elif BINARY_WIDTH.get(letter) == d[16]:
            length = d[16]
            decimals = {"I": 0, "B": d[17], "Y": 4, "T": 0}[letter]
            letter = "binary " + letter
        else:
            length, decimals = d[16] + 256 * d[17], 0
        fields.append((name, letter, length, decimals))
    records = []
    for r in range(count):
        start = header_length + r * record_length
        record = data[start:start + record_length]
        cells, offset = [], 1
        for _, letter, length, _ in fields:
            cell = record[offset:offset + length]
            cells.append(cell if letter.startswith("binary") else cell.split(b"\0")[0])
            offset += length
        records.append(cells)
    return fields, records


def binary_text(letter, decimals, cell):
    if letter == "I":
        return "%d" % struct.unpack("<i", cell)[0]
    if letter == "B":
        return "%.*f" % (decimals, struct.unpack("<d", cell)[0])
    if letter == "Y":
        amount = decimal.Decimal(struct.unpack("<q", cell)[0]) / 10000
        return "%.4f" % float(amount)
    day, milliseconds = struct.unpack("<II", cell)
    if day == 0 or cell == b" " * 8:
        return ""
    when = datetime.datetime.fromordinal(day - 1721425) + datetime.timedelta(
        seconds=milliseconds // 1000)
    return "%04d%02d%02d %02d:%02d:%02d" % (when.year, when.month, when.day, when.hour,
                                            when.minute, when.second)


def cell_text(field, cell):
    _, letter, _, decimals = field
    if letter.startswith("binary"):
        return binary_text(letter[-1], decimals, cell)
    if letter in "ND":
        value = number(cell)
        if decimals > 0:
            return "%.*f" % (decimals, value)
        return "%d" % int(value)          # truncated toward zero
    return cell.decode("latin-1").strip(WHITE)


def expected_list(case_dir):
    path = os.path.join(case_dir, "logsDB3.dbf")
    if not os.path.exists(path):
        return [], [], []
    fields, records = read_table(path)
    headings = ["Record"] + ["%d - %s" % (i, f[0]) for i, f in enumerate(fields)]
    rows = []
    for r, cells in enumerate(records):
        row = [str(r + 1)]
        for i, field in enumerate(fields):
            row.append(cell_text(field, cells[i]))
        rows.append(row)
    return headings, rows, fields


def sort_key(column, fields):
    """The order of a column as its type sorts it."""
    if column == 0:
        return lambda row: int(row[0])
    _, letter, _, decimals = fields[column - 1]
    if letter in "ND" or letter in ("binary I", "binary B", "binary Y"):
        return lambda row: number(row[column].encode())
    return lambda row: row[column].lower()


def read_dump(path):
    with open(path, encoding="latin-1") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    headings = lines[0].split("\t") if lines and lines[0] else []
    return headings, [line.split("\t") for line in lines[1:]]


def compare(name, got, want):
    if got == want:
        return True
    print(f"{name}: the list differs from the table")
    gh, gr = got
    wh, wr = want
    if gh != wh:
        print(f"  headings: got {gh}\n            want {wh}")
    if len(gr) != len(wr):
        print(f"  rows: got {len(gr)}, want {len(wr)}")
    for i, (g, w) in enumerate(zip(gr, wr)):
        if g != w:
            print(f"  row {i}: got {g}\n         want {w}")
            break
    return False


def main():
    case_dir, dump_dir = sys.argv[1], sys.argv[2]
    headings, rows, fields = expected_list(case_dir)
    ok = True
    checked = 0
    for name in sorted(os.listdir(dump_dir)):
        path = os.path.join(dump_dir, name)
        if name == "initial.tsv":
            want = rows
        else:
            m = re.fullmatch(r"sort-\d+-(\d+)-([ad])\.tsv", name)
            if not m:
                continue
            column = int(m.group(1))
            want = sorted(rows, key=sort_key(column, fields),
                          reverse=(m.group(2) == "d"))
        ok &= compare(name, read_dump(path), (headings, want))
        checked += 1
    if checked == 0:
        print("no dumps to check in", dump_dir)
        ok = False
    print(f"{checked} dumps checked against {case_dir}")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
