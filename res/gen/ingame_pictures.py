"""Pictures of the in-game menu, its slot pages and the loading bar, at the
sizes the library places them: the menu panel is centred on the screen
with 60-pixel rows from 60 pixels below its top, highlight bars start 20
pixels in from its left, slot cards are 600 pixels wide with the
thumbnail at (20, 20, 560, 315) and the label at (20, 365, 560, 39), and
the loading bar's ends sit 10 pixels inside its frame. The Save and Load
rows' arrow is the toolkit's "ic-right-arrow-a.png"."""

import math

import cairo

import glyphs
import palette
import shapes

SCREEN_W, SCREEN_H = 1280, 720
MENU_W, MENU_H = 600, 560
ROW_H = 60
CARD_W, CARD_H = 600, 424
THUMB = (20, 20, 560, 315)
BAR_FRAME_W, BAR_FRAME_H = 640, 48
BAR_H = BAR_FRAME_H - 20
BAR_END_W, BAR_MID_W = 14, 8
# The bar's trough carries the percentage, drawn in black by default.
TROUGH = palette.rgb("#B8C2CE")


def background_mask():
    """Dims the frozen game under the menu; the loading bar's backdrop."""
    return shapes.flat(SCREEN_W, SCREEN_H, palette.MASK)


def menu_panel():
    image = shapes.surface(MENU_W, MENU_H)
    ctx = cairo.Context(image)
    shapes.fill_rounded(ctx, 0, 0, MENU_W, MENU_H, palette.RADIUS_PANEL, palette.PANEL)
    shapes.stroke_rounded(ctx, 0, 0, MENU_W, MENU_H, palette.RADIUS_PANEL, palette.DIVIDER, 1)
    # A grip at the top and a divider above the first row.
    shapes.fill_rounded(ctx, MENU_W / 2 - 24, 22, 48, 6, 3, palette.ACCENT)
    ctx.set_source_rgba(*palette.DIVIDER)
    ctx.rectangle(24, ROW_H - 8, MENU_W - 48, 1)
    ctx.fill()
    return image


def empty_thumbnail(ctx):
    """An empty slot shows a picture outline: a frame, a sun and a hill."""
    x, y, w, h = THUMB
    shapes.fill_rounded(ctx, x, y, w, h, palette.RADIUS_ROW, palette.BACKGROUND_BOTTOM)
    cx, cy = x + w / 2.0, y + h / 2.0
    ctx.set_source_rgba(*palette.rgb("#FFFFFF", 0.18))
    ctx.set_line_width(palette.stroke_for(48))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    shapes.rounded(ctx, cx - 44, cy - 32, 88, 64, 6)
    ctx.stroke()
    ctx.arc(cx + 18, cy - 12, 7, 0, 2 * math.pi)
    ctx.stroke()
    for i, (px, py) in enumerate([(-34, 22), (-10, -2), (6, 12), (14, 5), (34, 22)]):
        (ctx.line_to if i else ctx.move_to)(cx + px, cy + py)
    ctx.stroke()


def record_card():
    image = shapes.surface(CARD_W, CARD_H)
    ctx = cairo.Context(image)
    shapes.fill_rounded(ctx, 0, 0, CARD_W, CARD_H, palette.RADIUS_PANEL, palette.PANEL)
    shapes.stroke_rounded(ctx, 0, 0, CARD_W, CARD_H, palette.RADIUS_PANEL, palette.DIVIDER, 1)
    empty_thumbnail(ctx)
    return image


def record_card_focus():
    """Laid over the middle card: the accent edge and a soft accent tint."""
    image = shapes.surface(CARD_W, CARD_H)
    ctx = cairo.Context(image)
    shapes.fill_rounded(ctx, 0, 0, CARD_W, CARD_H, palette.RADIUS_PANEL, palette.rgb("#36FFA0", 0.06))
    shapes.stroke_rounded(ctx, 0, 0, CARD_W, CARD_H, palette.RADIUS_PANEL, palette.ACCENT, palette.FOCUS_EDGE)
    return image


def loading_frame():
    image = shapes.surface(BAR_FRAME_W, BAR_FRAME_H)
    ctx = cairo.Context(image)
    shapes.fill_rounded(ctx, 0, 0, BAR_FRAME_W, BAR_FRAME_H, palette.RADIUS_PANEL, palette.PANEL)
    shapes.stroke_rounded(ctx, 0, 0, BAR_FRAME_W, BAR_FRAME_H, palette.RADIUS_PANEL, palette.DIVIDER, 1)
    shapes.fill_rounded(ctx, 10, 10, BAR_FRAME_W - 20, BAR_H, BAR_H / 2.0, TROUGH)
    return image


def bar_piece(width, left_round, right_round):
    """A cut of the filled bar: a capsule drawn wider than the piece."""
    image = shapes.surface(width, BAR_H)
    ctx = cairo.Context(image)
    r = BAR_H / 2.0
    x = 0 if left_round else -2 * r
    w = width - x + (0 if right_round else 2 * r)
    shapes.fill_rounded(ctx, x, 0, w, BAR_H, r, palette.ACCENT)
    return image


def pictures():
    """File name under res/skin/ to the function that draws the picture."""
    return {
        "background-mask.png": background_mask,
        "menu-bg.png": menu_panel,
        "menu-list-sel.png": lambda: shapes.focus(MENU_W - 40, ROW_H - 8),
        "ic-right-arrow-f.png": lambda: shapes.icon(32, 32, glyphs.arrow("right"), palette.ACCENT),
        "bg-record-n.png": record_card,
        "bg-record-f.png": record_card_focus,
        "loading-bg.png": loading_frame,
        "loading-progress-left.png": lambda: bar_piece(BAR_END_W, True, False),
        "loading-progress-mid.png": lambda: bar_piece(BAR_MID_W, False, False),
        "loading-progress-right.png": lambda: bar_piece(BAR_END_W, False, True),
    }
