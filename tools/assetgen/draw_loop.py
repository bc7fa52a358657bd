"""Level-loop art: the level screen's bars, goal tray, star bar and booster buttons (hammer, spring
fist and anvil icons with their count badge), the floating and board-cell red packets, the ticker
strip, the result panel with its stars, ribbon and reward slots, the dead-board panel, the red-packet
offer (closed packets of kinds 1, 2 and 4, the "开" button, the video mark, the progress strip, the
glow) and the reward-screen icons.

Label "lab_ui_sprite", 100 px per unit. The reward icons the game loads by path ("Texture/" + name:
spin_gold_1, spin_red_3 and the seed icons code_1..code_4) are written to assets/Texture.
"""
import math

import cairo

from common import (bar_fill_sprite, bar_track_sprite, cross, disc_button, fill_outlined, glossy_highlight, hex_rgb,
                    inner_rim, linear, mix, play_triangle, radial, raised_card, ribbon_tail, rounded_rect, save_texture,
                    save_ui, set_rgba, star_path, surface)

GOLD = [(0, "#fff4b0"), (0.45, "#ffcf3a"), (1, "#e08a00")]


def panel(w, h, r, top, bottom, ink, rim="#ffffff", rim_alpha=0.7, shadow=10):
    s, ctx = surface(w, h)
    raised_card(ctx, 6, 6, w - 12, h - 12 - shadow, r, linear(0, 6, 0, h - shadow, [(0, top), (1, bottom)]), ink, 6,
                drop=shadow, shadow=(0, 0, 0, 0.28))
    inner_rim(ctx, 16, 16, w - 32, h - 32 - shadow, max(4, r - 10), hex_rgb(rim, rim_alpha), 3)
    return s, ctx


def hud_bar():
    s, ctx = surface(540, 170)
    fill_outlined(ctx, lambda: rounded_rect(ctx, -40, -40, 620, 200, 56),
                  linear(0, 0, 0, 170, [(0, "#3b7de0"), (0.7, "#2a5cb8"), (1, "#1f4790")]), "#102a5c", 8)
    ctx.rectangle(0, 150, 540, 6)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.fill()
    return s


def hud_box():
    s, ctx = panel(210, 190, 36, "#fff8e6", "#ffd98a", "#8a4b00", shadow=8)
    glossy_highlight(ctx, 30, 18, 150, 40, 0.5)
    return s


def goal_tray():
    s, ctx = panel(560, 190, 44, "#ffffff", "#d9ecff", "#1b3f7a", rim="#8fc4ff", shadow=8)
    return s


def goal_slot():
    s, ctx = surface(160, 160)
    fill_outlined(ctx, lambda: ctx.arc(80, 76, 66, 0, 2 * math.pi), radial(80, 70, 10, 66, [(0, "#ffffff"), (1, "#c8e0ff")]),
                  "#6f9bd8", 4)
    return s


def star_track():
    return bar_track_sprite(700, 34, 3, linear(0, 3, 0, 31, [(0, "#0d2350"), (1, "#27457e")]), "#0a1a3a", 4)


def star_fill():
    return bar_fill_sprite(700, 34, 6, [(0, "#fff6a0"), (0.5, "#ffc21f"), (1, "#e07a00")], gloss_inset=14, gloss_h=8)


def star(size, on=True):
    s, ctx = surface(size, size)
    c = size / 2
    ink = "#7a3c00" if on else "#3a4660"
    fill = radial(c * 0.8, c * 0.7, 2, c, GOLD, fx=c * 0.7, fy=c * 0.6) if on else \
        linear(0, 0, 0, size, [(0, "#b8c4dc"), (1, "#6a7894")])
    fill_outlined(ctx, lambda: star_path(ctx, c, c * 1.04, c * 0.92, c * 0.42, 5, round_r=size * 0.03), fill, ink,
                  max(3, size * 0.05))
    if on:
        glossy_highlight(ctx, c * 0.55, c * 0.35, c * 0.7, c * 0.35, 0.7)
    return s


