#!/usr/bin/env python3
"""Compares every cell of every table in a corpus with other readers.

    check_against_peers.py TABLEDUMP CORPUSDIR

TABLEDUMP prints what our reader delivers (GetFieldInfo, GetString,
GetInteger, GetDouble, GetValueAsString) for each table; the peers are
dbfread (Debian's python3-dbfread) and shapelib's dbfdump.  Their values
are mapped by our reader's rules before they are compared:

  text cells   the text up to the first NUL byte, white space at both ends
               removed
  N and D      the number the cell spells, 0 for a blank cell; dates as
               YYYYMMDD; GetInteger truncates toward zero, GetValueAsString
               shows field length + 2 significant digits (display(), below)
  I, B, Y      FoxPro's binary numbers (byte 16 their width: 4, 8, 8):
               the value; GetValueAsString and GetString show an integer's
               digits, a double's fewest digits that read back (15 to 17),
               a currency's exact decimal
  T            FoxPro's date and time (8 bytes): "YYYYMMDD HH:MM:SS",
               whole seconds, empty for day 0 (or a cell of blanks)
  records      all of them in file order, deleted ones included
  field names  up to the first NUL; blanks that pad a name to 11 bytes
               removed

Where a peer reads a table differently from our rules, the table's
comparison with that peer is skipped and the difference is listed.  The
list of differences closes the output; any mismatch fails the run.
"""
import datetime
import math
import os
import struct
import subprocess
import sys
from decimal import Decimal

import dbfread

WHITE = " \t\r\n\v\f"
failures = []
differences = {}


def note(peer, what, table):
    differences.setdefault((peer, what), []).append(table)


def fail(table, message):
    failures.append("%s: %s" % (table, message))


# ---- the display rule, written independently of the C++ ---------------

def display(v, n):
    """v with n significant digits: fixed notation for exponents -1..n-1,
    else d.ddde+XXX; zeros ending the fraction and a final point removed."""
    if math.isnan(v):
        return "nan"
    if math.isinf(v):
        return "-inf" if v < 0 else "inf"
    if v == 0:
        return "0"
    exact = Decimal(v)  # the double's exact binary value
    mantissa, exponent = format(exact, ".%de" % (n - 1)).split("e")
    e = int(exponent)
    if -1 <= e <= n - 1:
        text = format(exact, ".%df" % (n - 1 - e))
        if "." in text:
            text = text.rstrip("0")
        return text.rstrip(".")
    if "." in mantissa:
        mantissa = mantissa.rstrip("0")
    return "%se%s%03d" % (mantissa, "-" if e < 0 else "+", abs(e))


def shortest(v):
    """A double's display text: the fewest of 15 to 17 significant digits
    that read back as the same double."""
    for n in (15, 16):
        text = display(v, n)
        if float(text) == v:
            return text
    return display(v, 17)


def currency_text(amount):
    """An exact decimal without the zeros that end its fraction."""
    text = format(amount, "f")
    return text.rstrip("0").rstrip(".") if "." in text else text


def truncate(v):
    if math.isnan(v):
        return 0
    if math.isinf(v):
        return 2**31 - 1 if v > 0 else -2**31
    return max(-2**31, min(2**31 - 1, int(v)))


# ---- our reader, through TableDump -------------------------------------

def unescape(text):
    out = bytearray()
    i = 0
    raw = text.encode("latin-1")
    while i < len(raw):
        c = raw[i:i + 1]
        if c == b"\\":
            nxt = raw[i + 1:i + 2]
            if nxt == b"x":
                out.append(int(raw[i + 2:i + 4], 16))
                i += 4
                continue
            out += {b"\\": b"\\", b"t": b"\t", b"n": b"\n", b"r": b"\r"}[nxt]
            i += 2
            continue
        out += c
        i += 1
    return out.decode("latin-1")


