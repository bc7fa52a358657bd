"""Home-screen art: the top bar's backdrop, avatar frame and placeholder avatar, the currency pills
with their withdrawal tag and the pseudo-money icon, the round feature buttons of the bottom row
(garden, back to the puzzle, friends, lucky wheel, check-in, save box), their name ribbon, the red
dot, and the locked garden button with its padlock. Label "lab_ui_sprite", 100 px per unit (reference pixels).
"""
import math

import cairo

from common import (disc_button, fill_outlined, glossy_highlight, linear, radial, raised_card, rounded_rect, save_ui,
                    set_rgba, star_path, surface, symbol_path, tick)

BTN = 168  # feature button size


def top_bg():
    # A deep-blue band with a rounded lower rim, translucent so the scene shows through a little.
    w, h = 1080, 330
    s, ctx = surface(w, h)
    ctx.move_to(0, 0)
    ctx.line_to(w, 0)
    ctx.line_to(w, h - 70)
    ctx.curve_to(w, h - 20, w - 40, h - 10, w - 90, h - 10)
    ctx.line_to(90, h - 10)
    ctx.curve_to(40, h - 10, 0, h - 20, 0, h - 70)
    ctx.close_path()
    ctx.set_source(linear(0, 0, 0, h, [(0, (0.10, 0.24, 0.52, 0.96)), (0.7, (0.16, 0.36, 0.70, 0.92)),
                                       (1, (0.22, 0.46, 0.82, 0.90))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(0.62, 0.84, 1, 0.9)
    ctx.set_line_width(5)
    ctx.stroke()
    # Soft sparkle dots along the band.
    for i, (x, y, r) in enumerate(((120, 40, 5), (300, 26, 3), (520, 48, 4), (760, 30, 5), (960, 52, 3))):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.35 if i % 2 else 0.5)
        ctx.fill()
    return s


def pill():
    # Counter pill: dark translucent capsule with a light rim (sliced: the caps keep their shape).
    s, ctx = surface(160, 96)
    raised_card(ctx, 4, 4, 152, 84, 42, linear(0, 4, 0, 88, [(0, (0.05, 0.12, 0.30, 0.85)), (1, (0.08, 0.18, 0.42, 0.85))]),
                (0.75, 0.9, 1, 0.8), 3, drop=4)
    return s


def tag():
    # The orange "withdraw" tag on a counter pill.
    s, ctx = surface(112, 56)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 4, 4, 104, 46, 23),
                  linear(0, 4, 0, 50, [(0, "#ffd35a"), (1, "#ff8a1c")]), "#8a3a00", 3)
    glossy_highlight(ctx, 16, 8, 80, 16, 0.6)
    return s


