"""Overlay and background art: the toast panel, the loading and network-wait spinners and their
panel, the money-effect coins (gold coin, red-packet coupon) and the two scene backgrounds
(home "Canvas_Low_0", puzzle "Canvas_Low_1") at the 1080 x 1920 reference size.
Label "lab_ui_sprite", 100 px per unit (interface art is placed in reference pixels).
"""
import math
import random

from common import (fill_outlined, glossy_highlight, glow_disc, leaf_path, light_rays, linear, mix, radial, raised_card,
                    rounded_rect, save_ui, set_rgba, star_path, surface, symbol_path)

BG_W, BG_H = 1080, 1920


def toast_bg():
    s, ctx = surface(240, 112)
    raised_card(ctx, 4, 2, 232, 100, 48, linear(0, 2, 0, 102, [(0, (0.22, 0.16, 0.32, 0.92)), (1, (0.12, 0.08, 0.2, 0.92))]),
                (1, 0.9, 0.6, 0.9), 4, drop=4)
    return s


def www_panel():
    s, ctx = surface(200, 200)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 4, 4, 192, 192, 40), (0.1, 0.08, 0.18, 0.8), (1, 1, 1, 0.35), 3)
    return s


def loading_quan():
    # Twelve dots fading round the circle; the overlay turns it a full turn every 0.5 s.
    s, ctx = surface(160, 160)
    for i in range(12):
        a = -math.pi / 2 + i * 2 * math.pi / 12
        t = i / 11
        x, y = 80 + 58 * math.cos(a), 80 + 58 * math.sin(a)
        r = 7 + 7 * t
        c = mix("#ffd24a", "#ff7a2a", t)
        fill_outlined(ctx, lambda: ctx.arc(x, y, r, 0, 2 * math.pi), (c[0], c[1], c[2], 0.25 + 0.75 * t),
                      (0.35, 0.15, 0, 0.3 + 0.6 * t), 2)
    return s


