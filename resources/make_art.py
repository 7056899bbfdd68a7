#!/usr/bin/env python3
"""Draws the game's pixel art: eight 16-colour cell bitmaps, the test bitmap and the GOLYO icon.

The cells are also drawn at 2 and 3 times their size from the same description, for screens that
show more than one device pixel per logical pixel, and the icon at the sizes launchers ask for.
Each ball is drawn a second time carrying its symbol ("<name>-jel"), for players who cannot tell the
colours apart.

Run from anywhere; it rewrites the files beside it. Uses only the standard library.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 32

# The classic 16-colour palette: every colour the art needs is in it.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREY, DARK_GREY, WHITE = 0, 7, 8, 15

BALLS = {
    "sarga": (255, 255, 0),
    "zold": (0, 128, 0),
    "kek": (0, 0, 255),
    "lila": (128, 0, 128),
    "piros": (255, 0, 0),
    "vilagoskek": (0, 255, 255),
    "bordo": (128, 0, 0),
}


# The symbol of each colour: seven shapes that overlap little. The colours red-green colour blindness
# merges (green, red, burgundy) and those that come close for everyone (blue, purple) get the shapes
# that differ most: a ring, a plus and a triangle; an upright bar and a diagonal cross.
SYMBOLS = {
    "sarga": "star",
    "zold": "ring",
    "kek": "upright",
    "lila": "saltire",
    "piros": "plus",
    "vilagoskek": "bar",
    "bordo": "triangle",
}
# Black on the light balls, white on the dark ones. Red counts as dark: to an eye without red cones it
# is nearly black, and only white stands out on it then.
DARK_BALLS = {"zold", "kek", "lila", "bordo", "piros"}
SYMBOL_RADIUS = 7.0  # in 1x pixels, well inside the disc and clear of the highlight stroke


def star_points():
    points = []
    for i in range(10):
        radius = 1.0 if i % 2 == 0 else 0.45
        angle = math.radians(-90 + 36 * i)
        points.append((radius * math.cos(angle), radius * math.sin(angle)))
    return points


STAR = star_points()


def in_polygon(u, v, points):
    inside = False
    for i in range(len(points)):
        (x1, y1), (x2, y2) = points[i], points[i - 1]
        if (y1 > v) != (y2 > v) and u < (x2 - x1) * (v - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def in_symbol(shape, u, v):
    """Whether the point (u, v), in units of the symbol's radius from the cell's centre, is inside."""
    if shape == "ring":
        return 0.42 * 0.42 <= u * u + v * v <= 0.8 * 0.8
    if shape == "upright":
        return abs(u) <= 0.3 and abs(v) <= 1.0
    if shape == "saltire":
        return abs(u) <= 0.75 and abs(v) <= 0.75 and (abs(u - v) <= 0.4 or abs(u + v) <= 0.4)
    if shape == "plus":
        return (abs(u) <= 0.3 and abs(v) <= 1.0) or (abs(v) <= 0.3 and abs(u) <= 1.0)
    if shape == "bar":
        return abs(v) <= 0.3 and abs(u) <= 1.0
    if shape == "triangle":
        return -1.0 <= v <= 0.8 and abs(u) <= (v + 1.0) / 1.8
    if shape == "star":
        return in_polygon(u, v, STAR)
    raise ValueError(shape)


def add_symbol(px, name, k, ink):
    """Draws the symbol of ball name into the cell px drawn k times as large, in the colour ink."""
    size = SIZE * k
    c = size / 2
    for y in range(size):
        for x in range(size):
            u = (x + 0.5 - c) / (SYMBOL_RADIUS * k)
            v = (y + 0.5 - c) / (SYMBOL_RADIUS * k)
            if in_symbol(SYMBOLS[name], u, v):
                px[y][x] = ink
    return px


def disc_coverage(x, y, size):
    """Distance of a pixel centre from the centre of a size x size square, in pixels."""
    c = (size - 1) / 2
    return math.hypot(x - c, y - c)


def highlight(x, y, size):
    """A short white stroke on the upper left of the ball."""
    c = (size - 1) / 2
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(-dy, -dx))  # 0 = left, 90 = up
    radius = size * 0.30
    return abs(r - radius) <= size / 32 + 0.35 and 15 <= angle <= 75


def sunken_square():
    px = [[GREY] * SIZE for _ in range(SIZE)]
    for i in range(SIZE):
        px[0][i] = BLACK          # top row
        px[i][0] = BLACK          # left column
        px[i][SIZE - 1] = WHITE   # right column
        px[SIZE - 1][i] = WHITE   # bottom row
    px[0][SIZE - 1] = BLACK
    px[SIZE - 1][0] = BLACK
    return px


def ball_bitmap(rgb):
    px = sunken_square()
    colour = PALETTE.index(rgb)
    for y in range(1, SIZE - 1):
        for x in range(1, SIZE - 1):
            r = disc_coverage(x, y, SIZE)
            if r <= 15.0:
                px[y][x] = DARK_GREY if r > 14.2 else colour
                if highlight(x, y, SIZE):
                    px[y][x] = WHITE
    return px


def scaled_cell(rgb, k):
    """The cell (a ball of colour rgb, or the empty cell for None) drawn k times as large: every
    one-pixel line of the 1x art is k pixels wide, the disc and its rim keep their proportions."""
    size = SIZE * k
    px = [[PALETTE[GREY]] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if y < k or x < k:
                px[y][x] = PALETTE[BLACK]
            elif y >= size - k or x >= size - k:
                px[y][x] = PALETTE[WHITE]
    for y in range(size - k, size):      # the 1x corners: bottom-left and top-right stay black
        for x in range(0, k):
            px[y][x] = PALETTE[BLACK]
    for y in range(0, k):
        for x in range(size - k, size):
            px[y][x] = PALETTE[BLACK]
    if rgb is not None:
        for y in range(k, size - k):
            for x in range(k, size - k):
                r = disc_coverage(x, y, size)
                if r <= 15.0 * k:
                    px[y][x] = PALETTE[DARK_GREY] if r > 14.2 * k else rgb
                    if highlight(x, y, size):
                        px[y][x] = PALETTE[WHITE]
    return px


def write_cell_png(name, k, px):
    size = SIZE * k
    write_png(os.path.join(HERE, "bitmaps", "%s@%dx.png" % (name, k)), size, lambda x, y: px[y][x] + (255,))


def write_icon_svg(path):
    """The icon as a scalable drawing: the red ball with its white stroke."""
    svg = (
        '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
        '  <circle cx="64" cy="64" r="63.5" fill="#ff0000"/>\n'
        '  <path d="M 26.9 54.1 A 38.4 38.4 0 0 1 54.1 26.9" fill="none" stroke="#ffffff" stroke-width="4.7"/>\n'
        "</svg>\n"
    )
    with open(path, "w") as f:
        f.write(svg)


def write_bmp4(name, px):
    """A bottom-up 4-bit BMP with the 16-colour palette."""
    row_bytes = SIZE // 2
    data = bytearray()
    for y in reversed(range(SIZE)):
        row = px[y]
        for x in range(0, SIZE, 2):
            data.append((row[x] << 4) | row[x + 1])
        data.extend(b"\0" * ((4 - row_bytes % 4) % 4))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    with open(os.path.join(HERE, "bitmaps", name + ".bmp"), "wb") as f:
        f.write(header + info + palette + data)


def write_png(path, size, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b, a)."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend(pixel(x, y))

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def red_ball_icon(size):
    radius = size / 2 - 0.5

    def pixel(x, y):
        r = disc_coverage(x, y, size)
        if r > radius:
            return (0, 0, 0, 0)
        if highlight(x, y, size):
            return (255, 255, 255, 255)
        return (255, 0, 0, 255)

    return pixel


def main():
    write_bmp4("empty", sunken_square())
    for name, rgb in BALLS.items():
        write_bmp4(name, ball_bitmap(rgb))
        ink = WHITE if name in DARK_BALLS else BLACK
        write_bmp4(name + "-jel", add_symbol(ball_bitmap(rgb), name, 1, ink))
    write_bmp4("bitkep", [[PALETTE.index((0, 128, 0))] * SIZE for _ in range(SIZE)])
    for k in (2, 3, 4):
        write_cell_png("empty", k, scaled_cell(None, k))
        for name, rgb in BALLS.items():
            write_cell_png(name, k, scaled_cell(rgb, k))
            ink = PALETTE[WHITE if name in DARK_BALLS else BLACK]
            write_cell_png(name + "-jel", k, add_symbol(scaled_cell(rgb, k), name, k, ink))
    for size in (32, 48, 64, 96, 128, 256):
        write_png(os.path.join(HERE, "icons", "golyo-%d.png" % size), size, red_ball_icon(size))
    write_icon_svg(os.path.join(HERE, "icons", "golyo.svg"))


if __name__ == "__main__":
    main()
