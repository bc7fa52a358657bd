"""Withdrawal screens' art: the cream panel and the red header, tier cards in their three states
(available, used up, selected), the uses-left ribbon, the big and small buttons, the progress bar, the gold
tier row, the withdrawn stamp, history rows, the success notice's burst, the pseudo-money panel,
the ticker strip, the default avatar and the close button. 9-slice borders where a sprite is
stretched. Label "lab_ui_sprite", 100 px per unit.
"""
import math

from common import (bar_fill_sprite, bar_track_sprite, cross, disc_button, fill_outlined, glossy_highlight, glow_disc,
                    inner_rim, light_rays, linear, radial, raised_card, rounded_rect, save_ui, set_rgba, star_path,
                    surface, tick)



def card(w, h, r, top, bottom, ink, line=5, gloss=0.35, shadow=0.22):
    s, ctx = surface(w, h)
    raised_card(ctx, 4, 4, w - 8, h - 12, r, linear(0, 4, 0, h - 8, [(0, top), (1, bottom)]), ink, line, drop=4,
                shadow=(0, 0, 0, shadow))
    if gloss:
        glossy_highlight(ctx, 14, 8, w - 28, min(40, h * 0.3), gloss)
    return s


def panel():
    # Cream sheet with a soft inner rim: the body of every withdrawal screen.
    s, ctx = surface(160, 160)
    raised_card(ctx, 4, 4, 152, 146, 40, linear(0, 4, 0, 150, [(0, "#fff8e6"), (1, "#ffe9c4")]), "#b5561c", 6, drop=6,
                shadow=(0.3, 0, 0, 0.28))
    inner_rim(ctx, 16, 16, 128, 122, 30, (1, 0.78, 0.45, 0.55), 3)
    return s


def header():
    # The red top bar with gold trim and a faint coin pattern.
    s, ctx = surface(200, 200)
    ctx.rectangle(0, 0, 200, 200)
    ctx.set_source(linear(0, 0, 0, 200, [(0, "#ff5a3c"), (0.7, "#e52a2a"), (1, "#c21a22")]))
    ctx.fill()
    for x, y in ((40, 60), (150, 40), (100, 130), (30, 160), (170, 150)):
        ctx.arc(x, y, 16, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.85, 0.4, 0.12)
        ctx.fill()
    ctx.rectangle(0, 186, 200, 14)
    ctx.set_source(linear(0, 186, 0, 200, [(0, "#ffe27a"), (1, "#d89a1a")]))
    ctx.fill()
    return s


def tier_card(state):
    if state == 0:
        return card(236, 176, 26, "#fffdf4", "#ffe0a6", "#d8862a", 5)
    if state == 1:
        return card(236, 176, 26, "#f1ede6", "#d3cdc4", "#9c948a", 5, gloss=0.2)
    # Selected: warm orange with a bright gold rim and a glow.
    s, ctx = surface(236, 176)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 8, 8, 220, 156, 24),
                  linear(0, 8, 0, 164, [(0, "#fff2b8"), (1, "#ffb84a")]), "#e05a10", 7)
    inner_rim(ctx, 16, 16, 204, 140, 18, (1, 1, 1, 0.7), 3)
    glossy_highlight(ctx, 20, 12, 196, 40, 0.5)
    return s


def ribbon():
    # The uses-left tag on a tier card's corner.
    s, ctx = surface(120, 48)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 3, 3, 114, 40, 18),
                  linear(0, 3, 0, 43, [(0, "#ff7a4a"), (1, "#e0262a")]), "#8a1010", 3)
    glossy_highlight(ctx, 12, 5, 96, 14, 0.45)
    return s


def button(top, bottom, ink):
    s, ctx = surface(200, 110)
    rounded_rect(ctx, 4, 14, 192, 92, 44)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    raised_card(ctx, 4, 4, 192, 90, 44, linear(0, 4, 0, 94, [(0, top), (1, bottom)]), ink, 5, drop=6, shadow=ink)
    glossy_highlight(ctx, 24, 8, 152, 30, 0.55)
    return s


def bar_bg():
    return bar_track_sprite(120, 44, 3, linear(0, 3, 0, 41, [(0, "#7a2a12"), (1, "#a8482a")]), "#5a1a08", 3)


def bar_fill():
    return bar_fill_sprite(120, 36, 2, [(0, "#fff27a"), (0.5, "#ffc21f"), (1, "#f08a00")])


def dot_bg():
    # The sheet under the tier grid: a dotted rim around a plain centre (the centre stretches).
    s, ctx = surface(120, 120)
    rounded_rect(ctx, 2, 2, 116, 116, 30)
    ctx.set_source(linear(0, 0, 0, 120, [(0, "#ffe4b0"), (1, "#ffd89a")]))
    ctx.fill()
    rounded_rect(ctx, 12, 12, 96, 96, 22)
    ctx.set_source_rgba(0.85, 0.5, 0.15, 0.45)
    ctx.set_dash([0.1, 12])
    ctx.set_line_cap(1)
    ctx.set_line_width(4.5)
    ctx.stroke()
    ctx.set_dash([])
    return s


def stamp():
    # The withdrawn mark: a tilted round seal with a tick.
    s, ctx = surface(150, 150)
    ctx.translate(75, 75)
    ctx.rotate(math.radians(-18))
    for r, w, a in ((62, 6, 0.9), (50, 3, 0.8)):
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.set_source_rgba(0.85, 0.12, 0.12, a)
        ctx.set_line_width(w)
        ctx.stroke()
    tick(ctx, (-24, 2), (-6, 20), (28, -18), (0.85, 0.12, 0.12, 0.95), 11)
    return s


