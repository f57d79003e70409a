#!/usr/bin/env python3
"""Builds the program's own TrueType faces from free fonts and from shapes drawn here.

The faces ("RI Zadez", "VY Math Type" regular and italic, "VY Engineering" and the pinyin face)
are assembled glyph by glyph from glyphs.tsv: each row names a face, a code (or a range of
codes), where the outline comes from (a free font's glyph, fitted into a box, or a shape
drawn by this script) and the glyph's role. Every face is unhinted TrueType with a (3,1)
cmap, embedding allowed (fsType 0) and the Latin-1 code page, so that the PDF writer can
subset it. Source fonts come only from Debian's font packages; each face takes glyphs
from sources of one licence, whose notices go into its name table and beside the files.

The output is byte-stable: no timestamps, a fixed glyph order and fixed tables. A listed
code that its source lacks stops the build, so that no face silently misses a glyph.
"""
import argparse
import math
import os
import shutil
import sys
import unicodedata

try:
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.transformPen import TransformPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.pens.boundsPen import BoundsPen
    from fontTools.pens.recordingPen import DecomposingRecordingPen, RecordingPen
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("build_fonts.py: the Python module fontTools is missing; "
             "install the Debian package python3-fonttools")

UPEM = 2048
# Seconds since 1904 of 2026-01-01: a fixed date keeps two builds identical.
FIXED_TIME = 3850156800

SOURCE_DIRS = ["/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/liberation2",
               "/usr/share/fonts/truetype/dejavu"]
SOURCES = {
    "NotoSans": "NotoSans-Regular.ttf",
    "NotoSansMath": "NotoSansMath-Regular.ttf",
    "NotoSansSymbols": "NotoSansSymbols-Regular.ttf",
    "NotoSansSymbols2": "NotoSansSymbols2-Regular.ttf",
    "LiberationSerif": "LiberationSerif-Regular.ttf",
    "LiberationSerifItalic": "LiberationSerif-Italic.ttf",
    "DejaVuSansExtraLight": "DejaVuSans-ExtraLight.ttf",
}
LICENCE_OF_SOURCE = {
    "NotoSans": "OFL", "NotoSansMath": "OFL", "NotoSansSymbols": "OFL", "NotoSansSymbols2": "OFL",
    "LiberationSerif": "OFL", "LiberationSerifItalic": "OFL", "DejaVuSansExtraLight": "Vera",
}
LICENCES = {
    "OFL": ("This Font Software is licensed under the SIL Open Font License, Version 1.1.",
            "https://openfontlicense.org", "OFL-1.1.txt"),
    "Vera": ("Permission is granted under the Bitstream Vera Fonts licence; this face is renamed "
             "as that licence requires.", "https://dejavu-fonts.github.io/License.html",
             "Bitstream-Vera.txt"),
}

# Face id -> file, names, licence, copyright, metrics source (None: the fixed cell of the symbol face).
FACES = {
    "RiZadez": dict(file="RiZadez.ttf", family="RI Zadez", style="Regular", full="RI Zadez",
                    ps="RIZadez-Regular", licence="OFL", metrics=None,
                    copyright="Outlines from Noto Sans, Noto Sans Math and Noto Sans Symbols, "
                              "Copyright Google LLC; drawn pieces by the Varnica project."),
    "Tarnwell": dict(file="Tarnwell.ttf", family="VY Math Type", style="Regular", full="VY Math Type",
                     ps="VYMathType-Regular", licence="OFL", metrics="LiberationSerif",
                     copyright="Digitized data copyright (c) 2010 Google Corporation. "
                               "Copyright (c) 2012 Red Hat, Inc."),
    "TarnwellItalic": dict(file="TarnwellItalic.ttf", family="VY Math Type", style="Italic",
                           full="VY Math Type Italic", ps="VYMathType-Italic", licence="OFL",
                           metrics="LiberationSerifItalic", italic=True,
                           copyright="Digitized data copyright (c) 2010 Google Corporation. "
                                     "Copyright (c) 2012 Red Hat, Inc."),
    "VYEngineering": dict(file="VYEngineering.ttf", family="VY Engineering", style="Regular",
                          full="VY Engineering", ps="VYEngineering-Regular", licence="OFL",
                          metrics="NotoSans",
                          copyright="Outlines from Noto Sans and Noto Sans Symbols, Copyright Google LLC."),
    "Pinyin": dict(file="细等线汉语拼音字体.ttf", family="细等线拼音字体", style="Regular",
                   full="细等线拼音字体", ps="XiDengXianPinyin-Regular", licence="Vera",
                   metrics="DejaVuSansExtraLight", chinese=True,
                   copyright="Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. "
                             "DejaVu changes are in public domain."),
}

