#!/usr/bin/env python3
"""Writes dBASE III tables with other programs' writers.

    make_tool_tables.py OUTDIR

tool_dbf.dbf is written by the dbf module (Debian's python3-dbf), and
tool_ogr.dbf by GDAL's ogr2ogr, converting a CSV file with column types to
an ESRI Shapefile table.  Both hold text, integer, real, date and logical
columns with blank cells among them; the values come from a fixed seed.
tool_vfp.dbf is a Visual FoxPro table by the dbf module with the same values
in Integer, Double, Currency and DateTime columns (its writer stores an
empty cell as zeros).
"""
import datetime
import os
import random
import shutil
import subprocess
import sys

import dbf


def values(rng, n):
    words = ["oak", "pine", "Birch log", "  spruce", "Elm", "HEMLOCK", "ash", ""]
    for i in range(n):
        yield {
            "name": rng.choice(words) + ("" if i % 5 else " %d" % i),
            "qty": None if i % 11 == 3 else rng.randint(-99999, 999999),
            "price": None if i % 13 == 4 else round(rng.uniform(-9999, 99999), rng.choice([0, 1, 3])),
            "tiny": round(rng.uniform(-1, 1) * 10 ** rng.randint(-3, 0), 3),
            "day": None if i % 7 == 2 else datetime.date(1990, 1, 1) + datetime.timedelta(days=rng.randint(0, 15000)),
            "ok": rng.choice([True, False, None]),
        }


def write_with_dbf_module(path, rows):
    table = dbf.Table(path, "name C(24); qty N(7,0); price N(11,3); tiny N(7,3); day D; ok L",
                      dbf_type="db3")
    table.open(dbf.READ_WRITE)
    for row in rows:
        table.append(tuple(row[k] for k in ("name", "qty", "price", "tiny", "day", "ok")))
    table.close()


def write_vfp_with_dbf_module(path, rows):
    table = dbf.Table(path, "name C(24); qty I; price B; cost Y; stamp T", dbf_type="vfp")
    table.open(dbf.READ_WRITE)
    for i, row in enumerate(rows):
        stamp = None
        if row["day"] is not None:
            stamp = datetime.datetime.combine(row["day"], datetime.time()) + datetime.timedelta(
                seconds=(i * 3607) % 86400)
        table.append((row["name"], row["qty"], row["price"], row["price"], stamp))
    table.close()


def write_with_ogr2ogr(out, rows):
    work = os.path.join(out, "ogr-work")
    os.makedirs(work, exist_ok=True)
    csv = os.path.join(work, "tool_ogr.csv")
    with open(csv, "w") as f:
        f.write("name,qty,price,tiny,day\n")
        for r in rows:
            cells = [r["name"].replace(",", " "),
                     "" if r["qty"] is None else str(r["qty"]),
                     "" if r["price"] is None else repr(r["price"]),
                     repr(r["tiny"]),
                     "" if r["day"] is None else r["day"].isoformat()]
            f.write(",".join(cells) + "\n")
    with open(os.path.join(work, "tool_ogr.csvt"), "w") as f:
        f.write('"String(24)","Integer(8)","Real(12.3)","Real(7.3)","Date"\n')
    shapes = os.path.join(work, "shp")
    subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", shapes, csv], check=True,
                   stdout=subprocess.DEVNULL)
    shutil.copy(os.path.join(shapes, "tool_ogr.dbf"), os.path.join(out, "tool_ogr.dbf"))
    shutil.rmtree(work)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(20261221)
    rows = list(values(rng, 300))
    write_with_dbf_module(os.path.join(out, "tool_dbf.dbf"), rows)
    write_vfp_with_dbf_module(os.path.join(out, "tool_vfp.dbf"), rows)
    write_with_ogr2ogr(out, rows)


if __name__ == "__main__":
    main()
