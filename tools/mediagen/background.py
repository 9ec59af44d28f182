"""The background: moonlit water over a dark abyss, drawn procedurally.

Layers, back to front: banded water gradient (dithered only at band edges,
so Scale2x keeps clean areas), shafts of moonlight from a bright patch on
the surface, surface ripples, a far ridge, kelp and rock silhouettes, a
distant school of fish, and bubbles. The lowest rows, which the coral floor
always covers, end in the same near-ridge colour the floor shows between
its corals, so the two read as one scene.
"""

import math
import random

from PIL import Image

from .palette import PALETTE

WIDTH, HEIGHT = 245, 383
FLOOR_TOP = 327              # the coral floor covers rows from here down
BANDS = ["water%d" % i for i in range(9)]
GRADIENT_END = 300           # row at which the last band is reached
BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
MOON_X = 176
SEED = 20240611


def bayer(x, y):
    return (BAYER4[y % 4][x % 4] + 0.5) / 16.0


def band_position(y):
    """Continuous band index of row y: bands get taller with depth."""
    t = min(1.0, y / GRADIENT_END)
    return (len(BANDS) - 1) * (t ** 0.85)


def water_index(x, y):
    pos = band_position(y)
    band = int(pos)
    frac = pos - band
    edge = (frac - 0.78) / 0.22           # dither only the last fifth of a band
    if edge > 0 and edge > bayer(x, y):
        band += 1
    return min(band, len(BANDS) - 1)


def ray_strength(x, y):
    """How strongly moonlight shafts light (x, y): 0 (none) to 1."""
    best = 0.0
    for x0, width, length in ((MOON_X - 30, 7, 230), (MOON_X - 6, 11, 290),
                              (MOON_X + 18, 6, 200), (MOON_X + 44, 9, 250),
                              (MOON_X - 70, 5, 160), (MOON_X + 80, 5, 150)):
        # shafts fan out from the moon patch, leaning left as they sink
        centre = x0 - (MOON_X - x0) * 0.35 * y / 100.0 - 0.42 * y
        half = (width + y * 0.05) / 2
        if abs(x + 0.5 - centre) <= half and y < length:
            fade = 1.0 - max(0.0, (y - length * 0.55) / (length * 0.45))
            best = max(best, fade)
    return best


def periodic(x, terms):
    return sum(a * math.sin(2 * math.pi * (k * x / WIDTH) + p) for a, k, p in terms)


def background_image():
    rng = random.Random(SEED)
    img = Image.new("RGB", (WIDTH, HEIGHT))
    px = img.load()
    names = [[None] * WIDTH for _ in range(HEIGHT)]

    for y in range(HEIGHT):
        for x in range(WIDTH):
            i = water_index(x, y)
            s = ray_strength(x, y)
            if s > 0 and s > bayer(x + 1, y + 2) * 0.9 and i > 0:
                i -= 1
            names[y][x] = BANDS[i]

    # the moon's bright patch on the surface, and the ripples around it
    for y in range(0, 8):
        for x in range(WIDTH):
            d = ((x + 0.5 - MOON_X) / 3.2) ** 2 + (y + 0.5) ** 2
            if d < 6:
                names[y][x] = "moon"
            elif d < 30 and (d < 18 or bayer(x, y) < 0.5):
                names[y][x] = "surface_glint"
    for row in (1, 3, 5):
        x = rng.randrange(12)
        while x < WIDTH:
            length = rng.randrange(3, 9 - row)
            gap = rng.randrange(6, 14 + 3 * row)
            for k in range(length):
                if x + k < WIDTH and names[row][x + k].startswith("water"):
                    names[row][x + k] = "surface_glint" if row < 5 else "water0"
            x += length + gap

    # far ridge: a soft mountain line behind everything
    far_terms = [(9, 1, 0.3), (5, 2, 1.9), (3, 5, 0.7), (1.5, 11, 2.2)]
    for x in range(WIDTH):
        top = int(round(262 + periodic(x, far_terms)))
        for y in range(top, HEIGHT):
            names[y][x] = "far_ridge"

    # kelp silhouettes swaying up out of the deep
    for base_x, height, phase in ((18, 120, 0.0), (31, 85, 1.3), (108, 70, 2.1),
                                  (204, 135, 0.6), (219, 95, 2.7), (150, 55, 1.0)):
        top = 300 - height
        for y in range(top, HEIGHT):
            sway = 3.0 * math.sin(y / 17.0 + phase)
            cx = base_x + sway
            width = 1.5 if y < top + 6 else 2.0
            for x in range(int(cx - width), int(cx + width) + 1):
                if 0 <= x < WIDTH and abs(x + 0.5 - cx) <= width:
                    names[y][x] = "kelp_shadow"
            # leaves every few rows
            if (y - top) % 11 == 4 and y < 300:
                side = 1 if ((y - top) // 11) % 2 else -1
                for k in range(1, 6):
                    lx = int(cx + side * (width + k))
                    ly = y - k // 2
                    if 0 <= lx < WIDTH:
                        names[ly][lx] = "kelp_shadow"

    # near ridge: rocks and pinnacles at the bottom, solid below FLOOR_TOP - 12
    near_terms = [(7, 2, 0.9), (4, 3, 2.5), (2.5, 7, 0.2), (1.2, 17, 1.1)]
    for x in range(WIDTH):
        top = int(round(298 + periodic(x, near_terms)))
        for spire_x, spire_h, spire_w in ((60, 36, 7), (72, 18, 5), (182, 28, 6), (234, 16, 5)):
            d = abs(x + 0.5 - spire_x)
            if d < spire_w:
                top = min(top, int(round(298 - spire_h * (1 - (d / spire_w) ** 1.6))))
        top = min(top, FLOOR_TOP - 12)
        for y in range(top, HEIGHT):
            names[y][x] = "near_ridge"

    # a distant school of little fish
    for k in range(9):
        fx = 38 + k * 7 + rng.randrange(4)
        fy = 150 + int(6 * math.sin(k * 1.7)) + rng.randrange(3)
        for dx, dy in ((0, 0), (1, 0), (2, 0), (1, -1), (1, 1), (3, -1), (3, 1)):
            if names[fy + dy][fx + dx].startswith("water"):
                names[fy + dy][fx + dx] = "water8" if fy > 120 else "water6"

    # bubbles drifting up, in a few loose columns
    for col_x in (46, 97, 132, 226):
        y = 300
        while y > 30:
            y -= rng.randrange(14, 30)
            bx = col_x + rng.randrange(-3, 4)
            size = rng.choice((1, 1, 2, 3))
            draw_bubble(names, bx, y, size)

    for y in range(HEIGHT):
        for x in range(WIDTH):
            px[x, y] = PALETTE[names[y][x]]
    return img


def draw_bubble(names, x, y, size):
    if size == 1:
        cells = {(0, 0): "bubble"}
    elif size == 2:
        cells = {(0, 0): "bubble_shine", (1, 0): "bubble", (0, 1): "bubble", (1, 1): "bubble"}
    else:
        cells = {(1, 0): "bubble", (0, 1): "bubble", (2, 1): "bubble", (1, 2): "bubble",
                 (0, 0): None, (1, 1): None, (0, 2): None, (2, 0): None, (2, 2): None}
        cells[(1, 0)] = "bubble_shine"
        cells = {k: v for k, v in cells.items() if v}
    for (dx, dy), name in cells.items():
        X, Y = x + dx, y + dy
        if 0 <= X < WIDTH and 0 <= Y < HEIGHT and names[Y][X].startswith("water"):
            names[Y][X] = name


def write_background(path):
    background_image().save(path)