# The symbol face's cell: line spacing = cell height = em, so a glyph fitted to its measured
# box fills it exactly.
ASCENT, DESCENT = 1638, 410
# Horizontal runs are placed with their origin asc x 0.05 below the box middle: the stroke
# of every horizontal piece is centred this high above the baseline.
AXIS = round(0.05 * ASCENT)
RULE = 82          # stroke of rules, shafts and drawn pieces


def is_blank(code):
    """Spaces, separators and format controls have no outline; every other glyph must."""
    return unicodedata.category(chr(code)) in ("Zs", "Zl", "Zp", "Cf")


class BuildError(Exception):
    pass


# ---------------------------------------------------------------- outlines drawn here


def _orient(points, clockwise=True):
    area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points)))
    # TrueType fills clockwise outer contours (negative area with y up).
    if (area > 0) == clockwise:
        points = list(reversed(points))
    return points


class Shape:
    """A glyph drawn from polygons; overlapping contours fill by the non-zero rule."""

    def __init__(self):
        self.contours = []

    def poly(self, points, hole=False):
        self.contours.append(_orient([(float(x), float(y)) for x, y in points], clockwise=not hole))
        return self

    def rect(self, x0, y0, x1, y1):
        return self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])

    def stroke(self, x0, y0, x1, y1, width=RULE):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        return self.poly([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)])

    def polyline(self, points, width=RULE):
        for a, b in zip(points, points[1:]):
            self.stroke(a[0], a[1], b[0], b[1], width)
        # Round joins: a small disc at each inner vertex.
        for p in points[1:-1]:
            self.disc(p[0], p[1], width / 2)
        return self

    def disc(self, cx, cy, r, n=24):
        return self.poly([(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n))
                          for i in range(n)])

    def ring(self, cx, cy, r, width=RULE, n=48):
        self.disc(cx, cy, r + width / 2, n)
        self.contours.append(_orient([(cx + (r - width / 2) * math.cos(2 * math.pi * i / n),
                                       cy + (r - width / 2) * math.sin(2 * math.pi * i / n)) for i in range(n)],
                                     clockwise=False))
        return self

    def draw(self, pen):
        for c in self.contours:
            pen.moveTo((round(c[0][0]), round(c[0][1])))
            for p in c[1:]:
                pen.lineTo((round(p[0]), round(p[1])))
            pen.closePath()


def _hexagon(cx, cy, r, first_angle):
    return [(cx + r * math.cos(math.radians(first_angle - 60 * i)), cy + r * math.sin(math.radians(first_angle - 60 * i)))
            for i in range(6)]


def draw_ring(args):
    # Family A stands on a corner: side corners at 1/4 and 3/4 of the cell, x at 2 % and 98 %
    # of the advance. Family B lies on a side, its left and right corners at 4 % and 96 %.
    # Points run clockwise from the top (A) or from the left (B), as the bond lines count them.
    family, inner = args[0], args[1]
    cell = ASCENT + DESCENT
    if family == "A":
        r = cell / 2
        adv = round(r * math.sqrt(3) / 0.96)
        cx, cy, start = adv / 2, (ASCENT - DESCENT) / 2, 90
    else:
        r = cell / math.sqrt(3)
        adv = round(2 * r / 0.92)
        cx, cy, start = adv / 2, (ASCENT - DESCENT) / 2, 180
    w = 60
    s = Shape()
    # The outline is inset by half a stroke so that its outer edge meets the corners.
    outer = _hexagon(cx, cy, r - w / 2, start)
    s.polyline(outer + [outer[0], outer[1]], w)
    ri = (r - w / 2) * 6 / 7 - w / 2
    pts = _hexagon(cx, cy, ri, start)
    sides = {"none": [], "odd": [(1, 2), (3, 4), (5, 0)], "even": [(0, 1), (2, 3), (4, 5)]}
    if inner == "circle":
        s.ring(cx, cy, (r - w / 2) * 2 / 5, w)
    else:
        for a, b in sides[inner]:
            # Shortened a little so the inner bond does not touch the outer ring.
            ax, ay = pts[a]
            bx, by = pts[b]
            k = 0.12
            s.stroke(ax + (bx - ax) * k, ay + (by - ay) * k, bx - (bx - ax) * k, by - (by - ay) * k, w)
    return s, adv


