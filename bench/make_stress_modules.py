#!/usr/bin/env python3
"""make_stress_modules.py DIR — writes the ISO 8211 files that the reader's
cost bounds are measured on:

  deep.ddf   one binary field under 20,000 nested parentheses, 36,000 cells
  deeper.ddf the same under 50,000 levels
  wide.ddf   400 records of 2,500 fields each
  bits.ddf   one record of 4 MB of B(1) cells (32 M values)

Written byte by byte here so that the benchmark needs no build of the
test-only writer.
"""
import os
import sys

FT = b"\x1e"
UT = b"\x1f"


def num(value, width):
    text = b"%0*d" % (width, value)
    if len(text) > width:
        raise ValueError("number too wide")
    return text


def layout(fields, size_len, size_pos):
    directory, area = b"", b""
    for tag, data in fields:
        directory += tag + num(len(data), size_len) + num(len(area), size_pos)
        area += data
    return directory + FT, area


def assemble(fields, size_len, size_pos, identity, entry_map):
    """A whole record: leader, directory and field area.  IDENTITY is the
    leader between the record length and the base address, ENTRY_MAP what
    follows the base address."""
    directory, area = layout(fields, size_len, size_pos)
    base = 24 + len(directory)
    total = base + len(area)
    leader = (num(total, 5) if total <= 99999 else b"00000") + identity + \
        num(base, 5) + entry_map
    return leader + directory + area


def ddr(fields):
    """fields: (tag, controls, name, descriptor, format)."""
    laid = [(b"0000", b"0000;&SDTS MODULE" + FT),
            (b"0001", b"0100;&DDF RECORD IDENTIFIER" + FT)]
    for tag, controls, name, descriptor, fmt in fields:
        laid.append((tag, controls + name + UT + descriptor + UT + fmt + FT))
    return assemble(laid, 6, 7, b"2L   06", b" ! 6704")


def record(fields):
    """fields: (tag, data without terminator)."""
    return assemble([(t, d + FT) for t, d in fields], 9, 9, b" D     ",
                    b"   9904")


def ddr_wide_tags(count):
    return [b"W%03d" % i if i < 1000 else b"X%03d" % (i - 1000)
            if i < 2000 else b"Y%03d" % (i - 2000) for i in range(count)]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)

    for name, depth in (("deep.ddf", 20000), ("deeper.ddf", 50000)):
        fmt = b"(" + b"(" * depth + b"B(1)" + b")" * depth + b")"
        data = bytes((i * 37) & 0xFF for i in range(4500))
        with open(os.path.join(out, name), "wb") as f:
            f.write(ddr([(b"DEEP", b"1600;&", b"DEEP", b"V", fmt)]))
            f.write(record([(b"0001", b"1"), (b"DEEP", data)]))

    tags = ddr_wide_tags(2500)
    with open(os.path.join(out, "wide.ddf"), "wb") as f:
        f.write(ddr([(t, b"1600;&", t, b"VALUE", b"(A)") for t in tags]))
        for r in range(400):
            f.write(record([(b"0001", b"%d" % (r + 1))] +
                           [(t, b"v%d" % (i % 100)) for i, t in
                            enumerate(tags)]))

    with open(os.path.join(out, "bits.ddf"), "wb") as f:
        f.write(ddr([(b"BITS", b"2600;&", b"BITS", b"*BIT", b"(B(1))")]))
        data = bytes((i * 131 + 7) & 0xFF for i in range(4 << 20))
        f.write(record([(b"0001", b"1"), (b"BITS", data)]))


if __name__ == "__main__":
    main()
