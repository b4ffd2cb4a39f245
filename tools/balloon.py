#!/usr/bin/env python3
"""Draws the selector window's artwork and builds its shape record.

    tools/balloon.py [output folder]     (default: chartviewer/resources)
    tools/balloon.py --icon-theme [folder]  (default: chartviewer/icons/hicolor)

Writes four files, the same bytes on every run:
  balloon.bmp        260 x 247, 4 bits per pixel, the standard 16-colour palette:
                     a jagged burst balloon with a zig-zag tail, aqua body, black
                     outline and creases, two maroon pixels, white around it.
  balloon.shape      the window's outline: a 4-byte length word, then a 32-byte
                     region header and the banded rectangles (little-endian).
  gorvennesindrel.png  the 32 x 32 program icon, the same balloon in small, for the
                     desktop's icon theme.
  gorvennesindrel.bmp  the same icon as a 32-bit BMP with alpha: the windows' icon,
                     which the program reads without a PNG decoder.

With --icon-theme it writes the icon at the desktop icon theme's other sizes
instead, as <n>x<n>/apps/gorvennesindrel.png.

The shape covers every pixel that is not white (body, maroon and the whole
black outline). The program only reads these files; nothing is traced at run
time. Run it again after changing the drawing and check the new files in.
"""

import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 260, 247
BLACK, MAROON, AQUA, WHITE = 0, 1, 14, 15
PALETTE = [  # red, green, blue
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# The selector's controls must sit wholly on the aqua body: left, top, right, bottom.
RADIO_GROUP = (48, 60, 201, 137)
BUTTON = (152, 96, 193, 113)

CENTRE = (128.0, 100.0)
# Valleys between the spikes lie on a squarish oval that hugs the controls.
VALLEY_RADII = (101.0, 65.0)
VALLEY_POWER = 3.0

# Spike tips, clockwise from the top, in picture pixels.
SPIKES = [
    (121, 12), (149, 14), (190, 26), (229, 44), (248.5, 80), (232, 112),
    (246, 146), (220, 174), (196, 186), (120, 194), (86, 184), (48, 194),
    (38, 160), (7.5, 132), (26, 101), (10, 66), (42, 47), (60, 17), (95, 33),
]
# How far in each valley sits, as a share of the oval's radius there.
VALLEY_DEPTH = [1.0, 0.97, 1.0, 0.98, 1.0, 0.99, 1.0, 0.98, 1.0,
                0.99, 1.0, 0.97, 1.0, 0.99, 1.0, 0.98, 1.0, 0.97, 1.0]

# The zig-zag tail, a bolt hanging below the body towards its point at (163, 230).
TAIL = [(150, 158), (186, 158), (172, 182), (185, 181), (171, 205), (183, 204),
        (163, 231.6), (164, 209), (152, 210), (162, 186), (149, 187)]

MAROON_PIXELS = [(70, 150), (71, 150)]


def oval_point(angle):
    """Point of the valley oval in the direction angle (radians, y down)."""
    c, s = math.cos(angle), math.sin(angle)
    rx, ry = VALLEY_RADII
    r = (abs(c / rx) ** VALLEY_POWER + abs(s / ry) ** VALLEY_POWER) ** (-1.0 / VALLEY_POWER)
    return CENTRE[0] + r * c, CENTRE[1] + r * s


def body_polygon():
    cx, cy = CENTRE
    points = []
    count = len(SPIKES)
    for i, tip in enumerate(SPIKES):
        nxt = SPIKES[(i + 1) % count]
        a1 = math.atan2(tip[1] - cy, tip[0] - cx)
        a2 = math.atan2(nxt[1] - cy, nxt[0] - cx)
        if a2 < a1:
            a2 += 2 * math.pi
        vx, vy = oval_point((a1 + a2) / 2)
        depth = VALLEY_DEPTH[i]
        points.append(tip)
        points.append((cx + (vx - cx) * depth, cy + (vy - cy) * depth))
    return points


def fill_polygon(mask, polygon):
    """Sets every pixel whose centre lies inside the polygon (even-odd rule)."""
    count = len(polygon)
    for y in range(HEIGHT):
        yc = y + 0.5
        xs = []
        for i in range(count):
            x1, y1 = polygon[i]
            x2, y2 = polygon[(i + 1) % count]
            if (y1 <= yc) != (y2 <= yc):
                xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
        xs.sort()
        for start, end in zip(xs[0::2], xs[1::2]):
            for x in range(max(0, math.ceil(start - 0.5)), min(WIDTH, math.ceil(end - 0.5))):
                mask[y][x] = True


def line(pixels, p, q, colour):
    """1-pixel line from p to q (Bresenham)."""
    x0, y0 = round(p[0]), round(p[1])
    x1, y1 = round(q[0]), round(q[1])
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        pixels[y0][x0] = colour
        if (x0, y0) == (x1, y1):
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def inside_rect(x, y, rect, margin=0):
    left, top, right, bottom = rect
    return left - margin <= x < right + margin and top - margin <= y < bottom + margin


def draw_picture():
    inside = [[False] * WIDTH for _ in range(HEIGHT)]
    body = body_polygon()
    fill_polygon(inside, body)
    fill_polygon(inside, TAIL)

    pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if not inside[y][x]:
                continue
            # A 2-pixel outline: any pixel with the outside within two steps.
            edge = False
            for dy in range(-2, 3):
                for dx in range(-2, 3):
                    nx, ny = x + dx, y + dy
                    if not (0 <= nx < WIDTH and 0 <= ny < HEIGHT) or not inside[ny][nx]:
                        edge = True
            pixels[y][x] = BLACK if edge else AQUA

    # A crease down the middle of every spike, kept clear of the controls.
    for i in range(0, len(body), 2):
        tip = body[i]
        v1, v2 = body[i - 1], body[i + 1]
        base = ((v1[0] + v2[0]) / 2, (v1[1] + v2[1]) / 2)
        start = (base[0] + (tip[0] - base[0]) * 0.15, base[1] + (tip[1] - base[1]) * 0.15)
        end = (base[0] + (tip[0] - base[0]) * 0.55, base[1] + (tip[1] - base[1]) * 0.55)
        line(pixels, start, end, BLACK)
    # The tail's inner fold.
    line(pixels, (158, 168), (154, 180), BLACK)

    for x, y in MAROON_PIXELS:
        assert pixels[y][x] == AQUA, "maroon pixel off the body"
        pixels[y][x] = MAROON

    for rect in (RADIO_GROUP, BUTTON):
        for y in range(rect[1], rect[3]):
            for x in range(rect[0], rect[2]):
                assert pixels[y][x] == AQUA, f"control area not clear at {x},{y}"
    for x, y in ((0, 0), (WIDTH - 1, 0), (0, HEIGHT - 1), (WIDTH - 1, HEIGHT - 1)):
        assert pixels[y][x] == WHITE, "corners must stay white"
    return pixels


def bmp_bytes(pixels):
    row_bytes = (WIDTH * 4 + 31) // 32 * 4
    image_size = row_bytes * HEIGHT
    offset = 14 + 40 + 4 * len(PALETTE)
    out = bytearray()
    out += struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    out += struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, image_size, 3780, 3780,
                       len(PALETTE), 0)
    for r, g, b in PALETTE:
        out += bytes((b, g, r, 0))
    for y in range(HEIGHT - 1, -1, -1):  # bottom-up
        row = pixels[y] + [0] * (WIDTH % 2)
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
        out += packed + bytes(row_bytes - len(packed))
    return bytes(out)