def ours(dump, path):
    run = subprocess.run([dump, path], capture_output=True, text=True, encoding="latin-1")
    if run.returncode != 0:
        return None
    fields, cells, counts = [], {}, None
    for line in run.stdout.splitlines():
        parts = line.split("\t")
        if parts[0] == "R":
            counts = (int(parts[1]), int(parts[2]))
        elif parts[0] == "F":
            fields.append((unescape(parts[2]), int(parts[3]), int(parts[4]), int(parts[5])))
        elif parts[0] == "C":
            text = lambda s: None if s == "-" else unescape(s[1:])
            number = lambda s: None if s == "-" else s
            cells[(int(parts[1]), int(parts[2]))] = (
                text(parts[3]), number(parts[4]), number(parts[5]), text(parts[6]))
    return counts, fields, cells


def raw_flags(path):
    with open(path, "rb") as f:
        data = f.read()
    count, header, length = struct.unpack("<IHH", data[4:12])
    return [data[header + r * length:header + r * length + 1] for r in range(count)]


# ---- comparing one cell with the value a peer gives -------------------

def spells(text, v):
    """The text is that of the number v."""
    try:
        return float(text) == v
    except (TypeError, ValueError):
        return False


def check_number(table, peer, where, cell, value, length, shown=None):
    """value: the peer's number for the cell (None: blank); shown: the
    display text when it is not the one of length + 2 digits."""
    got_text, got_int, got_double, got_display = cell
    expected = 0.0 if value is None else float(value)
    if got_double is None or float(got_double) != expected:
        fail(table, "%s %s: GetDouble %s, %s says %r" % (peer, where, got_double, peer, value))
        return
    if got_int is None or int(got_int) != truncate(expected):
        fail(table, "%s %s: GetInteger %s for %r" % (peer, where, got_int, expected))
    if shown is None:
        shown = display(expected, length + 2)
    if got_display != shown:
        fail(table, "%s %s: GetValueAsString %r, expected %r" % (
            peer, where, got_display, shown))
    if value is not None and not spells(got_text, expected):
        fail(table, "%s %s: GetString %r is not the text of %r" % (peer, where, got_text, value))


def check_text(table, peer, where, cell, value):
    got_text, _, _, got_display = cell
    expected = value.split("\0")[0].strip(WHITE)
    if got_text != expected or got_display != expected:
        fail(table, "%s %s: text %r / %r, %s says %r" % (
            peer, where, got_text, got_display, peer, value))


# FoxPro's binary field types and the width at which a field holds them.
BINARY_WIDTH = {"I": 4, "B": 8, "Y": 8, "T": 8}


def is_binary(pf):
    return BINARY_WIDTH.get(pf.type) == pf.length


def expected_name(name):
    name = name.split("\0")[0]
    return name.rstrip(" ") or name[:1] if len(name) == 11 else name


# ---- dbfread -----------------------------------------------------------

class Unreadable:
    """A cell that dbfread's parser refuses."""
    def __init__(self, data):
        self.data = data


class TolerantParser(dbfread.FieldParser):
    """dbfread's parser, except that a type it does not know comes back as
    its text, and a cell it refuses as Unreadable (dbfread itself would
    refuse the whole table)."""
    def field_type_supported(self, field_type):
        return True

    def parse(self, field, data):
        if not hasattr(self, "parse" + field.type):
            return data.decode("latin-1")
        try:
            return dbfread.FieldParser.parse(self, field, data)
        except ValueError:
            return Unreadable(data)


