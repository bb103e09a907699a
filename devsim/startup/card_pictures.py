"""The demo card's pictures, drawn with cairo in the theme's one line style:
an icon per emulator and app (a rounded tile with a white line drawing of
its machine) and a cover per game.

The launcher writes an emulator's name and game count over the lower part
of its icon, in white and in half-white: that part of the tile is a dark
caption band, so both stay readable whatever the tile's colour."""

import math
import os
import sys

import cairo

# The built-in theme's drawing helpers and typeface (res/gen).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "gen"))
import shapes  # noqa: E402
import typeface  # noqa: E402

DARK = (0x10 / 255, 0x15 / 255, 0x22 / 255)

ICON_SIZE = 256
TILE = (8, 8, 240, 240)  # x, y, w, h of the rounded tile inside the icon
TILE_RADIUS = 36
# Where the launcher's texts begin on a scaled icon: the name at about 68 %
# of its height. The band starts above it, the drawing ends above the band.
CAPTION_TOP = 158
CAPTION_SHADE = 0.88  # how far the band goes from the tile's colour to DARK
STROKE = 8

COVER_W, COVER_H = 400, 560


def colour(hexcode):
    hexcode = hexcode.lstrip("#")
    return tuple(int(hexcode[i:i + 2], 16) / 255 for i in (0, 2, 4))


def mix(a, b, share):
    return tuple(x + (y - x) * share for x, y in zip(a, b))


def circle(ctx, x, y, r):
    ctx.new_sub_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)


def dpad(ctx, x, y, arm):
    ctx.move_to(x - arm, y)
    ctx.line_to(x + arm, y)
    ctx.move_to(x, y - arm)
    ctx.line_to(x, y + arm)


# Each drawing strokes its outline in white and fills its solid dots; all
# lie in the tile's upper part, x 40..216, y 28..146.
def draw_fc(ctx, dots):
    shapes.rounded(ctx, 48, 50, 160, 80, 8)  # the flat, square-cornered pad
    dpad(ctx, 82, 90, 16)
    ctx.move_to(114, 104)
    ctx.line_to(126, 104)
    ctx.move_to(134, 104)
    ctx.line_to(146, 104)
    dots += [(164, 96, 9), (186, 96, 9)]


def draw_sfc(ctx, dots):
    # Two round grips joined: the pad with a diamond of four buttons.
    ctx.new_sub_path()
    ctx.arc(88, 90, 40, math.pi / 2, 3 * math.pi / 2)
    ctx.arc(168, 90, 40, -math.pi / 2, math.pi / 2)
    ctx.close_path()
    dpad(ctx, 88, 90, 14)
    dots += [(168, 74, 7), (168, 106, 7), (152, 90, 7), (184, 90, 7)]


def draw_gba(ctx, dots):
    shapes.rounded(ctx, 40, 56, 176, 84, 34)  # the wide handheld
    shapes.rounded(ctx, 98, 70, 60, 44, 4)  # its screen
    dpad(ctx, 68, 98, 11)
    dots += [(186, 90, 7), (200, 104, 7)]


def draw_md(ctx, dots):
    # The rounded pad with three buttons on a slant.
    ctx.move_to(60, 66)
    ctx.curve_to(90, 50, 166, 50, 196, 66)
    ctx.curve_to(220, 80, 214, 136, 190, 138)
    ctx.curve_to(170, 140, 160, 120, 128, 120)
    ctx.curve_to(96, 120, 86, 140, 66, 138)
    ctx.curve_to(42, 136, 36, 80, 60, 66)
    ctx.close_path()
    dpad(ctx, 82, 90, 13)
    dots += [(150, 100, 7), (170, 92, 7), (190, 84, 7)]


def draw_pce(ctx, dots):
    # The credit-card sized game card with its contacts.
    shapes.rounded(ctx, 76, 34, 104, 110, 10)
    shapes.rounded(ctx, 92, 50, 72, 46, 4)
    for x in range(96, 168, 14):
        ctx.move_to(x, 116)
        ctx.line_to(x, 130)


def draw_arcade(ctx, dots):
    # A stick on its base beside two buttons.
    shapes.rounded(ctx, 44, 112, 168, 30, 10)
    ctx.move_to(92, 112)
    ctx.line_to(92, 66)
    circle(ctx, 92, 52, 16)
    dots += [(150, 94, 10), (182, 94, 10)]


def draw_gb(ctx, dots):
    shapes.rounded(ctx, 86, 28, 84, 118, 12)  # the upright handheld
    shapes.rounded(ctx, 98, 40, 60, 44, 3)
    dpad(ctx, 108, 112, 10)
    dots += [(140, 116, 6), (154, 106, 6)]


def draw_gbc(ctx, dots):
    draw_gb(ctx, dots)
    ctx.move_to(104, 78)  # a light on its screen marks the colour model
    ctx.line_to(116, 46)


