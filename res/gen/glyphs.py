"""Line-icon glyphs on a square of side s (origin top-left). Each takes
(ctx, s) with colour, stroke and caps already set."""

import math

import palette
import shapes


def path(ctx, s, points, close=False):
    """Lines through points given as fractions of the side s."""
    ctx.move_to(points[0][0] * s, points[0][1] * s)
    for px, py in points[1:]:
        ctx.line_to(px * s, py * s)
    if close:
        ctx.close_path()


def battery(level, warn=False):
    """On whole pixels, so the 2 px outline stays as white as the icons
    beside it: a 26 x 14 body with a 3 x 6 cap on a 32 px square."""
    def draw(ctx, s):
        unit = s / 32.0
        lw = 2 * unit
        x0, y0, w, h = 2 * unit, 9 * unit, 26 * unit, 14 * unit
        ctx.set_line_width(lw)
        shapes.rounded(ctx, x0 + lw / 2, y0 + lw / 2, w - lw, h - lw, 2.5 * unit)
        ctx.stroke()
        shapes.rounded(ctx, x0 + w + unit, y0 + 4 * unit, 2 * unit, 6 * unit, unit)
        ctx.fill()
        # The charge, one pixel clear of the outline.
        inner_x, inner_w = x0 + lw + unit, w - 2 * lw - 2 * unit
        shown = round(inner_w * level / unit) * unit if level > 0 else (3 * unit if warn else 0)
        if shown:
            ctx.set_source_rgba(*(palette.WARNING if warn else ctx.get_source().get_rgba()))
            shapes.rounded(ctx, inner_x, y0 + lw + unit, shown, h - 2 * lw - 2 * unit, unit)
            ctx.fill()
    return draw


def bolt(ctx, s):
    path(ctx, s, [(0.58, 0.04), (0.18, 0.56), (0.48, 0.56), (0.40, 0.96), (0.82, 0.42), (0.52, 0.42)], close=True)
    ctx.set_source_rgba(*palette.ACCENT)
    ctx.fill()



def speaker(ctx, s):
    path(ctx, s, [(0.12, 0.38), (0.28, 0.38), (0.48, 0.2), (0.48, 0.8), (0.28, 0.62), (0.12, 0.62)], close=True)
    ctx.fill_preserve()
    ctx.stroke()


def sound_on(ctx, s):
    speaker(ctx, s)
    for r in (0.18, 0.32):
        ctx.arc(s * 0.5, s * 0.5, s * r, -math.pi / 4, math.pi / 4)
        ctx.stroke()


def sound_mute(ctx, s):
    speaker(ctx, s)
    path(ctx, s, [(0.62, 0.36), (0.9, 0.64)])
    path(ctx, s, [(0.9, 0.36), (0.62, 0.64)])
    ctx.stroke()


WIFI_RADII = (0.2, 0.38, 0.56)
WIFI_SPREAD = math.pi / 4  # each arc runs this far either side of straight up


def wifi(bars):
    """Three arcs over a dot, in the caller's colour; the arcs beyond the
    signal faint. The outer arc's round caps stay inside the square."""
    def draw(ctx, s):
        r, g, b, a = ctx.get_source().get_rgba()
        lw = ctx.get_line_width()
        dot = max(lw * 0.9, s * 0.07)
        height = s * WIFI_RADII[-1] + lw / 2 + dot
        cx, cy = s / 2, (s - height) / 2 + s * WIFI_RADII[-1] + lw / 2
        for i, radius in enumerate(WIFI_RADII):
            ctx.set_source_rgba(r, g, b, a if i < bars else a * 0.28)
            ctx.arc(cx, cy, s * radius, -math.pi / 2 - WIFI_SPREAD, -math.pi / 2 + WIFI_SPREAD)
            ctx.stroke()
        ctx.set_source_rgba(r, g, b, a)
        ctx.arc(cx, cy, dot, 0, 2 * math.pi)
        ctx.fill()
    return draw


def hotspot(ctx, s):
    cx, cy = s / 2, s / 2
    ctx.arc(cx, cy, s * 0.08, 0, 2 * math.pi)
    ctx.fill()
    for radius in (0.24, 0.4):
        for start in (-math.pi * 0.3, math.pi * 0.7):
            ctx.arc(cx, cy, s * radius, start, start + math.pi * 0.6)
            ctx.stroke()


