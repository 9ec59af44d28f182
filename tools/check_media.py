#!/usr/bin/python3
"""Check that the committed media match their sources, and hold what the
game relies on.

    /usr/bin/python3 tools/check_media.py                 regenerate into a temporary
                                                          folder, compare with media/
    /usr/bin/python3 tools/check_media.py --against DIR   the same, against DIR
    /usr/bin/python3 tools/check_media.py DIR_A DIR_B     compare two folders

PNGs are compared by decoded pixels (mode, size, pixel bytes), icons by the
decoded pixels of each size, WAVs by
format and sample frames, the font by its bytes and, where those differ, by
the fontTools tables that differ; anything else byte for byte. Then the
media folder is checked for the properties the game depends on. Exits 1
with one line per problem, 0 when all is well. Works from any directory.
"""

import argparse
import math
import os
import struct
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

from mediagen import build, manifest  # noqa: E402

REPO_MEDIA = os.path.join(os.path.dirname(HERE), "media")

# The files the game loads, and how it prepares them, from the manifest.
ENTRIES = manifest.read()
GAME_FILES = [e.path for e in manifest.loaded_by_game(ENTRIES)]
# Drawn without their alpha: every pixel must be opaque.
OPAQUE = [e.path for e in ENTRIES if e.prepared == "opaque_doubled"]
# Drawn over the scene with their alpha.
SPRITES = [e.path for e in ENTRIES if e.prepared in ("alpha_doubled", "drawable", "drawable_doubled", "hook")]
PREPARATIONS = {"font", "opaque_doubled", "alpha_doubled", "drawable", "drawable_doubled", "hook", "sound",
                "window_icon", "-"}
PLACES = {"game", "page", "theme", "exe", "site"}
# Each picture's size as stored (before any doubling), the bounds that fit
# the layout: (least width, most width, least height, most height).
SIZES = {
    # Doubled, the background covers the whole 490 x 765 window.
    "assets/background.png": (245, 245, 383, 400),
    # Doubled, each floor frame is one scroll period wide and reaches the
    # window's bottom from y 655.
    "assets/coral1.png": (268, 268, 55, 80),
    "assets/coral2.png": (268, 268, 55, 80),
    **{"assets/shark%d.png" % k: (20, 50, 12, 40) for k in range(1, 6)},
    # Monsters are drawn at their native size.
    "assets/monster1.png": (32, 128, 24, 96),
    "assets/monster2.png": (32, 128, 24, 96),
    # Doubled, a hook reaches from any level past the window's edge.
    "assets/hook.png": (16, 100, 300, 400),
    # Doubled and centred at (245, 375) it stays clear of the texts, whose
    # lower one ends near y 175.
    "assets/gameoverscreen.png": (40, 245, 20, 190),
}
# The frames of one animation, which must share their size.
ANIMATIONS = [
    ["assets/shark%d.png" % k for k in range(1, 6)],
    ["assets/monster1.png", "assets/monster2.png"],
    ["assets/coral1.png", "assets/coral2.png"],
]
# Each sound's length in seconds: least, most.
SOUND_SECONDS = {"sound/Nope.wav": (0.3, 0.8), "sound/sample.wav": (0.6, 1.5)}
WINDOW_W = 490


