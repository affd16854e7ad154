#!/usr/bin/env python3
"""Writes a parameter file: the default record with FIELD=VALUE changes.

usage: tnz_fixture.py OUT.tnz [field=value ...]
Fields are the record's own names; curve fields take a prefix, e.g.
envelope.varfreq=3. "signature=TNZ2" changes the magic; "truncate=N" keeps
only the first N bytes.
"""
import struct
import sys

# name: (offset, struct format), little-endian as in the file
FIELDS = {
    "bitrate": (4, "<b"), "stereo": (5, "<b"), "frequency": (6, "<H"), "length": (8, "<I"),
    "basewave": (12, "<B"), "filter": (13, "<B"), "function": (14, "<B"),
    "deformlevel": (15, "<b"), "deformspeed": (16, "<B"), "deformtype": (17, "<B"),
    "wcutfreq": (18, "<H"), "wcutlength": (20, "<H"), "wavecuttype": (22, "<B"),
    "ampvarprop": (23, "<b"), "ampvarzline": (24, "<b"), "ampvartype": (25, "<B"),
    "frevarprop": (26, "<b"), "frevartype": (27, "<b"), "zlinelevel": (28, "<b"),
    "zlinetype": (29, "<b"), "filler0": (110, "<B"), "filler1": (111, "<B"),
}
CURVE = {"varfreq": (32, "<h"), "varprop": (34, "<h"), "vartype": (36, "<B"),
         "varvartype": (37, "<B"), "pointformtype": (38, "<B")}
CURVES = {"envelope": 30, "pitch": 70}
DEFAULT_X = (0, 14, 28, 43, 57, 71, 85, 100)


def main():
    out, changes = sys.argv[1], sys.argv[2:]
    rec = bytearray(112)
    rec[0:4] = b"TNZ1"
    struct.pack_into("<bbHI", rec, 4, 8, 0, 11025, 11025)
    for base in CURVES.values():
        for i, x in enumerate(DEFAULT_X):
            struct.pack_into("<hh", rec, base + 4 * i, x, 50)
    keep = len(rec)
    for change in changes:
        name, value = change.split("=", 1)
        if name == "signature":
            rec[0:4] = value.encode()
        elif name == "truncate":
            keep = int(value)
        elif "." in name:
            curve, field = name.split(".", 1)
            off, fmt = CURVE[field]
            struct.pack_into(fmt, rec, CURVES[curve] + off, int(value))
        else:
            off, fmt = FIELDS[name]
            struct.pack_into(fmt, rec, off, int(value))
    with open(out, "wb") as f:
        f.write(rec[:keep])


if __name__ == "__main__":
    main()
