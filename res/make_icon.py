#!/usr/bin/env python3
"""Draws the Pradolin icon - a calculator with a stack of coins - and writes it
as the 32 x 32 Windows icon (8 bits per pixel, 256-entry palette, 1-bit mask),
as a 32 x 32 PNG with soft edges for the window icon on every platform, and as
a large PNG for the desktop entry.

The picture is a list of shapes on a 32 x 32 canvas, so both files come from
the same drawing. Only the Python standard library is needed:

    python3 res/make_icon.py            # writes res/Pradolin.ico, res/Pradolin-32.png, res/Pradolin.png
"""
import os
import struct
import sys
import zlib

DEEP_BLUE = (51, 48, 120)
PALE_BLUE = (221, 237, 253)
BODY_EDGE = (28, 26, 72)
KEY = (236, 240, 248)
KEY_EDGE = (150, 156, 190)
KEY_ACCENT = (240, 150, 60)
DIGIT = (51, 48, 120)
GOLD = (244, 192, 52)
GOLD_LIGHT = (255, 226, 120)
GOLD_DARK = (176, 120, 20)
GOLD_RIM = (120, 78, 10)


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def coin(cx, cy, rx, ry, depth):
    """One coin seen from above at a slant: rim, edge band, face, inner ring."""
    return [
        (ellipse(cx, cy + depth, rx + 0.6, ry + 0.6), GOLD_RIM),
        (rect(cx - rx - 0.6, cy, cx + rx + 0.6, cy + depth), GOLD_RIM),
        (ellipse(cx, cy + depth, rx, ry), GOLD_DARK),
        (rect(cx - rx, cy, cx + rx, cy + depth), GOLD_DARK),
        (ellipse(cx, cy, rx + 0.6, ry + 0.6), GOLD_RIM),
        (ellipse(cx, cy, rx, ry), GOLD),
        (ellipse(cx, cy, rx * 0.68, ry * 0.62), GOLD_DARK),
        (ellipse(cx, cy, rx * 0.58, ry * 0.5), GOLD_LIGHT),
    ]


def shapes():
    s = [
        (rounded_rect(1.5, 1.0, 22.5, 30.5, 3.0), BODY_EDGE),
        (rounded_rect(2.5, 2.0, 21.5, 29.5, 2.4), DEEP_BLUE),
        (rounded_rect(4.5, 4.0, 19.5, 10.5, 1.0), PALE_BLUE),
    ]
    # "1,5" on the display, right-aligned like the amounts of the window,
    # drawn as bars so that the digits survive at 32 px.
    s += [
        (rect(10.6, 5.5, 12.0, 9.2), DIGIT),
        (rect(9.8, 5.5, 10.6, 6.5), DIGIT),
        (rect(13.0, 8.4, 13.9, 10.0), DIGIT),
        (rect(15.0, 5.5, 17.8, 6.6), DIGIT),
        (rect(15.0, 6.6, 16.0, 7.4), DIGIT),
        (rect(15.0, 7.0, 17.8, 7.9), DIGIT),
        (rect(16.8, 7.9, 17.8, 8.5), DIGIT),
        (rect(15.0, 8.3, 17.8, 9.2), DIGIT),
    ]
    for row in range(4):
        for col in range(4):
            x0 = 4.5 + col * 4.0
            y0 = 13.0 + row * 4.0
            colour = KEY_ACCENT if col == 3 else KEY
            s.append((rounded_rect(x0, y0, x0 + 3.0, y0 + 3.0, 0.7), KEY_EDGE))
            s.append((rounded_rect(x0, y0, x0 + 3.0, y0 + 2.4, 0.7), colour))
    for cy in (26.0, 22.0, 18.0):
        s += coin(24.0, cy, 6.6, 2.9, 2.6)
    return s


def render(size, samples):
    """RGBA rows of the picture at size x size, with samples^2 points per pixel."""
    drawing = shapes()
    scale = 32.0 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * scale
                    y = (py + (sy + 0.5) / samples) * scale
                    hit = None
                    for inside, colour in drawing:
                        if inside(x, y):
                            hit = colour
                    if hit:
                        r += hit[0]
                        g += hit[1]
                        b += hit[2]
                        a += 1
            if a:
                row.append((r // a, g // a, b // a, a * 255 // (samples * samples)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def median_cut(colours, count):
    """A palette of at most count entries for the given list of RGB triples."""
    boxes = [sorted(set(colours))]
    while len(boxes) < count:
        spans = []
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            span, channel = max((max(c[k] for c in box) - min(c[k] for c in box), k)
                                for k in range(3))
            spans.append((span, i, channel))
        if not spans:
            break
        _, i, channel = max(spans)
        box = sorted(boxes.pop(i), key=lambda c: c[channel])
        half = len(box) // 2
        boxes += [box[:half], box[half:]]
    return [tuple(sum(c[k] for c in box) // len(box) for k in range(3)) for box in boxes]


def write_ico(path, rows):
    size = len(rows)
    opaque = [[p[3] >= 128 for p in row] for row in rows]
    colours = [p[:3] for row, mask in zip(rows, opaque) for p, o in zip(row, mask) if o]
    # Index 0 stays black: transparent pixels draw black under the mask.
    palette = [(0, 0, 0)] + median_cut(colours, 255)
    palette += [(0, 0, 0)] * (256 - len(palette))

    def nearest(c):
        return min(range(1, 256), key=lambda i: sum((palette[i][k] - c[k]) ** 2 for k in range(3)))

    cache = {}
    pixels = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            if opaque[y][x]:
                c = rows[y][x][:3]
                if c not in cache:
                    cache[c] = nearest(c)
                pixels.append(cache[c])
            else:
                pixels.append(0)
                bits |= 1 << (size - 1 - x)
        mask += bits.to_bytes(size // 8, "big") + bytes(mask_stride - size // 8)

    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0,
                         len(pixels) + len(mask), 0, 0, 256, 0)
    image = header + b"".join(struct.pack("<BBBB", c[2], c[1], c[0], 0) for c in palette)
    image += bytes(pixels) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + image)


def write_png(path, rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    small = render(32, 4)
    write_ico(os.path.join(here, "Pradolin.ico"), small)
    write_png(os.path.join(here, "Pradolin-32.png"), small)
    write_png(os.path.join(here, "Pradolin.png"), render(256, 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