def list_files(root):
    found = set()
    for dirpath, _, files in os.walk(root):
        for name in files:
            found.add(os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/"))
    return found


def compare_png(a, b):
    ia, ib = Image.open(a), Image.open(b)
    if (ia.mode, ia.size) != (ib.mode, ib.size):
        return "mode/size %s %s vs %s %s" % (ia.mode, ia.size, ib.mode, ib.size)
    if ia.tobytes() != ib.tobytes():
        return "pixels differ"
    return None


def compare_ico(a, b):
    ia, ib = Image.open(a), Image.open(b)
    sa, sb = sorted(ia.info["sizes"]), sorted(ib.info["sizes"])
    if sa != sb:
        return "icon sizes %s vs %s" % (sa, sb)
    for size in sa:
        fa, fb = ia.ico.getimage(size), ib.ico.getimage(size)
        if (fa.mode, fa.tobytes()) != (fb.mode, fb.tobytes()):
            return "pixels differ at %dx%d" % size
    return None


def read_wav(path):
    with wave.open(path, "rb") as w:
        return w.getparams(), w.readframes(w.getnframes())


def compare_wav(a, b):
    pa, fa = read_wav(a)
    pb, fb = read_wav(b)
    if pa != pb:
        return "format %s vs %s" % (tuple(pa), tuple(pb))
    if fa != fb:
        return "sample frames differ"
    return None


def compare_ttf(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        if fa.read() == fb.read():
            return None
    ta, tb = TTFont(a), TTFont(b)
    tags = sorted(set(ta.keys()) | set(tb.keys()))
    differ = [t for t in tags if t == "GlyphOrder" and ta.getGlyphOrder() != tb.getGlyphOrder()
              or t != "GlyphOrder" and (t not in ta.reader or t not in tb.reader
                                        or ta.reader[t] != tb.reader[t])]
    return "font tables differ: %s" % (", ".join(differ) or "(layout only)")


def compare_dirs(expected, actual):
    problems = []
    fe, fa = list_files(expected), list_files(actual)
    for rel in sorted(fe - fa):
        problems.append("%s: missing from %s" % (rel, actual))
    for rel in sorted(fa - fe):
        problems.append("%s: not made by the generator (in %s)" % (rel, actual))
    for rel in sorted(fe & fa):
        a, b = os.path.join(expected, rel), os.path.join(actual, rel)
        ext = os.path.splitext(rel)[1].lower()
        if ext == ".png":
            why = compare_png(a, b)
        elif ext == ".wav":
            why = compare_wav(a, b)
        elif ext == ".ttf":
            why = compare_ttf(a, b)
        elif ext == ".ico":
            why = compare_ico(a, b)
        else:
            with open(a, "rb") as f1, open(b, "rb") as f2:
                why = None if f1.read() == f2.read() else "bytes differ"
        if why:
            problems.append("%s: %s" % (rel, why))
    return problems


def check_properties(root):
    """What the game relies on, checked on the files themselves."""
    problems = []

    def bad(rel, why):
        problems.append("%s: %s" % (rel, why))

    for entry in ENTRIES:
        if entry.prepared not in PREPARATIONS:
            bad(entry.path, "the manifest prepares it as %r, which the game does not know" % entry.prepared)
        for place in set(entry.places) - PLACES:
            bad(entry.path, "the manifest sends it to %r, which is no place" % place)
    for rel in OPAQUE + SPRITES:
        if rel not in SIZES:
            bad(rel, "a picture the game draws has no size bounds in tools/check_media.py")
    for rel in GAME_FILES:
        if not os.path.isfile(os.path.join(root, rel)):
            bad(rel, "missing")
    if problems:
        return problems
    for rel in OPAQUE:
        img = Image.open(os.path.join(root, rel))
        if "A" in img.getbands() and img.getchannel("A").getextrema()[0] < 255:
            bad(rel, "has transparent pixels, which the game would show as stored colours")
    for rel, (min_w, max_w, min_h, max_h) in SIZES.items():
        w, h = Image.open(os.path.join(root, rel)).size
        if not (min_w <= w <= max_w and min_h <= h <= max_h):
            bad(rel, "is %d x %d, outside %d-%d x %d-%d" % (w, h, min_w, max_w, min_h, max_h))
    for rel in SPRITES:
        img = Image.open(os.path.join(root, rel))
        if img.mode != "RGBA":
            bad(rel, "has no alpha channel (mode %s)" % img.mode)
            continue
        alphas = set(img.getchannel("A").getdata())
        if not alphas <= {0, 255}:
            bad(rel, "has half-transparent pixels, which fringe when doubled")
        if 0 not in alphas:
            bad(rel, "has no transparent pixels")
    go = Image.open(os.path.join(root, "assets/gameoverscreen.png"))
    top = 375 - go.height      # doubled height, centred on y 375
    if top < 180 or 2 * go.width > WINDOW_W:
        bad("assets/gameoverscreen.png", "doubled, it reaches the score texts or the edges")
    for frames in ANIMATIONS:
        sizes = {Image.open(os.path.join(root, rel)).size for rel in frames}
        if len(sizes) != 1:
            bad(", ".join(frames), "frames differ in size: %s" % sorted(sizes))

    font = TTFont(os.path.join(root, "04B_19.ttf"))
    cmap = font.getBestCmap()
    missing = [chr(c) for c in range(32, 127) if c not in cmap]
    if missing:
        bad("04B_19.ttf", "no glyph for %r" % "".join(missing))
    upem = font["head"].unitsPerEm
    pixel = upem * 5 // 40       # one font pixel is 5 screen pixels at size 40
    glyf = font["glyf"]
    for name in font.getGlyphOrder():
        coords = glyf[name].getCoordinates(glyf)[0] if glyf[name].numberOfContours else []
        if any(v % pixel for pt in coords for v in pt):
            bad("04B_19.ttf", "glyph %s leaves the %d-unit pixel grid" % (name, pixel))
        if font["hmtx"][name][0] % pixel:
            bad("04B_19.ttf", "glyph %s advance leaves the pixel grid" % name)
    hhea, os2 = font["hhea"], font["OS/2"]
    ymax = max((glyf[n].yMax for n in font.getGlyphOrder() if glyf[n].numberOfContours), default=0)
    ymin = min((glyf[n].yMin for n in font.getGlyphOrder() if glyf[n].numberOfContours), default=0)
    if not (hhea.ascent >= ymax and -hhea.descent >= -ymin and os2.usWinAscent >= ymax
            and os2.usWinDescent >= -ymin and os2.sTypoAscender == hhea.ascent
            and os2.sTypoDescender == hhea.descent):
        bad("04B_19.ttf", "line metrics clip glyphs or disagree between hhea and OS/2")
    if (hhea.ascent - hhea.descent) % pixel:
        bad("04B_19.ttf", "line height is not a whole number of font pixels")

    for rel, (low, high) in SOUND_SECONDS.items():
        params, frames = read_wav(os.path.join(root, rel))
        if (params.sampwidth, params.framerate, params.comptype) != (2, 44100, "NONE"):
            bad(rel, "is not 16-bit PCM at 44.1 kHz")
            continue
        seconds = params.nframes / params.framerate
        if not low <= seconds <= high:
            bad(rel, "lasts %.2f s, outside %.1f-%.1f s" % (seconds, low, high))
        samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
        peak = max(abs(s) for s in samples)
        if peak < 3000 or 20 * math.log10(peak / 32768) > -1.0:
            bad(rel, "peak is nearly silent or above -1 dBFS")
        edge = params.nchannels * 8
        if max(abs(s) for s in samples[:edge] + samples[-edge:]) > 0.02 * 32768:
            bad(rel, "starts or ends abruptly (would click)")
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description="Check the Hookfin media set.")
    parser.add_argument("dirs", nargs="*", help="two folders to compare")
    parser.add_argument("--against", default=None,
                        help="media folder to check against a fresh build (default: media/)")
    args = parser.parse_args(argv)
    if len(args.dirs) not in (0, 2) or (args.dirs and args.against):
        parser.error("give two folders, or --against DIR, or nothing")

    if args.dirs:
        expected, actual = args.dirs
        problems = compare_dirs(expected, actual)
        problems += check_properties(actual)
    else:
        actual = args.against or REPO_MEDIA
        with tempfile.TemporaryDirectory(prefix="hookfin-media-") as fresh:
            build.make_all(fresh)
            problems = compare_dirs(fresh, actual)
        problems += check_properties(actual)
    for p in problems:
        print("check_media: %s" % p, file=sys.stderr)
    if problems:
        print("check_media: %d problem(s); regenerate with /usr/bin/python3 tools/make_media.py"
              % len(problems), file=sys.stderr)
        return 1
    print("check_media: %s matches its sources" % actual)
    return 0


if __name__ == "__main__":
    sys.exit(main())