def draw_rule(args):
    # A rule along the axis that fills its advance (and a hair beyond, so repeats overlap).
    adv = int(args[0]) if args else 512
    return Shape().rect(-2, AXIS - RULE / 2, adv + 2, AXIS + RULE / 2), adv


def draw_shaft(args):
    lines, adv = int(args[0]), 512
    s = Shape()
    gap = 2.2 * RULE
    for i in range(lines):
        y = AXIS + (i - (lines - 1) / 2) * gap
        s.rect(-2, y - RULE / 2, adv + 2, y + RULE / 2)
    return s, adv


def _head(s, tip_x, back_x, kind, lines=1):
    """One arrow end: the shaft runs from back_x; the tip points towards tip_x."""
    d = 1 if tip_x > back_x else -1
    hl = abs(tip_x - back_x)
    hh = 0.55 * hl
    y = AXIS
    gap = 2.2 * RULE
    if kind == "arrow":
        s.rect(min(back_x, tip_x - d * RULE) - 2, y - RULE / 2, max(back_x, tip_x - d * RULE) + 2, y + RULE / 2)
        s.polyline([(tip_x - d * hl * 0.8, y + hh), (tip_x - d * RULE * 0.35, y), (tip_x - d * hl * 0.8, y - hh)])
    elif kind in ("barb-up", "barb-down"):
        s.rect(min(back_x, tip_x) - 2, y - RULE / 2, max(back_x, tip_x) + 2, y + RULE / 2)
        sign = 1 if kind == "barb-up" else -1
        s.stroke(tip_x - d * RULE * 0.3, y, tip_x - d * hl * 0.8, y + sign * hh)
    elif kind == "solid":
        s.rect(min(back_x, tip_x - d * hl * 0.6) - 2, y - RULE / 2, max(back_x, tip_x - d * hl * 0.6) + 2, y + RULE / 2)
        s.poly([(tip_x, y), (tip_x - d * hl * 0.8, y + hh * 0.8), (tip_x - d * hl * 0.8, y - hh * 0.8)])
    elif kind == "open":
        s.rect(min(back_x, tip_x - d * hl * 0.8) - 2, y - RULE / 2, max(back_x, tip_x - d * hl * 0.8) + 2, y + RULE / 2)
        s.polyline([(tip_x - d * hl * 0.8, y + hh * 0.8), (tip_x - d * RULE * 0.3, y),
                    (tip_x - d * hl * 0.8, y - hh * 0.8), (tip_x - d * hl * 0.8, y + hh * 0.8)])
    elif kind == "bar":
        s.rect(min(back_x, tip_x) - 2, y - RULE / 2, max(back_x, tip_x) + 2, y + RULE / 2)
        s.stroke(tip_x - d * RULE / 2, y - hh, tip_x - d * RULE / 2, y + hh)
    elif kind == "dot":
        s.rect(min(back_x, tip_x - d * hl * 0.4) - 2, y - RULE / 2, max(back_x, tip_x - d * hl * 0.4) + 2, y + RULE / 2)
        s.disc(tip_x - d * hl * 0.3, y, hl * 0.28)
    elif kind == "double":
        # The end of a double shaft: both lines run into one open head.
        for i in (-0.5, 0.5):
            s.rect(min(back_x, tip_x - d * hl * 0.5) - 2, y + i * gap - RULE / 2,
                   max(back_x, tip_x - d * hl * 0.5) + 2, y + i * gap + RULE / 2)
        s.polyline([(tip_x - d * hl * 0.85, y + hh * 1.1), (tip_x - d * RULE * 0.35, y),
                    (tip_x - d * hl * 0.85, y - hh * 1.1)])
    else:
        raise BuildError("unknown arrow end %r" % kind)


def draw_end(args):
    # An arrow end that fills its advance: the shaft reaches the far edge, where the run joins.
    side, kind = args[0], args[1]
    adv = 560
    s = Shape()
    if side == "right":
        _head(s, adv, 0, kind)
    else:
        _head(s, 0, adv, kind)
    return s, adv


