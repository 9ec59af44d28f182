"""The game-over picture: a framed panel reading GAME OVER and PRESS SPACE,
lettered with the game's own pixel font glyphs."""

from PIL import Image

from .palette import rgba, clear
from .font import load_glyphs, SPACING_PX
from .pixels import check_binary_alpha

WIDTH, HEIGHT = 100, 60
CORNER = 4           # radius of the panel's rounded corners


def text_width(glyphs, text, scale):
    return sum((len(glyphs[c][0]) + SPACING_PX) * scale for c in text) - SPACING_PX * scale


def draw_text(img, glyphs, text, x, y, scale, colour, lower_colour=None, shadow=None):
    """Letter `text` with its top-left at (x, y), each font pixel scale x scale.
    The lower half of each letter may take a second colour; a shadow sits
    one pixel down and right."""
    px = img.load()
    layers = []
    if shadow:
        layers.append((1, 1, shadow, shadow))
    layers.append((0, 0, colour, lower_colour or colour))
    for ox, oy, top, bottom in layers:
        cx = x
        for c in text:
            rows = glyphs[c]
            for r, row in enumerate(rows):
                for col, ch in enumerate(row):
                    if ch != "#":
                        continue
                    name = top if r < 4 else bottom
                    for dy in range(scale):
                        for dx in range(scale):
                            px[cx + col * scale + dx + ox, y + r * scale + dy + oy] = rgba(name)
            cx += (len(rows[0]) + SPACING_PX) * scale


def in_rounded_rect(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r // 2


def gameover_image():
    img = Image.new("RGBA", (WIDTH, HEIGHT), clear("text_shadow"))
    px = img.load()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if not in_rounded_rect(x, y, WIDTH, HEIGHT, CORNER):
                continue
            edge = not (in_rounded_rect(x - 2, y - 2, WIDTH - 4, HEIGHT - 4, CORNER - 2)
                        if 2 <= x < WIDTH - 2 and 2 <= y < HEIGHT - 2 else False)
            outer = not (in_rounded_rect(x - 1, y - 1, WIDTH - 2, HEIGHT - 2, CORNER - 1)
                         if 1 <= x < WIDTH - 1 and 1 <= y < HEIGHT - 1 else False)
            if outer:
                px[x, y] = rgba("text_shadow")
            elif edge:
                px[x, y] = rgba("panel_edge")
            else:
                px[x, y] = rgba("panel_light" if y < HEIGHT // 2 - 8 else "panel")
    glyphs = load_glyphs()
    for word, top in (("GAME", 6), ("OVER", 23)):
        w = text_width(glyphs, word, 2)
        draw_text(img, glyphs, word, (WIDTH - w) // 2, top, 2,
                  "accent", "accent_dark", shadow="text_shadow")
    hint = "PRESS SPACE"
    w = text_width(glyphs, hint, 1)
    draw_text(img, glyphs, hint, (WIDTH - w) // 2, 45, 1, "text", shadow="text_shadow")
    check_binary_alpha(img, "gameoverscreen")
    return img


def write_gameover(path):
    gameover_image().save(path)
