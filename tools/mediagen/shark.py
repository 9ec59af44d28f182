"""The shark: five frames of a tail swish, drawn from tools/art/shark.txt."""

from .palette import clear
from .pixels import read_sheet, grid_image, paint_grid, outline_alpha, check_binary_alpha

FRAMES = 5


def shark_frames():
    legend, grids = read_sheet("shark.txt")
    frames = []
    for k in range(1, FRAMES + 1):
        img = grid_image(grids["body"], legend, clear("shark_outline"))
        paint_grid(img, grids["tail%d" % k], legend)
        outline_alpha(img, "shark_outline")
        check_binary_alpha(img, "shark%d" % k)
        frames.append(img)
    return frames


def write_frame(k):
    def make(path):
        shark_frames()[k].save(path)
    return make
