"""The coral floor: two frames of a reef that sways gently.

The strip is 268 pixels wide and wraps around: every shape is drawn with
x taken modulo the width, so two copies side by side join without a seam.
Plants and soft corals lean one pixel further the higher they reach,
opposite ways in the two frames. Everything is opaque; the gaps between
the corals show the same near-ridge colour the background ends in.
"""

import math
import random

from PIL import Image

from .palette import PALETTE

WIDTH, HEIGHT = 268, 55
BACKDROP = "near_ridge"
OUTLINE = "reef_outline"
SEED = 7051


class Layer:
    """One object being drawn: its pixels, painted over the strip at once."""

    def __init__(self):
        self.cells = {}

    def put(self, x, y, name):
        if 0 <= y < HEIGHT:
            self.cells[(int(math.floor(x)) % WIDTH, int(y))] = name

    def has(self, x, y):
        return ((x % WIDTH), y) in self.cells


def paint(names, layer, outline=True, shade=None):
    """Paint a layer, with a dark outline on its open sides."""
    if outline:
        for (x, y) in layer.cells:
            for dx, dy in ((1, 0), (-1, 0), (0, -1), (0, 1)):
                X, Y = (x + dx) % WIDTH, y + dy
                if 0 <= Y < HEIGHT and (X, Y) not in layer.cells:
                    names[Y][X] = OUTLINE
    for (x, y), name in layer.cells.items():
        names[y][x] = name


def sway_offset(frame, y, base_y, height):
    """Horizontal lean of a point at row y on a plant rooted at base_y."""
    lift = max(0.0, (base_y - y) / max(1.0, height))
    direction = -1 if frame == 0 else 1
    return direction * round(1.6 * lift * lift)


def staghorn(frame, x0, base_y, spec, light, dark):
    """Branching coral: spec is a list of (start index, dx, dy) segments,
    each starting at the end of an earlier one (-1: the root)."""
    layer = Layer()
    ends = []
    for start, dx, dy in spec:
        sx, sy = (x0, base_y) if start < 0 else ends[start]
        ex, ey = sx + dx, sy + dy
        steps = max(abs(dx), abs(dy)) * 2
        for k in range(steps + 1):
            t = k / steps
            px, py = sx + dx * t, sy + dy * t
            for ox in (0, 1):
                layer.put(px + ox, round(py), light)
        ends.append((ex, ey))
    # shade the right side of every branch
    shaded = Layer()
    for (x, y), name in layer.cells.items():
        right = layer.has(x + 1, y)
        shaded.put(x, y, name if right else dark)
    # tips sway: shift every cell by its height above the root
    height = base_y - min(y for _, y in shaded.cells)
    swayed = Layer()
    for (x, y), name in shaded.cells.items():
        swayed.put(x + sway_offset(frame, y, base_y, height), y, name)
    return swayed


def brain(x0, base_y, rx, ry):
    layer = Layer()
    for y in range(base_y - ry, base_y + 1):
        for x in range(x0 - rx, x0 + rx + 1):
            if ((x - x0) / (rx + 0.5)) ** 2 + ((y - base_y) / (ry + 0.5)) ** 2 <= 1:
                groove = math.sin(x * 0.95 + 2.2 * math.sin(y * 0.7)) > 0.55
                top = y <= base_y - ry + 1
                layer.put(x, y, "coral_orange_dark" if groove and not top else "coral_orange")
    return layer


def sea_fan(frame, x0, base_y, radius):
    layer = Layer()
    for y in range(base_y - radius, base_y + 1):
        for x in range(x0 - radius, x0 + radius + 1):
            r = math.hypot(x - x0, (y - base_y) * 1.1)
            if r > radius + 0.3 or y > base_y - 2 and abs(x - x0) > 1:
                continue
            rim = r > radius - 1.2
            mesh = (x + y) % 3 == 0 or (x - y) % 3 == 0
            stem = abs(x - x0) <= 0 and y > base_y - radius // 2
            if rim or mesh or stem:
                layer.put(x + sway_offset(frame, y, base_y, radius), y,
                          "coral_violet" if (rim or stem) else "coral_violet_dark")
    return layer