def draw_ms(ctx, dots):
    # A cartridge with its label and grip ridges.
    ctx.move_to(70, 146)
    ctx.line_to(70, 36)
    ctx.line_to(186, 36)
    ctx.line_to(186, 146)
    shapes.rounded(ctx, 86, 52, 84, 50, 4)
    for y in (118, 130):
        ctx.move_to(86, y)
        ctx.line_to(170, y)


def draw_ps(ctx, dots):
    circle(ctx, 128, 88, 58)  # a disc
    circle(ctx, 128, 88, 14)
    ctx.new_sub_path()
    ctx.arc(128, 88, 38, -2.4, -1.4)


def draw_note(ctx, dots):
    ctx.move_to(146, 138)
    ctx.line_to(146, 44)
    ctx.line_to(184, 58)
    ctx.move_to(146, 138)
    ctx.save()
    ctx.translate(126, 138)
    ctx.scale(1.4, 1)
    circle(ctx, 0, 0, 16)
    ctx.restore()


def draw_picture(ctx, dots):
    shapes.rounded(ctx, 52, 40, 152, 104, 12)
    ctx.move_to(66, 130)
    ctx.line_to(106, 88)
    ctx.line_to(134, 114)
    ctx.line_to(154, 96)
    ctx.line_to(188, 130)
    circle(ctx, 162, 70, 10)


def draw_book(ctx, dots):
    shapes.rounded(ctx, 54, 40, 148, 104, 10)
    ctx.move_to(128, 40)
    ctx.line_to(128, 144)
    for y in (68, 90):
        ctx.move_to(72, y)
        ctx.line_to(110, y)
        ctx.move_to(146, y)
        ctx.line_to(184, y)


GLYPHS = {
    "FC": draw_fc, "SFC": draw_sfc, "GBA": draw_gba, "MD": draw_md, "PCE": draw_pce, "ARCADE": draw_arcade,
    "GB": draw_gb, "GBC": draw_gbc, "MS": draw_ms, "PS": draw_ps,
    "note": draw_note, "picture": draw_picture, "book": draw_book,
}


def icon(path, hexcode, glyph):
    """The tile in its colour, its lower part a dark caption band, the drawing above."""
    surface = shapes.surface(ICON_SIZE, ICON_SIZE)
    ctx = cairo.Context(surface)
    x, y, w, h = TILE
    tile = colour(hexcode)
    shapes.rounded(ctx, x, y, w, h, TILE_RADIUS)
    ctx.save()
    ctx.clip()
    ctx.set_source_rgb(*tile)
    ctx.paint()
    ctx.set_source_rgb(*mix(tile, DARK, CAPTION_SHADE))
    ctx.rectangle(0, CAPTION_TOP, ICON_SIZE, ICON_SIZE - CAPTION_TOP)
    ctx.fill()
    ctx.restore()
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(STROKE)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    dots = []
    GLYPHS[glyph](ctx, dots)
    ctx.stroke()
    for dx, dy, r in dots:
        circle(ctx, dx, dy, r)
    ctx.fill()
    shapes.save(surface, path)


def wrapped(ctx, text, width):
    """The lines of text that fit width: broken at spaces, and between any
    two characters of a word too long for a line (Chinese has no spaces)."""
    lines, line = [], ""
    for word in text.split(" "):
        candidate = line + " " + word if line else word
        if ctx.text_extents(candidate).x_advance <= width:
            line = candidate
            continue
        if line:
            lines.append(line)
        line = ""
        for char in word:
            if line and ctx.text_extents(line + char).x_advance > width:
                lines.append(line)
                line = ""
            line += char
    if line:
        lines.append(line)
    return lines


def cover(path, hexcode, title, system):
    """The system's colour fading to dark, a disc placed by the title, the
    title on a dark band at the foot and the system's name under it."""
    surface = shapes.surface(COVER_W, COVER_H)
    ctx = cairo.Context(surface)
    fade = cairo.LinearGradient(0, 0, 0, COVER_H)
    fade.add_color_stop_rgb(0, *colour(hexcode))
    fade.add_color_stop_rgb(1, *DARK)
    ctx.set_source(fade)
    ctx.paint()
    spot = sum(map(ord, title))
    ctx.set_source_rgba(1, 1, 1, 0.25)
    circle(ctx, 80 + spot % 240, 90 + spot // 7 % 160, 50 + spot // 3 % 70)
    ctx.fill()
    ctx.set_source_rgba(0, 0, 0, 0.31)
    ctx.rectangle(0, 380, COVER_W, COVER_H - 380)
    ctx.fill()
    typeface.select(ctx, 34, bold=False)
    lines = wrapped(ctx, title, 360)[:3]
    ctx.set_source_rgb(1, 1, 1)
    for i, line in enumerate(lines):
        extents = ctx.text_extents(line)
        ctx.move_to((COVER_W - extents.x_advance) / 2, 478 - 42 * (len(lines) - 1 - i))
        ctx.show_text(line)
    ctx.set_font_size(22)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.move_to(20, COVER_H - 24)
    ctx.show_text(system)
    shapes.save(surface, path)
