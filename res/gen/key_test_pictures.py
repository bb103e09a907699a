"""The IO test's pictures: the console drawing over the whole screen and
one lit picture per key. The window draws a held key's picture with its
top-left corner at the key's point (below); each key is one shape in
screen coordinates, drawn dim into the console drawing and in the accent
into its own picture, so a lit key covers its dim self exactly. The title
bar (to y 72) and the hint bar (from y 650) stay the page's; the
vibration icon shows at (600, 83), above the console."""

import math

import cairo

import glyphs
import palette
import shapes
import typeface

LABEL = palette.rgb("#FFFFFF", 0.62)
LIT_LABEL = palette.BACKGROUND_BOTTOM

BODY = (104, 218, 1072, 422)
BODY_RADIUS = 44
SCREEN = (432, 254, 416, 234)

# The direction pad: its middle, each arm's width and its reach from it.
PAD_X, PAD_Y, PAD_ARM, PAD_REACH = 333, 420, 30, 44


class Key:
    """A key: its picture's point and size, its shape (x, y, w, h, radius)
    on the screen, and what it shows: a label, or a glyph drawn in a
    square of glyph_size."""

    def __init__(self, point, size, rect, radius, label=None, glyph=None, glyph_size=0, label_size=20):
        self.point, self.size, self.rect, self.radius = point, size, rect, radius
        self.label, self.glyph, self.glyph_size, self.label_size = label, glyph, glyph_size, label_size

    def draw(self, ctx, lit):
        x, y, w, h = self.rect
        if lit:
            shapes.fill_rounded(ctx, x, y, w, h, self.radius, palette.ACCENT)
        else:
            shapes.fill_rounded(ctx, x, y, w, h, self.radius, palette.PANEL_RAISED)
            shapes.stroke_rounded(ctx, x, y, w, h, self.radius, palette.DIVIDER, palette.PANEL_EDGE)
        colour = LIT_LABEL if lit else LABEL
        if self.label:
            shapes.text_centred(ctx, self.label, x + w / 2.0, y + h / 2.0, self.label_size, colour)
        if self.glyph:
            _glyph(ctx, self.glyph, x + w / 2.0, y + h / 2.0, self.glyph_size, colour)


class PadArm(Key):
    """One arm of the direction pad, from the pad's middle outwards, its
    outer end rounded; the dim pad is drawn whole by the console."""

    def __init__(self, point, direction):
        half, reach = PAD_ARM / 2.0, PAD_REACH
        rect = {"up": (PAD_X - half, PAD_Y - reach, PAD_ARM, reach),
                "down": (PAD_X - half, PAD_Y, PAD_ARM, reach),
                "left": (PAD_X - reach, PAD_Y - half, reach, PAD_ARM),
                "right": (PAD_X, PAD_Y - half, reach, PAD_ARM)}[direction]
        Key.__init__(self, point, (64, 64), rect, 6, glyph=glyphs.arrow(direction), glyph_size=22)
        self.direction = direction

    def draw(self, ctx, lit):
        if lit:
            _arm(ctx, self.rect, self.direction)
            ctx.set_source_rgba(*palette.ACCENT)
            ctx.fill()
        self.draw_glyph(ctx, lit)

    def draw_glyph(self, ctx, lit):
        x, y, w, h = self.rect
        # The arrow sits in the arm's outer part, clear of the middle.
        offset = {"up": (0, -7), "down": (0, 7), "left": (-7, 0), "right": (7, 0)}[self.direction]
        _glyph(ctx, self.glyph, x + w / 2.0 + offset[0], y + h / 2.0 + offset[1], self.glyph_size,
               LIT_LABEL if lit else LABEL)