def bluetooth(ctx, s):
    path(ctx, s, [(0.3, 0.3), (0.7, 0.66), (0.5, 0.86), (0.5, 0.14), (0.7, 0.34), (0.3, 0.7)])
    ctx.stroke()


def headphone(ctx, s):
    ctx.arc(s * 0.5, s * 0.56, s * 0.34, math.pi, 2 * math.pi)
    ctx.stroke()
    for x in (0.1, 0.72):
        ctx.rectangle(s * x, s * 0.56, s * 0.18, s * 0.3)
        ctx.fill()


def gamepad(ctx, s):
    """A pad outline with its cross; the face buttons only where they are
    more than a speck (from 40 px on)."""
    ctx.move_to(s * 0.28, s * 0.3)
    ctx.line_to(s * 0.72, s * 0.3)
    ctx.curve_to(s * 0.95, s * 0.3, s * 1.0, s * 0.8, s * 0.84, s * 0.8)
    ctx.curve_to(s * 0.74, s * 0.8, s * 0.7, s * 0.64, s * 0.6, s * 0.64)
    ctx.line_to(s * 0.4, s * 0.64)
    ctx.curve_to(s * 0.3, s * 0.64, s * 0.26, s * 0.8, s * 0.16, s * 0.8)
    ctx.curve_to(s * 0.0, s * 0.8, s * 0.05, s * 0.3, s * 0.28, s * 0.3)
    ctx.close_path()
    ctx.stroke()
    ctx.move_to(s * 0.22, s * 0.47)
    ctx.line_to(s * 0.38, s * 0.47)
    ctx.move_to(s * 0.3, s * 0.39)
    ctx.line_to(s * 0.3, s * 0.55)
    ctx.stroke()
    if s >= 40:
        for px, py in ((0.66, 0.43), (0.76, 0.52)):
            ctx.arc(s * px, s * py, s * 0.035, 0, 2 * math.pi)
            ctx.fill()


# The left and right chevrons' tips end CHEVRON_TIP of the side from the
# far edge (with the round cap), where the in-game menu ends its values.
CHEVRON_TIP = 0.25


def arrow(direction):
    points = {"left": [(0.6, 0.22), (0.3, 0.5), (0.6, 0.78)],
              "right": [(0.4, 0.22), (0.7, 0.5), (0.4, 0.78)],
              "up": [(0.2, 0.62), (0.5, 0.32), (0.8, 0.62)],
              "down": [(0.2, 0.38), (0.5, 0.68), (0.8, 0.38)]}[direction]

    def draw(ctx, s):
        path(ctx, s, points)
        ctx.stroke()
    return draw


def back(ctx, s):
    path(ctx, s, [(0.46, 0.22), (0.18, 0.5), (0.46, 0.78)])
    path(ctx, s, [(0.2, 0.5), (0.82, 0.5)])
    ctx.stroke()


def folder(ctx, s):
    path(ctx, s, [(0.12, 0.26), (0.4, 0.26), (0.48, 0.36), (0.88, 0.36), (0.88, 0.78), (0.12, 0.78)], close=True)
    ctx.stroke()


def file(ctx, s):
    path(ctx, s, [(0.24, 0.12), (0.58, 0.12), (0.78, 0.32), (0.78, 0.88), (0.24, 0.88)], close=True)
    ctx.stroke()
    path(ctx, s, [(0.56, 0.12), (0.56, 0.34), (0.78, 0.34)])
    ctx.stroke()


def star(ctx, s):
    ctx.move_to(s * 0.5, s * 0.1)
    for i in range(1, 10):
        angle = -math.pi / 2 + i * math.pi / 5
        radius = s * (0.42 if i % 2 == 0 else 0.18)
        ctx.line_to(s * 0.5 + radius * math.cos(angle), s * 0.54 + radius * math.sin(angle))
    ctx.close_path()
    ctx.set_source_rgba(*palette.ACCENT)
    ctx.fill()


def display(ctx, s):
    ctx.rectangle(s * 0.14, s * 0.2, s * 0.72, s * 0.48)
    ctx.stroke()
    path(ctx, s, [(0.36, 0.82), (0.64, 0.82)])
    path(ctx, s, [(0.5, 0.68), (0.5, 0.82)])
    ctx.stroke()


