#!/usr/bin/env python3
"""make_damaged_copies.py OUT_DIR FILE... — truncated and byte-flipped
copies of ISO 8211 files, for comparing what two builds of the reader make
of damaged input (ddfdump's lines and exit code on each copy).

For every FILE of at most 1 MB: COPIES (default 8) truncations at lengths
drawn across the file, and as many copies with one to eight bytes set to
drawn values, half of them inside the leader and directory where one byte
changes the most.  The seed is fixed, so the same inputs always give the
same copies; copies are named after their file and what was done.
"""
import os
import random
import sys

LIMIT = 1 << 20


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_damaged_copies.py OUT_DIR FILE...")
    out_dir, files = sys.argv[1], sys.argv[2:]
    copies = int(os.environ.get("COPIES", "8"))
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(8211)
    made = 0
    for path in sorted(files):
        data = open(path, "rb").read()
        if not data or len(data) > LIMIT:
            continue
        stem = os.path.basename(path)
        for i in range(copies):
            cut = rng.randrange(len(data))
            with open(os.path.join(out_dir, f"{stem}.cut{i}-{cut}"), "wb") as f:
                f.write(data[:cut])
            made += 1
        head = min(len(data), 24 + 200)
        for i in range(copies):
            damaged = bytearray(data)
            span = head if i % 2 == 0 else len(data)
            for _ in range(rng.randint(1, 8)):
                damaged[rng.randrange(span)] = rng.choice(
                    [0x00, 0x1E, 0x1F, 0x30, 0x39, 0x20, 0xFF, rng.randrange(256)])
            with open(os.path.join(out_dir, f"{stem}.flip{i}"), "wb") as f:
                f.write(damaged)
            made += 1
    print(f"{made} copies in {out_dir}")


if __name__ == "__main__":
    main()