def avatar_frame():
    s, ctx = surface(176, 176)
    c = 88
    ctx.arc(c, c + 4, 80, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    ctx.arc(c, c, 80, 0, 2 * math.pi)
    ctx.arc_negative(c, c, 64, 2 * math.pi, 0)
    ctx.set_source(linear(0, 8, 0, 168, [(0, "#fff3a0"), (0.5, "#ffc21f"), (1, "#d08300")]))
    ctx.fill()
    for r, a in ((80, 0.9), (64, 0.9)):
        ctx.arc(c, c, r, 0, 2 * math.pi)
        set_rgba(ctx, "#6b3a00", a)
        ctx.set_line_width(4)
        ctx.stroke()
    star_path(ctx, c, 16, 16, 7, 5, round_r=1)
    fill_outlined(ctx, lambda: None, "#fff6c0", "#6b3a00", 2.5)
    return s


def avatar():
    # The avatar placeholder: a round smiling face on a sky disc.
    s, ctx = surface(128, 128)
    ctx.arc(64, 64, 62, 0, 2 * math.pi)
    ctx.set_source(radial(64, 50, 6, 64, [(0, "#cfefff"), (1, "#6cc0f4")], fx=50, fy=40))
    ctx.fill()
    # Shoulders and head.
    ctx.save()
    ctx.arc(64, 64, 62, 0, 2 * math.pi)
    ctx.clip()
    fill_outlined(ctx, lambda: ctx.arc(64, 136, 50, 0, 2 * math.pi), linear(0, 90, 0, 130, [(0, "#ff8a5a"), (1, "#e0482a")]),
                  "#5c1a0a", 3)
    ctx.restore()
    fill_outlined(ctx, lambda: ctx.arc(64, 56, 28, 0, 2 * math.pi),
                  radial(58, 48, 4, 30, [(0, "#ffe8d0"), (1, "#f7c09a")]), "#6b3a1a", 3)
    for x in (54, 74):
        ctx.arc(x, 54, 3.5, 0, 2 * math.pi)
        set_rgba(ctx, "#3a1a0a")
        ctx.fill()
    ctx.arc(64, 62, 10, 0.15 * math.pi, 0.85 * math.pi)
    set_rgba(ctx, "#8a2a1a")
    ctx.set_line_width(3)
    ctx.stroke()
    glossy_highlight(ctx, 30, 8, 68, 30, 0.35)
    return s


def red_dot():
    s, ctx = surface(48, 48)
    fill_outlined(ctx, lambda: ctx.arc(24, 25, 20, 0, 2 * math.pi),
                  radial(20, 20, 2, 20, [(0, "#ff8a80"), (1, "#e01e1e")], fx=18, fy=16), "#ffffff", 4)
    glossy_highlight(ctx, 14, 9, 20, 9, 0.7)
    return s


def money_icon():
    # Pseudo money: a green banknote with a yuan sign.
    s, ctx = surface(96, 80)
    ink = "#0d3d10"
    ctx.save()
    ctx.translate(48, 40)
    ctx.rotate(-0.18)
    fill_outlined(ctx, lambda: rounded_rect(ctx, -40, -24, 80, 48, 8),
                  linear(0, -24, 0, 24, [(0, "#8ff07a"), (1, "#2fa52a")]), ink, 3.5)
    ctx.arc(0, 0, 15, 0, 2 * math.pi)
    set_rgba(ctx, "#e8ffd8")
    ctx.fill()
    set_rgba(ctx, "#21821f")
    ctx.set_line_width(3)
    ctx.move_to(-7, -9)
    ctx.line_to(0, -1)
    ctx.line_to(7, -9)
    ctx.move_to(0, -1)
    ctx.line_to(0, 10)
    ctx.move_to(-6, 1)
    ctx.line_to(6, 1)
    ctx.move_to(-6, 6)
    ctx.line_to(6, 6)
    ctx.stroke()
    ctx.restore()
    glossy_highlight(ctx, 18, 14, 50, 12, 0.5)
    return s


def ribbon():
    # Name ribbon under a feature button (sliced).
    s, ctx = surface(120, 52)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 3, 3, 114, 44, 18),
                  linear(0, 3, 0, 47, [(0, "#ffffff"), (1, "#ffe7b0")]), "#8a4a10", 3)
    return s