def gear(ctx, s):
    """One outline of eight square teeth round a ring, and the axle hole."""
    cx, cy = s / 2, s / 2
    outer, root, teeth = s * 0.42, s * 0.31, 8
    half_tip, half_base = 0.2, 0.3  # half the tooth's angle at its tip and its base
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step - math.pi / 2
        if i == 0:
            ctx.move_to(cx + root * math.cos(a - half_base), cy + root * math.sin(a - half_base))
        for radius, angle in ((outer, a - half_tip), (outer, a + half_tip), (root, a + half_base)):
            ctx.line_to(cx + radius * math.cos(angle), cy + radius * math.sin(angle))
        ctx.arc(cx, cy, root, a + half_base, a + step - half_base)
    ctx.close_path()
    ctx.stroke()
    ctx.arc(cx, cy, s * 0.12, 0, 2 * math.pi)
    ctx.stroke()


def paint_palette(ctx, s):
    """A painter's palette: a wide board with a round bite out of its lower
    right, the thumb hole beside the bite and three dabs of paint."""
    cx, cy, rx, ry = s * 0.5, s * 0.5, s * 0.41, s * 0.34
    nx, ny, nr = s * 0.76, s * 0.7, s * 0.13

    def board(t):
        return cx + rx * math.cos(t), cy + ry * math.sin(t)

    def outside_bite(t):
        x, y = board(t)
        return math.hypot(x - nx, y - ny) > nr

    # Where the board's edge meets the bite, on either side of the bite's
    # direction (angles grow clockwise in cairo).
    middle = math.atan2((ny - cy) / ry, (nx - cx) / rx)
    meets = []
    for direction in (1, -1):
        inside, outside = middle, middle + direction * math.pi / 2
        for _ in range(40):
            half = (inside + outside) / 2
            inside, outside = (inside, half) if outside_bite(half) else (half, outside)
        meets.append(outside)
    lower, upper = meets
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, lower, upper + 2 * math.pi)
    ctx.restore()
    ux, uy = board(upper)
    lx, ly = board(lower)
    ctx.arc_negative(nx, ny, nr, math.atan2(uy - ny, ux - nx), math.atan2(ly - ny, lx - nx))
    ctx.close_path()
    ctx.stroke()
    ctx.arc(s * 0.56, s * 0.64, s * 0.06, 0, 2 * math.pi)
    ctx.stroke()
    for px, py in ((0.28, 0.5), (0.38, 0.32), (0.58, 0.3)):
        ctx.arc(s * px, s * py, s * 0.065, 0, 2 * math.pi)
        ctx.fill()


def keymap(ctx, s):
    """A keyboard: its outline, a row of keys and the space bar."""
    shapes.rounded(ctx, s * 0.1, s * 0.26, s * 0.8, s * 0.48, s * 0.06)
    ctx.stroke()
    for i in range(5):
        ctx.arc(s * (0.24 + i * 0.13), s * 0.42, s * 0.035, 0, 2 * math.pi)
        ctx.fill()
    path(ctx, s, [(0.34, 0.6), (0.66, 0.6)])
    ctx.stroke()


def vibration(ctx, s):
    ctx.rectangle(s * 0.32, s * 0.16, s * 0.36, s * 0.68)
    ctx.stroke()
    for side in (0.18, 0.82):
        ctx.move_to(s * side, s * 0.32)
        ctx.line_to(s * (side + (0.06 if side < 0.5 else -0.06)), s * 0.42)
        ctx.line_to(s * side, s * 0.52)
        ctx.line_to(s * (side + (0.06 if side < 0.5 else -0.06)), s * 0.62)
        ctx.stroke()


def play(ctx, s):
    path(ctx, s, [(0.34, 0.22), (0.78, 0.5), (0.34, 0.78)], close=True)
    ctx.fill_preserve()
    ctx.stroke()


def pause(ctx, s):
    for x in (0.3, 0.56):
        shapes.rounded(ctx, s * x, s * 0.22, s * 0.14, s * 0.56, s * 0.03)
        ctx.fill()


def skip(direction):
    def draw(ctx, s):
        sign = 1 if direction == "next" else -1
        base = 0.28 if sign > 0 else 0.72
        ctx.move_to(s * base, s * 0.26)
        ctx.line_to(s * (base + sign * 0.34), s * 0.5)
        ctx.line_to(s * base, s * 0.74)
        ctx.close_path()
        ctx.fill()
        ctx.move_to(s * (base + sign * 0.42), s * 0.26)
        ctx.line_to(s * (base + sign * 0.42), s * 0.74)
        ctx.stroke()
    return draw


