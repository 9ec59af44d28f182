"""Window and desktop icons: the game's shark on a round patch of water.

The icon is drawn once at 32 x 32 pixels; the larger sizes are Scale2x
doublings of it (so they stay crisp pixel art), 48 is a smooth reduction
of 64 and 16 a smooth reduction of 32.
"""

from PIL import Image

from .palette import rgba, clear
from .pixels import scale2x, check_binary_alpha
from .shark import shark_frames

ICON_FRAME = 3          # the frame with the tail edge-on fits the badge best
SIZES = (16, 32, 48, 64, 128, 256)


def base_icon():
    size = 32
    img = Image.new("RGBA", (size, size), clear("shark_outline"))
    px = img.load()
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d > 15.6:
                continue
            if d > 14.6:
                px[x, y] = rgba("shark_outline")
            elif d > 13.6:
                px[x, y] = rgba("panel_edge")
            else:
                band = min(5, max(0, (y - 3) // 5))
                px[x, y] = rgba("water%d" % (band + 1))
    for bx, by, name in ((7, 8, "bubble"), (9, 5, "bubble_shine"), (24, 24, "bubble"),
                         (22, 26, "bubble_shine")):
        px[bx, by] = rgba(name)
    shark = shark_frames()[ICON_FRAME]
    box = shark.getbbox()
    shark = shark.crop(box)
    img.alpha_composite(shark, ((size - shark.width) // 2 + 1, (size - shark.height) // 2))
    check_binary_alpha(img, "icon")
    return img


def reduce(img, size):
    """Smooth reduction that averages colour by coverage, so no dark fringe."""
    return img.convert("RGBa").resize((size, size), Image.BOX).convert("RGBA")


def icon_images():
    base = base_icon()
    x2 = scale2x(base)
    x4 = scale2x(x2)
    x8 = scale2x(x4)
    return {16: reduce(base, 16), 32: base, 48: reduce(x2, 48), 64: x2, 128: x4, 256: x8}


def write_window_icon(path):
    icon_images()[64].save(path)


def write_desktop_icon(size):
    def make(path):
        icon_images()[size].save(path)
    return make


def write_windows_icon(path):
    """The program icon Windows shows in Explorer and on the taskbar: one
    .ico holding every size, each the same picture as the desktop icon."""
    images = icon_images()
    largest = max(images)
    others = [images[size] for size in sorted(images) if size != largest]
    images[largest].save(path, format="ICO", sizes=[(s, s) for s in sorted(images)],
                         append_images=others)




def write_web_icon(size):
    """The page's icons: 192 is the 64-pixel icon tripled pixel by pixel,
    512 the 256-pixel one doubled by Scale2x, both as crisp as the rest."""
    def make(path):
        images = icon_images()
        if size == 192:
            images[64].resize((192, 192), Image.NEAREST).save(path)
        else:
            scale2x(images[256]).save(path)
    return make
