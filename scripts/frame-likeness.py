#!/usr/bin/env python3
"""Compares two 320x200 palette PNG pictures of roomwalk (a screenshot and a
headless dump): prints the share of the view's pixels (the rows above the
credit lines) that are equal, and exits 1 unless the palettes are the same
and at least the share given (default 0.9) is.
    frame-likeness.py A.png B.png [SHARE]"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG file')
    at, palette, packed, header = 8, b'', b'', None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            packed += body
        at += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour != 3:
        sys.exit(f'{path}: not an 8-bit palette picture')
    raw = zlib.decompress(packed)
    rows, previous = [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            left = row[x - 1] if x else 0
            up = previous[x]
            corner = previous[x - 1] if x else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return palette, rows


first, second = read_png(sys.argv[1]), read_png(sys.argv[2])
wanted = float(sys.argv[3]) if len(sys.argv) > 3 else 0.9
view_rows = 170
same = sum(a == b for y in range(view_rows) for a, b in zip(first[1][y], second[1][y]))
share = same / (view_rows * len(first[1][0]))
same_palette = first[0] == second[0]
print(f'{share:.3f} of the view alike, {"the same" if same_palette else "another"} palette')
sys.exit(0 if same_palette and share >= wanted else 1)
