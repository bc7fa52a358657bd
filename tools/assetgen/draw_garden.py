"""The orchard's art: the orchard background (Canvas_Low_1), the plot in its states (soil, locked
cover, empty marker, growth bar), worms, the watering can and the worm spray, the order track
(rails, locomotive, wagons, order slots), the cool-down clock, the milestone chest, the money tree
with its coins, the floating red packet, the pop-up panels and their buttons (label
"lab_ui_sprite", 100 px per unit), and the fruit pictures the garden loads by name from
"Texture/": "code_<seed>" (fruit), "tree_<seed>" (ripe tree), "tip_<seed>" (seed tip), "tree"
(growing tree) and "tree_sprout" (a young one). Seeds: 1 apple, 2 pear, 3 banana, 4 blueberry.
"""
import math
import random

import cairo

from common import (cross, fill_outlined, glossy_highlight, hex_rgb, inner_rim, linear, play_triangle, radial,
                    raised_card, rounded_rect, save_texture, save_ui, set_rgba, star_path, surface, tick)

W, H = 1080, 1920

WOOD = {"light": "#e9a45b", "base": "#c4773a", "dark": "#8a4a1e", "ink": "#4a230a"}
FRUIT = {
    1: {"base": "#f0473c", "light": "#ff9a7a", "dark": "#a81c22", "ink": "#560c12"},  # apple
    2: {"base": "#c9d94a", "light": "#f1f7a0", "dark": "#8c9a1c", "ink": "#3f4708"},  # pear
    3: {"base": "#ffd23a", "light": "#fff2a0", "dark": "#d99a00", "ink": "#6b4300"},  # banana
    4: {"base": "#4f63d8", "light": "#9eb0ff", "dark": "#2a3690", "ink": "#111a4d"},  # blueberry
}


def ui(surf, key, border=(0, 0, 0, 0)):
    save_ui(surf, key, border, "garden")


def shadow(ctx, cx, cy, rx, ry, alpha=0.25):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(radial(cx, cy, 0, rx, [(0, (0, 0, 0, alpha)), (1, (0, 0, 0, 0))]))
    ctx.fill()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


# ---------------------------------------------------------------- fruit and trees

def fruit(ctx, seed, cx, cy, s):
    c = FRUIT[seed]
    lw = max(2.0, s * 0.08)
    if seed == 1:  # apple
        def body():
            ctx.move_to(cx, cy - s * 0.62)
            ctx.curve_to(cx + s * 0.5, cy - s * 0.95, cx + s * 1.05, cy - s * 0.45, cx + s * 0.9, cy + s * 0.2)
            ctx.curve_to(cx + s * 0.78, cy + s * 0.8, cx + s * 0.3, cy + s * 1.0, cx, cy + s * 0.82)
            ctx.curve_to(cx - s * 0.3, cy + s * 1.0, cx - s * 0.78, cy + s * 0.8, cx - s * 0.9, cy + s * 0.2)
            ctx.curve_to(cx - s * 1.05, cy - s * 0.45, cx - s * 0.5, cy - s * 0.95, cx, cy - s * 0.62)
            ctx.close_path()
        fill_outlined(ctx, body, radial(cx - s * 0.3, cy - s * 0.3, s * 0.1, s * 1.1,
                                        [(0, c["light"]), (0.5, c["base"]), (1, c["dark"])]), c["ink"], lw)
    elif seed == 2:  # pear
        def body():
            ctx.move_to(cx, cy - s * 0.95)
            ctx.curve_to(cx + s * 0.35, cy - s * 0.95, cx + s * 0.35, cy - s * 0.35, cx + s * 0.62, cy + s * 0.05)
            ctx.curve_to(cx + s * 1.0, cy + s * 0.55, cx + s * 0.6, cy + s * 1.0, cx, cy + s * 1.0)
            ctx.curve_to(cx - s * 0.6, cy + s * 1.0, cx - s * 1.0, cy + s * 0.55, cx - s * 0.62, cy + s * 0.05)
            ctx.curve_to(cx - s * 0.35, cy - s * 0.35, cx - s * 0.35, cy - s * 0.95, cx, cy - s * 0.95)
            ctx.close_path()
        fill_outlined(ctx, body, radial(cx - s * 0.25, cy + s * 0.1, s * 0.1, s * 1.1,
                                        [(0, c["light"]), (0.55, c["base"]), (1, c["dark"])]), c["ink"], lw)
    elif seed == 3:  # banana: a curved crescent
        def body():
            ctx.move_to(cx - s * 0.95, cy - s * 0.35)
            ctx.curve_to(cx - s * 0.6, cy + s * 0.75, cx + s * 0.7, cy + s * 0.85, cx + s * 0.98, cy - s * 0.5)
            ctx.curve_to(cx + s * 0.6, cy + s * 0.25, cx - s * 0.35, cy + s * 0.3, cx - s * 0.7, cy - s * 0.5)
            ctx.close_path()
        fill_outlined(ctx, body, linear(cx, cy - s * 0.5, cx, cy + s * 0.8,
                                        [(0, c["light"]), (0.5, c["base"]), (1, c["dark"])]), c["ink"], lw)
        ctx.arc(cx + s * 0.98, cy - s * 0.52, s * 0.08, 0, 2 * math.pi)
        set_rgba(ctx, "#5a3a10")
        ctx.fill()
    else:  # blueberries: a cluster of three
        for dx, dy, r in ((-0.42, 0.25, 0.52), (0.42, 0.25, 0.52), (0, -0.32, 0.55)):
            x, y, rr = cx + dx * s, cy + dy * s, r * s
            fill_outlined(ctx, lambda: ctx.arc(x, y, rr, 0, 2 * math.pi),
                          radial(x - rr * 0.35, y - rr * 0.35, rr * 0.1, rr * 1.1,
                                 [(0, c["light"]), (0.55, c["base"]), (1, c["dark"])]), c["ink"], lw)
            star_path(ctx, x, y - rr * 0.15, rr * 0.28, rr * 0.12, 5)
            set_rgba(ctx, c["ink"], 0.8)
            ctx.fill()
        return
    if seed in (1, 2):
        ctx.move_to(cx, cy - s * (0.6 if seed == 1 else 0.9))
        ctx.curve_to(cx + s * 0.05, cy - s * 1.0, cx + s * 0.15, cy - s * 1.1, cx + s * 0.2, cy - s * 1.2)
        set_rgba(ctx, "#5a3a10")
        ctx.set_line_width(lw * 1.3)
        ctx.stroke()
        ctx.save()
        ctx.translate(cx + s * 0.32, cy - s * (0.85 if seed == 1 else 1.05))
        ctx.rotate(-0.5)
        fill_outlined(ctx, lambda: ellipse(ctx, 0, 0, s * 0.28, s * 0.13), "#5ccf4a", "#1e5a14", lw * 0.7)
        ctx.restore()
    glossy_highlight(ctx, cx - s * 0.55, cy - s * 0.55, s * 0.5, s * 0.35, 0.55)