def button_base(ctx, top, bottom, ink):
    """The round feature-button disc: shadow, rim, lit face and gloss."""
    c = BTN / 2
    disc_button(ctx, c, c, 74, linear(0, 10, 0, 158, [(0, top), (1, bottom)]), ink, 5, drop=6, shadow=0.28)
    ctx.arc(c, c, 62, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.set_line_width(3)
    ctx.stroke()
    glossy_highlight(ctx, 34, 16, 100, 44, 0.45)


def btn_garden():
    s, ctx = surface(BTN, BTN)
    button_base(ctx, "#9bf07a", "#2f9a2a", "#0d3d10")
    # A fruit tree with apples.
    fill_outlined(ctx, lambda: rounded_rect(ctx, 76, 84, 16, 46, 5),
                  linear(76, 0, 92, 0, [(0, "#b0743a"), (1, "#6e4018")]), "#3d2008", 3)

    def crown():
        for dx, dy, r in ((84, 62, 30), (62, 78, 22), (106, 78, 22), (84, 86, 22)):
            ctx.new_sub_path()
            ctx.arc(dx, dy, r, 0, 2 * math.pi)
    crown()
    set_rgba(ctx, "#0d3d10")
    ctx.set_line_width(6)
    ctx.stroke()
    crown()
    ctx.set_source(radial(74, 54, 4, 50, [(0, "#c8ff9a"), (0.6, "#5ccc3a"), (1, "#2a8a26")]))
    ctx.fill()
    for x, y in ((68, 70), (98, 64), (86, 92), (108, 88)):
        fill_outlined(ctx, lambda: ctx.arc(x, y, 7, 0, 2 * math.pi), "#ff4040", "#5c0d14", 2)
    return s


def btn_comb():
    # Back to the puzzle: three blocks of the board's colours.
    s, ctx = surface(BTN, BTN)
    button_base(ctx, "#8fd0ff", "#1550b0", "#0b2659")
    for (x, y, col, sym) in ((48, 78, "#f0473c", "heart"), (88, 78, "#ffc21f", "star"), (68, 42, "#2e8cf4", "drop")):
        fill_outlined(ctx, lambda: rounded_rect(ctx, x - 2, y + 12, 40, 40, 9), col, "#202040", 3.5)
        symbol_path(ctx, sym, x + 18, y + 32, 11)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()
    return s


def btn_friend():
    s, ctx = surface(BTN, BTN)
    button_base(ctx, "#ffc98a", "#e0641a", "#5e2400")
    for (x, col, r) in ((64, "#ffe8d0", 16), (104, "#ffd8b0", 16)):
        fill_outlined(ctx, lambda: ctx.arc(x, 104, 24, math.pi, 2 * math.pi), "#ffffff", "#5e2400", 3)
        fill_outlined(ctx, lambda: ctx.arc(x, 70, r, 0, 2 * math.pi), col, "#5e2400", 3)
    return s


def btn_spin():
    # Lucky wheel: coloured segments, gold rim, pointer.
    s, ctx = surface(BTN, BTN)
    button_base(ctx, "#d5b2ff", "#5d2db0", "#2a0f57")
    c, r = BTN / 2, 48
    cols = ["#f0473c", "#ffc21f", "#2e8cf4", "#46c03a", "#ff8a24", "#9b5bf0"]
    for i in range(12):
        a0, a1 = i * math.pi / 6, (i + 1) * math.pi / 6
        ctx.move_to(c, c + 4)
        ctx.arc(c, c + 4, r, a0, a1)
        ctx.close_path()
        set_rgba(ctx, cols[i % 6])
        ctx.fill()
    ctx.arc(c, c + 4, r, 0, 2 * math.pi)
    set_rgba(ctx, "#ffd24a")
    ctx.set_line_width(7)
    ctx.stroke()
    ctx.arc(c, c + 4, r + 4, 0, 2 * math.pi)
    set_rgba(ctx, "#6b3a00")
    ctx.set_line_width(2.5)
    ctx.stroke()
    fill_outlined(ctx, lambda: ctx.arc(c, c + 4, 10, 0, 2 * math.pi), "#fff3a0", "#6b3a00", 2.5)

    def pointer():
        ctx.move_to(c - 10, 26)
        ctx.line_to(c + 10, 26)
        ctx.line_to(c, 46)
        ctx.close_path()
    fill_outlined(ctx, pointer, "#ff4040", "#5c0d14", 2.5)
    return s


def btn_sign():
    # Daily check-in: a calendar page with a tick.
    s, ctx = surface(BTN, BTN)
    button_base(ctx, "#ff9277", "#b01f23", "#5c0d14")
    fill_outlined(ctx, lambda: rounded_rect(ctx, 44, 48, 80, 74, 10), "#ffffff", "#5c0d14", 3.5)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 44, 48, 80, 22, 8), "#ff5a4a", "#5c0d14", 3.5)
    for x in (62, 106):
        fill_outlined(ctx, lambda: rounded_rect(ctx, x - 4, 38, 8, 20, 4), "#ffd24a", "#5c0d14", 2.5)
    tick(ctx, (64, 96), (80, 110), (106, 80), "#2fa52a", 8)
    return s


