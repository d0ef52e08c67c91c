#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
# Draws the programs' Windows icon, platform/windows/resources/sferon.ico:
# the demo's wedges (blue, red, yellow, red) on black, at 16, 32, 48 and
# 256 pixels: the small ones 32-bit images with alpha in an icon's BMP form,
# which every version of Windows reads, the large one a PNG, as Windows
# Vista and later take it. Run it again after changing the picture:
#   python3 scripts/make-icon.py platform/windows/resources/sferon.ico
import struct
import sys
import zlib

BLACK = (0, 0, 0)
# Each wedge: its colour and its corners in a unit square, y down.
WEDGES = [
    ((0, 0, 255), [(0.08, 0.80), (0.36, 0.16), (0.38, 0.84)]),
    ((255, 255, 0), [(0.34, 0.74), (0.52, 0.18), (0.60, 0.72)]),
    ((255, 0, 0), [(0.62, 0.84), (0.70, 0.20), (0.93, 0.78)]),
    ((255, 0, 0), [(0.30, 0.86), (0.54, 0.10), (0.58, 0.92)]),
]
SAMPLES = 4  # per side, for smooth edges


def inside(p, tri):
    (x, y), ((ax, ay), (bx, by), (cx, cy)) = p, tri
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def colour_at(x, y):
    for colour, tri in reversed(WEDGES):
        if inside((x, y), tri):
            return colour
    return BLACK


def pixel(size, px, py):
    # A square with rounded corners, opaque inside; the corners clear.
    r = [0, 0, 0]
    covered = 0
    radius = 0.16
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            cx = min(max(x, radius), 1 - radius)
            cy = min(max(y, radius), 1 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 > radius**2:
                continue
            covered += 1
            c = colour_at(x, y)
            for i in range(3):
                r[i] += c[i]
    n = SAMPLES * SAMPLES
    if covered == 0:
        return (0, 0, 0, 0)
    return (r[0] // covered, r[1] // covered, r[2] // covered, 255 * covered // n)


def bmp_image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for py in reversed(range(size)):  # bottom-up
        row = b""
        for px in range(size):
            r, g, b, a = pixel(size, px, py)
            row += bytes((b, g, r, a))
        rows.append(row)
    mask_row = (size + 31) // 32 * 4
    mask = b"\0" * (mask_row * size)  # alpha decides; the AND mask is all drawn
    return header + b"".join(rows) + mask


def png_image(size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + b"".join(bytes(pixel(size, px, py)) for px in range(size)) for py in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main(path):
    sizes = [16, 32, 48, 256]
    images = [bmp_image(s) if s < 256 else png_image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


main(sys.argv[1])
