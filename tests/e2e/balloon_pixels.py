"""The selector's picture and outline as shipped, and the checks of a screenshot
against them at any whole scale: inside the outline each picture pixel is a
scale x scale block of its colour, outside it the desktop shows unchanged.
Also where a page's colour edges lie against the grid of logical pixels."""
import os
import struct

SOURCE = os.environ.get("QF_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.path.join(SOURCE, "chartviewer", "resources")
# The selector's controls, drawn over the picture: radio group, button.
CONTROLS = ((48, 60, 201, 137), (152, 96, 193, 113))
AQUA = (0, 255, 255)


def read_picture(path=os.path.join(RESOURCES, "balloon.bmp")):
    """A 4-bit BMP as rows (top first) of (red, green, blue)."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 4:
        raise ValueError(f"{path}: {bits} bits per pixel")
    palette = [tuple(data[54 + 4 * i + j] for j in (2, 1, 0)) for i in range(16)]
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for y in range(height):
        row = data[offset + (height - 1 - y) * stride:]
        rows.append([palette[(row[x // 2] >> (0 if x % 2 else 4)) & 15] for x in range(width)])
    return rows


def read_outline(path=os.path.join(RESOURCES, "balloon.shape")):
    """The shape record's rectangles as (left, top, right, bottom), exclusive."""
    with open(path, "rb") as f:
        data = f.read()
    count, = struct.unpack_from("<I", data, 12)
    return [struct.unpack_from("<iiii", data, 36 + 16 * i) for i in range(count)]


def covered(rects, exclusive=True):
    """The set of pixels that rectangles cover: (left, top, right, bottom) with
    right and bottom exclusive, or (x, y, width, height) as Wayland gives them."""
    pixels = set()
    for a, b, c, d in rects:
        right, bottom = (c, d) if exclusive else (a + c, b + d)
        for y in range(b, bottom):
            pixels.update((x, y) for x in range(a, right))
    return pixels


def under_controls(x, y):
    return any(left <= x < right and top <= y < bottom for left, top, right, bottom in CONTROLS)


def balloon_mismatches(shot, origin, scale, desktop, limit=20):
    """Compares the screen at `origin` (device pixels) with the balloon drawn at
    `scale`: picture pixels inside the outline (the controls left out), the
    desktop outside it: one colour, or a shot of the screen without the balloon.
    Returns (pixels compared, first mismatches)."""
    picture = read_picture()
    outline = covered(read_outline())
    compared, wrong = 0, []
    for y, row in enumerate(picture):
        for x, colour in enumerate(row):
            inside = (x, y) in outline
            if inside and under_controls(x, y):
                continue
            for dy in range(scale):
                for dx in range(scale):
                    at = (origin[0] + x * scale + dx, origin[1] + y * scale + dy)
                    expected = colour if inside else \
                        desktop.pixel(*at) if hasattr(desktop, "pixel") else desktop
                    got = shot.pixel(*at)
                    compared += 1
                    if got != expected and len(wrong) < limit:
                        wrong.append(((x, y), at, got, expected))
    return compared, wrong


def aqua_bounds(scale):
    """Where the balloon's aqua begins in the window (left, top), in device pixels."""
    picture = read_picture()
    aqua = [(x, y) for y, row in enumerate(picture) for x, c in enumerate(row) if c == AQUA]
    return min(x for x, _ in aqua) * scale, min(y for _, y in aqua) * scale


def outline_bounds(scale):
    """Where the outline's bounding box lies in the window, in device pixels."""
    rects = read_outline()
    return (min(r[0] for r in rects) * scale, min(r[1] for r in rects) * scale)


def white_area(shot, box, aspect):
    """A page's bounds inside `box` (left, top, right, bottom): of the white
    areas (runs of columns, then of rows, that are mostly pure white), the one
    whose width to height is nearest `aspect`. Finds a preview's page at any
    zoom that shows it whole, beside white panels of other shapes."""
    left, top, right, bottom = box
    white = (255, 255, 255)

    def runs(counts, share):
        found, start, peak = [], None, max(counts + [1])
        for i, n in enumerate(counts + [0]):
            if n >= share * peak:
                start = i if start is None else start
            elif start is not None:
                found.append((start, i))
                start = None
        return [r for r in found if r[1] - r[0] >= 20]

    columns = [sum(shot.pixel(x, y) == white for y in range(top, bottom, 2))
               for x in range(left, right)]
    best = None
    for x0, x1 in runs(columns, 0.1):
        rows = [sum(shot.pixel(x, y) == white for x in range(left + x0, left + x1, 2))
                for y in range(top, bottom)]
        for y0, y1 in runs(rows, 0.1):
            area = (left + x0, top + y0, left + x1, top + y1)
            miss = abs((x1 - x0) / (y1 - y0) - aspect)
            if best is None or miss < best[0]:
                best = (miss, area)
    return best[1] if best else (left, top, left, top)


def edges_by_grid(shot, box, scale):
    """Where colour edges lie in `box` against the grid of logical pixels
    (scale x scale device pixels each): (inside, across), the counts of
    neighbouring device pixels that differ within one logical pixel and across
    two. An image drawn at the logical resolution and enlarged repeats each of
    its pixels over a whole cell, so all its edges lie across cells; a page
    drawn at the screen's resolution has about (scale - 1) / scale of them
    inside. The box's corner is taken to lie on the grid."""
    left, top, right, bottom = box
    inside = across = 0
    for y in range(top, bottom - 1):
        for x in range(left, right - 1):
            here = shot.pixel(x, y)
            for other, at in ((shot.pixel(x + 1, y), x - left), (shot.pixel(x, y + 1), y - top)):
                if other != here:
                    if (at + 1) % scale:
                        inside += 1
                    else:
                        across += 1
    return inside, across
