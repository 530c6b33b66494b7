"""Turns the glyph table into the game's two TrueType fonts.

One glyph pixel is 100 font units and the em is twelve pixels: seven for the
capitals, one for accents and one free row above the baseline, two for
descenders and one free row below it. The menus size their text in steps of
the default size 12 (12, 24, 48 at the normal UI scale, 48, 96, 192 at double
scale), so a glyph pixel lands on whole screen pixels there, and the free rows
leave room for the one-pixel outline that labels draw around their text.
"""
import os

import fontforge

PIXEL = 100
ASCENT = 9 * PIXEL
DESCENT = 3 * PIXEL
CAP_ROWS = 7


def read_glyphs(path):
    glyphs = {}
    name = None
    rows = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#") and not set(line) <= {"#", "."}:
                continue
            if line.startswith("glyph "):
                if name is not None:
                    glyphs[name] = rows
                token = line[len("glyph "):]
                name = chr(int(token[2:], 16)) if token.startswith("U+") else token
                rows = []
            elif line.strip() == "":
                continue
            else:
                rows.append(line)
    if name is not None:
        glyphs[name] = rows
    for ch, rows in glyphs.items():
        widths = {len(r) for r in rows}
        if len(widths) != 1 or not (7 <= len(rows) <= 9):
            raise SystemExit(f"glyph {ch!r}: ragged rows or wrong height")
    return glyphs


def add_square(pen, x, y):
    # Clockwise outer contour in TrueType orientation.
    x0, y0 = x * PIXEL, y * PIXEL
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y0 + PIXEL))
    pen.lineTo((x0 + PIXEL, y0 + PIXEL))
    pen.lineTo((x0 + PIXEL, y0))
    pen.closePath()


def draw_rows(glyph, rows):
    pen = glyph.glyphPen()
    for r, row in enumerate(rows):
        y = CAP_ROWS - 1 - r  # row 6 sits on the baseline
        for c, ch in enumerate(row):
            if ch == "#":
                add_square(pen, c, y)
    pen = None
    glyph.removeOverlap()
    glyph.simplify()
    glyph.correctDirection()


def build(glyphs, family, out_path):
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = ASCENT + DESCENT
    font.ascent = ASCENT
    font.descent = DESCENT
    font.familyname = family
    font.fontname = family.replace(" ", "")
    font.fullname = family
    font.weight = "Regular"
    font.copyright = "Made for Tarnwick; free to use with the game."
    font.version = "1.0"
    for attr, value in (("os2_winascent", ASCENT), ("os2_windescent", DESCENT),
                        ("os2_typoascent", ASCENT), ("os2_typodescent", -DESCENT),
                        ("os2_typolinegap", 0), ("hhea_ascent", ASCENT),
                        ("hhea_descent", -DESCENT), ("hhea_linegap", 0)):
        setattr(font, attr, value)
    for attr in ("os2_winascent_add", "os2_windescent_add", "os2_typoascent_add",
                 "os2_typodescent_add", "hhea_ascent_add", "hhea_descent_add"):
        setattr(font, attr, False)

    # A missing character shows as a small hollow box.
    notdef = font.createChar(-1, ".notdef")
    draw_rows(notdef, ["####", "#..#", "#..#", "#..#", "#..#", "####", "...."])
    notdef.width = 5 * PIXEL

    for ch, rows in sorted(glyphs.items()):
        glyph = font.createChar(ord(ch))
        draw_rows(glyph, rows)
        glyph.width = (len(rows[0]) + 1) * PIXEL
    font.generate(out_path, flags=("opentype",))
    font.close()


def main(src_dir, out_dir):
    glyphs = read_glyphs(os.path.join(src_dir, "font_glyphs.txt"))
    os.makedirs(out_dir, exist_ok=True)
    build(glyphs, "Tarnwick Pixel", os.path.join(out_dir, "pico-8.ttf"))
    build(glyphs, "Tarnwick Pixel UI", os.path.join(out_dir, "pico-8-tgui.ttf"))
