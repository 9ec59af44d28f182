"""The monster: a two-frame bite, drawn from tools/art/monster.txt."""

from .palette import clear
from .pixels import read_sheet, grid_image, outline_alpha, scale2x, check_binary_alpha


def monster_frame(k):
    legend, grids = read_sheet("monster.txt")
    img = grid_image(grids["monster%d" % k], legend, clear("monster_outline"))
    outline_alpha(img, "monster_outline")
    img = scale2x(img)
    check_binary_alpha(img, "monster%d" % k)
    return img


def write_frame(k):
    def make(path):
        monster_frame(k).save(path)
    return make