def crown(ctx, cx, cy, s, lobes, fill, ink, lw):
    def path():
        for dx, dy, r in lobes:
            ctx.new_sub_path()
            ctx.arc(cx + dx * s, cy + dy * s, r * s, 0, 2 * math.pi)
    path()
    set_rgba(ctx, ink)
    ctx.set_line_width(lw * 2)
    ctx.stroke()
    path()
    ctx.set_source(fill)
    ctx.fill()


LOBES = ((0, -0.1, 0.55), (-0.5, 0.15, 0.42), (0.5, 0.15, 0.42), (-0.28, -0.42, 0.4), (0.28, -0.42, 0.4), (0, 0.25, 0.45))


def trunk(ctx, cx, base_y, top_y, w):
    fill_outlined(ctx, lambda: (ctx.move_to(cx - w * 0.6, base_y), ctx.curve_to(cx - w * 0.4, base_y - 30, cx - w * 0.35,
                                                                                   top_y + 20, cx - w * 0.3, top_y),
                                ctx.line_to(cx + w * 0.3, top_y),
                                ctx.curve_to(cx + w * 0.35, top_y + 20, cx + w * 0.4, base_y - 30, cx + w * 0.6, base_y),
                                ctx.close_path()),
                  linear(cx - w, 0, cx + w, 0, [(0, WOOD["light"]), (0.5, WOOD["base"]), (1, WOOD["dark"])]),
                  WOOD["ink"], 5)


def tree_picture(seed=None, sprout=False):
    s, ctx = surface(230, 250)
    shadow(ctx, 115, 232, 80, 16)
    if sprout:
        fill_outlined(ctx, lambda: rounded_rect(ctx, 108, 150, 14, 84, 6), "#6cbf3a", "#24561a", 4)
        for sgn in (-1, 1):
            ctx.save()
            ctx.translate(115 + sgn * 8, 150)
            ctx.rotate(sgn * 0.6)
            fill_outlined(ctx, lambda: ellipse(ctx, sgn * 34, 0, 38, 18),
                          linear(0, -18, 0, 18, [(0, "#b8f283"), (1, "#3f9a2a")]), "#1e5a14", 4)
            ctx.restore()
        return s
    trunk(ctx, 115, 236, 120, 40)
    crown(ctx, 115, 100, 100, LOBES, radial(90, 60, 10, 150, [(0, "#b6f07a"), (0.55, "#4cb83a"), (1, "#267a22")]),
          "#1c4a14", 4)
    # Leaf highlights.
    for dx, dy in ((-40, -10), (30, -40), (10, 30)):
        glossy_highlight(ctx, 115 + dx - 20, 100 + dy - 10, 40, 20, 0.35)
    if seed:
        rnd = random.Random(seed)
        for (x, y) in ((70, 90), (150, 70), (110, 130), (165, 125), (60, 140), (115, 50)):
            fruit(ctx, seed, x + rnd.uniform(-4, 4), y + rnd.uniform(-4, 4), 17)
    return s