def btn_savebox():
    # Save box: a steel safe with a gold dial and a coin on top.
    s, ctx = surface(BTN, BTN)
    button_base(ctx, "#ffec8a", "#d08300", "#6b3a00")
    fill_outlined(ctx, lambda: rounded_rect(ctx, 40, 52, 88, 76, 12),
                  linear(0, 52, 0, 128, [(0, "#8aa4c8"), (1, "#3e5a86")]), "#1a2a44", 4)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 50, 62, 68, 56, 8), "#5a78a8", "#1a2a44", 2.5)
    fill_outlined(ctx, lambda: ctx.arc(84, 90, 15, 0, 2 * math.pi),
                  radial(80, 86, 2, 15, [(0, "#fff6a8"), (1, "#e89600")]), "#6b3a00", 3)
    ctx.move_to(84, 90)
    ctx.line_to(84, 78)
    set_rgba(ctx, "#6b3a00")
    ctx.set_line_width(3)
    ctx.stroke()
    fill_outlined(ctx, lambda: ctx.arc(110, 48, 14, 0, 2 * math.pi),
                  radial(106, 44, 2, 14, [(0, "#fff6a8"), (1, "#ffb000")]), "#6b3a00", 3)
    return s


def btn_garden_locked():
    # The garden button before it unlocks: the same art drained of colour and dimmed.
    s = btn_garden()
    ctx = cairo.Context(s)
    ctx.set_operator(cairo.OPERATOR_HSL_SATURATION)
    ctx.set_source_rgb(0.5, 0.5, 0.5)
    ctx.mask_surface(s, 0, 0)
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(0.25, 0.28, 0.35, 0.35)
    ctx.paint()
    return s


def lock():
    s, ctx = surface(76, 88)
    ctx.arc(38, 36, 20, math.pi, 2 * math.pi)
    ctx.line_to(58, 46)
    ctx.move_to(18, 46)
    ctx.line_to(18, 36)
    set_rgba(ctx, "#3a3a4a")
    ctx.set_line_width(14)
    ctx.stroke()
    ctx.arc(38, 36, 20, math.pi, 2 * math.pi)
    ctx.line_to(58, 46)
    ctx.move_to(18, 46)
    ctx.line_to(18, 36)
    set_rgba(ctx, "#c8d0e0")
    ctx.set_line_width(8)
    ctx.stroke()
    fill_outlined(ctx, lambda: rounded_rect(ctx, 8, 42, 60, 42, 10),
                  linear(0, 42, 0, 84, [(0, "#ffe070"), (1, "#e09000")]), "#6b3a00", 4)
    fill_outlined(ctx, lambda: ctx.arc(38, 60, 6, 0, 2 * math.pi), "#6b3a00", "#6b3a00", 1)
    ctx.rectangle(35, 62, 6, 12)
    set_rgba(ctx, "#6b3a00")
    ctx.fill()
    glossy_highlight(ctx, 16, 46, 40, 12, 0.55)
    return s


def generate():
    save_ui(top_bg(), "ui_home_topbg")
    save_ui(pill(), "ui_home_pill", border=(46, 46, 46, 46))
    save_ui(tag(), "ui_home_tag", border=(26, 26, 26, 26))
    save_ui(avatar_frame(), "ui_home_avatar_frame")
    save_ui(avatar(), "ui_home_avatar")
    save_ui(red_dot(), "ui_home_dot")
    save_ui(money_icon(), "ui_home_money")
    save_ui(ribbon(), "ui_home_ribbon", border=(22, 22, 22, 22))
    save_ui(btn_garden(), "ui_home_btn_garden")
    save_ui(btn_comb(), "ui_home_btn_comb")
    save_ui(btn_friend(), "ui_home_btn_friend")
    save_ui(btn_spin(), "ui_home_btn_spin")
    save_ui(btn_sign(), "ui_home_btn_sign")
    save_ui(btn_savebox(), "ui_home_btn_savebox")
    save_ui(btn_garden_locked(), "ui_home_btn_garden_locked")
    save_ui(lock(), "ui_home_lock")
