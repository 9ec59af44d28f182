"""The hook: a barbed steel hook at the top end of a long line.

The top end is the one that faces the gap between a pair: the lower hook of
a pair is drawn as it is, the upper one upside down, so the upper hook hangs
from its line like a real one. The game mirrors the picture left-to-right,
which puts the point on the shark's side.
"""

import math

from PIL import Image

from .palette import rgba, clear
from .pixels import read_sheet, paint_grid, outline_alpha, check_binary_alpha

WIDTH, HEIGHT = 52, 320
BEND_X, BEND_Y = 25, 19      # centre of the bend
R_OUT, R_IN = 17, 11         # the steel is 6 pixels thick
POINT_Y = 30                 # where the drawn point begins
EYE_Y = 66                   # centre of the eye at the bottom of the shank
EYE_R_OUT, EYE_R_IN = 5, 2
SHANK_X0 = BEND_X + R_IN     # shank columns
LINE_X = SHANK_X0 + 3        # the line leaves the eye here
SWIVEL_Y = 96
SINKER_Y0, SINKER_Y1 = 116, 138


def _tube_shade(t):
    """Colour across the steel, t from 0 (one edge) to 1 (the other)."""
    if t < 0.2:
        return "steel_dark"
    if t < 0.45:
        return "steel"
    if t < 0.7:
        return "steel_light"
    if t < 0.85:
        return "steel"
    return "steel_dark"


def hook_image():
    img = Image.new("RGBA", (WIDTH, HEIGHT), clear("steel_outline"))
    px = img.load()
    thick = R_OUT - R_IN

    def put(x, y, name):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            px[x, y] = rgba(name)

    # the bend: upper half of a thick ring
    for y in range(0, BEND_Y + 1):
        for x in range(WIDTH):
            dx, dy = x + 0.5 - (BEND_X + 0.5), y + 0.5 - (BEND_Y + 0.5)
            r = math.hypot(dx, dy)
            if R_IN <= r < R_OUT:
                put(x, y, _tube_shade((R_OUT - r) / thick))
    # the shank, straight down to the eye
    for y in range(BEND_Y + 1, EYE_Y - EYE_R_OUT + 1):
        for i in range(thick):
            put(SHANK_X0 + 1 + i, y, _tube_shade(1 - (i + 0.5) / thick))
    # the point leg, ending in the hand-drawn point and barb
    leg_x0 = BEND_X - R_OUT + 1
    for y in range(BEND_Y + 1, POINT_Y):
        for i in range(thick):
            put(leg_x0 + i, y, _tube_shade((i + 0.5) / thick))
    legend, grids = read_sheet("hook.txt")
    paint_grid(img, grids["point"], legend, at=(leg_x0, POINT_Y))
    # the eye: a small ring closing the shank
    ex = SHANK_X0 + 1 + thick / 2
    for y in range(EYE_Y - EYE_R_OUT - 1, EYE_Y + EYE_R_OUT + 1):
        for x in range(WIDTH):
            r = math.hypot(x + 0.5 - ex, y + 0.5 - (EYE_Y + 0.5))
            if EYE_R_IN <= r < EYE_R_OUT:
                put(x, y, "steel" if r < EYE_R_OUT - 1.2 else "steel_dark")
    # a barrel swivel on the leader
    for y in range(SWIVEL_Y - 6, SWIVEL_Y + 7):
        half = 2 if abs(y - SWIVEL_Y) < 4 else 1
        for x in range(LINE_X - half, LINE_X + half + 1):
            put(x, y, "steel_light" if x == LINE_X - half + 1 else "steel_dark" if x == LINE_X + half else "steel")
    # a lead sinker, drop-shaped
    cy = (SINKER_Y0 + SINKER_Y1) / 2
    for y in range(SINKER_Y0, SINKER_Y1 + 1):
        f = (y + 0.5 - cy) / ((SINKER_Y1 - SINKER_Y0) / 2 + 0.5)
        half = 4.2 * math.sqrt(max(0.0, 1 - f * f)) * (0.75 + 0.25 * f if f < 0 else 1)
        for x in range(WIDTH):
            d = x + 0.5 - (LINE_X + 0.5)
            if abs(d) <= half:
                put(x, y, "lead_light" if -half + 1 <= d < -half + 2.6 and f < 0.5 else "lead")
    outline_alpha(img, "steel_outline")
    # the line itself is thin and pale, without an outline
    for y in list(range(EYE_Y + EYE_R_OUT, SWIVEL_Y - 6)) + \
            list(range(SWIVEL_Y + 7, SINKER_Y0 - 1)) + list(range(SINKER_Y1 + 2, HEIGHT)):
        put(LINE_X, y, "line")
    check_binary_alpha(img, "hook")
    return img


def write_hook(path):
    hook_image().save(path)