def tool_button():
    s, ctx = surface(190, 190)
    disc_button(ctx, 95, 95, 86, radial(80, 70, 8, 90, [(0, "#fffbe8"), (0.6, "#ffe2a0"), (1, "#f0a83a")], fx=70, fy=55),
                "#8a4b00", 7, drop=6, shadow=0.3)
    ctx.arc(95, 95, 72, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(3)
    ctx.stroke()
    return s


def tool_sign():
    s, ctx = surface(220, 220)
    ctx.arc(110, 110, 104, 0, 2 * math.pi)
    ctx.set_source(radial(110, 110, 70, 108, [(0, (1, 0.95, 0.4, 0)), (0.55, (1, 0.9, 0.3, 0.9)), (1, (1, 0.7, 0.1, 0))]))
    ctx.fill()
    return s


def badge():
    s, ctx = surface(90, 90)
    fill_outlined(ctx, lambda: ctx.arc(45, 45, 38, 0, 2 * math.pi),
                  radial(40, 36, 4, 40, [(0, "#ff8a70"), (0.6, "#e8322c"), (1, "#a4141a")], fx=34, fy=28), "#ffffff", 6)
    return s


def icon_hammer():
    s, ctx = surface(160, 160)
    ink = "#3d1f08"
    ctx.translate(80, 84)
    ctx.rotate(-0.6)
    fill_outlined(ctx, lambda: rounded_rect(ctx, -10, -20, 20, 92, 8),
                  linear(-10, 0, 10, 0, [(0, "#e6b070"), (0.5, "#f7d9a8"), (1, "#a86a30")]), ink, 5)
    fill_outlined(ctx, lambda: rounded_rect(ctx, -56, -62, 112, 54, 14),
                  linear(0, -62, 0, -8, [(0, "#ff8a6e"), (0.5, "#e8463a"), (1, "#a01e22")]), ink, 6)
    for x in (-56, 38):
        fill_outlined(ctx, lambda x=x: rounded_rect(ctx, x, -62, 18, 54, 8),
                      linear(0, -62, 0, -8, [(0, "#fff0c0"), (1, "#e0a040")]), ink, 5)
    glossy_highlight(ctx, -34, -58, 60, 16, 0.6)
    return s


def icon_fist():
    s, ctx = surface(160, 160)
    ink = "#4a0a0a"
    # The coil behind the glove.
    for i in range(5):
        ctx.save()
        ctx.translate(22 + i * 11, 98)
        ctx.scale(7, 20)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source(linear(0, 78, 0, 118, [(0, "#ffffff"), (0.5, "#b8c0cc"), (1, "#5a6270")]))
        ctx.set_line_width(5)
        ctx.stroke()

    def glove():
        ctx.move_to(62, 62)
        ctx.curve_to(80, 36, 130, 32, 148, 62)
        ctx.curve_to(158, 84, 150, 118, 124, 128)
        ctx.curve_to(100, 136, 76, 130, 62, 118)
        ctx.close_path()
    fill_outlined(ctx, glove, radial(118, 76, 5, 70, [(0, "#ff9a80"), (0.5, "#e8322c"), (1, "#9a1218")], fx=110, fy=60), ink, 6)
    ctx.move_to(90, 118)
    ctx.curve_to(100, 104, 126, 104, 132, 116)
    set_rgba(ctx, ink)
    ctx.set_line_width(4)
    ctx.stroke()
    fill_outlined(ctx, lambda: rounded_rect(ctx, 48, 60, 24, 66, 7), linear(0, 60, 0, 126, [(0, "#ffffff"), (1, "#b8c0d0")]),
                  ink, 5)
    glossy_highlight(ctx, 92, 44, 44, 16, 0.65)
    return s


def icon_anvil():
    s, ctx = surface(160, 160)
    ink = "#11141c"

    def anvil():
        ctx.move_to(12, 46)
        ctx.line_to(118, 46)
        ctx.curve_to(138, 46, 150, 54, 152, 64)
        ctx.curve_to(132, 66, 120, 70, 112, 80)
        ctx.line_to(106, 98)
        ctx.line_to(126, 120)
        ctx.line_to(130, 134)
        ctx.line_to(34, 134)
        ctx.line_to(38, 120)
        ctx.line_to(58, 98)
        ctx.line_to(50, 80)
        ctx.curve_to(34, 76, 16, 72, 12, 60)
        ctx.close_path()
    fill_outlined(ctx, anvil, linear(0, 46, 0, 134, [(0, "#b4bfd4"), (0.3, "#6a7690"), (1, "#2a3040")]), ink, 6)
    ctx.rectangle(18, 50, 100, 7)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    # Falling lines above it.
    for x in (50, 80, 110):
        ctx.move_to(x, 14)
        ctx.line_to(x, 34)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.set_line_width(6)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        ctx.move_to(x, 14)
        ctx.line_to(x, 34)
        set_rgba(ctx, "#3a4660")
        ctx.set_line_width(2)
        ctx.stroke()
    return s


def button(w, h, top, bottom, ink):
    s, ctx = surface(w, h)
    raised_card(ctx, 4, 4, w - 8, h - 16, (h - 16) / 2, linear(0, 4, 0, h - 12, [(0, top), (1, bottom)]), ink, 5, drop=8,
                shadow=ink)
    glossy_highlight(ctx, 24, 10, w - 48, (h - 16) * 0.32, 0.55)
    return s


def packet(w, h, kind):
    """A closed red packet: body, flap and a round gold clasp; kind 2 carries a gold '福' ring, kind 4
    a ribbon band."""
    s, ctx = surface(w, h)
    ink = "#5a0a10"
    raised_card(ctx, 10, 8, w - 20, h - 24, w * 0.08, linear(0, 8, 0, h, [(0, "#ff5a4a"), (0.6, "#e0242a"), (1, "#a8101c")]),
                ink, 8, drop=10, shadow=(0, 0, 0, 0.3))
    # Flap.
    fy = h * 0.36

    def flap():
        ctx.move_to(14, h * 0.1)
        ctx.curve_to(w * 0.25, fy + h * 0.06, w * 0.75, fy + h * 0.06, w - 14, h * 0.1)
        ctx.line_to(w - 14, 8 + w * 0.08)
        ctx.curve_to(w - 14, 12, w - 20, 10, w - 30, 10)
        ctx.line_to(30, 10)
        ctx.curve_to(20, 10, 14, 12, 14, 8 + w * 0.08)
        ctx.close_path()
    fill_outlined(ctx, flap, linear(0, 8, 0, fy, [(0, "#ff8a70"), (1, "#e8302e")]), ink, 5)
    # Gold trim along the flap.
    ctx.move_to(22, h * 0.12)
    ctx.curve_to(w * 0.25, fy + h * 0.04, w * 0.75, fy + h * 0.04, w - 22, h * 0.12)
    set_rgba(ctx, "#ffd060", 0.9)
    ctx.set_line_width(4)
    ctx.stroke()
    if kind == 4:
        fill_outlined(ctx, lambda: ctx.rectangle(12, h * 0.84, w - 24, h * 0.07), linear(0, h * 0.84, 0, h * 0.91, GOLD),
                      "#7a3c00", 3)
    if kind == 2:
        for i in range(8):
            a = i * math.pi / 4
            ctx.arc(w / 2 + w * 0.3 * math.cos(a), h * 0.66 + w * 0.3 * math.sin(a), w * 0.025, 0, 2 * math.pi)
            set_rgba(ctx, "#ffd060", 0.85)
            ctx.fill()
    # Clasp.
    r = w * 0.13
    fill_outlined(ctx, lambda: ctx.arc(w / 2, fy + h * 0.02, r, 0, 2 * math.pi),
                  radial(w / 2, fy, 2, r, GOLD, fx=w / 2 - r * 0.3, fy=fy - r * 0.3), "#7a3c00", 4)
    glossy_highlight(ctx, w * 0.12, h * 0.45, w * 0.2, h * 0.4, 0.18)
    return s


def open_button():
    s, ctx = surface(220, 220)
    disc_button(ctx, 110, 110, 96, radial(96, 90, 6, 100, GOLD, fx=84, fy=74), "#7a3c00", 7, drop=8, shadow=0.3)
    ctx.arc(110, 110, 78, 0, 2 * math.pi)
    set_rgba(ctx, "#d88a00")
    ctx.set_line_width(4)
    ctx.stroke()
    glossy_highlight(ctx, 60, 30, 100, 40, 0.6)
    return s


def video_mark():
    s, ctx = surface(96, 72)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 4, 4, 88, 64, 16), linear(0, 4, 0, 68, [(0, "#7cd8ff"), (1, "#1c86e0")]),
                  "#0b2659", 4)
    play_triangle(ctx, 38, 64, 36, 16, "#ffffff")
    return s