def fullscreen(ctx, s):
    for (x, y, dx, dy) in ((0.2, 0.2, 1, 1), (0.8, 0.2, -1, 1), (0.2, 0.8, 1, -1), (0.8, 0.8, -1, -1)):
        ctx.move_to(s * x, s * (y + dy * 0.2))
        ctx.line_to(s * x, s * y)
        ctx.line_to(s * (x + dx * 0.2), s * y)
        ctx.stroke()


def video(ctx, s):
    ctx.rectangle(s * 0.12, s * 0.26, s * 0.54, s * 0.48)
    ctx.stroke()
    path(ctx, s, [(0.66, 0.44), (0.88, 0.3), (0.88, 0.7), (0.66, 0.56)])
    ctx.stroke()


def controller_pad(ctx, s):
    ctx.arc(s / 2, s / 2, s * 0.44, 0, 2 * math.pi)
    ctx.stroke()
    ctx.move_to(s * 0.5, s * 0.1)
    ctx.line_to(s * 0.5, s * 0.9)
    ctx.move_to(s * 0.1, s * 0.5)
    ctx.line_to(s * 0.9, s * 0.5)
    r, g, b, _ = palette.TEXT
    ctx.set_source_rgba(r, g, b, 0.3)
    ctx.stroke()


def dot(ctx, s):
    ctx.arc(s / 2, s / 2, s * 0.42, 0, 2 * math.pi)
    ctx.set_source_rgba(*palette.ACCENT)
    ctx.fill()


def check(ctx, s):
    path(ctx, s, [(0.22, 0.52), (0.42, 0.72), (0.8, 0.3)])
    ctx.stroke()


def lock(ctx, s):
    ctx.rectangle(s * 0.24, s * 0.46, s * 0.52, s * 0.4)
    ctx.fill()
    ctx.arc(s * 0.5, s * 0.46, s * 0.17, math.pi, 2 * math.pi)
    ctx.stroke()


def shift(ctx, s):
    path(ctx, s, [(0.5, 0.14), (0.86, 0.52), (0.66, 0.52), (0.66, 0.84), (0.34, 0.84), (0.34, 0.52), (0.14, 0.52)],
         close=True)
    ctx.stroke()


def space(ctx, s):
    path(ctx, s, [(0.12, 0.5), (0.12, 0.68), (0.88, 0.68), (0.88, 0.5)])
    ctx.stroke()


def delete(ctx, s):
    path(ctx, s, [(0.34, 0.24), (0.9, 0.24), (0.9, 0.76), (0.34, 0.76), (0.1, 0.5)], close=True)
    ctx.stroke()
    path(ctx, s, [(0.48, 0.38), (0.72, 0.62)])
    path(ctx, s, [(0.72, 0.38), (0.48, 0.62)])
    ctx.stroke()


def power(ctx, s):
    ctx.arc(s / 2, s * 0.54, s * 0.3, -math.pi * 0.3, math.pi * 1.3)
    ctx.stroke()
    ctx.move_to(s / 2, s * 0.14)
    ctx.line_to(s / 2, s * 0.48)
    ctx.stroke()


def plus(ctx, s):
    path(ctx, s, [(0.24, 0.5), (0.76, 0.5)])
    path(ctx, s, [(0.5, 0.24), (0.5, 0.76)])
    ctx.stroke()


def minus(ctx, s):
    path(ctx, s, [(0.24, 0.5), (0.76, 0.5)])
    ctx.stroke()


def app(ctx, s):
    for px in (0.22, 0.56):
        for py in (0.22, 0.56):
            ctx.rectangle(s * px, s * py, s * 0.22, s * 0.22)
    ctx.stroke()


def game(ctx, s):
    gamepad(ctx, s)


def store(ctx, s):
    """A shopping bag: its body and its handle."""
    path(ctx, s, [(0.2, 0.38), (0.8, 0.38), (0.84, 0.86), (0.16, 0.86)], close=True)
    ctx.stroke()
    ctx.arc(s * 0.5, s * 0.38, s * 0.16, math.pi, 2 * math.pi)
    ctx.stroke()