def www_quan():
    s, ctx = surface(128, 128)
    ctx.arc(64, 64, 46, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.set_line_width(12)
    ctx.stroke()
    steps = 40
    for i in range(steps):
        a0 = -math.pi / 2 + i * 1.6 * math.pi / steps
        a1 = a0 + 1.6 * math.pi / steps + 0.02
        ctx.new_sub_path()
        ctx.arc(64, 64, 46, a0, a1)
        t = i / (steps - 1)
        ctx.set_source_rgba(0.45 + 0.55 * t, 0.85, 1, t)
        ctx.set_line_width(12)
        ctx.stroke()
    ctx.arc(64 + 46 * math.cos(-math.pi / 2 + 1.6 * math.pi), 64 + 46 * math.sin(-math.pi / 2 + 1.6 * math.pi), 8, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return s


def coin_gold():
    s, ctx = surface(96, 96)
    ink = "#6b3a00"
    fill_outlined(ctx, lambda: ctx.arc(48, 50, 42, 0, 2 * math.pi), "#c77a00", ink, 4)
    fill_outlined(ctx, lambda: ctx.arc(48, 46, 40, 0, 2 * math.pi),
                  radial(48, 46, 4, 40, [(0, "#fff6a8"), (0.6, "#ffcc22"), (1, "#e89600")], fx=38, fy=34), ink, 4)
    ctx.arc(48, 46, 29, 0, 2 * math.pi)
    set_rgba(ctx, "#d88a00")
    ctx.set_line_width(3)
    ctx.stroke()
    fill_outlined(ctx, lambda: star_path(ctx, 48, 48, 20, 9, 5, round_r=1),
                  linear(0, 28, 0, 68, [(0, "#fffbe0"), (1, "#ffd860")]), "#b06a00", 2.5)
    glossy_highlight(ctx, 24, 12, 40, 18, 0.7)
    return s


def coin_redpack():
    # Red-packet coupon: a red envelope with a gold clasp.
    s, ctx = surface(96, 112)
    ink = "#5a0a10"
    fill_outlined(ctx, lambda: rounded_rect(ctx, 8, 6, 80, 100, 12),
                  linear(0, 6, 0, 106, [(0, "#ff5a4a"), (1, "#c0141e")]), ink, 4)

    def flap():
        ctx.move_to(10, 30)
        ctx.curve_to(30, 52, 66, 52, 86, 30)
        ctx.line_to(86, 18)
        ctx.curve_to(86, 10, 80, 8, 76, 8)
        ctx.line_to(20, 8)
        ctx.curve_to(16, 8, 10, 10, 10, 18)
        ctx.close_path()
    fill_outlined(ctx, flap, linear(0, 8, 0, 50, [(0, "#ff8a70"), (1, "#e0282a")]), ink, 3)
    fill_outlined(ctx, lambda: ctx.arc(48, 46, 14, 0, 2 * math.pi),
                  radial(48, 46, 2, 14, [(0, "#fff6b0"), (1, "#f0a800")], fx=44, fy=42), "#7a4000", 3)
    glossy_highlight(ctx, 18, 56, 30, 30, 0.25)
    return s


def cloud(ctx, x, y, s, alpha=0.95):
    for dx, dy, r in ((-1.0, 0.2, 0.55), (-0.35, -0.25, 0.75), (0.45, -0.1, 0.65), (1.0, 0.25, 0.5), (0.0, 0.3, 0.6)):
        ctx.new_sub_path()
        ctx.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
    ctx.set_source(linear(0, y - s, 0, y + s, [(0, (1, 1, 1, alpha)), (1, (0.86, 0.93, 1, alpha))]))
    ctx.fill()


def hill(ctx, y, amp, phase, colour_top, colour_bottom, waves=1.5):
    ctx.move_to(0, BG_H)
    for i in range(0, BG_W + 20, 20):
        ctx.line_to(i, y - amp * math.sin(phase + i / BG_W * math.pi * waves))
    ctx.line_to(BG_W, BG_H)
    ctx.close_path()
    ctx.set_source(linear(0, y - amp, 0, BG_H, [(0, colour_top), (1, colour_bottom)]))
    ctx.fill()


def tree(ctx, x, y, s, rnd):
    ink = "#1f4a18"
    fill_outlined(ctx, lambda: rounded_rect(ctx, x - 0.12 * s, y - 0.6 * s, 0.24 * s, 0.75 * s, 0.08 * s),
                  linear(x - 0.12 * s, 0, x + 0.12 * s, 0, [(0, "#a86a30"), (1, "#6e4018")]), "#3d2008", 0.04 * s)
    def crown():
        for dx, dy, r in ((0, -1.0, 0.5), (-0.38, -0.75, 0.38), (0.38, -0.75, 0.38), (0, -0.7, 0.42)):
            ctx.new_sub_path()
            ctx.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
    # Outline the crown's outer edge only: stroke the union wide, then fill over the inner half.
    crown()
    set_rgba(ctx, ink)
    ctx.set_line_width(0.09 * s)
    ctx.stroke()
    crown()
    ctx.set_source(radial(x - 0.15 * s, y - 1.05 * s, 0.05 * s, 0.8 * s,
                          [(0, "#9be86a"), (0.6, "#4cb83a"), (1, "#2a8a26")]))
    ctx.fill()
    # Fruit dots on the crown.
    for _ in range(5):
        fx, fy = x + rnd.uniform(-0.5, 0.5) * s, y + rnd.uniform(-1.3, -0.55) * s
        ctx.arc(fx, fy, 0.06 * s, 0, 2 * math.pi)
        set_rgba(ctx, rnd.choice(["#ff4d4d", "#ffb020", "#ff7a2a"]))
        ctx.fill_preserve()
        set_rgba(ctx, "#5a1a00")
        ctx.set_line_width(0.015 * s)
        ctx.stroke()


def grass_flowers(ctx, rnd, n, top):
    """`n` small five-petal flowers scattered over the grass below `top`."""
    for _ in range(n):
        x, y = rnd.uniform(0, BG_W), rnd.uniform(top, BG_H)
        c = rnd.choice(["#ffffff", "#ffe14a", "#ff8ad0"])
        for k in range(5):
            a = k * 2 * math.pi / 5
            ctx.arc(x + 7 * math.cos(a), y + 7 * math.sin(a), 5, 0, 2 * math.pi)
            set_rgba(ctx, c)
            ctx.fill()
        ctx.arc(x, y, 4, 0, 2 * math.pi)
        set_rgba(ctx, "#ff9a1c")
        ctx.fill()


def bg_home():
    s, ctx = surface(BG_W, BG_H)
    rnd = random.Random(11)
    ctx.rectangle(0, 0, BG_W, BG_H)
    ctx.set_source(linear(0, 0, 0, BG_H, [(0, "#5cc6ff"), (0.45, "#aee6ff"), (0.62, "#e8fbff"), (1, "#e8fbff")]))
    ctx.fill()
    # Sun with rays.
    glow_disc(ctx, 820, 300, 40, 260, [(0, (1, 1, 0.85, 0.9)), (1, (1, 1, 0.85, 0))])
    light_rays(ctx, 820, 300, 12, 600, 0.08, radial(820, 300, 0, 600, [(0, (1, 1, 0.9, 0.35)), (1, (1, 1, 0.9, 0))]))
    glow_disc(ctx, 820, 300, 10, 100, [(0, "#fffbe0"), (1, "#ffd84a")])
    for (x, y, sc) in ((180, 260, 90), (560, 520, 70), (300, 760, 60), (900, 700, 80)):
        cloud(ctx, x, y, sc)
    hill(ctx, 1120, 60, 0.3, "#9fe07a", "#5cb84a", 1.2)
    for x in (90, 300, 780, 990):
        tree(ctx, x, 1120 + rnd.uniform(-10, 30), 150, rnd)
    hill(ctx, 1330, 70, 2.0, "#7ccf5a", "#3f9a36", 1.6)
    for x in (180, 540, 900):
        tree(ctx, x, 1350 + rnd.uniform(-20, 20), 210, rnd)
    hill(ctx, 1580, 50, 1.0, "#62bf48", "#2f8a2c", 1.1)
    grass_flowers(ctx, rnd, 60, 1620)
    return s


def bg_puzzle():
    # Calm backdrop for the board: soft sky-to-meadow gradient, leafy corners, faint pattern.
    s, ctx = surface(BG_W, BG_H)
    rnd = random.Random(23)
    ctx.rectangle(0, 0, BG_W, BG_H)
    ctx.set_source(linear(0, 0, 0, BG_H, [(0, "#7ad0ff"), (0.35, "#bfeaff"), (0.7, "#c8f0b0"), (1, "#7cc860")]))
    ctx.fill()
    # Faint diagonal pattern of tiny symbols.
    for j in range(0, BG_H, 120):
        for i in range(0, BG_W + 120, 120):
            x = i + (60 if (j // 120) % 2 else 0)
            symbol_path(ctx, ["heart", "star", "drop", "leaf"][((i + j) // 120) % 4], x, j + 60, 16)
            ctx.set_source_rgba(1, 1, 1, 0.16)
            ctx.fill()
    for (x, y, sc) in ((160, 180, 70), (880, 120, 60), (620, 330, 45)):
        cloud(ctx, x, y, sc, 0.85)
    hill(ctx, 1700, 40, 0.5, "#86d466", "#4aa83e", 1.3)
    for x in (-20, 1100):
        tree(ctx, x, 1760, 260, rnd)
    # Leaves hanging from the top corners.
    for (x0, sgn) in ((0, 1), (BG_W, -1)):
        for k in range(9):
            x = x0 + sgn * rnd.uniform(0, 220)
            y = rnd.uniform(-20, 160)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(rnd.uniform(0, 2 * math.pi))
            fill_outlined(ctx, lambda: leaf_path(ctx, 0, 0, rnd.uniform(34, 52)),
                          linear(-40, 40, 40, -40, [(0, "#2f9a2a"), (1, "#a8ee7a")]), "#155a14", 4)
            ctx.restore()
    # Soft vignette keeps the eye on the board.
    ctx.rectangle(0, 0, BG_W, BG_H)
    ctx.set_source(radial(BG_W / 2, BG_H / 2, 300, 1200, [(0, (0, 0, 0, 0)), (1, (0, 0.1, 0.2, 0.22))]))
    ctx.fill()
    return s


def guide_hand():
    """The tutorial's pointing hand: a white cartoon glove tilted to the left, the index finger on
    the palm's left edge pointing up-left, the thumb across the palm, the other fingers curled."""
    s, ctx = surface(150, 170)
    ink = "#3a2a55"
    ctx.translate(75, 95)
    ctx.rotate(math.radians(-28))
    ctx.translate(-60, -80)

    def glove_path():
        ctx.new_path()
        rounded_rect(ctx, 18, 0, 28, 84, 14)           # index finger, on the left edge
        rounded_rect(ctx, 18, 56, 84, 80, 30)          # palm with the curled fingers
    glove = linear(0, 0, 0, 150, [(0, "#ffffff"), (0.7, "#f1ecff"), (1, "#d9d0f0")])
    ctx.save()
    ctx.translate(4, 5)
    glove_path()
    set_rgba(ctx, "#000000", 0.25)
    ctx.fill()
    ctx.restore()
    glove_path()
    ctx.set_source(glove)
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(5)
    ctx.stroke()
    # The curled fingers as three rounded bumps along the palm's top right.
    for x in (48, 66, 84):
        ctx.new_path()
        ctx.arc(x + 8, 64, 10, math.pi, 2 * math.pi)
        ctx.set_source(glove)
        ctx.fill_preserve()
        set_rgba(ctx, ink)
        ctx.set_line_width(4)
        ctx.stroke()
    # The thumb lying across the palm.
    rounded_rect(ctx, 40, 92, 58, 22, 11)
    ctx.set_source(glove)
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(4)
    ctx.stroke()
    # Cuff.
    rounded_rect(ctx, 24, 130, 72, 16, 8)
    set_rgba(ctx, "#ff7a59")
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(4)
    ctx.stroke()
    glossy_highlight(ctx, 24, 6, 10, 30, 0.6)
    return s


def generate():
    save_ui(toast_bg(), "ui_toast_bg", border=(52, 52, 52, 52))
    save_ui(www_panel(), "ui_www_panel", border=(48, 48, 48, 48))
    save_ui(loading_quan(), "ui_loading_quan")
    save_ui(www_quan(), "ui_www_quan")
    save_ui(guide_hand(), "ui_guide_hand")
    save_ui(coin_gold(), "ui_coin_gold")
    save_ui(coin_redpack(), "ui_coin_redpack")
    save_ui(bg_home(), "bg_low_0")
    save_ui(bg_puzzle(), "bg_low_1")