def kelp(frame, x0, base_y, height, phase):
    layer = Layer()
    for y in range(base_y - height, base_y + 1):
        h = base_y - y
        cx = x0 + 1.5 * math.sin(h / 6.0 + phase) + sway_offset(frame, y, base_y, height)
        layer.put(cx, y, "kelp_light" if h % 7 < 3 else "kelp")
        layer.put(cx + 1, y, "kelp_dark")
        if h % 7 == 3 and 3 < h < height - 2:
            side = 1 if (h // 7) % 2 else -1
            for k in range(1, 4):
                layer.put(cx + (1 + k if side > 0 else -k), y - (k // 2), "kelp")
    return layer


def anemone(frame, x0, base_y, colour, tip):
    layer = Layer()
    for y in range(base_y - 4, base_y + 1):
        for x in range(x0 - 3, x0 + 4):
            layer.put(x, y, "coral_orange_dark" if x == x0 + 3 else "coral_orange")
    for lean in (-4, -3, -2, -1, 0, 1, 2, 3, 4):
        length = 11 - abs(lean) // 2
        for s in range(1, length + 1):
            y = base_y - 4 - s
            bend = lean * s / length * 1.6
            x = x0 + lean * 0.8 + bend + sway_offset(frame, y, base_y, 15)
            layer.put(x, y, tip if s >= length - 1 else colour)
    return layer


def tubes(x0, base_y, heights, colour, dark):
    layer = Layer()
    for i, h in enumerate(heights):
        tx = x0 + i * 4
        for y in range(base_y - h, base_y + 1):
            for x in range(tx, tx + 3):
                top = y == base_y - h
                layer.put(x, y, "reef_outline" if top and x == tx + 1 else
                          dark if x == tx + 2 else colour)
    return layer


def rock(x0, base_y, rx, ry):
    layer = Layer()
    for y in range(base_y - ry, base_y + 1):
        for x in range(x0 - rx, x0 + rx + 1):
            d = ((x - x0) / (rx + 0.5)) ** 2 + ((y - base_y) / (ry + 0.5)) ** 2
            if d <= 1:
                lit = y <= base_y - ry + 1 or (x < x0 and d > 0.6 and y < base_y - ry // 2)
                layer.put(x, y, "rock_light" if lit else "rock")
    return layer


def sand_top(x):
    t = 2 * math.pi * x / WIDTH
    return int(round(45 + 2.0 * math.sin(2 * t + 0.4) + 1.2 * math.sin(5 * t + 1.9)))


# (kind, x, arguments): the reef, left to right; shapes may cross the wrap
STAGHORN_A = [(-1, 0, -10), (0, -6, -8), (0, 5, -9), (1, -3, -8), (2, 6, -6),
              (2, 0, -11), (5, -3, -6), (1, 2, -7)]
STAGHORN_B = [(-1, 0, -8), (0, 5, -8), (0, -5, -9), (1, 5, -6), (2, -5, -5),
              (2, 1, -10), (1, 0, -10), (4, 2, -5)]
STAGHORN_C = [(-1, 1, -9), (0, -5, -7), (0, 4, -10), (1, -2, -7), (2, 4, -5),
              (2, -1, -8)]


def reef(frame):
    yield staghorn(frame, 20, 42, STAGHORN_A, "coral_pink", "coral_pink_dark")
    yield kelp(frame, 6, 44, 40, 0.4)
    yield rock(12, 47, 13, 12)
    yield kelp(frame, 34, 45, 46, 0.0)
    yield kelp(frame, 39, 45, 34, 1.7)
    yield brain(54, 44, 13, 12)
    yield sea_fan(frame, 78, 42, 21)
    yield tubes(93, 45, (18, 26, 14), "coral_violet", "coral_violet_dark")
    yield anemone(frame, 112, 41, "coral_pink", "coral_orange")
    yield staghorn(frame, 148, 42, STAGHORN_B, "coral_orange", "coral_orange_dark")
    yield rock(124, 47, 15, 13)
    yield kelp(frame, 133, 44, 48, 2.4)
    yield tubes(160, 45, (14, 21), "coral_pink", "coral_pink_dark")
    yield sea_fan(frame, 180, 43, 17)
    yield brain(198, 45, 11, 10)
    yield kelp(frame, 210, 45, 42, 0.9)
    yield anemone(frame, 219, 41, "coral_violet", "coral_pink")
    yield staghorn(frame, 236, 42, STAGHORN_C, "coral_violet", "coral_violet_dark")
    yield kelp(frame, 251, 45, 50, 3.1)
    yield rock(258, 47, 11, 9)
    yield tubes(262, 45, (16, 10), "coral_orange", "coral_orange_dark")


def reef_wall():
    """A low wall of rock behind the reef, so the corals stand on something."""
    layer = Layer()
    t = lambda x: 2 * math.pi * x / WIDTH
    for x in range(WIDTH):
        top = int(round(31 + 3.0 * math.sin(3 * t(x) + 0.8) + 2.0 * math.sin(7 * t(x) + 2.0)
                        + 1.0 * math.sin(13 * t(x))))
        for y in range(top, HEIGHT):
            crack = (x * 3 + y * 5) % 23 == 0 and y > top + 2
            layer.put(x, y, "rock_light" if y == top else "sand_dark" if crack else "rock")
    return layer


def coral_image(frame):
    rng = random.Random(SEED)
    names = [[BACKDROP] * WIDTH for _ in range(HEIGHT)]
    paint(names, reef_wall())
    for layer in reef(frame):
        paint(names, layer)
    # the sand bank in front, covering every root
    for x in range(WIDTH):
        top = sand_top(x)
        names[top - 1][x] = OUTLINE
        for y in range(top, HEIGHT):
            depth = y - top
            names[y][x] = "sand_light" if depth == 0 else "sand" if depth < 6 else "sand_dark"
    # pebbles and shells, the same in both frames
    for _ in range(26):
        x = rng.randrange(WIDTH)
        y = rng.randrange(sand_top(x) + 2, HEIGHT - 1)
        size = rng.choice((1, 2))
        shade = "sand_dark" if y < sand_top(x) + 6 else "sand"
        for dx in range(size):
            names[y][(x + dx) % WIDTH] = shade
            if size == 2:
                names[y - 1][(x + dx) % WIDTH] = "sand_light" if shade == "sand_dark" else "sand"
    img = Image.new("RGB", (WIDTH, HEIGHT))
    px = img.load()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            px[x, y] = PALETTE[names[y][x]]
    return img


def _doubled_edges(px, x, y, w, h, wrap):
    """The 2x2 Scale2x block of pixel (x, y), with the strip either wrapped
    around or ended (a missing neighbour is the pixel itself)."""
    p = px[x, y]
    u = px[x, y - 1] if y > 0 else p
    d = px[x, y + 1] if y < h - 1 else p
    if wrap:
        l, r = px[(x - 1) % w, y], px[(x + 1) % w, y]
    else:
        l = px[x - 1, y] if x > 0 else p
        r = px[x + 1, y] if x < w - 1 else p
    return ((l if l == u and u != r and l != d else p),
            (r if u == r and u != l and r != d else p),
            (l if l == d and l != u and d != r else p),
            (r if d == r and l != d and u != r else p))


def seam_is_clean(img):
    """True when doubling the strip on its own gives the same pixels at its
    ends as doubling it among copies of itself: the floor shows no seam."""
    px = img.load()
    w, h = img.size
    return all(_doubled_edges(px, x, y, w, h, False) == _doubled_edges(px, x, y, w, h, True)
               for y in range(h) for x in (0, w - 1))


def roll(img, shift):
    out = Image.new(img.mode, img.size)
    out.paste(img.crop((shift, 0, img.width, img.height)), (0, 0))
    out.paste(img.crop((0, 0, shift, img.height)), (img.width - shift, 0))
    return out


def seam_shift():
    """The first turn of the strip at which both frames join cleanly."""
    frames = [coral_image(f) for f in (0, 1)]
    for shift in range(WIDTH):
        if all(seam_is_clean(roll(f, shift)) for f in frames):
            return shift
    raise RuntimeError("no clean seam in the coral strip")


def write_frame(frame):
    def make(path):
        roll(coral_image(frame), seam_shift()).save(path)
    return make