def tip_picture(seed):
    # A round white bubble with the fruit inside and a little tail.
    s, ctx = surface(96, 96)
    def bubble():
        ctx.arc(48, 44, 38, 0, 2 * math.pi)
        ctx.move_to(22, 70)
        ctx.line_to(12, 92)
        ctx.line_to(40, 78)
    fill_outlined(ctx, bubble, linear(0, 6, 0, 82, [(0, "#ffffff"), (1, "#e8f4ff")]), "#3a5a7a", 4)
    fruit(ctx, seed, 48, 46, 20)
    return s


def fruit_icon(seed):
    s, ctx = surface(128, 128)
    shadow(ctx, 64, 116, 40, 8)
    fruit(ctx, seed, 64, 66, 42)
    return s


# ---------------------------------------------------------------- orchard background

def bg_garden():
    s, ctx = surface(W, H)
    rnd = random.Random(31)
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(linear(0, 0, 0, H, [(0, "#6fd0ff"), (0.22, "#bdeeff"), (0.3, "#d9f7c8"), (1, "#6cbf4a")]))
    ctx.fill()
    for (x, y, sc) in ((170, 140, 70), (820, 90, 55), (560, 230, 40)):
        for dx, dy, r in ((-1.0, 0.2, 0.55), (-0.35, -0.25, 0.75), (0.45, -0.1, 0.65), (1.0, 0.25, 0.5)):
            ctx.new_sub_path()
            ctx.arc(x + dx * sc, y + dy * sc, r * sc, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()
    # Far hills with a row of orchard trees.
    for (y0, amp, c0, c1, ph) in ((470, 40, "#a8e07a", "#7cc85a", 0.4), (560, 30, "#8fd466", "#5fb048", 2.1)):
        ctx.move_to(0, H)
        for i in range(0, W + 20, 20):
            ctx.line_to(i, y0 - amp * math.sin(ph + i / W * math.pi * 1.6))
        ctx.line_to(W, H)
        ctx.close_path()
        ctx.set_source(linear(0, y0 - amp, 0, H, [(0, c0), (0.3, c1), (1, c1)]))
        ctx.fill()
    for x in range(30, W, 110):
        y = 520 + rnd.uniform(-10, 10)
        ctx.arc(x, y, 38, 0, 2 * math.pi)
        ctx.set_source(radial(x - 10, y - 12, 4, 40, [(0, "#9be86a"), (1, "#3a9a30")]))
        ctx.fill()
        for _ in range(3):
            ctx.arc(x + rnd.uniform(-22, 22), y + rnd.uniform(-20, 16), 5, 0, 2 * math.pi)
            set_rgba(ctx, rnd.choice(["#ff4d4d", "#ffb020"]))
            ctx.fill()
    # The orchard's field: a warm meadow with mown stripes and a path.
    for k in range(12):
        y = 640 + k * 110
        ctx.rectangle(0, y, W, 55)
        ctx.set_source_rgba(1, 1, 1, 0.05)
        ctx.fill()
    ctx.move_to(470, H)
    ctx.curve_to(500, 1500, 560, 1100, 540, 640)
    ctx.line_to(560, 640)
    ctx.curve_to(600, 1100, 640, 1500, 640, H)
    ctx.close_path()
    ctx.set_source(linear(0, 640, 0, H, [(0, "#e9cf8a"), (1, "#d5a860")]))
    ctx.fill()
    # A wooden fence along the far edge of the field.
    for x in range(0, W + 40, 60):
        fill_outlined(ctx, lambda: rounded_rect(ctx, x - 9, 590, 18, 70, 6),
                      linear(0, 590, 0, 660, [(0, WOOD["light"]), (1, WOOD["dark"])]), WOOD["ink"], 3)
    for y in (608, 636):
        fill_outlined(ctx, lambda: rounded_rect(ctx, -10, y, W + 20, 12, 5),
                      linear(0, y, 0, y + 12, [(0, WOOD["light"]), (1, WOOD["base"])]), WOOD["ink"], 3)
    # Grass tufts and flowers.
    for _ in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(700, H)
        if 440 < x < 660:
            continue
        for k in range(3):
            ctx.move_to(x + k * 6 - 6, y)
            ctx.curve_to(x + k * 6 - 6, y - 10, x + k * 8 - 4, y - 18, x + k * 9 - 3, y - 22)
        set_rgba(ctx, "#3f9a30", 0.7)
        ctx.set_line_width(3)
        ctx.stroke()
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(700, H)
        c = rnd.choice(["#ffffff", "#ffe14a", "#ff8ad0"])
        for k in range(5):
            a = k * 2 * math.pi / 5
            ctx.arc(x + 6 * math.cos(a), y + 6 * math.sin(a), 4.5, 0, 2 * math.pi)
            set_rgba(ctx, c)
            ctx.fill()
        ctx.arc(x, y, 3.5, 0, 2 * math.pi)
        set_rgba(ctx, "#ff9a1c")
        ctx.fill()
    return s


# ---------------------------------------------------------------- plot

def soil(ctx, w, h, pad=10):
    shadow(ctx, w / 2, h - 26, w * 0.46, 22, 0.3)
    def mound():
        ellipse(ctx, w / 2, h * 0.56, w / 2 - pad, h * 0.36)
    fill_outlined(ctx, mound, linear(0, h * 0.2, 0, h * 0.92, [(0, "#b7773e"), (0.5, "#8d5226"), (1, "#5e3314")]),
                  "#3e1f08", 5)
    ellipse(ctx, w / 2, h * 0.5, w / 2 - pad - 18, h * 0.26)
    ctx.set_source(linear(0, h * 0.25, 0, h * 0.75, [(0, "#9a5d2c"), (1, "#6e3c18")]))
    ctx.fill()
    rnd = random.Random(int(w))
    for _ in range(14):
        x, y = rnd.uniform(w * 0.2, w * 0.8), rnd.uniform(h * 0.36, h * 0.66)
        ellipse(ctx, x, y, 7, 3.5)
        set_rgba(ctx, "#c48a52", 0.6)
        ctx.fill()
    # Grass rim.
    for k in range(16):
        a = math.pi * (0.05 + 0.9 * k / 15)
        x = w / 2 - math.cos(a) * (w / 2 - pad - 4)
        y = h * 0.56 - math.sin(a) * (h * 0.36) + 2
        ctx.move_to(x - 6, y + 6)
        ctx.line_to(x, y - 10)
        ctx.line_to(x + 6, y + 6)
        ctx.close_path()
        set_rgba(ctx, "#5fc048")
        ctx.fill()


def plot_soil():
    s, ctx = surface(300, 250)
    soil(ctx, 300, 250)
    return s


def plot_lock():
    s, ctx = surface(300, 250)
    soil(ctx, 300, 250)
    ellipse(ctx, 150, 140, 140, 90)
    ctx.set_source_rgba(0.1, 0.06, 0.02, 0.45)
    ctx.fill()
    # Padlock.
    ctx.arc(150, 96, 28, math.pi, 2 * math.pi)
    ctx.set_line_width(12)
    set_rgba(ctx, "#6b7480")
    ctx.stroke()
    fill_outlined(ctx, lambda: rounded_rect(ctx, 112, 94, 76, 62, 14),
                  linear(0, 94, 0, 156, [(0, "#ffe27a"), (1, "#e0a020")]), "#6b3a00", 5)
    ctx.arc(150, 118, 8, 0, 2 * math.pi)
    set_rgba(ctx, "#6b3a00")
    ctx.fill()
    rounded_rect(ctx, 146, 120, 8, 20, 3)
    ctx.fill()
    glossy_highlight(ctx, 118, 98, 40, 16, 0.6)
    return s


def plot_idle():
    # A seed bag with a plus: tap to plant.
    s, ctx = surface(120, 120)
    shadow(ctx, 60, 108, 40, 8)
    fill_outlined(ctx, lambda: (ctx.move_to(30, 36), ctx.curve_to(20, 70, 22, 100, 40, 104), ctx.line_to(80, 104),
                                ctx.curve_to(98, 100, 100, 70, 90, 36), ctx.close_path()),
                  linear(0, 30, 0, 104, [(0, "#f6deb0"), (1, "#d2a864")]), "#6b4a1c", 4)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 26, 24, 68, 18, 8), "#c98f48", "#6b4a1c", 4)
    fill_outlined(ctx, lambda: ctx.arc(60, 72, 20, 0, 2 * math.pi), "#4cc040", "#1e5a14", 3)
    for (x0, y0, x1, y1) in ((60, 61, 60, 83), (49, 72, 71, 72)):
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
    set_rgba(ctx, "#ffffff")
    ctx.set_line_width(6)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    return s


