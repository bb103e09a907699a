"""Pictures of the two on-screen keyboards, at the sizes their layouts
place them. The keyboard window lays its text field at (42, 110), its key
grid from y 210 with 4-pixel gaps and its bottom row at y 546: ten keys of
116 x 80 span the field's 1196 pixels, five wide keys of 236 x 80 the
same. The search windows' keyboard sits left of the result list (x 580):
field at (31, 110), grid from y 210 with 2-pixel gaps, bottom row at
y 538, whose OK key stacks its icon over its START hint. Both panels are
drawn at (10, 80) and end above the hint bar (y 652)."""

import palette
import shapes
from toolkit_pictures import field, key

WINDOW_KEY = (116, 80)
WINDOW_WIDE_KEY = (236, 80)
SEARCH_KEY = (51, 80)
SEARCH_WIDE_KEY = (104, 100)


def panel(w, h):
    return lambda: shapes.panel(w, h, palette.RADIUS_PANEL, palette.PANEL, shadow=False)


def key_pair(prefix, size):
    return {
        prefix + "-selected.png": key(size[0], size[1], True),
        prefix + "-unselect.png": key(size[0], size[1], False),
    }


def pictures():
    found = {
        # The keyboard window (Wi-Fi password, hotspot name and password).
        "bg-wifi-keyboard.png": panel(1260, 568),
        "input-wifi-assword.png": field(1196, 80),
        # The search windows' keyboard.
        "search-keyboard-bg.png": panel(560, 568),
        "bg-search-input.png": field(528, 80),
    }
    found.update(key_pair("bg-wifi-button-01", WINDOW_KEY))
    found.update(key_pair("bg-wifi-button-02", WINDOW_WIDE_KEY))
    found.update(key_pair("bg-button-01", SEARCH_KEY))
    found.update(key_pair("bg-button-02", SEARCH_WIDE_KEY))
    return found