def draw_arrow(args):
    # A whole arrow of the text (chemical reaction arrows): ends "left", "right", "both", "none".
    ends, kind, lines = args[0], args[1], int(args[2])
    adv = 1800
    s = Shape()
    gap = 2.2 * RULE
    ys = [AXIS + (i - (lines - 1) / 2) * gap for i in range(lines)]
    left = ends in ("left", "both")
    right = ends in ("right", "both")
    x0, x1 = 100, adv - 100
    if kind == "plain" or lines > 1 and kind == "arrow":
        for y in ys:
            s.rect(x0 + (150 if left and lines > 1 else 0), y - RULE / 2, x1 - (150 if right and lines > 1 else 0), y + RULE / 2)
        h = 380
        if right:
            s.polyline([(x1 - h, AXIS + h * 0.6 + (lines - 1) * gap / 2), (x1, AXIS), (x1 - h, AXIS - h * 0.6 - (lines - 1) * gap / 2)])
        if left:
            s.polyline([(x0 + h, AXIS + h * 0.6 + (lines - 1) * gap / 2), (x0, AXIS), (x0 + h, AXIS - h * 0.6 - (lines - 1) * gap / 2)])
    elif kind == "arrow":
        s.rect(x0, AXIS - RULE / 2, x1, AXIS + RULE / 2)
        if right:
            _head(s, x1, x1 - 380, "arrow")
        if left:
            _head(s, x0, x0 + 380, "arrow")
    elif kind == "wave":
        pts = [(x0 + 300 + i * (x1 - x0 - 600) / 8, AXIS + (90 if i % 2 else -90)) for i in range(9)]
        s.polyline([(x0 + 150, AXIS)] + pts + [(x1 - 150, AXIS)])
        _head(s, x1, x1 - 380, "arrow")
        _head(s, x0, x0 + 380, "arrow")
    elif kind == "harpoons":
        # Equilibrium: the upper line points one way, the lower the other.
        up, down = AXIS + gap / 2, AXIS - gap / 2
        s.rect(x0, up - RULE / 2, x1, up + RULE / 2).rect(x0, down - RULE / 2, x1, down + RULE / 2)
        a, b = (x1, x0) if ends == "right" else (x0, x1)
        da = -1 if a > b else 1
        s.stroke(a, up, a + da * 380, up + 240)
        s.stroke(b, down, b - da * 380, down - 240)
    elif kind == "pair":
        up, down = AXIS + gap / 1.5, AXIS - gap / 1.5
        s.rect(x0, up - RULE / 2, x1 - RULE, up + RULE / 2).rect(x0 + RULE, down - RULE / 2, x1, down + RULE / 2)
        s.polyline([(x1 - 300, up + 200), (x1, up), (x1 - 300, up - 200)])
        s.polyline([(x0 + 300, down + 200), (x0, down), (x0 + 300, down - 200)])
    elif kind == "vertical":
        cx = adv / 2
        s.rect(cx - RULE / 2, -300, cx + RULE / 2, 1300)
        if right:  # up
            s.polyline([(cx - 300, 1000), (cx, 1300), (cx + 300, 1000)])
        else:
            s.polyline([(cx - 300, 0), (cx, -300), (cx + 300, 0)])
    else:
        raise BuildError("unknown arrow %r" % kind)
    return s, adv


def draw_leader(args):
    # Tab leaders: repeated side by side at their advance they give dots, dashes, one
    # unbroken line or spaced dashes.
    kind, adv = args[0], 400
    s = Shape()
    y = 150
    if kind == "dots":
        s.disc(adv / 2, y, 55)
    elif kind == "dashes":
        s.rect(40, y - 30, adv - 40, y + 30)
    elif kind == "line":
        s.rect(-2, y - 30, adv + 2, y + 30)
    elif kind == "spaced":
        s.rect(100, y - 30, adv - 100, y + 30)
    return s, adv


def draw_dot(args):
    # The emphasis dot, also the mark shown for a space: a small dot just above the baseline in
    # the middle of its advance (the text is centred on it by half the advance).
    adv = 512
    return Shape().disc(adv / 2, 100, 80), adv