def bar(w, h, stops, ink):
    s, ctx = surface(w, h)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2), linear(0, 2, 0, h - 2, stops), ink, 3)
    glossy_highlight(ctx, 8, 4, w - 16, h * 0.35, 0.45)
    return s


def worm():
    s, ctx = surface(110, 86)
    segs = [(22, 60, 14), (38, 52, 15), (55, 46, 16), (72, 44, 16), (88, 34, 18)]
    for i, (x, y, r) in enumerate(segs):
        fill_outlined(ctx, lambda: ctx.arc(x, y, r, 0, 2 * math.pi),
                      radial(x - 4, y - 5, 2, r, [(0, "#d8ff8a"), (0.6, "#8fd040"), (1, "#5a9a20")]), "#2a4a0a", 3)
    for dx in (-6, 6):
        ctx.arc(88 + dx, 30, 5, 0, 2 * math.pi)
        set_rgba(ctx, "#ffffff")
        ctx.fill()
        ctx.arc(89 + dx, 31, 2.5, 0, 2 * math.pi)
        set_rgba(ctx, "#111111")
        ctx.fill()
    ctx.arc(88, 40, 5, 0.2, math.pi - 0.2)
    set_rgba(ctx, "#2a4a0a")
    ctx.set_line_width(2.5)
    ctx.stroke()
    return s


# ---------------------------------------------------------------- order track

