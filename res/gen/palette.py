"""Colours, radii, strokes and the typeface of the built-in theme: one
place to change the look of every picture."""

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
# Every panel, frame and card has a 1 px divider edge; 3 px is the accent
# edge of focus alone, so focus is the one strong line on a page.
PANEL_EDGE = 1
FOCUS_EDGE = 3
# The focused row of a pop-up sits this far inside the pop-up's edge.
POPUP_FOCUS_INSET = 8

# Line icons: stroke width scales with the icon, 3 px at 48 px.
def stroke_for(size):
    return max(2.0, size * 3.0 / 48.0)

# Outline or filled: every icon is drawn in outline with the one stroke,
# except the media transport controls (play, pause, previous, next), which
# are filled silhouettes as on any player, and the small solid marks that
# only work filled (the charging bolt, the favourite star, the stick's
# spot, the speaker's cone, the lock's body).

# The family of regular.ttf (res/CMakeLists.txt), so labels baked into the
# pictures match the labels the toolkit draws. The generator stops when
# fontconfig would hand it another family.
FONT_FAMILY = "WenQuanYi Micro Hei"