ELECTRON_MARKS = {1: "d", 2: "dd", 3: "x", 4: "xx", 5: "dx", 6: "xd", 7: "o", 8: "oo", 9: "do",
                  10: "od", 11: "xo", 12: "ox", 13: "-", 14: "=", 15: "D"}


def draw_electrons(args):
    # Electron marks: dots, crosses and circles. A horizontal mark stands beside an atom, its
    # signs one above the other; a vertical one stands above or below, its signs side by side.
    orient, value = args[0], int(args[1])
    signs = ELECTRON_MARKS[value]
    adv = 500 if orient == "h" else 700
    s = Shape()
    mid_y = 560 if orient == "h" else 180
    step = 300
    if signs in ("-", "="):
        n = 1 if signs == "-" else 2
        for i in range(n):
            o = (i - (n - 1) / 2) * 180
            if orient == "h":
                s.rect(adv / 2 + o - 35, mid_y - 260, adv / 2 + o + 35, mid_y + 260)
            else:
                s.rect(adv / 2 - 260, mid_y + o - 35, adv / 2 + 260, mid_y + o + 35)
        return s, adv
    if signs == "D":
        return s.disc(adv / 2, mid_y, 110), adv
    for i, sign in enumerate(signs):
        o = (i - (len(signs) - 1) / 2) * step
        x, y = (adv / 2, mid_y - o) if orient == "h" else (adv / 2 + o, mid_y)
        if sign == "d":
            s.disc(x, y, 70)
        elif sign == "x":
            s.stroke(x - 90, y - 90, x + 90, y + 90, 50).stroke(x - 90, y + 90, x + 90, y - 90, 50)
        else:
            s.ring(x, y, 80, 40)
    return s, adv


def draw_whitesquare(args):
    # Pieces of the white square bracket: two strokes, with the corner bar on the end pieces.
    part = args[0]
    x0, x1, adv, w = 180, 430, 700, RULE
    top, bottom = ASCENT, -DESCENT
    s = Shape()
    s.rect(x0, bottom, x0 + w, top).rect(x1, bottom, x1 + w, top)
    if part == "top":
        s.rect(x0, top - w, adv - 120, top)
    elif part == "bottom":
        s.rect(x0, bottom, adv - 120, bottom + w)
    return s, adv


def draw_line(args):
    # Box-drawing strokes across the whole cell: a horizontal scan line at a given height, or a
    # vertical line at the left or right edge.
    kind, adv = args[0], 1000
    s = Shape()
    if kind == "scan":
        y = -DESCENT + (ASCENT + DESCENT) * float(args[1])
        s.rect(0, y - RULE / 2, adv, y + RULE / 2)
    elif kind == "left":
        s.rect(0, -DESCENT, RULE, ASCENT)
    else:
        s.rect(adv - RULE, -DESCENT, adv, ASCENT)
    return s, adv


def draw_parallel(args):
    # Parallelism: two parallel slanted strokes.
    adv = 1100
    return Shape().stroke(200, -50, 600, 1250, 90).stroke(500, -50, 900, 1250, 90), adv


def draw_concentric(args):
    adv = 1400
    return Shape().ring(700, 600, 560, 90).ring(700, 600, 300, 90), adv


DRAWN = {"ring": draw_ring, "rule": draw_rule, "shaft": draw_shaft, "end": draw_end, "arrow": draw_arrow,
         "leader": draw_leader, "dot": draw_dot, "electrons": draw_electrons, "whitesquare": draw_whitesquare,
         "line": draw_line, "parallel": draw_parallel, "concentric": draw_concentric}


# ---------------------------------------------------------------- outlines taken from free fonts


class Source:
    def __init__(self, name, dirs):
        self.name = name
        path = None
        for d in dirs:
            p = os.path.join(d, SOURCES[name])
            if os.path.exists(p):
                path = p
                break
        if not path:
            raise BuildError("source font %s (%s) not found; install fonts-noto-core, fonts-liberation2 "
                             "and fonts-dejavu-extra" % (name, SOURCES[name]))
        self.font = TTFont(path)
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.scale = UPEM / self.font["head"].unitsPerEm

    def glyph_name(self, code):
        if code not in self.cmap:
            raise BuildError("%s has no glyph for U+%04X" % (self.name, code))
        return self.cmap[code]

    def record(self, code, transform=None):
        """The outline of a code in our units, optionally under a further transform."""
        raw = DecomposingRecordingPen(self.glyphs)
        self.glyphs[self.glyph_name(code)].draw(raw)
        rec = RecordingPen()
        raw.replay(TransformPen(rec, (self.scale, 0, 0, self.scale, 0, 0)))
        if transform:
            out = RecordingPen()
            rec.replay(TransformPen(out, transform))
            rec = out
        return rec

    def advance(self, code):
        return round(self.font["hmtx"][self.glyph_name(code)][0] * self.scale)


