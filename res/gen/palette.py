"""Colours, radii and strokes of the built-in theme: one place to change
the look of every picture."""

def rgb(hexcode, alpha=1.0):
    hexcode = hexcode.lstrip("#")
    return tuple(int(hexcode[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)

BACKGROUND_TOP = rgb("#1C2430")
BACKGROUND_BOTTOM = rgb("#141A22")
PANEL = rgb("#232D3A")
PANEL_RAISED = rgb("#2A3646")
DIVIDER = rgb("#3A4758")
TEXT = rgb("#FFFFFF")
TEXT_SECONDARY = rgb("#FFFFFF", 0.5)
ACCENT = rgb("#36FFA0")
ACCENT_SOFT = rgb("#36FFA0", 0.16)
WARNING = rgb("#FF6B5E")
SHADOW = rgb("#000000", 0.35)
MASK = rgb("#0B0F14", 0.72)

RADIUS_PANEL = 12
RADIUS_ROW = 8
FOCUS_EDGE = 3

# Line icons: stroke width scales with the icon, 3 px at 48 px.
def stroke_for(size):
    return max(2.0, size * 3.0 / 48.0)

FONT_FACE = "Noto Sans"
