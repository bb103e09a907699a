"""The seven pictures of the scene script switcher, rendered into its own
folder (scenepick/skin/), at the places the program draws them: the page
background with its title band (0..70) and hint band (670..720), the
function key picture at (0, 90) above the list, four 1260 x 90 rows from
y 276, 8 pixels apart, tick boxes 40 pixels in from the right edge, and
the B badge of the hint bar. The launcher's look where the program's
places allow it: its toggles' white knob, its bars set off by a line."""

import os

import cairo

import glyphs
import palette
import shapes
import toolkit_pictures

SKIN_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scenepick", "skin")

SCREEN_W, SCREEN_H = 1280, 720
ROW_W, ROW_H = 1260, 90
# The list ends at 660; the hint bar's band is the program's hint box,
# 10 pixels below it (the launcher's 70 px bar would lie over the last row).
HINT_BAND = 50
FNKEY_W, FNKEY_H = 1280, 176


def switch(ctx, x, y, on):
    """The function switch as a slide switch: a track with its knob, white
    in both positions as on the launcher's toggles."""
    w, h = 132, 56
    shapes.fill_rounded(ctx, x, y, w, h, h / 2.0, palette.ACCENT if on else palette.DIVIDER)
    ctx.set_source_rgba(*palette.TEXT)
    ctx.arc(x + (w - h / 2.0 if on else h / 2.0), y + h / 2.0, h / 2.0 - 7, 0, 6.2832)
    ctx.fill()


def mini_row(ctx, x, y, w, h, ticked):
    """A row of the list in small: a label line and its tick box."""
    shapes.fill_rounded(ctx, x, y, w, h, palette.RADIUS_ROW, palette.rgb("#FFFFFF", 0.05))
    shapes.fill_rounded(ctx, x + 20, y + h / 2.0 - 5, w * 0.45, 10, 5, palette.TEXT_SECONDARY)
    box = h - 14
    bx, by = x + w - 16 - box, y + 7
    if ticked:
        shapes.fill_rounded(ctx, bx, by, box, box, 6, palette.ACCENT)
        ctx.save()
        ctx.set_source_rgba(*palette.BACKGROUND_BOTTOM)
        ctx.set_line_width(3)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.translate(bx, by)
        glyphs.check(ctx, float(box))
        ctx.restore()
    else:
        shapes.stroke_rounded(ctx, bx, by, box, box, 6, palette.TEXT_SECONDARY, 2)


def fnkey_picture():
    """The switch turned on runs the ticked scripts: switch, arrow, list."""
    image = shapes.surface(FNKEY_W, FNKEY_H)
    ctx = cairo.Context(image)
    shapes.fill_rounded(ctx, 10, 0, ROW_W, FNKEY_H, palette.RADIUS_PANEL, palette.PANEL)
    shapes.stroke_rounded(ctx, 10, 0, ROW_W, FNKEY_H, palette.RADIUS_PANEL, palette.DIVIDER, 1)
    shapes.text_centred(ctx, "FN", 376, 46, 26, palette.TEXT_SECONDARY)
    switch(ctx, 310, 80, True)
    shapes.text_centred(ctx, "0", 290, 108, 20, palette.TEXT_SECONDARY, bold=False)
    shapes.text_centred(ctx, "1", 462, 108, 20, palette.ACCENT, bold=False)
    ctx.save()
    ctx.translate(520, 64)
    ctx.set_source_rgba(*palette.ACCENT)
    ctx.set_line_width(palette.stroke_for(48))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    glyphs.arrow("right")(ctx, 48.0)
    ctx.restore()
    for i, ticked in enumerate((True, False, True)):
        mini_row(ctx, 620, 24 + i * 44, 400, 40, ticked)
    return image


def pictures():
    """File name under scenepick/skin/ to the function that draws it."""
    return {
        "bg.png": lambda: shapes.page_background(SCREEN_W, SCREEN_H, bottom=HINT_BAND),
        "fnkey-bg.png": fnkey_picture,
        "bg-list-long-n.png": lambda: shapes.row(ROW_W, ROW_H),
        "bg-list-long-a.png": lambda: shapes.focus(ROW_W, ROW_H),
        "checkbox-checked.png": toolkit_pictures.checkbox(True),
        "checkbox-uncheck.png": toolkit_pictures.checkbox(False),
        "tips-B.png": lambda: shapes.badge(36, 36, "B"),
    }
