"""The pictures the toolkit and the launcher name, at the sizes they are
drawn: a table from file name to a builder of the picture."""

import cairo

import glyphs
import palette
import shapes
import typeface

ICON = palette.TEXT
FOCUSED = palette.ACCENT
# The row chevrons are drawn at the 48 px icons' stroke, to read beside text.
CHEVRON_STROKE = palette.stroke_for(48)


def logo(w, h):
    image = shapes.surface(w, h)
    ctx = cairo.Context(image)
    shapes.fill_rounded(ctx, 4, 8, 34, 34, 8, palette.ACCENT)
    shapes.text_centred(ctx, "Z", 21, 25, 24, palette.BACKGROUND_BOTTOM)
    typeface.select(ctx, 28)
    ctx.set_source_rgba(*palette.TEXT)
    ext = ctx.text_extents("ZORVIK")
    ctx.move_to(50, 25 - ext.height / 2 - ext.y_bearing)
    ctx.show_text("ZORVIK")
    return image


def charging_bolt():
    """The bolt fills its narrow picture, beside the battery."""
    image = shapes.surface(16, 28)
    ctx = cairo.Context(image)
    ctx.scale(16, 28)
    glyphs.bolt(ctx, 1.0)
    return image


def busy_dots(lit):
    """Drawn from y 355 over the dialog's text, whose box starts at y 370:
    the dots stay in the picture's top 12 px, clear of the text's capitals."""
    def build():
        image = shapes.surface(120, 12)
        ctx = cairo.Context(image)
        for i in range(4):
            colour = palette.ACCENT if i < lit else palette.rgb("#FFFFFF", 0.22)
            ctx.set_source_rgba(*colour)
            ctx.arc(15 + i * 30, 6, 5, 0, 6.2832)
            ctx.fill()
        return image
    return build


def tile(w, h, focused, masked=False):
    def build():
        if masked:
            image = shapes.surface(w, h)
            ctx = cairo.Context(image)
            if focused:
                shapes.stroke_rounded(ctx, 0, 0, w, h, palette.RADIUS_PANEL, palette.ACCENT, palette.FOCUS_EDGE)
            else:
                shapes.fill_rounded(ctx, 0, 0, w, h, palette.RADIUS_PANEL, palette.rgb("#0B0F14", 0.45))
            return image
        if focused:
            image = shapes.panel(w, h, palette.RADIUS_PANEL, palette.PANEL_RAISED, shadow=False)
            ctx = cairo.Context(image)
            shapes.fill_rounded(ctx, 0, 0, w, h, palette.RADIUS_PANEL, palette.ACCENT_SOFT)
            shapes.stroke_rounded(ctx, 0, 0, w, h, palette.RADIUS_PANEL, palette.ACCENT, palette.FOCUS_EDGE)
            return image
        return shapes.panel(w, h, palette.RADIUS_PANEL, palette.PANEL, shadow=False)
    return build


def icon(w, h, glyph, colour=ICON, stroke=None):
    return lambda: shapes.icon(w, h, glyph, colour, stroke=stroke)


def badge(w, h, label):
    return lambda: shapes.badge(w, h, label)


def panel(w, h, radius=palette.RADIUS_PANEL):
    return lambda: shapes.panel(w, h, radius, palette.PANEL)


# List rows leave this much between one row's picture and the next.
ROW_GAP = 8


