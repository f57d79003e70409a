#!/usr/bin/env python3
"""Lays out the program's data folder as an installation ships it: "prodata" with the files a
start reads and writes. Each file is the empty form its reader accepts, written field by field
(little-endian), so that the program's own writers later take it over unchanged:
  - "Dict1_Cn.sav": a dictionary set with no dictionaries (header, five sections, no gaps);
  - "Dict2_Cn.sav": no inactive dictionaries;
  - "LbStl_Cn.sav": no dimension-style families (the program then makes its default one).
usage: stage_data.py --out <folder>      (writes <folder>/prodata/...)
"""
import argparse
import os
import struct
import sys


def dictionary_main():
    # Directory, font table, bodies: each a DWORD count of 0; then the reserved DWORD 0 and the
    # sorted index (count 0). Offsets are absolute; the sections start at 44.
    sections = [struct.pack("<I", 0) for _ in range(5)]
    offsets, sizes, at = [], [], 44
    for s in sections:
        offsets.append(at)
        sizes.append(len(s))
        at += len(s)
    return struct.pack("<I5I5I", 0, *offsets, *sizes) + b"".join(sections)


def dictionary_second():
    return struct.pack("<I", 0)


def dimension_styles():
    version = 0x02000837
    return struct.pack("<IHH", version, 0, 0)


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    prodata = os.path.join(args.out, "prodata")
    os.makedirs(prodata, exist_ok=True)
    write_if_changed(os.path.join(prodata, "Dict1_Cn.sav"), dictionary_main())
    write_if_changed(os.path.join(prodata, "Dict2_Cn.sav"), dictionary_second())
    write_if_changed(os.path.join(prodata, "LbStl_Cn.sav"), dimension_styles())
    return 0


if __name__ == "__main__":
    sys.exit(main())