def _arm(ctx, rect, direction):
    """The arm's outline: square at the pad's middle, round at its end."""
    x, y, w, h = rect
    r = 6
    ctx.new_path()
    if direction == "up":
        ctx.move_to(x, y + h)
        ctx.line_to(x, y + r)
        ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
        ctx.arc(x + w - r, y + r, r, 1.5 * math.pi, 2 * math.pi)
        ctx.line_to(x + w, y + h)
    elif direction == "down":
        ctx.move_to(x, y)
        ctx.line_to(x + w, y)
        ctx.arc(x + w - r, y + h - r, r, 0, 0.5 * math.pi)
        ctx.arc(x + r, y + h - r, r, 0.5 * math.pi, math.pi)
    elif direction == "left":
        ctx.move_to(x + w, y)
        ctx.line_to(x + r, y)
        ctx.arc_negative(x + r, y + r, r, 1.5 * math.pi, math.pi)
        ctx.arc_negative(x + r, y + h - r, r, math.pi, 0.5 * math.pi)
        ctx.line_to(x + w, y + h)
    else:
        ctx.move_to(x, y)
        ctx.line_to(x + w - r, y)
        ctx.arc(x + w - r, y + r, r, 1.5 * math.pi, 2 * math.pi)
        ctx.arc(x + w - r, y + h - r, r, 0, 0.5 * math.pi)
        ctx.line_to(x, y + h)
    ctx.close_path()


def _glyph(ctx, glyph, cx, cy, size, colour):
    ctx.save()
    ctx.set_source_rgba(*colour)
    ctx.set_line_width(max(2.0, size / 8.0))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.translate(cx - size / 2.0, cy - size / 2.0)
    glyph(ctx, float(size))
    ctx.restore()


def _face(point, label):
    """A face button: a 40 px disc in the middle of its 64 px picture."""
    x, y = point
    return Key(point, (64, 64), (x + 12, y + 12, 40, 40), 20, label=label)


def _pill(point):
    """START, SELECT and MENU: small pills, named beside them."""
    return Key(point, (40, 18), (point[0] + 1, point[1] + 1, 38, 16), 8)


# By picture; the points are where the window draws each picture.
KEYS = {
    "A": _face((974, 381), "A"),
    "B": _face((942, 413), "B"),
    "X": _face((942, 349), "X"),
    "Y": _face((910, 381), "Y"),
    "up": PadArm((301, 363), "up"),
    "down": PadArm((301, 409), "down"),
    "left": PadArm((275, 389), "left"),
    "right": PadArm((321, 389), "right"),
    "L": Key((256, 203), (119, 36), (256, 203, 117, 34), 12, label="L", label_size=18),
    "R": Key((907, 203), (119, 36), (907, 203, 117, 34), 12, label="R", label_size=18),
    "L2": Key((271, 157), (105, 40), (271, 157, 103, 38), 14, label="L2", label_size=18),
    "R2": Key((906, 157), (105, 40), (906, 157, 103, 38), 14, label="R2", label_size=18),
    "power": Key((464, 198), (46, 26), (464, 198, 44, 24), 8, glyph=glyphs.power, glyph_size=18),
    "minus": Key((719, 198), (46, 26), (719, 198, 44, 24), 8, glyph=glyphs.minus, glyph_size=18),
    "add": Key((768, 198), (46, 26), (768, 198, 44, 24), 8, glyph=glyphs.plus, glyph_size=18),
    "select": _pill((904, 560)),
    "start": _pill((947, 560)),
    "menu": _pill((333, 560)),
}

# Names printed beside keys that carry none: (text, x, y, anchor).
NAMES = [("SELECT", 898, 569, "right"), ("START", 992, 569, "left"), ("MENU", 328, 569, "right"),
         ("FN", 192, 616, "left")]

# The function switch, shown on at (139, 605) when it is; its slot is the console's.
SWITCH_POINT = (139, 605)
SWITCH_RECT = (140, 606, 44, 22)


