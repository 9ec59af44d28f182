"""Hookfin Blocks, the pixel typeface behind the score texts (04B_19.ttf).

Glyphs are drawn in tools/art/font.txt on a pixel grid; each font pixel is
PIXEL units of a 1000-unit em, so at the game's size of 40 px per em one
font pixel covers exactly 5 x 5 screen pixels and text stays crisp.
"""

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

from .pixels import read_sheet

UNITS_PER_EM = 1000
PIXEL = 125            # font units per font pixel
CAP_ROWS = 7           # rows from the cap line to the baseline
ASCENT_PX = 8          # one pixel of headroom above the caps
DESCENT_PX = 2         # room for g, j, p, q, y and the underscore
SPACING_PX = 1         # empty column after every glyph
FAMILY = "Hookfin Blocks"
LICENCE = ("Made for the game Hookfin. Dedicated to the public domain under "
           "CC0 1.0 Universal.")
LICENCE_URL = "https://creativecommons.org/publicdomain/zero/1.0/"
# A fixed date keeps the file identical from run to run (2024-01-01 UTC,
# in seconds since 1904-01-01 as the head table counts them).
FIXED_TIMESTAMP = 3786825600


def glyph_name(ch):
    names = {" ": "space"}
    if ch in names:
        return names[ch]
    if ch.isalnum():
        return ch if not ch.isdigit() else "digit%s" % ch
    return "uni%04X" % ord(ch)


def load_glyphs():
    """Return {character: rows} from the glyph sheet, checked for shape."""
    _, grids = read_sheet("font.txt")
    glyphs = {}
    for title, rows in grids.items():
        ch = " " if title == "space" else title
        if len(ch) != 1:
            raise ValueError("font.txt: bad glyph title %r" % title)
        if len(rows) not in (CAP_ROWS, CAP_ROWS + DESCENT_PX):
            raise ValueError("font.txt: %r has %d rows" % (ch, len(rows)))
        if set("".join(rows)) - set(".#"):
            raise ValueError("font.txt: %r uses characters other than . and #" % ch)
        glyphs[ch] = rows
    missing = [chr(c) for c in range(32, 127) if chr(c) not in glyphs]
    if missing:
        raise ValueError("font.txt: no glyph for %r" % "".join(missing))
    return glyphs


def trace_contours(rows):
    """Outline the ink cells of a glyph as closed polygons in font pixels
    (y up, baseline at 0), outer contours clockwise as TrueType wants.

    Every ink cell contributes its four edges, clockwise; edges shared by two
    ink cells cancel. The remaining edges are chained into loops; where two
    loops touch at a corner the walk keeps turning the same way, so no
    contour ever crosses itself."""
    ink = set()
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == "#":
                ink.add((c, CAP_ROWS - 1 - r))   # cell (x, y) with y up
    edges = {}
    for (x, y) in sorted(ink):
        corners = [(x, y), (x, y + 1), (x + 1, y + 1), (x + 1, y)]
        for i in range(4):
            a, b = corners[i], corners[(i + 1) % 4]
            if (b, a) in edges:
                del edges[(b, a)]
            else:
                edges[(a, b)] = True
    outgoing = {}
    for a, b in edges:
        outgoing.setdefault(a, []).append(b)
    contours = []
    used = set()
    for start_edge in sorted(edges):
        if start_edge in used:
            continue
        loop = [start_edge[0]]
        a, b = start_edge
        used.add(start_edge)
        while True:
            loop.append(b)
            if b == loop[0]:
                break
            d_in = (b[0] - a[0], b[1] - a[1])
            choices = [n for n in outgoing[b] if (b, n) not in used]
            # prefer the rightmost turn (clockwise walk keeps ink on the right)
            def turn_rank(n):
                d_out = (n[0] - b[0], n[1] - b[1])
                cross = d_in[0] * d_out[1] - d_in[1] * d_out[0]
                return (0 if cross < 0 else 1 if cross == 0 else 2)
            n = min(choices, key=turn_rank)
            used.add((b, n))
            a, b = b, n
        loop.pop()  # closing point repeats the start
        contours.append(simplify(loop))
    return contours


def simplify(points):
    """Drop points that lie in the middle of a straight run."""
    out = []
    n = len(points)
    for i in range(n):
        p, q, r = points[i - 1], points[i], points[(i + 1) % n]
        if (q[0] - p[0]) * (r[1] - q[1]) - (q[1] - p[1]) * (r[0] - q[0]) != 0:
            out.append(q)
    return out


def draw_glyph(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        pen.moveTo((contour[0][0] * PIXEL, contour[0][1] * PIXEL))
        for x, y in contour[1:]:
            pen.lineTo((x * PIXEL, y * PIXEL))
        pen.closePath()
    return pen.glyph()


def notdef_rows():
    rows = ["#####"] + ["#...#"] * 5 + ["#####"]
    return rows


def build_font(path):
    glyphs = load_glyphs()
    order = [".notdef"] + [glyph_name(chr(c)) for c in range(32, 127)]
    cmap = {c: glyph_name(chr(c)) for c in range(32, 127)}
    shapes = {".notdef": notdef_rows()}
    for c in range(32, 127):
        shapes[glyph_name(chr(c))] = glyphs[chr(c)]

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    glyf = {}
    metrics = {}
    for name in order:
        rows = shapes[name]
        contours = trace_contours(rows) if name != "space" else []
        glyf[name] = draw_glyph(contours)
        width = len(rows[0])
        metrics[name] = ((width + SPACING_PX) * PIXEL, 0)
    fb.setupGlyf(glyf)
    fb.setupHorizontalMetrics(metrics)
    ascent, descent = ASCENT_PX * PIXEL, DESCENT_PX * PIXEL
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Hookfin Blocks Regular 1.000",
        "fullName": "Hookfin Blocks Regular",
        "psName": "HookfinBlocks-Regular",
        "version": "Version 1.000",
        "copyright": "Hookfin Blocks, drawn for the game Hookfin.",
        "designer": "The Hookfin developers",
        "description": "A blocky pixel display face on a 125-unit grid.",
        "licenseDescription": LICENCE,
        "licenseInfoURL": LICENCE_URL,
    })
    fb.setupOS2(
        sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
        usWinAscent=ascent, usWinDescent=descent,
        sxHeight=5 * PIXEL, sCapHeight=CAP_ROWS * PIXEL,
        version=4, achVendID="HKFN", fsType=0, usWeightClass=400,
        fsSelection=0x40 | 0x80,   # REGULAR, USE_TYPO_METRICS
        ulUnicodeRange1=1,         # Basic Latin
    )
    fb.setupPost(isFixedPitch=0, underlinePosition=-PIXEL, underlineThickness=PIXEL)
    fb.setupHead(unitsPerEm=UNITS_PER_EM, created=FIXED_TIMESTAMP,
                 modified=FIXED_TIMESTAMP, fontRevision=1.0)
    fb.font.recalcTimestamp = False
    fb.save(path)