def focus(w, h, radius=palette.RADIUS_ROW, inset_x=0):
    return lambda: shapes.focus(w, h, radius, inset_x=inset_x, inset_y=ROW_GAP // 2)


def row(w, h, radius=palette.RADIUS_ROW, inset_x=0):
    return lambda: shapes.row(w, h, radius, inset_x=inset_x, inset_y=ROW_GAP // 2)


# The video player's browser fills the screen's left part from x 0 to 620
# and draws its rows there: the rows keep the pages' 10 px margin inside.
PLAYER_ROW_W, PLAYER_ROW_MARGIN = 620, 10


# The current tab's marks: the accent line under its title (drawn from
# y 45, clear of the title's descenders) and the focus pill behind the
# title (drawn from y 0, round the title's box from y 15 to 54).
TAB_LINE_TOP, TAB_LINE_H = 10, 4
TAB_PILL_TOP, TAB_PILL_H = 12, 46


def tab_mark(w, kind, round_left, round_right):
    if kind == "light":
        return lambda: shapes.bar_piece(w, TAB_LINE_TOP + TAB_LINE_H, palette.ACCENT, TAB_LINE_H / 2.0, round_left,
                                        round_right, TAB_LINE_TOP, TAB_LINE_H)
    return lambda: shapes.bar_piece(w, TAB_PILL_TOP + TAB_PILL_H, palette.ACCENT_SOFT, palette.RADIUS_ROW, round_left,
                                    round_right, TAB_PILL_TOP, TAB_PILL_H, edge=palette.ACCENT)


def key(w, h, focused):
    def build():
        image = shapes.surface(w, h)
        ctx = cairo.Context(image)
        shapes.fill_rounded(ctx, 2, 2, w - 4, h - 4, palette.RADIUS_ROW,
                            palette.ACCENT_SOFT if focused else palette.PANEL_RAISED)
        if focused:
            shapes.stroke_rounded(ctx, 2, 2, w - 4, h - 4, palette.RADIUS_ROW, palette.ACCENT, palette.FOCUS_EDGE)
        return image
    return build


def field(w, h):
    def build():
        image = shapes.surface(w, h)
        ctx = cairo.Context(image)
        shapes.fill_rounded(ctx, 0, 0, w, h, palette.RADIUS_ROW, palette.rgb("#0B0F14", 0.6))
        shapes.stroke_rounded(ctx, 0, 0, w, h, palette.RADIUS_ROW, palette.DIVIDER, 2)
        return image
    return build


def toggle(on):
    def build():
        w, h = 80, 40
        image = shapes.surface(w, h)
        ctx = cairo.Context(image)
        shapes.fill_rounded(ctx, 0, 4, w, h - 8, (h - 8) / 2.0, palette.ACCENT if on else palette.DIVIDER)
        ctx.set_source_rgba(*palette.TEXT)
        ctx.arc(w - 20 if on else 20, h / 2.0, 13, 0, 6.2832)
        ctx.fill()
        return image
    return build


def checkbox(checked):
    def build():
        image = shapes.surface(40, 40)
        ctx = cairo.Context(image)
        if checked:
            shapes.fill_rounded(ctx, 4, 4, 32, 32, 8, palette.ACCENT)
            ctx.set_source_rgba(*palette.BACKGROUND_BOTTOM)
            ctx.set_line_width(4)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.translate(4, 4)
            glyphs.check(ctx, 32.0)
        else:
            shapes.stroke_rounded(ctx, 4, 4, 32, 32, 8, palette.TEXT_SECONDARY, palette.stroke_for(40))
        return image
    return build


def bar(w, h, colour, radius=None):
    def build():
        image = shapes.surface(w, h)
        ctx = cairo.Context(image)
        shapes.fill_rounded(ctx, 0, 0, w, h, h / 2.0 if radius is None else radius, colour)
        return image
    return build


def game_placeholder(w, h):
    def build():
        image = shapes.panel(w, h, palette.RADIUS_PANEL, palette.PANEL, shadow=False)
        ctx = cairo.Context(image)
        side = min(w, h) * 0.5
        ctx.translate((w - side) / 2, (h - side) / 2)
        ctx.set_source_rgba(*palette.TEXT_SECONDARY)
        ctx.set_line_width(palette.stroke_for(side))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        glyphs.gamepad(ctx, side)
        return image
    return build


# Pop-up menus: a list 604 wide at x 338 with rows of 60, centred on the
# screen; the toolkit's list draws the focused row's picture 10 pixels in
# from the list's left.
POPUP_X, POPUP_W, POPUP_ROW, POPUP_ROW_X = 338, 604, 60, 10
# Above the first row and below the last, inside the frame picture.
POPUP_PAD = 38


def menu_frame(rows):
    return panel(POPUP_W, rows * POPUP_ROW + 2 * POPUP_PAD)


# The dialog's panel: its buttons (64 high) come 390 below its top; under
# them the panel keeps the pop-up menus' padding.
DIALOG_H = 390 + 64 + POPUP_PAD + shapes.SHADOW_MARGIN


def menu_focus():
    """The focused pop-up row, its shape POPUP_FOCUS_INSET inside the
    frame's visible edge on both sides, wherever the list draws it."""
    left = POPUP_X + shapes.SHADOW_MARGIN + palette.POPUP_FOCUS_INSET
    width = POPUP_W - 2 * (shapes.SHADOW_MARGIN + palette.POPUP_FOCUS_INSET)
    clear = left - (POPUP_X + POPUP_ROW_X)
    return shapes.focus(width + 2 * clear, POPUP_ROW, inset_x=clear, inset_y=4)


def pictures():
    table = {
        # Page, masks and the navigation bar.
        "bg.png": lambda: shapes.page_background(1280, 720),
        "float-win-mask.png": lambda: shapes.flat(1280, 720, palette.MASK),
        "nav-logo.png": lambda: logo(180, 50),
        "icon-back.png": icon(48, 48, glyphs.back),
        # Status icons (drawn centred in 33 x 32 boxes).
        "ic-batery-100%.png": icon(32, 32, glyphs.battery(1.0)),
        "ic-batery-75%.png": icon(32, 32, glyphs.battery(0.75)),
        "ic-batery-50%.png": icon(32, 32, glyphs.battery(0.5)),
        "ic-batery-25%.png": icon(32, 32, glyphs.battery(0.25, warn=True)),
        "ic-batery-0%.png": icon(32, 32, glyphs.battery(0.0, warn=True)),
        "ic-charging.png": charging_bolt,
        "ic-sound-n.png": icon(30, 30, glyphs.sound_on),
        "ic-sound-mute.png": icon(30, 30, glyphs.sound_mute),
        "ic-wifi-01.png": icon(30, 30, glyphs.wifi(1)),
        "ic-wifi-02.png": icon(30, 30, glyphs.wifi(2)),
        "ic-wifi-03.png": icon(30, 30, glyphs.wifi(3)),
        "icon-hotspot.png": icon(30, 30, glyphs.hotspot),
        "icon-bluetooth.png": icon(30, 30, glyphs.bluetooth),
        "icon-bluetooth-headphone.png": icon(30, 30, glyphs.headphone),
        "icon-bluetooth-gamepad.png": icon(30, 30, glyphs.gamepad),
        # Button hints.
        "tips-A.png": badge(36, 36, "A"),
        "tips-B.png": badge(36, 36, "B"),
        "tips-L.png": badge(44, 32, "L"),
        "tips-R.png": badge(44, 32, "R"),
        "tips-MENU.png": badge(72, 32, "MENU"),
        "tips-MENU2.png": badge(72, 32, "MENU"),
        "tips-SELECT.png": badge(84, 32, "SELECT"),
        "tips-START.png": badge(76, 32, "START"),
        "button-tips-X.png": badge(36, 36, "X"),
        "button-tips-Y.png": badge(36, 36, "Y"),
        "button-tips-L.png": badge(44, 32, "L"),
        "button-tips-R.png": badge(44, 32, "R"),
        "button-tips-START.png": badge(76, 32, "START"),
        # Busy animation.
        "progress-dot1.png": busy_dots(1),
        "progress-dot2.png": busy_dots(2),
        "progress-dot3.png": busy_dots(3),
        "progress-dot4.png": busy_dots(4),
        # Main page tiles, grids and the Best strip.
        "flow-item-bg-f-320.png": tile(320, 320, True),
        "flow-item-bg-n-320.png": tile(320, 320, False),
        "flow-item-bg-n-250.png": tile(250, 250, False),
        "grid-item-bg-f.png": tile(280, 240, True),
        "grid-item-bg-n.png": tile(280, 240, False),
        "best-mask-selected.png": tile(360, 420, True, masked=True),
        "best-mask-unselected.png": tile(360, 420, False, masked=True),
        "main-nav-sel-left.png": tab_mark(16, "sel", True, False),
        "main-nav-sel-mid.png": tab_mark(8, "sel", False, False),
        "main-nav-sel-right.png": tab_mark(16, "sel", False, True),
        "main-nav-light-left.png": tab_mark(16, "light", True, False),
        "main-nav-light-mid.png": tab_mark(8, "light", False, False),
        "main-nav-light-right.png": tab_mark(16, "light", False, True),
        # List rows and their icons.
        "ic-folder.png": icon(48, 48, glyphs.folder),
        "ic-file.png": icon(48, 48, glyphs.file),
        "ic-game.png": icon(48, 48, glyphs.game),
        "ic-game-530.png": game_placeholder(100, 75),
        "ic-game-580.png": game_placeholder(400, 300),
        "ic-video.png": icon(48, 48, glyphs.video),
        "icon-game-type.png": lambda: shapes.badge(48, 28, "GAME", focused=True),
        "icon-star.png": icon(32, 32, glyphs.star),
        "icon-app-default.png": lambda: shapes.icon(80, 80, glyphs.app),
        "icon-player.png": icon(120, 120, glyphs.play),
        "bg-list-long-a.png": focus(1260, 96),
        "bg-list-long-n.png": row(1260, 96),
        "bg-list-f.png": focus(PLAYER_ROW_W, 72, inset_x=PLAYER_ROW_MARGIN),
        "bg-list-n.png": row(PLAYER_ROW_W, 72, inset_x=PLAYER_ROW_MARGIN),
        "list-item-1line-sort-bg-f.png": focus(1260, 72),
        "list-item-1line-sort-bg-n.png": row(1260, 72),
        "list-item-2line-long-bg-f.png": focus(1260, 110),
        "list-item-2line-long-bg-n.png": row(1260, 110),
        "list-item-2line-short-bg-f.png": focus(820, 110),
        "list-item-2line-short-bg-n.png": row(820, 110),
        "ic-left-arrow-a.png": icon(32, 32, glyphs.arrow("left"), FOCUSED, CHEVRON_STROKE),
        "ic-left-arrow-n.png": icon(32, 32, glyphs.arrow("left"), palette.TEXT_SECONDARY, CHEVRON_STROKE),
        "ic-right-arrow-a.png": icon(32, 32, glyphs.arrow("right"), FOCUSED, CHEVRON_STROKE),
        "ic-right-arrow-n.png": icon(32, 32, glyphs.arrow("right"), palette.TEXT_SECONDARY, CHEVRON_STROKE),
        # Pop-up menus, dialogs and buttons.
        # The frame's number is one more than the rows it holds.
        "bg-menu-item.png": menu_focus,
        "bg-menu-02.png": menu_frame(1),
        "bg-menu-03.png": menu_frame(2),
        "bg-menu-04.png": menu_frame(3),
        "bg-menu-05.png": menu_frame(4),
        "bg-menu-09.png": menu_frame(8),
        "pop-bg.png": panel(800, DIALOG_H),
        "btn-bg-f.png": key(240, 64, True),
        "btn-bg-n.png": key(240, 64, False),
        "checkbox-checked.png": checkbox(True),
        "checkbox-uncheck.png": checkbox(False),
        "tick-focused.png": icon(40, 40, glyphs.check, FOCUSED),
        "sw-on.png": toggle(True),
        "sw-off.png": toggle(False),
        # Settings tab: focused (green) and normal pictures. The value field
        # spans a value row's two arrows, x + 745 to x + 1205.
        "bg-setting-textfield.png": field(460, 64),
        # On-screen keyboard (its panels and keys: keyboard_pictures.py).
        "ic-shift.png": icon(40, 40, glyphs.shift),
        "ic-shift-active.png": icon(40, 40, glyphs.shift, FOCUSED),
        "ic-space.png": icon(40, 40, glyphs.space),
        "ic-delete.png": icon(40, 40, glyphs.delete),
        "ic-OK.png": icon(40, 40, glyphs.check),
        "ic-abc.png": lambda: _word(40, 40, "abc"),
        "ic-symbol.png": lambda: _word(40, 40, "#+="),
        # Wi-Fi rows.
        "ic-setting-wifi-01.png": icon(40, 40, glyphs.wifi(1)),
        "ic-setting-wifi-02.png": icon(40, 40, glyphs.wifi(2)),
        "ic-setting-wifi-03.png": icon(40, 40, glyphs.wifi(3)),
        "wifi-connected.png": icon(32, 32, glyphs.check, FOCUSED),
        "wifi-locked.png": icon(32, 32, glyphs.lock, palette.TEXT_SECONDARY),
        # Stick calibration (the IO test's pictures: key_test_pictures.py).
        "joypad-pad.png": icon(200, 200, glyphs.controller_pad),
        "joypad-spot.png": icon(24, 24, glyphs.dot),
        # Video player, at its places: the video area (650, 85, 610, 360)
        # with the play icon in its middle, the panel below it (650, 455)
        # with the bar at (670, 475), the buttons at y 540 and the hints at
        # y 610; full screen: the title band at (20, 20) and the panel at
        # (20, 596) with its bar at (40, 616); the row marker at x 560 of a
        # 96-pixel browser row.
        "bg-control-panel.png": lambda: shapes.panel(610, 190, palette.RADIUS_PANEL, palette.PANEL, shadow=False),
        "bg-control-panel-full.png": lambda: shapes.panel(1240, 104, palette.RADIUS_PANEL,
                                                          palette.rgb("#0B0F14", 0.8), shadow=False),
        "bg-full-screen-title.png": lambda: shapes.panel(1240, 64, palette.RADIUS_PANEL,
                                                         palette.rgb("#0B0F14", 0.8), shadow=False),
        "bg-video-window.png": lambda: shapes.flat(610, 360, palette.rgb("#000000")),
        "bg-progress.png": bar(1000, 12, palette.DIVIDER),
        "progress-bg.png": bar(570, 8, palette.DIVIDER),
        "progress-bg-full.png": bar(1200, 8, palette.DIVIDER),
        "progress-Full.png": bar(1000, 8, palette.ACCENT),
        "progress-slider-left.png": bar(8, 8, palette.ACCENT, radius=4),
        "progress-slider-middle.png": lambda: shapes.flat(8, 8, palette.ACCENT),
        "progress-slider-right.png": bar(8, 8, palette.ACCENT, radius=4),
        "btn-play.png": icon(64, 64, glyphs.play),
        "btn-pause.png": icon(64, 64, glyphs.pause),
        "btn-next.png": icon(64, 64, glyphs.skip("next")),
        "btn-previous.png": icon(64, 64, glyphs.skip("previous")),
        "btn-full-screen.png": icon(64, 64, glyphs.fullscreen),
        "btn-config.png": icon(64, 64, glyphs.gear),
        "show-pause.png": icon(36, 36, glyphs.pause),
        "show-player.png": icon(36, 36, glyphs.play),
    }
    settings = {
        "display": glyphs.display, "volume": glyphs.sound_on, "bluetooth": glyphs.bluetooth,
        "wifi": glyphs.wifi(3), "hotspot": glyphs.hotspot, "keymap": glyphs.keymap,
        "system": glyphs.gear, "theme": glyphs.paint_palette, "store": glyphs.store,
    }
    for name, glyph in settings.items():
        table["ic-%s.png" % name] = icon(96, 96, glyph, FOCUSED)
        table["ic-%s-n.png" % name] = icon(96, 96, glyph)
    table["ic-vibration.png"] = icon(96, 96, glyphs.vibration)
    return table


def _word(w, h, text):
    image = shapes.surface(w, h)
    ctx = cairo.Context(image)
    shapes.text_centred(ctx, text, w / 2.0, h / 2.0, 16, palette.TEXT)
    return image
