"""The selector's picture and outline as shipped, and the checks of a screenshot
against them at any whole scale: inside the outline each picture pixel is a
scale x scale block of its colour, outside it the desktop shows unchanged.
Also a check that a page is drawn at the screen's resolution."""
import os
import struct

SOURCE = os.environ.get("QF_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.path.join(SOURCE, "chartviewer", "resources")
# The selector's controls, drawn over the picture: radio group, button.
CONTROLS = ((48, 60, 201, 137), (152, 96, 193, 113))


def read_picture(path=os.path.join(RESOURCES, "balloon.bmp")):
    """A 4-bit BMP as rows (top first) of (red, green, blue)."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    assert bits == 4, f"{path}: {bits} bits per pixel"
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


def inside(rects, width, height):
    """Rows of booleans: which picture pixels the rectangles cover."""
    mask = [[False] * width for _ in range(height)]
    for left, top, right, bottom in rects:
        for y in range(top, bottom):
            mask[y][left:right] = [True] * (right - left)
    return mask


def under_controls(x, y):
    return any(left <= x < right and top <= y < bottom for left, top, right, bottom in CONTROLS)


def balloon_mismatches(shot, origin, scale, desktop, limit=20):
    """Compares the screen at `origin` (device pixels) with the balloon drawn at
    `scale`: picture pixels inside the outline (the controls left out), the
    desktop colour outside it. Returns (pixels compared, first mismatches)."""
    picture = read_picture()
    mask = inside(read_outline(), len(picture[0]), len(picture))
    compared, wrong = 0, []
    for y, row in enumerate(picture):
        for x, colour in enumerate(row):
            if mask[y][x] and under_controls(x, y):
                continue
            expected = colour if mask[y][x] else desktop
            for dy in range(scale):
                for dx in range(scale):
                    at = (origin[0] + x * scale + dx, origin[1] + y * scale + dy)
                    got = shot.pixel(*at)
                    compared += 1
                    if got != expected and len(wrong) < limit:
                        wrong.append(((x, y), at, got, expected))
    return compared, wrong


def outline_bounds(scale):
    """Where the outline's bounding box lies in the window, in device pixels."""
    rects = read_outline()
    return (min(r[0] for r in rects) * scale, min(r[1] for r in rects) * scale)


def white_area(shot, box):
    """The largest white rectangle's bounds inside `box` (left, top, right,
    bottom), found from the columns and rows that are mostly pure white: the
    page of a preview, at any zoom that shows it whole."""
    left, top, right, bottom = box
    white = (255, 255, 255)

    def widest_run(counts, share):
        best, start, peak = (0, 0), None, max(counts)
        for i, n in enumerate(counts + [0]):
            if n >= share * peak and peak:
                start = i if start is None else start
            elif start is not None:
                best = max(best, (start, i), key=lambda r: r[1] - r[0])
                start = None
        return best

    columns = [sum(shot.pixel(x, y) == white for y in range(top, bottom, 2))
               for x in range(left, right)]
    x0, x1 = widest_run(columns, 0.5)
    rows = [sum(shot.pixel(x, y) == white for x in range(left + x0, left + x1, 2))
            for y in range(top, bottom)]
    y0, y1 = widest_run(rows, 0.3)
    return left + x0, top + y0, left + x1, top + y1


def resolution_blocks(shot, box, scale):
    """How a page in `box` was drawn at `scale`: of its scale x scale blocks
    on the logical pixel grid that are not plain white, how many hold more than
    one colour. An enlarged image at the logical resolution repeats each of its
    pixels over a whole block, so none do; a page drawn at the screen's
    resolution has glyph and line edges inside blocks. Returns (inked, mixed)."""
    left, top, right, bottom = box
    left, top = -(-left // scale) * scale, -(-top // scale) * scale
    inked = mixed = 0
    for y in range(top, bottom - scale + 1, scale):
        for x in range(left, right - scale + 1, scale):
            block = {shot.pixel(x + dx, y + dy) for dy in range(scale) for dx in range(scale)}
            if block == {(255, 255, 255)}:
                continue
            inked += 1
            mixed += len(block) > 1
    return inked, mixed