def close_button():
    s, ctx = surface(100, 100)
    ctx.arc(50, 50, 44, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.45)
    ctx.fill_preserve()
    set_rgba(ctx, "#ffffff", 0.9)
    ctx.set_line_width(5)
    ctx.stroke()
    cross(ctx, 50, 50, 18, "#ffffff", 8)
    return s


def glow():
    s, ctx = surface(800, 800)
    for i in range(16):
        a = i * math.pi / 8
        ctx.move_to(400, 400)
        ctx.arc(400, 400, 400, a - 0.1, a + 0.1)
        ctx.close_path()
    ctx.set_source(radial(400, 400, 40, 400, [(0, (1, 0.95, 0.6, 0.9)), (1, (1, 0.85, 0.3, 0))]))
    ctx.fill()
    ctx.arc(400, 400, 220, 0, 2 * math.pi)
    ctx.set_source(radial(400, 400, 0, 220, [(0, (1, 1, 0.85, 0.8)), (1, (1, 0.9, 0.5, 0))]))
    ctx.fill()
    return s


def progress_bg():
    return bar_track_sprite(560, 56, 3, linear(0, 3, 0, 53, [(0, "#7a0c14"), (1, "#a81c22")]), "#3a0408", 4)


def progress_fill():
    return bar_fill_sprite(560, 56, 8, GOLD, gloss_inset=18)