def rails():
    s, ctx = surface(W, 70)
    for x in range(0, W + 40, 48):
        fill_outlined(ctx, lambda: rounded_rect(ctx, x - 14, 20, 28, 44, 5),
                      linear(0, 20, 0, 64, [(0, WOOD["light"]), (1, WOOD["dark"])]), WOOD["ink"], 2.5)
    for y in (26, 50):
        fill_outlined(ctx, lambda: rounded_rect(ctx, 0, y, W, 9, 4), linear(0, y, 0, y + 9, [(0, "#e8eef5"), (1, "#7a8794")]),
                      "#3a4450", 2)
    return s


def wheel(ctx, x, y, r):
    fill_outlined(ctx, lambda: ctx.arc(x, y, r, 0, 2 * math.pi), radial(x - r * 0.3, y - r * 0.3, 1, r,
                                                                     [(0, "#9aa6b4"), (1, "#3a4450")]), "#1c2128", 3)
    ctx.arc(x, y, r * 0.35, 0, 2 * math.pi)
    set_rgba(ctx, "#ffd23a")
    ctx.fill()


def wagon():
    s, ctx = surface(200, 150)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 14, 60, 172, 62, 12),
                  linear(0, 60, 0, 122, [(0, "#ffb04a"), (1, "#d06a12")]), "#5e2a00", 4)
    for x in (36, 100, 164):
        ctx.move_to(x, 66)
        ctx.line_to(x, 116)
    set_rgba(ctx, "#a8500e", 0.8)
    ctx.set_line_width(3)
    ctx.stroke()
    glossy_highlight(ctx, 24, 62, 150, 16, 0.4)
    for x in (50, 150):
        wheel(ctx, x, 126, 18)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 0, 82, 18, 10, 4), "#5a6470", "#1c2128", 2)
    return s


def loco():
    s, ctx = surface(240, 200)
    # Chimney with a puff.
    for (x, y, r) in ((62, 26, 16), (44, 14, 12), (80, 16, 10)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()
    fill_outlined(ctx, lambda: rounded_rect(ctx, 52, 36, 30, 46, 6), "#4a4f58", "#15181c", 4)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 20, 78, 150, 72, 26),
                  linear(0, 78, 0, 150, [(0, "#ff6a5a"), (1, "#c0241e")]), "#4a0a08", 5)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 140, 40, 84, 110, 14),
                  linear(0, 40, 0, 150, [(0, "#4f8ef0"), (1, "#1f4ea8")]), "#0a1c40", 5)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 156, 56, 52, 40, 8), "#d8f2ff", "#0a1c40", 3)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 132, 30, 100, 18, 8), "#ffd23a", "#6b4300", 4)
    fill_outlined(ctx, lambda: ctx.arc(20, 114, 14, 0, 2 * math.pi), "#fff3a0", "#6b4300", 3)
    glossy_highlight(ctx, 34, 80, 110, 18, 0.45)
    for x, r in ((54, 24), (112, 24), (186, 20)):
        wheel(ctx, x, 166, r)
    return s


def slot():
    s, ctx = surface(110, 120)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 6, 6, 98, 108, 22),
                  linear(0, 6, 0, 114, [(0, "#fffaf0"), (1, "#f3ddb6")]), "#7a4a1c", 4)
    rounded_rect(ctx, 6, 82, 98, 32, 14)
    set_rgba(ctx, "#7a4a1c", 0.85)
    ctx.fill()
    return s


def pill():
    s, ctx = surface(160, 90)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 3, 3, 154, 84, 40),
                  linear(0, 3, 0, 87, [(0, (0.35, 0.2, 0.08, 0.82)), (1, (0.22, 0.12, 0.04, 0.82))]), (1, 0.86, 0.55, 0.9), 3)
    return s


def cd_panel():
    s, ctx = surface(200, 160)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 4, 4, 192, 152, 40),
                  linear(0, 4, 0, 156, [(0, (0.2, 0.42, 0.75, 0.9)), (1, (0.1, 0.22, 0.5, 0.9))]), (1, 1, 1, 0.8), 4)
    return s


def ring(bg):
    s, ctx = surface(120, 120)
    if bg:
        fill_outlined(ctx, lambda: ctx.arc(60, 60, 56, 0, 2 * math.pi), "#ffffff", "#0a1c40", 4)
        for k in range(12):
            a = k * math.pi / 6
            ctx.move_to(60 + 44 * math.cos(a), 60 + 44 * math.sin(a))
            ctx.line_to(60 + 50 * math.cos(a), 60 + 50 * math.sin(a))
        set_rgba(ctx, "#0a1c40")
        ctx.set_line_width(3)
        ctx.stroke()
    else:
        ctx.arc(60, 60, 40, 0, 2 * math.pi)
        ctx.set_source(radial(60, 60, 4, 40, [(0, "#ffe27a"), (1, "#ff8a24")]))
        ctx.fill()
    return s


# ---------------------------------------------------------------- chest, money tree, red packet