def compare_dbfread(table, path, fields, cells):
    # A Visual FoxPro table makes dbfread look for a memo file even when
    # no field needs one.
    try:
        dbfread.DBF(path, encoding="latin-1", ignore_missing_memofile=True)
    except ValueError as err:
        note("dbfread", "refuses the table (%s); the cells of that type are compared "
             "as text" % err, table)
    peer = dbfread.DBF(path, encoding="latin-1", parserclass=TolerantParser,
                       ignore_missing_memofile=True)
    live, deleted = list(peer), list(peer.deleted)
    if deleted:
        note("dbfread", "lists deleted records apart from the others; they are put back "
             "in file order", table)
    flags = raw_flags(path)
    records = []
    for flag in flags:
        source = deleted if flag == b"*" else live
        if not source:
            fail(table, "dbfread has fewer records than the header counts")
            return 0
        records.append(source.pop(0))
    if len(peer.fields) != len(fields):
        fail(table, "dbfread sees %d fields, we see %d" % (len(peer.fields), len(fields)))
        return 0
    compared = 0
    for i, (pf, (name, code, length, decimals)) in enumerate(zip(peer.fields, fields)):
        if expected_name(pf.name) != name:
            fail(table, "field %d: name %r, dbfread says %r" % (i, name, pf.name))
        if pf.name != name:
            note("dbfread", "keeps the blanks that pad a field name", table)
        numeric = pf.type in "ND"
        expected_code = (2 if pf.decimal_count > 0 else 1) if numeric else 0
        expected_decimals = pf.decimal_count if pf.type in "NF" else None
        if is_binary(pf):
            expected_code = {"I": 1, "B": 2, "Y": 2, "T": 0}[pf.type]
            expected_decimals = {"I": 0, "B": pf.decimal_count, "Y": 4, "T": 0}[pf.type]
        if (code, length) != (expected_code, pf.length):
            fail(table, "field %d: code %d length %d, dbfread type %s length %d" % (
                i, code, length, pf.type, pf.length))
        if expected_decimals is not None and decimals != expected_decimals:
            fail(table, "field %d: %d decimals, dbfread type %s with %d" % (
                i, decimals, pf.type, pf.decimal_count))
    for r, record in enumerate(records):
        for f, (pf, value) in enumerate(zip(peer.fields, record.values())):
            where = "record %d field %s" % (r, pf.name)
            cell = cells[(r, f)]
            if isinstance(value, Unreadable):
                note("dbfread", "cannot read a number or date with a NUL byte (%r); "
                     "ours reads the text before the NUL" % value.data, table)
                continue
            compared += 1
            if is_binary(pf) and pf.type == "I":
                check_number(table, "dbfread", where, cell, value, 4, "%d" % value)
            elif is_binary(pf) and pf.type == "B":
                check_number(table, "dbfread", where, cell, value, 8, shortest(value))
            elif is_binary(pf) and pf.type == "Y":
                check_number(table, "dbfread", where, cell, value, 8, currency_text(value))
            elif is_binary(pf) and pf.type == "T":
                # dbfread gives a datetime (None for day 0 and for blanks).
                text = "" if value is None else "%04d%02d%02d %02d:%02d:%02d" % (
                    value.year, value.month, value.day, value.hour, value.minute, value.second)
                check_text(table, "dbfread", where, cell, text)
            elif pf.type == "N":
                if value is None:
                    note("dbfread", "gives None for a blank number (ours: 0)", table)
                check_number(table, "dbfread", where, cell, value, fields[f][2])
            elif pf.type == "D":
                if value is None:
                    note("dbfread", "gives None for a blank or zero date (ours: 0)", table)
                number = None if value is None else value.year * 10000 + value.month * 100 + value.day
                check_number(table, "dbfread", where, cell, number, fields[f][2])
            elif pf.type == "F":
                # dbfread gives the number of a float cell; ours is its text.
                note("dbfread", "gives float (F) cells as numbers (ours: their text)", table)
                text = cell[0]
                if value is None:
                    note("dbfread", "gives None for a blank float (ours: the empty text)", table)
                    ok = text == ""
                else:
                    try:
                        ok = float(text) == value
                    except (TypeError, ValueError):
                        ok = False
                if not ok or cell[3] != text:
                    fail(table, "dbfread %s: float text %r, dbfread says %r" % (where, text, value))
            elif pf.type == "L":
                # dbfread gives True/False/None; our text must mean the same.
                text = cell[0]
                meaning = True if text in list("TtYy") else False if text in list("FfNn") else None
                if text is None or meaning != value or cell[3] != text:
                    fail(table, "dbfread %s: logical %r, dbfread says %r" % (where, text, value))
                note("dbfread", "gives logical cells as True/False/None (ours: the letter)", table)
            else:
                if isinstance(value, str) and "\0" in value:
                    note("dbfread", "keeps the text after a NUL byte in a cell", table)
                if isinstance(value, str) and value != value.strip(WHITE):
                    note("dbfread", "keeps the blanks that begin a text cell", table)
                check_text(table, "dbfread", where, cell, value)
    return compared