def result_panel():
    s, ctx = panel(860, 1000, 60, "#fff9ec", "#ffe2a8", "#7a3c00", shadow=14)
    ctx.rectangle(40, 430, 780, 4)
    ctx.set_source_rgba(0.8, 0.55, 0.2, 0.35)
    ctx.fill()
    return s


def ribbon(top, bottom, ink):
    s, ctx = surface(760, 170)
    for side in (1, -1):
        cx = 380 + side * 330
        ribbon_tail(ctx, cx - side * 70, cx + side * 50, cx + side * 20, 50, 150,
                    linear(0, 50, 0, 150, [(0, mix(top, bottom, 0.5)), (1, bottom)]), ink)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 80, 16, 600, 120, 30), linear(0, 16, 0, 136, [(0, top), (1, bottom)]), ink, 6)
    glossy_highlight(ctx, 110, 22, 540, 36, 0.5)
    return s


def reward_slot():
    s, ctx = panel(200, 220, 36, "#fffdf5", "#ffe8b8", "#b06a00", rim="#fff6d8", shadow=8)
    return s


def dead_icon():
    # A board with no move: four blocks in a grid under a grey question mark bubble.
    s, ctx = surface(300, 260)
    cols = ["#f0473c", "#2e8cf4", "#46c03a", "#ffc21f"]
    for i, c in enumerate(cols):
        x, y = 60 + (i % 2) * 94, 80 + (i // 2) * 88
        fill_outlined(ctx, lambda x=x, y=y: rounded_rect(ctx, x, y, 84, 80, 18),
                      linear(0, y, 0, y + 80, [(0, mix(c, "#ffffff", 0.35)), (1, c)]), mix(c, "#000000", 0.6), 5)
        glossy_highlight(ctx, x + 10, y + 6, 64, 20, 0.5)
    fill_outlined(ctx, lambda: ctx.arc(232, 64, 52, 0, 2 * math.pi), radial(222, 54, 4, 52, [(0, "#ffffff"), (1, "#c8d0e0")]),
                  "#3a4660", 5)
    ctx.select_font_face("sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(70)
    ctx.move_to(212, 88)
    ctx.show_text("?")
    set_rgba(ctx, "#3a4660")
    ctx.fill()
    return s


def ticker():
    s, ctx = surface(400, 64)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 2, 2, 396, 60, 30), (0.05, 0.1, 0.25, 0.55), (1, 0.85, 0.4, 0.7), 3)
    return s


