"""Line-icon glyphs on a square of side s (origin top-left). Each takes
(ctx, s) with colour, stroke and caps already set."""

import math

import palette


def path(ctx, s, points, close=False):
    """Lines through points given as fractions of the side s."""
    ctx.move_to(points[0][0] * s, points[0][1] * s)
    for px, py in points[1:]:
        ctx.line_to(px * s, py * s)
    if close:
        ctx.close_path()


def battery(level, warn=False):
    def draw(ctx, s):
        w, h = s * 0.82, s * 0.5
        x, y = (s - w) / 2 - s * 0.03, (s - h) / 2
        lw = ctx.get_line_width()
        ctx.set_line_width(lw * 0.75)
        ctx.rectangle(x, y, w, h)
        ctx.stroke()
        ctx.rectangle(x + w, y + h * 0.3, s * 0.06, h * 0.4)
        ctx.fill()
        if level > 0:
            pad = lw * 1.1
            r, g, b, a = palette.WARNING if warn else palette.TEXT
            ctx.set_source_rgba(r, g, b, a)
            ctx.rectangle(x + pad, y + pad, (w - 2 * pad) * level, h - 2 * pad)
            ctx.fill()
        elif warn:
            ctx.set_source_rgba(*palette.WARNING)
            ctx.rectangle(x + lw * 1.1, y + lw * 1.1, lw * 1.2, h - lw * 2.2)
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


def wifi(bars):
    def draw(ctx, s):
        cx, cy = s / 2, s * 0.82
        r, g, b, a = palette.TEXT
        for i, radius in enumerate((0.28, 0.5, 0.72)):
            ctx.set_source_rgba(r, g, b, a if i < bars else 0.28)
            ctx.arc(cx, cy, s * radius, -math.pi * 0.78, -math.pi * 0.22)
            ctx.stroke()
        ctx.set_source_rgba(r, g, b, a)
        ctx.arc(cx, cy, s * 0.07, 0, 2 * math.pi)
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
    for px, py in ((0.66, 0.43), (0.76, 0.52)):
        ctx.arc(s * px, s * py, s * 0.035, 0, 2 * math.pi)
        ctx.fill()


def arrow(direction):
    points = {"left": [(0.62, 0.2), (0.32, 0.5), (0.62, 0.8)],
              "right": [(0.38, 0.2), (0.68, 0.5), (0.38, 0.8)],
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
    cx, cy = s / 2, s / 2
    for i in range(8):
        angle = i * math.pi / 4
        ctx.move_to(cx + s * 0.26 * math.cos(angle), cy + s * 0.26 * math.sin(angle))
        ctx.line_to(cx + s * 0.38 * math.cos(angle), cy + s * 0.38 * math.sin(angle))
    ctx.stroke()
    ctx.arc(cx, cy, s * 0.24, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(cx, cy, s * 0.09, 0, 2 * math.pi)
    ctx.stroke()


def brush(ctx, s):
    ctx.arc(s * 0.5, s * 0.5, s * 0.36, 0, 2 * math.pi)
    ctx.stroke()
    for px, py in ((0.36, 0.38), (0.56, 0.32), (0.68, 0.5)):
        ctx.arc(s * px, s * py, s * 0.05, 0, 2 * math.pi)
        ctx.fill()
    ctx.arc(s * 0.42, s * 0.64, s * 0.09, 0, 2 * math.pi)
    ctx.stroke()


def keymap(ctx, s):
    ctx.rectangle(s * 0.1, s * 0.26, s * 0.8, s * 0.48)
    ctx.stroke()
    for row, count in ((0.4, 5), (0.6, 3)):
        for i in range(count):
            x = s * (0.22 + i * 0.14) if count == 5 else s * (0.36 + i * 0.14)
            ctx.arc(x, s * row, s * 0.025, 0, 2 * math.pi)
            ctx.fill()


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
        ctx.rectangle(s * x, s * 0.22, s * 0.14, s * 0.56)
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