def shape_bytes(pixels):
    """Banded rectangles of every non-white pixel, in the region-data layout."""
    rows = []
    for y in range(HEIGHT):
        spans, x = [], 0
        while x < WIDTH:
            if pixels[y][x] != WHITE:
                start = x
                while x < WIDTH and pixels[y][x] != WHITE:
                    x += 1
                spans.append((start, x))
            else:
                x += 1
        rows.append(spans)

    bands = []  # (top, bottom, spans); rows with the same spans share a band
    for y, spans in enumerate(rows):
        if not spans:
            continue
        if bands and bands[-1][1] == y and bands[-1][2] == spans:
            bands[-1][1] = y + 1
        else:
            bands.append([y, y + 1, spans])

    rects = [(left, top, right, bottom)
             for top, bottom, spans in bands for left, right in spans]
    bounds = (min(r[0] for r in rects), min(r[1] for r in rects),
              max(r[2] for r in rects), max(r[3] for r in rects))
    body = struct.pack("<IIII4i", 32, 1, len(rects), 16 * len(rects), *bounds)
    body += b"".join(struct.pack("<4i", *r) for r in rects)
    return struct.pack("<I", len(body)) + body


# The icon's own, simpler burst: fewer, broader spikes read better at 32 x 32.
ICON_BODY = [(15.5, 1.0), (18.5, 5.0), (25.0, 2.5), (24.5, 7.5), (31.0, 10.0), (26.5, 13.5),
             (30.5, 19.0), (23.5, 19.5), (22.0, 23.5), (16.0, 21.5), (9.5, 24.5), (8.5, 20.5),
             (1.0, 21.0), (4.5, 15.5), (0.5, 10.5), (6.0, 8.0), (5.0, 2.5), (11.5, 5.0)]
