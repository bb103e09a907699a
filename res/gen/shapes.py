"""Drawing helpers over cairo shared by the picture modules."""

import math
import os

import cairo

import palette
import typeface


def surface(width, height):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)


def save(image, path):
    """Writes through a temporary file, so a cut run leaves no half file."""
    tmp = path + ".tmp"
    image.write_to_png(tmp)
    os.replace(tmp, path)


def rounded(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def fill_rounded(ctx, x, y, w, h, r, colour):
    rounded(ctx, x, y, w, h, r)
    ctx.set_source_rgba(*colour)
    ctx.fill()


def stroke_rounded(ctx, x, y, w, h, r, colour, width):
    half = width / 2.0
    rounded(ctx, x + half, y + half, w - width, h - width, max(0, r - half))
    ctx.set_source_rgba(*colour)
    ctx.set_line_width(width)
    ctx.stroke()


def page_background(w, h, top=72, bottom=70):
    image = surface(w, h)
    ctx = cairo.Context(image)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgba(0, *palette.BACKGROUND_TOP)
    grad.add_color_stop_rgba(1, *palette.BACKGROUND_BOTTOM)
    ctx.set_source(grad)
    ctx.paint()
    # Quiet bands behind the two bars.
    ctx.set_source_rgba(1, 1, 1, 0.025)
    ctx.rectangle(0, 0, w, top)
    ctx.fill()
    ctx.rectangle(0, h - bottom, w, bottom)
    ctx.fill()
    ctx.set_source_rgba(*palette.DIVIDER[:3], 0.6)
    ctx.rectangle(0, top, w, 1)
    ctx.fill()
    ctx.rectangle(0, h - bottom, w, 1)
    ctx.fill()
    return image


def flat(w, h, colour):
    image = surface(w, h)
    ctx = cairo.Context(image)
    ctx.set_source_rgba(*colour)
    ctx.paint()
    return image


# Floating panels leave this margin for their soft shadow.
SHADOW_MARGIN = 4


def panel(w, h, radius=palette.RADIUS_PANEL, colour=palette.PANEL, edge=palette.DIVIDER, shadow=True):
    """A panel with its 1 px divider edge; a floating one (shadow) keeps a
    margin for a soft shadow around it."""
    image = surface(w, h)
    ctx = cairo.Context(image)
    inset = SHADOW_MARGIN if shadow and w > 40 and h > 40 else 0
    if inset:
        fill_rounded(ctx, inset - 1, inset + 1, w - 2 * inset + 2, h - 2 * inset + 2, radius + 1,
                     palette.rgb("#000000", 0.22))
    fill_rounded(ctx, inset, inset, w - 2 * inset, h - 2 * inset, radius, colour)
    if edge:
        stroke_rounded(ctx, inset, inset, w - 2 * inset, h - 2 * inset, radius, edge, palette.PANEL_EDGE)
    return image


def focus(w, h, radius=palette.RADIUS_ROW, inset_x=0, inset_y=0):
    """The focused row or tile: a soft accent fill with a crisp accent
    edge, inset_x and inset_y clear of the picture's sides."""
    image = surface(w, h)
    ctx = cairo.Context(image)
    x, y, fw, fh = inset_x, inset_y, w - 2 * inset_x, h - 2 * inset_y
    fill_rounded(ctx, x, y, fw, fh, radius, palette.ACCENT_SOFT)
    stroke_rounded(ctx, x, y, fw, fh, radius, palette.ACCENT, palette.FOCUS_EDGE)
    return image


def row(w, h, radius=palette.RADIUS_ROW, inset_x=0, inset_y=0):
    """An unfocused row: a faint panel, so rows read as a list; inset_x
    and inset_y clear of the picture's sides, as focus() has them."""
    image = surface(w, h)
    ctx = cairo.Context(image)
    fill_rounded(ctx, inset_x, inset_y, w - 2 * inset_x, h - 2 * inset_y, radius, palette.rgb("#FFFFFF", 0.04))
    return image


def bar_piece(w, h, colour, radius, round_left, round_right, top=0, bar_h=None, edge=None):
    """A cut of a bar made of pieces (left end, repeated middle, right
    end): a rounded bar drawn wider than the piece on its open sides, so
    the pieces join without seams. The bar runs bar_h high from top, with
    an edge of that colour when given."""
    image = surface(w, h)
    ctx = cairo.Context(image)
    bar_h = h - top if bar_h is None else bar_h
    x = 0 if round_left else -2 * radius - palette.FOCUS_EDGE
    width = w - x + (0 if round_right else 2 * radius + palette.FOCUS_EDGE)
    fill_rounded(ctx, x, top, width, bar_h, radius, colour)
    if edge:
        stroke_rounded(ctx, x, top, width, bar_h, radius, edge, palette.FOCUS_EDGE)
    return image


def text_centred(ctx, text, cx, cy, size, colour, bold=True):
    typeface.select(ctx, size, bold)
    ext = ctx.text_extents(text)
    ctx.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    ctx.set_source_rgba(*colour)
    ctx.show_text(text)


def badge(w, h, label, focused=False):
    """A button hint: a round (square size) or pill badge with its letter."""
    image = surface(w, h)
    ctx = cairo.Context(image)
    fill_rounded(ctx, 0, 0, w, h, h / 2.0, palette.ACCENT if focused else palette.rgb("#FFFFFF", 0.92))
    size = h * (0.58 if len(label) == 1 else 0.42)
    text_centred(ctx, label, w / 2.0, h / 2.0, size, palette.BACKGROUND_BOTTOM)
    return image


def icon(w, h, draw, colour=palette.TEXT, scale=None, stroke=None):
    """A line icon: draw(ctx, s) paints on a square of the smaller side,
    with the theme's stroke (or the one given), round caps and joins."""
    image = surface(w, h)
    ctx = cairo.Context(image)
    side = min(w, h) if scale is None else scale
    ctx.translate((w - side) / 2.0, (h - side) / 2.0)
    ctx.set_source_rgba(*colour)
    ctx.set_line_width(stroke or palette.stroke_for(max(side, 24)))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    draw(ctx, float(side))
    return image