def gold_pile():
    s, ctx = surface(220, 220)
    for i, (x, y) in enumerate(((70, 130), (150, 130), (110, 150), (110, 90))):
        fill_outlined(ctx, lambda: ctx.arc(x, y, 52, 0, 2 * math.pi), radial(x - 12, y - 14, 4, 52, GOLD, fx=x - 20, fy=y - 22),
                      "#6b3a00", 5)
        star_path(ctx, x, y + 2, 22, 10, 5, round_r=1)
        set_rgba(ctx, "#fff6c0")
        ctx.fill()
    glossy_highlight(ctx, 70, 52, 60, 24, 0.6)
    return s


def generate():
    save_ui(hud_bar(), "loop_hud_bar", border=(60, 60, 60, 60))
    save_ui(hud_box(), "loop_hud_box", border=(44, 44, 44, 44))
    save_ui(goal_tray(), "loop_goal_tray", border=(52, 52, 52, 52))
    save_ui(goal_slot(), "loop_goal_slot")
    save_ui(star_track(), "loop_star_track", border=(16, 16, 16, 16))
    save_ui(star_fill(), "loop_star_fill")
    save_ui(star(96), "loop_star_small")
    save_ui(star(200), "loop_star")
    save_ui(star(200, on=False), "loop_star_empty")
    save_ui(tool_button(), "loop_tool_btn")
    save_ui(tool_sign(), "loop_tool_sign")
    save_ui(badge(), "loop_badge")
    save_ui(icon_hammer(), "loop_icon_hammer")
    save_ui(icon_fist(), "loop_icon_fist")
    save_ui(icon_anvil(), "loop_icon_anvil")
    save_ui(button(380, 150, "#ffb347", "#f06a10", "#7a2c00"), "loop_btn_orange", border=(66, 66, 66, 66))
    save_ui(button(380, 150, "#8ff06a", "#2fa830", "#0d4a10"), "loop_btn_green", border=(66, 66, 66, 66))
    save_ui(packet(100, 124, 1), "loop_redpack_small")
    save_ui(ticker(), "loop_ticker", border=(30, 30, 30, 30))
    save_ui(result_panel(), "loop_panel", border=(80, 80, 80, 80))
    save_ui(ribbon("#ff7a5a", "#d0302a", "#6a0c10"), "loop_ribbon_win")
    save_ui(ribbon("#a8b4c8", "#5a6680", "#1e2636"), "loop_ribbon_lose")
    save_ui(reward_slot(), "loop_reward_slot", border=(44, 44, 44, 44))
    save_ui(dead_icon(), "loop_dead_icon")
    for kind in (1, 2, 4):
        save_ui(packet(600, 760, kind), "red%d" % kind)
    save_ui(open_button(), "loop_open_btn")
    save_ui(video_mark(), "loop_video_mark")
    save_ui(close_button(), "loop_close")
    save_ui(glow(), "loop_glow")
    save_ui(progress_bg(), "loop_progress_bg", border=(28, 27, 28, 27))
    save_ui(progress_fill(), "loop_progress_fill")
    # These two were committed as cairo writes them, unlike the garden's pictures.
    save_texture(gold_pile(), "spin_gold_1", optimise=False)
    save_texture(packet(180, 220, 1), "spin_red_3", optimise=False)