def chest():
    s, ctx = surface(170, 150)
    shadow(ctx, 85, 138, 70, 10)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 16, 62, 138, 72, 12),
                  linear(0, 62, 0, 134, [(0, "#c4773a"), (1, "#7a3e16")]), WOOD["ink"], 5)
    fill_outlined(ctx, lambda: (ctx.move_to(16, 70), ctx.curve_to(16, 16, 154, 16, 154, 70), ctx.close_path()),
                  linear(0, 24, 0, 70, [(0, "#e9a45b"), (1, "#a85a22")]), WOOD["ink"], 5)
    for x in (40, 130):
        fill_outlined(ctx, lambda: rounded_rect(ctx, x - 8, 30, 16, 104, 4), "#ffd23a", "#6b4300", 3)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 70, 60, 30, 34, 8),
                  linear(0, 60, 0, 94, [(0, "#fff2a0"), (1, "#e0a020")]), "#6b4300", 4)
    # Glow of the coins inside.
    for (x, y) in ((52, 40), (85, 28), (118, 40)):
        star_path(ctx, x, y, 9, 4)
        set_rgba(ctx, "#fffbe0", 0.9)
        ctx.fill()
    glossy_highlight(ctx, 30, 26, 110, 18, 0.35)
    return s


def coin(ctx, x, y, r):
    fill_outlined(ctx, lambda: ctx.arc(x, y, r, 0, 2 * math.pi),
                  radial(x - r * 0.3, y - r * 0.3, 1, r, [(0, "#fff6a8"), (0.6, "#ffcc22"), (1, "#e08a00")]),
                  "#6b3a00", max(2, r * 0.14))
    star_path(ctx, x, y, r * 0.5, r * 0.22)
    set_rgba(ctx, "#fff8d0")
    ctx.fill()


def money_tree():
    s, ctx = surface(300, 300)
    shadow(ctx, 150, 282, 100, 16)
    trunk(ctx, 150, 288, 160, 56)
    crown(ctx, 150, 130, 118, LOBES, radial(120, 80, 10, 170, [(0, "#fff1a0"), (0.5, "#f2b628"), (1, "#b97400")]),
          "#5e3a00", 4)
    rnd = random.Random(9)
    for _ in range(11):
        coin(ctx, 150 + rnd.uniform(-95, 95), 130 + rnd.uniform(-90, 45), rnd.uniform(13, 18))
    glossy_highlight(ctx, 80, 30, 120, 40, 0.4)
    return s


def redpack():
    s, ctx = surface(130, 150)
    ink = "#5a0a10"
    ctx.save()
    ctx.translate(65, 75)
    ctx.rotate(-0.12)
    ctx.translate(-65, -75)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 16, 14, 98, 122, 14),
                  linear(0, 14, 0, 136, [(0, "#ff5a4a"), (1, "#c0141e")]), ink, 5)

    def flap():
        ctx.move_to(18, 42)
        ctx.curve_to(40, 70, 90, 70, 112, 42)
        ctx.line_to(112, 28)
        ctx.curve_to(112, 18, 106, 16, 100, 16)
        ctx.line_to(30, 16)
        ctx.curve_to(24, 16, 18, 18, 18, 28)
        ctx.close_path()
    fill_outlined(ctx, flap, linear(0, 16, 0, 64, [(0, "#ff8a70"), (1, "#e0282a")]), ink, 4)
    coin(ctx, 65, 62, 18)
    ctx.restore()
    return s


# ---------------------------------------------------------------- buttons and panels

def round_button(w, h, stops, ink, r=None):
    s, ctx = surface(w, h)
    r = r or h / 2 - 4
    raised_card(ctx, 4, 4, w - 8, h - 14, r, linear(0, 4, 0, h - 10, stops), ink, 4, drop=6, shadow=ink, grow=2)
    glossy_highlight(ctx, 16, 8, w - 32, (h - 14) * 0.4, 0.5)
    return s


def big_icon_button(kind):
    s, ctx = surface(300, 190)
    raised_card(ctx, 10, 8, 280, 164, 46, linear(0, 8, 0, 172, [(0, "#7fd4ff"), (1, "#2a86d8")] if kind == "water"
                                                   else [(0, "#b6f07a"), (1, "#3f9a2a")]),
                "#12406e" if kind == "water" else "#1c4a14", 5, drop=10, shadow="#12406e", grow=2)
    glossy_highlight(ctx, 30, 14, 240, 50, 0.45)
    ctx.save()
    ctx.translate(-50, -10)
    ctx.scale(0.55, 0.55)
    if kind == "water":
        draw_can(ctx)
    else:
        draw_spray(ctx)
    ctx.restore()
    return s