# ---- shapelib's dbfdump ------------------------------------------------

def compare_dbfdump(table, path, fields, cells):
    header = subprocess.run(["dbfdump", "-h", path], capture_output=True, text=True,
                            encoding="latin-1")
    widths, binary = [], False
    for line in header.stdout.splitlines():
        if line.startswith("Field "):
            widths.append(int(line.split("Width=")[1].split(",")[0]))
            letter = line.split("Type=")[1][:1]
            binary = binary or BINARY_WIDTH.get(letter) == widths[-1]
    if header.returncode != 0 or len(widths) != len(fields):
        note("dbfdump", "cannot read the table", table)
        return 0
    if binary:
        note("dbfdump", "shows the raw bytes of FoxPro's binary fields (I, B, Y, T); "
             "table not compared", table)
        return 0
    if widths != [f[2] for f in fields]:
        note("dbfdump", "takes only byte 16 as the length of a long text field "
             "(ours: byte 16 + 256 x byte 17); table not compared", table)
        return 0
    run = subprocess.run(["dbfdump", "-m", "-r", path], capture_output=True, text=True,
                         encoding="latin-1")
    records, current = [], None
    for line in run.stdout.splitlines():
        if line.startswith("Record: "):
            current = []
            records.append(current)
        elif current is not None and ": " in line and len(current) < len(fields):
            current.append(line.split(": ", 1)[1] if not line.endswith(":") else "")
    if len(records) != len(cells) // max(len(fields), 1):
        fail(table, "dbfdump shows %d records" % len(records))
        return 0
    compared = 0
    for r, values in enumerate(records):
        for f, value in enumerate(values):
            name, code, length, _ = fields[f]
            where = "record %d field %s" % (r, name)
            cell = cells[(r, f)]
            compared += 1
            if value.strip(WHITE) == "(NULL)":
                value = ""
            if code in (1, 2):
                v = value.strip(WHITE)
                if v and not v.strip("*"):
                    # GDAL fills an empty number with asterisks; dbfdump
                    # shows them, no number is there: 0 for us.
                    note("dbfdump", "shows the asterisks of an empty number (ours: 0)", table)
                    v = ""
                check_number(table, "dbfdump", where, cell, float(v) if v else None, length)
            else:
                check_text(table, "dbfdump", where, cell, value)
    return compared


def main():
    dump, corpus = sys.argv[1], sys.argv[2]
    tables = sorted(t for t in os.listdir(corpus) if t.endswith(".dbf"))
    if not tables:
        fail(corpus, "no tables")
    for table in tables:
        path = os.path.join(corpus, table)
        result = ours(dump, path)
        if result is None:
            fail(table, "our reader does not open it")
            continue
        (count, nfields), fields, cells = result
        a = compare_dbfread(table, path, fields, cells)
        b = compare_dbfdump(table, path, fields, cells)
        print("%-28s %4d records %2d fields  cells compared: dbfread %5d, dbfdump %5d"
              % (table, count, nfields, a, b))
    print("\nWhere the peers read differently (our rules hold):")
    for (peer, what), where in sorted(differences.items()):
        print("  %s %s: %s" % (peer, what, ", ".join(sorted(set(where)))))
    if failures:
        print("\n%d mismatches:" % len(failures))
        for f in failures[:50]:
            print("  " + f)
        return 1
    print("\nall cells agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