def bounds(rec):
    bp = BoundsPen(None)
    rec.replay(bp)
    return bp.bounds


def fit(rec, box, target):
    """Maps the ink box onto the target box (x0, y0, x1, y1); None keeps that axis."""
    x0, y0, x1, y1 = box
    tx0, ty0, tx1, ty1 = target
    sx = (tx1 - tx0) / (x1 - x0) if tx0 is not None else 1
    sy = (ty1 - ty0) / (y1 - y0) if ty0 is not None else 1
    dx = tx0 - x0 * sx if tx0 is not None else 0
    dy = ty0 - y0 * sy if ty0 is not None else 0
    out = RecordingPen()
    rec.replay(TransformPen(out, (sx, 0, 0, sy, dx, dy)))
    return out


ROTATE = (0, -1, 1, 0, 0, 0)   # x' = y, y' = -x: a vertical piece turned to lie along the run


class PieceSets:
    """Sets of pieces that share one horizontal (vertical pieces) or vertical (horizontal pieces)
    placement, so that a run keeps one stroke width and position."""

    def __init__(self, rows, sources):
        self.sets = {}
        for r in rows:
            kind, args = r["fitkind"], r["fitargs"]
            if kind in ("vpiece", "hpiece"):
                src = sources[r["srcfont"]]
                rec = src.record(r["srccode"], ROTATE if kind == "hpiece" else None)
                b = bounds(rec)
                s = self.sets.setdefault(args[0], [None, None])
                lo, hi = (b[0], b[2]) if kind == "vpiece" else (b[1], b[3])
                s[0] = lo if s[0] is None else min(s[0], lo)
                s[1] = hi if s[1] is None else max(s[1], hi)

    def across(self, name):
        return self.sets[name]


def build_piece(row, src, sets):
    """A piece fitted into its cell: vertical pieces fill the cell height, horizontal ones their advance."""
    kind, args = row["fitkind"], row["fitargs"]
    side = 80
    if kind == "cell":
        # A single glyph that is fitted into a box whole: its ink fills the cell height.
        rec = src.record(row["srccode"])
        b = bounds(rec)
        rec = fit(rec, b, (side, -DESCENT, side + (b[2] - b[0]), ASCENT))
        return rec, round(b[2] - b[0] + 2 * side)
    if kind == "full":
        # Fills the whole cell, width included (the radical sign is fitted to its box).
        rec = src.record(row["srccode"])
        b = bounds(rec)
        adv = round(b[2] - b[0])
        return fit(rec, b, (0, -DESCENT, adv, ASCENT)), adv
    if kind == "vpiece":
        lo, hi = sets.across(args[0])
        rec = src.record(row["srccode"])
        b = bounds(rec)
        # The middle of a brace fills the upper two thirds, so that its tip lies a third of the
        # cell below the top, where the brace's middle is placed.
        top, bottom = ASCENT, -DESCENT
        if len(args) > 1 and args[1] == "mid":
            bottom = ASCENT - 2 * (ASCENT + DESCENT) / 3
        rec = fit(rec, (b[0], b[1], b[2], b[3]), (None, bottom, None, top))
        out = RecordingPen()
        rec.replay(TransformPen(out, (1, 0, 0, 1, side - lo, 0)))
        return out, round(hi - lo + 2 * side)
    if kind == "hpiece":
        lo, hi = sets.across(args[0])
        rec = src.record(row["srccode"], ROTATE)
        b = bounds(rec)
        length = float(args[1])
        # The set's band is centred on the axis of horizontal runs.
        dy = AXIS - (lo + hi) / 2
        out = fit(rec, (b[0], b[1], b[2], b[3]), (0, None, length, None))
        moved = RecordingPen()
        out.replay(TransformPen(moved, (1, 0, 0, 1, 0, dy)))
        return moved, round(length)
    if kind == "band":
        # Accents stretched along a box: their ink fills the advance and is centred on the axis.
        rec = src.record(row["srccode"])
        b = bounds(rec)
        h = float(args[0])
        w = (b[2] - b[0]) * h / (b[3] - b[1])
        return fit(rec, b, (0, AXIS - h / 2, w, AXIS + h / 2)), round(w)
    if kind == "mark":
        # A spacing mark: the ink keeps its height, with a small side bearing on each side.
        rec = src.record(row["srccode"])
        b = bounds(rec)
        out = RecordingPen()
        rec.replay(TransformPen(out, (1, 0, 0, 1, 60 - b[0], 0)))
        return out, round(b[2] - b[0] + 120)
    raise BuildError("unknown fit %r" % kind)