def draw_can(ctx):
    # A watering can at 300 x 300.
    fill_outlined(ctx, lambda: (ctx.move_to(200, 150), ctx.line_to(282, 86), ctx.line_to(292, 100),
                                ctx.line_to(214, 186), ctx.close_path()),
                  linear(0, 86, 0, 186, [(0, "#9ad8ff"), (1, "#2a7ac8")]), "#0a2a50", 5)
    fill_outlined(ctx, lambda: ellipse(ctx, 286, 92, 16, 22), "#cfefff", "#0a2a50", 4)
    ctx.arc(150, 120, 62, math.pi * 1.05, math.pi * 1.95)
    set_rgba(ctx, "#0a2a50")
    ctx.set_line_width(16)
    ctx.stroke()
    ctx.arc(150, 120, 62, math.pi * 1.05, math.pi * 1.95)
    set_rgba(ctx, "#4fb0f0")
    ctx.set_line_width(9)
    ctx.stroke()
    fill_outlined(ctx, lambda: rounded_rect(ctx, 70, 110, 150, 140, 30),
                  linear(70, 0, 220, 0, [(0, "#bfe9ff"), (0.5, "#4fb0f0"), (1, "#1f6cb8")]), "#0a2a50", 6)
    glossy_highlight(ctx, 88, 118, 50, 90, 0.5)
    for (x, y) in ((302, 130), (318, 150), (300, 168)):
        ctx.arc(x, y, 7, 0, 2 * math.pi)
        set_rgba(ctx, "#7fd4ff")
        ctx.fill()


def draw_spray(ctx):
    # A bug spray with a leaf badge at 300 x 300.
    fill_outlined(ctx, lambda: rounded_rect(ctx, 100, 100, 110, 170, 26),
                  linear(100, 0, 210, 0, [(0, "#c8f59a"), (0.5, "#5cc040"), (1, "#2a7a1e")]), "#123a0c", 6)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 122, 60, 66, 46, 10), "#f0f0f0", "#123a0c", 5)
    fill_outlined(ctx, lambda: (ctx.move_to(186, 68), ctx.line_to(240, 62), ctx.line_to(240, 84),
                                ctx.line_to(186, 90), ctx.close_path()), "#d0d0d0", "#123a0c", 4)
    for (x, y, r) in ((262, 56, 9), (282, 72, 7), (264, 92, 6)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()
    ctx.arc(155, 186, 36, 0, 2 * math.pi)
    set_rgba(ctx, "#ffffff")
    ctx.fill()
    ctx.save()
    ctx.translate(155, 186)
    ctx.scale(0.32, 0.32)
    ctx.translate(-55, -43)
    w = worm()
    ctx.set_source_surface(w, 0, 0)
    ctx.paint()
    ctx.restore()
    ctx.move_to(128, 160)
    ctx.line_to(182, 212)
    set_rgba(ctx, "#e0282a")
    ctx.set_line_width(7)
    ctx.stroke()
    glossy_highlight(ctx, 110, 110, 30, 110, 0.5)


def big_art(kind):
    s, ctx = surface(300, 300)
    ctx.arc(150, 160, 130, 0, 2 * math.pi)
    ctx.set_source(radial(150, 160, 10, 130, [(0, (1, 1, 0.8, 0.9)), (1, (1, 1, 0.8, 0))]))
    ctx.fill()
    if kind == "water":
        draw_can(ctx)
    else:
        draw_spray(ctx)
    return s


def panel():
    s, ctx = surface(240, 240)
    raised_card(ctx, 6, 6, 228, 222, 48, linear(0, 6, 0, 228, [(0, "#fffaf0"), (1, "#ffe9c2")]), "#7a3e16", 6, drop=8,
                shadow="#7a3e16")
    inner_rim(ctx, 20, 20, 200, 194, 36, "#e8c48a", 3)
    return s


def ribbon():
    s, ctx = surface(560, 130)
    for sgn in (-1, 1):
        x = 280 + sgn * 250
        ctx.move_to(x, 40)
        ctx.line_to(x + sgn * 30, 40)
        ctx.line_to(x + sgn * 10, 70)
        ctx.line_to(x + sgn * 30, 104)
        ctx.line_to(x - sgn * 30, 104)
        ctx.close_path()
        set_rgba(ctx, "#b8301e")
        ctx.fill_preserve()
        set_rgba(ctx, "#4a0a08")
        ctx.set_line_width(4)
        ctx.stroke()
    fill_outlined(ctx, lambda: rounded_rect(ctx, 40, 14, 480, 90, 30),
                  linear(0, 14, 0, 104, [(0, "#ff7a5a"), (1, "#d0301e")]), "#4a0a08", 5)
    glossy_highlight(ctx, 60, 18, 440, 30, 0.4)
    return s


def close_button():
    s, ctx = surface(100, 100)
    fill_outlined(ctx, lambda: ctx.arc(50, 50, 42, 0, 2 * math.pi),
                  radial(40, 36, 4, 46, [(0, "#ff9a8a"), (1, "#d0301e")]), "#4a0a08", 5)
    cross(ctx, 50, 50, 16, "#ffffff", 10)
    return s


def card(w, h, r, top, bottom, ink):
    s, ctx = surface(w, h)
    raised_card(ctx, 4, 4, w - 8, h - 12, r, linear(0, 4, 0, h - 8, [(0, top), (1, bottom)]), ink, 4, drop=4,
                shadow=hex_rgb(ink, 0.5), grow=2)
    return s


def tag():
    s, ctx = surface(120, 60)
    fill_outlined(ctx, lambda: (ctx.move_to(6, 8), ctx.line_to(114, 8), ctx.line_to(100, 30), ctx.line_to(114, 52),
                                ctx.line_to(6, 52), ctx.close_path()),
                  linear(0, 8, 0, 52, [(0, "#ff7a5a"), (1, "#d0301e")]), "#4a0a08", 3)
    return s


def check():
    s, ctx = surface(80, 80)
    fill_outlined(ctx, lambda: ctx.arc(40, 40, 34, 0, 2 * math.pi),
                  radial(32, 30, 3, 36, [(0, "#b6f07a"), (1, "#3f9a2a")]), "#123a0c", 4)
    tick(ctx, (24, 42), (36, 54), (58, 28), "#ffffff", 8)
    return s


def badge():
    s, ctx = surface(52, 52)
    fill_outlined(ctx, lambda: ctx.arc(26, 26, 21, 0, 2 * math.pi),
                  radial(20, 18, 2, 24, [(0, "#ff9a8a"), (1, "#e0141e")]), "#ffffff", 4)
    rounded_rect(ctx, 23, 13, 6, 16, 3)
    set_rgba(ctx, "#ffffff")
    ctx.fill()
    ctx.arc(26, 35, 3.5, 0, 2 * math.pi)
    ctx.fill()
    return s


def video_mark():
    s, ctx = surface(64, 48)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 3, 3, 58, 42, 10), "#ffffff", "#1f4ea8", 3)
    play_triangle(ctx, 26, 44, 24, 10, "#1f4ea8")
    return s