ICON_TAIL = [(16.0, 19.0), (22.0, 19.0), (20.0, 24.0), (23.0, 24.0), (18.0, 31.5),
             (18.5, 26.5), (15.5, 26.5)]


def icon_pixels(size=32):
    """The program icon, drawn on a 32-unit grid at size x size pixels,
    smoothed with 4 x 4 samples a pixel: rows of (red, green, blue, alpha)."""
    samples, scale = 4, size / 32
    body = [(x * scale, y * scale) for x, y in ICON_BODY]
    tail = [(x * scale, y * scale) for x, y in ICON_TAIL]

    def inside(poly, px, py):
        hit = False
        for i in range(len(poly)):
            x1, y1 = poly[i]
            x2, y2 = poly[i - 1]
            if (y1 <= py) != (y2 <= py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    grid = size * samples
    cover = [[inside(body, (i + 0.5) / samples, (j + 0.5) / samples)
              or inside(tail, (i + 0.5) / samples, (j + 0.5) / samples)
              for i in range(grid)] for j in range(grid)]
    reach = round(5 * scale)  # outline width in samples
    # Enough directions that a wide outline's inner edge stays smooth.
    steps = 16 if reach <= 5 else 8 * reach
    ring = [(round(reach * math.cos(a * 2 * math.pi / steps)),
             round(reach * math.sin(a * 2 * math.pi / steps))) for a in range(steps)]

    def deep(j, i):
        return all(0 <= j + dj < grid and 0 <= i + di < grid and cover[j + dj][i + di]
                   for di, dj in ring)

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total = inner = 0
            for j in range(y * samples, (y + 1) * samples):
                for i in range(x * samples, (x + 1) * samples):
                    if cover[j][i]:
                        total += 1
                        inner += deep(j, i)
            alpha = round(255 * total / samples ** 2)
            shade = round(255 * inner / total) if total else 0
            row.append((0, shade, shade, alpha))
        rows.append(row)
    return rows


def icon_bytes(size=32):
    """The program icon as a PNG file, for the desktop's icon theme."""
    rows = icon_pixels(size)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no PNG filter
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def icon_bmp_bytes(size=32):
    """The program icon as a 32-bit BMP with an alpha channel (a version 5
    header with bit masks): the window icon, read without a decompressor."""
    rows = icon_pixels(size)
    header_size, image_size = 124, size * size * 4
    offset = 14 + header_size
    out = bytearray()
    out += struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    out += struct.pack("<IiiHHIIiiII", header_size, size, size, 1, 32, 3, image_size, 2835,
                       2835, 0, 0)
    out += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    out += struct.pack("<I", 0x73524742)  # colour space: sRGB
    out += bytes(36 + 12)  # end points and gamma, unused with sRGB
    out += struct.pack("<IIII", 4, 0, 0, 0)  # intent: pictures; no profile
    for row in reversed(rows):  # bottom-up
        for r, g, b, a in row:
            out += bytes((b, g, r, a))
    return bytes(out)


ICON_THEME_SIZES = [16, 22, 24, 48, 64, 128, 256]


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if sys.argv[1:2] == ["--icon-theme"]:
        # The desktop's icon theme: <folder>/<n>x<n>/apps/gorvennesindrel.png.
        folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(top, "chartviewer", "icons",
                                                                      "hicolor")
        for size in ICON_THEME_SIZES:
            apps = os.path.join(folder, f"{size}x{size}", "apps")
            os.makedirs(apps, exist_ok=True)
            with open(os.path.join(apps, "gorvennesindrel.png"), "wb") as f:
                f.write(icon_bytes(size))
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "chartviewer", "resources")
    os.makedirs(folder, exist_ok=True)
    pixels = draw_picture()
    outputs = {
        "balloon.bmp": bmp_bytes(pixels),
        "balloon.shape": shape_bytes(pixels),
        "gorvennesindrel.png": icon_bytes(),
        "gorvennesindrel.bmp": icon_bmp_bytes(),
    }
    for name, data in outputs.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    counts = {}
    for row in pixels:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    rects = (len(outputs["balloon.shape"]) - 36) // 16
    print(f"white {counts.get(WHITE, 0)}, aqua {counts.get(AQUA, 0)}, "
          f"black {counts.get(BLACK, 0)}, maroon {counts.get(MAROON, 0)}; {rects} rectangles")


if __name__ == "__main__":
    main()