# ---------------------------------------------------------------- the table


def parse_code(text):
    if ".." in text:
        a, b = text.split("..")
        return list(range(int(a[2:], 16), int(b[2:], 16) + 1))
    if not text.startswith("U+"):
        raise BuildError("bad code %r" % text)
    return [int(text[2:], 16)]


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 4:
                raise BuildError("%s:%d: expected 4 tab-separated columns (face, code, source, role)" % (path, n))
            face, code, source, role = cols
            if face not in FACES:
                raise BuildError("%s:%d: unknown face %r" % (path, n, face))
            words = source.split()
            if not words:
                raise BuildError("%s:%d: empty source" % (path, n))
            for c in parse_code(code):
                r = dict(face=face, code=c, role=role, line=n, fitkind=None, fitargs=[])
                if words[0] == "draw":
                    r["draw"] = (words[1], words[2:])
                else:
                    r["srcfont"] = words[0]
                    if words[0] not in SOURCES:
                        raise BuildError("%s:%d: unknown source font %r" % (path, n, words[0]))
                    r["srccode"] = int(words[1][2:], 16) if len(words) > 1 else c
                    if len(words) > 2:
                        r["fitkind"] = words[2]
                        r["fitargs"] = words[3:]
                rows.append(r)
    return rows


def notdef():
    pen = TTGlyphPen(None)
    Shape().rect(100, 0, 900, 1400).poly([(200, 100), (800, 100), (800, 1300), (200, 1300)], hole=True).draw(pen)
    return pen.glyph(), 1000