def video_pill():
    s, ctx = surface(220, 56)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 2, 2, 216, 52, 26), linear(0, 2, 0, 54, [(0, "#4f8ef0"), (1, "#1f4ea8")]),
                  "#0a1c40", 3)
    play_triangle(ctx, 22, 40, 28, 12, "#ffffff")
    return s


def generate():
    ui(bg_garden(), "bg_garden")
    ui(plot_soil(), "garden_plot_soil")
    ui(plot_lock(), "garden_plot_lock")
    ui(plot_idle(), "garden_plot_idle")
    ui(bar(230, 40, [(0, "#5a3414"), (1, "#3a200a")], "#2a1404"), "garden_bar_bg", border=(18, 18, 18, 18))
    ui(bar(230, 40, [(0, "#b8f283"), (1, "#3f9a2a")], "#1c4a14"), "garden_bar_fill", border=(16, 16, 16, 16))
    ui(bar(230, 40, [(0, "#fff1a0"), (1, "#f0a020")], "#6b4300"), "garden_bar_gold", border=(16, 16, 16, 16))
    ui(worm(), "garden_worm")
    ui(video_mark(), "garden_video_mark")
    ui(video_pill(), "garden_video_pill")
    ui(rails(), "garden_rails")
    ui(wagon(), "garden_wagon")
    ui(loco(), "garden_loco")
    ui(slot(), "garden_slot")
    ui(pill(), "garden_pill", border=(42, 42, 42, 42))
    ui(cd_panel(), "garden_cd_panel", border=(44, 44, 44, 44))
    ui(ring(True), "garden_cd_ring_bg")
    ui(ring(False), "garden_cd_ring")
    ui(chest(), "garden_chest")
    ui(money_tree(), "garden_money_tree")
    ui(redpack(), "garden_redpack")
    ui(big_icon_button("water"), "garden_btn_water")
    ui(big_icon_button("worm"), "garden_btn_worm")
    ui(badge(), "garden_badge")
    ui(panel(), "garden_panel", border=(60, 60, 60, 60))
    ui(ribbon(), "garden_ribbon")
    ui(close_button(), "garden_close")
    ui(card(200, 200, 32, "#fffdf6", "#f6e2bc", "#b07a3e"), "garden_card", border=(44, 44, 44, 44))
    ui(card(200, 120, 28, "#fffdf6", "#f6e2bc", "#b07a3e"), "garden_row", border=(40, 40, 40, 40))
    ui(tag(), "garden_tag")
    ui(check(), "garden_check")
    for key, top, bottom, ink in (("garden_btn_green", "#9be86a", "#3f9a2a", "#1c4a14"),
                                  ("garden_btn_orange", "#ffc26a", "#ef7a1a", "#6b2a00"),
                                  ("garden_btn_blue", "#8fd0ff", "#2e7ee0", "#0b2659"),
                                  ("garden_btn_grey", "#d0d4da", "#8a929c", "#3a4048")):
        ui(round_button(200, 100, [(0, top), (1, bottom)], ink), key, border=(46, 46, 46, 46))
    ui(big_art("water"), "garden_can_big")
    ui(big_art("worm"), "garden_spray_big")
    for seed in FRUIT:
        save_texture(fruit_icon(seed), "code_%d" % seed)
        save_texture(tree_picture(seed), "tree_%d" % seed)
        save_texture(tip_picture(seed), "tip_%d" % seed)
    save_texture(tree_picture(), "tree")
    save_texture(tree_picture(sprout=True), "tree_sprout")