def burst():
    # The success notice's rays behind the amount.
    s, ctx = surface(400, 400)
    light_rays(ctx, 200, 200, 16, 200, 0.09, radial(200, 200, 10, 200, [(0, (1, 0.95, 0.5, 0.75)), (1, (1, 0.8, 0.3, 0))]))
    glow_disc(ctx, 200, 200, 10, 110, [(0, (1, 1, 0.8, 0.9)), (1, (1, 0.85, 0.4, 0))])
    for x, y, r in ((90, 110, 14), (320, 90, 10), (300, 300, 16), (100, 290, 10)):
        star_path(ctx, x, y, r, r * 0.45, 5, round_r=1)
        ctx.set_source_rgba(1, 1, 0.85, 0.95)
        ctx.fill()
    return s


def lamp_bg():
    s, ctx = surface(240, 72)
    rounded_rect(ctx, 2, 2, 236, 68, 34)
    ctx.set_source(linear(0, 0, 240, 0, [(0, (0.55, 0.05, 0.05, 0)), (0.15, (0.55, 0.05, 0.05, 0.78)),
                                         (0.85, (0.55, 0.05, 0.05, 0.78)), (1, (0.55, 0.05, 0.05, 0))]))
    ctx.fill()
    rounded_rect(ctx, 2, 2, 236, 68, 34)
    ctx.set_source(linear(0, 0, 240, 0, [(0, (1, 0.85, 0.4, 0)), (0.2, (1, 0.85, 0.4, 0.8)),
                                         (0.8, (1, 0.85, 0.4, 0.8)), (1, (1, 0.85, 0.4, 0))]))
    ctx.set_line_width(2.5)
    ctx.stroke()
    return s


def avatar():
    s, ctx = surface(96, 96)
    fill_outlined(ctx, lambda: ctx.arc(48, 48, 44, 0, 2 * math.pi), linear(0, 4, 0, 92, [(0, "#ffe7b0"), (1, "#f5b85a")]),
                  "#a0581c", 4)
    ctx.arc(48, 38, 15, 0, 2 * math.pi)
    set_rgba(ctx, "#ffffff", 0.95)
    ctx.fill()
    ctx.save()
    ctx.arc(48, 48, 42, 0, 2 * math.pi)
    ctx.clip()
    ctx.arc(48, 86, 28, math.pi, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    return s


def close_btn():
    s, ctx = surface(96, 96)
    disc_button(ctx, 48, 48, 42, radial(48, 40, 4, 44, [(0, "#ffffff"), (1, "#ffd7c2")], fx=40, fy=30), "#b0301c", 5)
    cross(ctx, 48, 48, 18 * math.cos(math.pi / 4), "#d0361e", 9)
    return s


def red_envelope():
    # The pseudo-money panel's big envelope.
    s, ctx = surface(300, 220)
    ink = "#6a0a10"
    fill_outlined(ctx, lambda: rounded_rect(ctx, 10, 10, 280, 200, 26),
                  linear(0, 10, 0, 210, [(0, "#ff5848"), (1, "#c0141e")]), ink, 6)

    def flap():
        ctx.move_to(12, 60)
        ctx.curve_to(90, 130, 210, 130, 288, 60)
        ctx.line_to(288, 36)
        ctx.curve_to(288, 20, 276, 12, 262, 12)
        ctx.line_to(38, 12)
        ctx.curve_to(24, 12, 12, 20, 12, 36)
        ctx.close_path()
    fill_outlined(ctx, flap, linear(0, 12, 0, 120, [(0, "#ff8a70"), (1, "#e0282a")]), ink, 4)
    fill_outlined(ctx, lambda: ctx.arc(150, 108, 30, 0, 2 * math.pi),
                  radial(150, 108, 4, 30, [(0, "#fff6b0"), (1, "#f0a800")], fx=142, fy=98), "#7a4000", 4)
    glossy_highlight(ctx, 30, 140, 80, 40, 0.2)
    return s


def generate():
    save_ui(panel(), "wd_panel", border=(56, 56, 56, 56))
    save_ui(header(), "wd_header", border=(0, 30, 0, 0))
    for i in range(3):
        save_ui(tier_card(i), "wd_tier_%d" % i, border=(40, 40, 40, 40))
    save_ui(ribbon(), "wd_ribbon", border=(22, 20, 22, 20))
    save_ui(button("#ffd45a", "#ff8a1c", "#9a4300"), "wd_btn_gold", border=(50, 50, 50, 50))
    save_ui(button("#ff7a5a", "#e0242a", "#7a0a10"), "wd_btn_red", border=(50, 50, 50, 50))
    save_ui(button("#e6e2dc", "#b2aca4", "#6e6860"), "wd_btn_gray", border=(50, 50, 50, 50))
    save_ui(bar_bg(), "wd_bar_bg", border=(22, 20, 22, 20))
    save_ui(bar_fill(), "wd_bar_fill")
    save_ui(dot_bg(), "wd_dot_bg", border=(36, 36, 36, 36))
    save_ui(card(200, 160, 30, "#fffaf0", "#ffe6bc", "#d27a22", 5), "wd_row", border=(44, 44, 44, 44))
    save_ui(stamp(), "wd_stamp")
    save_ui(burst(), "wd_burst")
    save_ui(lamp_bg(), "wd_lamp", border=(40, 0, 40, 0))
    save_ui(avatar(), "wd_avatar")
    save_ui(close_btn(), "wd_close")
    save_ui(red_envelope(), "wd_envelope")
