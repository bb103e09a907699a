"""Pictures of the in-game menu, its slot pages and the loading bar, at the
sizes the library places them: the menu panel is centred on the screen,
its title in the 60 pixels above the rows, room for eight 60-pixel rows
and its button hints in the 60 pixels below them; highlight bars start 20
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
ROW_H = 60
MENU_ROWS = 8
MENU_BAND = 60  # the title above the rows, the hints below them
MENU_W, MENU_H = 600, MENU_BAND + MENU_ROWS * ROW_H + MENU_BAND
CARD_W, CARD_H = 600, 424
THUMB = (20, 20, 560, 315)
BAR_FRAME_W, BAR_FRAME_H = 640, 48
BAR_H = BAR_FRAME_H - 20
BAR_LENGTH = BAR_FRAME_W - 20
# The left end is the fill's round start; the right end reaches back to
# it, so the fill's front is its round end wherever the fill stops (the
# bar shows the right end's last columns once the fill passes the left).
BAR_LEFT_W, BAR_MID_W = BAR_H // 2, 8
BAR_RIGHT_W = BAR_LENGTH - BAR_LEFT_W
# The trough carries the percentage, drawn in black by default: the
# theme's white at half strength over the panel, light enough for it.
TROUGH = palette.rgb("#FFFFFF", 0.55)


def background_mask():
    """Dims the frozen game under the menu; the loading bar's backdrop."""
    return shapes.flat(SCREEN_W, SCREEN_H, palette.MASK)


def menu_panel():
    image = shapes.surface(MENU_W, MENU_H)
    ctx = cairo.Context(image)
    shapes.fill_rounded(ctx, 0, 0, MENU_W, MENU_H, palette.RADIUS_PANEL, palette.PANEL)
    shapes.stroke_rounded(ctx, 0, 0, MENU_W, MENU_H, palette.RADIUS_PANEL, palette.DIVIDER, palette.PANEL_EDGE)
    # Faint lines set the title and the hints off the rows, as the
    # launcher's bars are set off its pages.
    ctx.set_source_rgba(*palette.DIVIDER[:3], 0.6)
    for y in (MENU_BAND, MENU_H - MENU_BAND):
        ctx.rectangle(20, y, MENU_W - 40, 1)
        ctx.fill()
    return image


def empty_thumbnail(ctx):
    """An empty slot: a dark well with a dashed edge round where the
    picture would be, and in its middle a picture outline (a frame, a
    sun and hills), so the slot reads as holding nothing yet."""
    x, y, w, h = THUMB
    shapes.fill_rounded(ctx, x, y, w, h, palette.RADIUS_ROW, palette.BACKGROUND_BOTTOM)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*palette.rgb("#FFFFFF", 0.22))
    ctx.set_line_width(2)
    ctx.set_dash([10, 10])
    shapes.rounded(ctx, x + 16, y + 16, w - 32, h - 32, palette.RADIUS_ROW)
    ctx.stroke()
    ctx.set_dash([])
    cx, cy = x + w / 2.0, y + h / 2.0
    ctx.set_source_rgba(*palette.rgb("#FFFFFF", 0.42))
    ctx.set_line_width(palette.stroke_for(48))
    shapes.rounded(ctx, cx - 60, cy - 44, 120, 88, 10)
    ctx.stroke()
    ctx.arc(cx + 26, cy - 16, 10, 0, 2 * math.pi)
    ctx.stroke()
    for i, (px, py) in enumerate([(-46, 30), (-14, -4), (8, 16), (20, 6), (46, 30)]):
        (ctx.line_to if i else ctx.move_to)(cx + px, cy + py)
    ctx.stroke()


def record_card():
    image = shapes.surface(CARD_W, CARD_H)
    ctx = cairo.Context(image)
    shapes.fill_rounded(ctx, 0, 0, CARD_W, CARD_H, palette.RADIUS_PANEL, palette.PANEL)
    shapes.stroke_rounded(ctx, 0, 0, CARD_W, CARD_H, palette.RADIUS_PANEL, palette.DIVIDER, palette.PANEL_EDGE)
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
    shapes.stroke_rounded(ctx, 0, 0, BAR_FRAME_W, BAR_FRAME_H, palette.RADIUS_PANEL, palette.DIVIDER, palette.PANEL_EDGE)
    shapes.fill_rounded(ctx, 10, 10, BAR_LENGTH, BAR_H, BAR_H / 2.0, TROUGH)
    return image


def bar_piece(width, left_round, right_round):
    return shapes.bar_piece(width, BAR_H, palette.ACCENT, BAR_H / 2.0, left_round, right_round)


def pictures():
    """File name under res/skin/ to the function that draws the picture."""
    return {
        "background-mask.png": background_mask,
        "menu-bg.png": menu_panel,
        "menu-list-sel.png": lambda: shapes.focus(MENU_W - 40, ROW_H - 8),
        "ic-right-arrow-f.png": lambda: shapes.icon(32, 32, glyphs.arrow("right"), palette.ACCENT,
                                                    stroke=palette.stroke_for(48)),
        "bg-record-n.png": record_card,
        "bg-record-f.png": record_card_focus,
        "loading-bg.png": loading_frame,
        "loading-progress-left.png": lambda: bar_piece(BAR_LEFT_W, True, False),
        "loading-progress-mid.png": lambda: bar_piece(BAR_MID_W, False, False),
        "loading-progress-right.png": lambda: bar_piece(BAR_RIGHT_W, False, True),
    }
