"""Small pixel-art toolkit: text grids, masks, outlines and Scale2x."""

import os

from PIL import Image

from .palette import PALETTE, rgba

ART_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art")


def read_sheet(name):
    """Read tools/art/<name>: sections start with '@ title'; lines starting
    with ';' are comments. Returns (legend, {title: [rows]}) where legend maps
    a grid character to a palette name (or 'clear')."""
    path = os.path.join(ART_DIR, name)
    sections = {}
    order = []
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith(";"):
                continue
            if line.startswith("@ "):
                current = line[2:].strip()
                if current in sections:
                    raise ValueError("%s: section %r twice" % (name, current))
                sections[current] = []
                order.append(current)
                continue
            if current is None:
                if line.strip():
                    raise ValueError("%s: text before the first section" % name)
                continue
            if not line.strip():
                continue
            sections[current].append(line.strip())
    legend = {}
    for row in sections.pop("legend", []):
        ch, colour = row.split()
        if colour != "clear" and colour not in PALETTE:
            raise ValueError("%s: unknown colour %r" % (name, colour))
        legend[ch] = colour
    grids = {}
    for title in order:
        if title == "legend":
            continue
        rows = sections[title]
        widths = {len(r) for r in rows}
        if len(widths) != 1:
            raise ValueError("%s: ragged rows in %r" % (name, title))
        grids[title] = rows
    return legend, grids


def grid_image(rows, legend, clear_colour, size=None, at=(0, 0)):
    """Paint a text grid into a new RGBA image (or one of `size`, at offset)."""
    w, h = len(rows[0]), len(rows)
    img = Image.new("RGBA", size or (w, h), clear_colour)
    paint_grid(img, rows, legend, at)
    return img


def paint_grid(img, rows, legend, at=(0, 0), skip=" ."):
    """Paint the non-blank cells of a grid over an image."""
    px = img.load()
    ox, oy = at
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in skip and legend.get(ch, "clear") == "clear":
                continue
            colour = legend[ch]
            if colour == "clear":
                continue
            X, Y = ox + x, oy + y
            if 0 <= X < img.width and 0 <= Y < img.height:
                px[X, Y] = rgba(colour)


def scale2x(img):
    """Double an image with the Scale2x rule, comparing whole pixels."""
    w, h = img.size
    src = img.load()
    out = Image.new(img.mode, (w * 2, h * 2))
    dst = out.load()
    for y in range(h):
        for x in range(w):
            P = src[x, y]
            U = src[x, y - 1] if y > 0 else P
            D = src[x, y + 1] if y < h - 1 else P
            L = src[x - 1, y] if x > 0 else P
            R = src[x + 1, y] if x < w - 1 else P
            e0 = L if (L == U and U != R and L != D) else P
            e1 = R if (U == R and U != L and R != D) else P
            e2 = L if (L == D and L != U and D != R) else P
            e3 = R if (D == R and L != D and U != R) else P
            dst[2 * x, 2 * y] = e0
            dst[2 * x + 1, 2 * y] = e1
            dst[2 * x, 2 * y + 1] = e2
            dst[2 * x + 1, 2 * y + 1] = e3
    return out


def outline_alpha(img, colour, diagonal=False):
    """Give every clear pixel that touches an opaque one the outline colour."""
    w, h = img.size
    px = img.load()
    solid = [[px[x, y][3] == 255 for x in range(w)] for y in range(h)]
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for y in range(h):
        for x in range(w):
            if solid[y][x]:
                continue
            for dx, dy in steps:
                X, Y = x + dx, y + dy
                if 0 <= X < w and 0 <= Y < h and solid[Y][X]:
                    px[x, y] = rgba(colour)
                    break


def check_binary_alpha(img, what):
    """Sprites use only fully clear or fully opaque pixels: no fringes."""
    alphas = set(img.getchannel("A").getdata())
    if not alphas <= {0, 255}:
        raise ValueError("%s has partial alpha %s" % (what, sorted(alphas - {0, 255})))