def _switch(ctx, on):
    x, y, w, h = SWITCH_RECT
    if on:
        shapes.fill_rounded(ctx, x, y, w, h, h / 2.0, palette.ACCENT)
        knob_x, colour = x + w - h / 2.0, LIT_LABEL
    else:
        shapes.fill_rounded(ctx, x, y, w, h, h / 2.0, palette.PANEL_RAISED)
        shapes.stroke_rounded(ctx, x, y, w, h, h / 2.0, palette.DIVIDER, palette.PANEL_EDGE)
        knob_x, colour = x + h / 2.0, LABEL
    ctx.arc(knob_x, y + h / 2.0, h / 2.0 - 4, 0, 2 * math.pi)
    ctx.set_source_rgba(*colour)
    ctx.fill()


def _name(ctx, text, x, y, anchor):
    typeface.select(ctx, 14)
    ext = ctx.text_extents(text)
    left = x - ext.width - ext.x_bearing if anchor == "right" else x - ext.x_bearing
    ctx.new_path()
    ctx.move_to(left, y - ext.height / 2 - ext.y_bearing)
    ctx.set_source_rgba(*LABEL)
    ctx.show_text(text)


def _pad(ctx):
    """The direction pad whole: the four arms under one outline, drawn
    twice as wide as an edge and then covered inside by the arms."""
    arms = ("up", "down", "left", "right")
    for direction in arms:
        _arm(ctx, KEYS[direction].rect, direction)
        ctx.set_source_rgba(*palette.DIVIDER)
        ctx.set_line_width(2 * palette.PANEL_EDGE)
        ctx.stroke()
    for direction in arms:
        _arm(ctx, KEYS[direction].rect, direction)
        ctx.set_source_rgba(*palette.PANEL_RAISED)
        ctx.fill()
    for direction in arms:
        KEYS[direction].draw_glyph(ctx, False)


def console():
    image = shapes.page_background(1280, 720)
    ctx = cairo.Context(image)
    # The shoulder keys sit behind the body's top edge, the rest on it.
    for name in ("L2", "R2"):
        KEYS[name].draw(ctx, False)
    x, y, w, h = BODY
    shapes.fill_rounded(ctx, x + 1, y + 3, w, h, BODY_RADIUS, palette.SHADOW)
    shapes.fill_rounded(ctx, x, y, w, h, BODY_RADIUS, palette.PANEL)
    shapes.stroke_rounded(ctx, x, y, w, h, BODY_RADIUS, palette.DIVIDER, palette.PANEL_EDGE)
    x, y, w, h = SCREEN
    shapes.fill_rounded(ctx, x, y, w, h, palette.RADIUS_ROW, palette.rgb("#0B0F14"))
    shapes.stroke_rounded(ctx, x, y, w, h, palette.RADIUS_ROW, palette.DIVIDER, palette.PANEL_EDGE)
    _pad(ctx)
    for name, key in sorted(KEYS.items()):
        if name not in ("L2", "R2") and not isinstance(key, PadArm):
            key.draw(ctx, False)
    for text, nx, ny, anchor in NAMES:
        _name(ctx, text, nx, ny, anchor)
    _switch(ctx, False)
    return image


def lit(key):
    def build():
        image = shapes.surface(*key.size)
        ctx = cairo.Context(image)
        ctx.translate(-key.point[0], -key.point[1])
        key.draw(ctx, True)
        return image
    return build


def switch_on():
    image = shapes.surface(48, 26)
    ctx = cairo.Context(image)
    ctx.translate(-SWITCH_POINT[0], -SWITCH_POINT[1])
    _switch(ctx, True)
    return image


def stick():
    """The stick's picture, which the window loads and never draws."""
    image = shapes.surface(64, 64)
    ctx = cairo.Context(image)
    shapes.fill_rounded(ctx, 8, 8, 48, 48, 24, palette.ACCENT)
    ctx.arc(32, 32, 12, 0, 2 * math.pi)
    ctx.set_source_rgba(*LIT_LABEL)
    ctx.fill()
    return image


def pictures():
    table = {"bg-iotesting.png": console, "iotesting-key-fn.png": switch_on,
             "iotesting-key-joystick.png": stick}
    for name, key in KEYS.items():
        table["iotesting-key-%s.png" % name] = lit(key)
    return table