def build_face(face_id, rows, sources, out_dir):
    face = FACES[face_id]
    licence = face["licence"]
    for r in rows:
        if "srcfont" in r and LICENCE_OF_SOURCE[r["srcfont"]] != licence:
            raise BuildError("line %d: %s is not under the face's licence (%s)" % (r["line"], r["srcfont"], licence))
    sets = PieceSets(rows, sources)
    order = [".notdef"]
    glyphs, advances, cmap = {}, {}, {}
    glyphs[".notdef"], advances[".notdef"] = notdef()
    seen = {}
    for r in rows:
        code = r["code"]
        if code in seen:
            raise BuildError("line %d: U+%04X is already listed on line %d" % (r["line"], code, seen[code]))
        seen[code] = r["line"]
        name = "uni%04X" % code
        pen = TTGlyphPen(None)
        if "draw" in r:
            kind, args = r["draw"]
            if kind not in DRAWN:
                raise BuildError("line %d: unknown drawn shape %r" % (r["line"], kind))
            shape, adv = DRAWN[kind](args)
            shape.draw(pen)
        else:
            src = sources[r["srcfont"]]
            if r["fitkind"]:
                rec, adv = build_piece(r, src, sets)
            else:
                rec, adv = src.record(r["srccode"]), src.advance(r["srccode"])
            rec.replay(pen)
        glyph = pen.glyph()
        if not is_blank(code) and glyph.numberOfContours == 0:
            raise BuildError("line %d: U+%04X of %s has no outline" % (r["line"], code, face_id))
        order.append(name)
        glyphs[name] = glyph
        advances[name] = max(1, int(adv))
        cmap[code] = name

    fb = FontBuilder(UPEM, isTTF=True)
    fb.updateHead(created=FIXED_TIME, modified=FIXED_TIME, fontRevision=1.0,
                  macStyle=2 if face.get("italic") else 0)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics({n: (advances[n], getattr(glyf[n], "xMin", 0) if glyf[n].numberOfContours else 0)
                               for n in order})
    if face["metrics"]:
        m = sources[face["metrics"]]
        s = m.scale
        hhea, os2 = m.font["hhea"], m.font["OS/2"]
        asc, desc, gap = round(hhea.ascent * s), round(hhea.descent * s), round(hhea.lineGap * s)
        win_asc, win_desc = round(os2.usWinAscent * s), round(os2.usWinDescent * s)
        typo = (round(os2.sTypoAscender * s), round(os2.sTypoDescender * s), round(os2.sTypoLineGap * s))
        x_height, cap = round(getattr(os2, "sxHeight", 0) * s), round(getattr(os2, "sCapHeight", 0) * s)
        angle = m.font["post"].italicAngle
    else:
        asc, desc, gap = ASCENT, -DESCENT, 0
        win_asc, win_desc = ASCENT, DESCENT
        typo = (ASCENT, -DESCENT, 0)
        x_height, cap, angle = 1096, 1462, 0
    fb.setupHorizontalHeader(ascent=asc, descent=desc, lineGap=gap)
    names = {
        "copyright": face["copyright"],
        "familyName": face["family"],
        "styleName": face["style"],
        "uniqueFontIdentifier": "Varnica: %s %s" % (face["family"], face["style"]),
        "fullName": face["full"],
        "version": "Version 1.000",
        "psName": face["ps"],
        "licenseDescription": LICENCES[licence][0],
        "licenseInfoURL": LICENCES[licence][1],
    }
    fb.setupNameTable(names, windows=True, mac=False)
    if face.get("chinese"):
        # The face is known only by its Chinese name, in the English and the Chinese records.
        for name_id in (1, 2, 4):
            fb.font["name"].setName(fb.font["name"].getDebugName(name_id), name_id, 3, 1, 0x0804)
    # Italic or regular; the typographic metrics are the line's only where they equal the others
    # (the symbol face) or where the source says so.
    use_typo = 0x80 if not face["metrics"] or sources[face["metrics"]].font["OS/2"].fsSelection & 0x80 else 0
    fs_selection = (0x01 if face.get("italic") else 0x40) | use_typo
    fb.setupOS2(version=4, fsType=0, achVendID="VRNC", usWeightClass=400, fsSelection=fs_selection,
                sTypoAscender=typo[0], sTypoDescender=typo[1], sTypoLineGap=typo[2],
                usWinAscent=win_asc, usWinDescent=win_desc, sxHeight=x_height, sCapHeight=cap,
                ulCodePageRange1=0x00000001, ulCodePageRange2=0,
                yStrikeoutSize=RULE, yStrikeoutPosition=530, usDefaultChar=0, usBreakChar=32)
    fb.setupPost(keepGlyphNames=False, italicAngle=angle, underlinePosition=-200, underlineThickness=RULE)
    fb.setupMaxp()
    fb.font.recalcTimestamp = False
    path = os.path.join(out_dir, face["file"])
    tmp = path + ".tmp"
    fb.save(tmp)
    os.replace(tmp, path)
    return path


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--table", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "glyphs.tsv"))
    ap.add_argument("--out", required=True)
    ap.add_argument("--licenses", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "LICENSES"))
    ap.add_argument("--source-dir", action="append", help="where the free source fonts are (repeatable)")
    ap.add_argument("--faces", help="comma-separated face ids to build (default: all)")
    a = ap.parse_args(argv)
    try:
        rows = read_table(a.table)
        wanted = a.faces.split(",") if a.faces else list(FACES)
        dirs = a.source_dir or SOURCE_DIRS
        needed = sorted({r["srcfont"] for r in rows if "srcfont" in r and r["face"] in wanted} |
                        {FACES[f]["metrics"] for f in wanted if FACES[f]["metrics"]})
        sources = {n: Source(n, dirs) for n in needed}
        os.makedirs(a.out, exist_ok=True)
        for f in wanted:
            face_rows = [r for r in rows if r["face"] == f]
            if not face_rows:
                raise BuildError("face %s has no rows in %s" % (f, a.table))
            build_face(f, face_rows, sources, a.out)
        lic_out = os.path.join(a.out, "LICENSES")
        os.makedirs(lic_out, exist_ok=True)
        for name in sorted(os.listdir(a.licenses)):
            shutil.copyfile(os.path.join(a.licenses, name), os.path.join(lic_out, name))
    except BuildError as e:
        sys.stderr.write("build_fonts.py: %s\n" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
