"""Sprites used inside effect prefabs: particles (glow, sparkle, star, ring, shard, chip, drop,
smoke, flame), trail and beam textures, the colour-ball swirls, and the booster props (hammer,
boxing glove, spring, anvil). Particle sprites are drawn white or light where the prefab tints them.
All at the board density (128 px per world unit), label "lab_eff_sprite".
"""
import math
import random

import cairo

from common import (drop_path, fill_outlined, glossy_highlight, glow_disc, leaf_path, linear, radial, rounded_rect,
                    save_sprite, set_rgba, star_path, surface)
from draw_elements import RAINBOW, bomb, rocket

LABEL = ["lab_eff_sprite"]


def soft_disc(size, stops):
    s, ctx = surface(size, size)
    c = size / 2
    ctx.arc(c, c, c, 0, 2 * math.pi)
    ctx.set_source(radial(c, c, 0, c, stops))
    ctx.fill()
    return s


def fx_glow():
    return soft_disc(128, [(0, (1, 1, 1, 1)), (0.25, (1, 1, 1, 0.7)), (0.6, (1, 1, 1, 0.2)), (1, (1, 1, 1, 0))])


def fx_dot():
    return soft_disc(48, [(0, (1, 1, 1, 1)), (0.6, (1, 1, 1, 0.95)), (1, (1, 1, 1, 0))])


def fx_spark():
    s, ctx = surface(64, 64)
    glow_disc(ctx, 32, 32, 0, 30, [(0, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))])
    star_path(ctx, 32, 32, 31, 5, 4, rot=0)
    ctx.set_source(radial(32, 32, 0, 31, [(0, (1, 1, 1, 1)), (0.6, (1, 1, 1, 0.9)), (1, (1, 1, 1, 0.1))]))
    ctx.fill()
    return s


def fx_star():
    s, ctx = surface(96, 96)
    fill_outlined(ctx, lambda: star_path(ctx, 48, 52, 44, 20, 5, round_r=1),
                  linear(0, 8, 0, 92, [(0, "#fff7b0"), (0.5, "#ffd21c"), (1, "#f08a00")]), "#7a3c00", 4)
    glossy_highlight(ctx, 30, 22, 30, 18, 0.7)
    return s


def fx_ring():
    s, ctx = surface(256, 256)
    ctx.arc(128, 128, 120, 0, 2 * math.pi)
    ctx.set_source(radial(128, 128, 80, 127, [(0, (1, 1, 1, 0)), (0.6, (1, 1, 1, 0.35)), (0.85, (1, 1, 1, 1)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    return s


def fx_shard():
    # A chip of a block: white with grey shading so a tint gives it its colour.
    s, ctx = surface(48, 48)
    def path():
        ctx.move_to(8, 12)
        ctx.line_to(40, 6)
        ctx.line_to(34, 40)
        ctx.line_to(12, 34)
        ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    fill_outlined(ctx, path, linear(8, 6, 40, 40, [(0, "#ffffff"), (1, "#9a9a9a")]), (0.2, 0.2, 0.2, 0.9), 3)
    ctx.move_to(12, 14)
    ctx.line_to(34, 10)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    return s


def fx_chip():
    s, ctx = surface(48, 48)
    ctx.save()
    ctx.translate(24, 24)
    ctx.rotate(-0.5)
    fill_outlined(ctx, lambda: rounded_rect(ctx, -20, -7, 40, 14, 4),
                  linear(0, -7, 0, 7, [(0, "#f3c88a"), (1, "#95582a")]), "#4a2810", 2.5)
    ctx.restore()
    return s


def fx_water():
    s, ctx = surface(48, 48)
    fill_outlined(ctx, lambda: drop_path(ctx, 24, 26, 17), radial(20, 26, 1, 20, [(0, "#e6f8ff"), (0.5, "#5cc3ff"), (1, "#1f7fd6")], fx=18, fy=22), "#0b3f78", 2.5)
    ctx.arc(19, 27, 4, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    return s


def fx_bubble():
    s, ctx = surface(48, 48)
    fill_outlined(ctx, lambda: ctx.arc(24, 24, 20, 0, 2 * math.pi),
                  radial(24, 24, 6, 21, [(0, (0.8, 0.95, 1, 0.1)), (0.8, (0.5, 0.85, 1, 0.5)), (1, (0.3, 0.7, 1, 0.9))]),
                  (0.05, 0.25, 0.5, 0.9), 2)
    ctx.arc(17, 17, 5, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    return s


def fx_leaf():
    s, ctx = surface(48, 48)
    fill_outlined(ctx, lambda: leaf_path(ctx, 24, 24, 18), linear(6, 42, 42, 6, [(0, "#2f9a2a"), (1, "#b6f58a")]), "#124a12", 2.5)
    return s


def fx_smoke():
    s, ctx = surface(128, 128)
    rnd = random.Random(7)
    for _ in range(7):
        x, y, r = 64 + rnd.uniform(-24, 24), 64 + rnd.uniform(-20, 20), rnd.uniform(22, 34)
        glow_disc(ctx, x, y, 0, r, [(0, (1, 1, 1, 0.85)), (0.7, (0.92, 0.92, 0.95, 0.6)), (1, (0.85, 0.85, 0.9, 0))])
    return s


def fx_flame():
    s, ctx = surface(96, 96)
    ctx.arc(48, 48, 46, 0, 2 * math.pi)
    ctx.set_source(radial(48, 52, 0, 46, [(0, (1, 1, 0.85, 1)), (0.3, (1, 0.85, 0.25, 0.95)), (0.65, (1, 0.42, 0.08, 0.6)), (1, (0.9, 0.15, 0.05, 0))]))
    ctx.fill()
    return s


def fx_trail():
    # Trail texture: bright along its length, soft across it.
    s, ctx = surface(128, 32)
    ctx.rectangle(0, 0, 128, 32)
    ctx.set_source(linear(0, 0, 0, 32, [(0, (1, 1, 1, 0)), (0.5, (1, 1, 1, 1)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    return s


def fx_flare():
    # Head of a flying rocket trail: an elongated blaze, symmetric so it reads both ways.
    s, ctx = surface(256, 96)
    ctx.save()
    ctx.translate(128, 48)
    ctx.scale(124, 44)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(radial(128, 48, 0, 124, [(0, (1, 1, 1, 1)), (0.15, (1, 0.95, 0.6, 1)), (0.45, (1, 0.6, 0.15, 0.7)), (1, (1, 0.3, 0.05, 0))]))
    ctx.fill()
    star_path(ctx, 128, 48, 46, 10, 4, rot=0)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    return s


def fx_ball_line():
    # 8.333 units long (the line is scaled to distance x 0.12), pivot at its left end.
    w, h = 1067, 48
    s, ctx = surface(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(linear(0, 0, 0, h, [(0, (1, 1, 1, 0)), (0.3, (1, 0.85, 0.5, 0.55)), (0.5, (1, 1, 1, 1)),
                                       (0.7, (1, 0.85, 0.5, 0.55)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    rnd = random.Random(3)
    for i in range(14):
        x = 40 + i * 72 + rnd.uniform(-12, 12)
        star_path(ctx, x, h / 2 + rnd.uniform(-5, 5), 16, 3, 4, rot=0)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
    return s


def fx_swirl():
    s, ctx = surface(256, 256)
    c = 128
    for k in range(4):
        a0 = k * math.pi / 2
        ctx.new_sub_path()
        for i in range(60):
            t = i / 59
            a = a0 + t * 2.4
            r = 30 + t * 90
            (ctx.move_to if i == 0 else ctx.line_to)(c + r * math.cos(a), c + r * math.sin(a))
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.set_line_width(14)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    glow_disc(ctx, c, c, 0, 60, [(0, (1, 1, 1, 0.9)), (1, (1, 1, 1, 0))])
    return s


def fx_rainbow_swirl():
    s, ctx = surface(384, 384)
    c = 192
    n = len(RAINBOW)
    for k in range(n * 2):
        a0 = k * math.pi / n
        ctx.new_sub_path()
        for i in range(80):
            t = i / 79
            a = a0 + t * 3.0
            r = 20 + t * 165
            (ctx.move_to if i == 0 else ctx.line_to)(c + r * math.cos(a), c + r * math.sin(a))
        set_rgba(ctx, RAINBOW[k % n], 0.9)
        ctx.set_line_width(20)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    glow_disc(ctx, c, c, 0, 80, [(0, (1, 1, 1, 1)), (0.5, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))])
    return s


def fx_prop_glow():
    # Glow behind specials that would combine: a warm pulsing halo.
    s, ctx = surface(192, 192)
    glow_disc(ctx, 96, 96, 30, 95, [(0, (1, 0.95, 0.5, 0)), (0.55, (1, 0.88, 0.3, 0.85)), (0.75, (1, 0.95, 0.6, 0.6)), (1, (1, 0.8, 0.2, 0))])
    return s


def fx_hammer():
    # Mallet pointing up, pivot at the grip's end (bottom centre) so a rotation swings it.
    s, ctx = surface(160, 224)
    ink = "#3d1f08"
    fill_outlined(ctx, lambda: rounded_rect(ctx, 68, 70, 24, 148, 10),
                  linear(68, 0, 92, 0, [(0, "#e6b070"), (0.5, "#f7d9a8"), (1, "#a86a30")]), ink, 5)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 12, 8, 136, 72, 18),
                  linear(0, 8, 0, 80, [(0, "#ff8a6e"), (0.5, "#e8463a"), (1, "#a01e22")]), ink, 6)
    for x in (12, 126):
        fill_outlined(ctx, lambda x=x: rounded_rect(ctx, x, 8, 22, 72, 10),
                      linear(0, 8, 0, 80, [(0, "#fff0c0"), (1, "#e0a040")]), ink, 5)
    glossy_highlight(ctx, 40, 14, 70, 22, 0.6)
    return s


def fx_glove():
    s, ctx = surface(160, 128)
    ink = "#4a0a0a"
    def glove():
        ctx.move_to(30, 34)
        ctx.curve_to(60, 14, 120, 8, 146, 44)
        ctx.curve_to(160, 66, 150, 104, 118, 114)
        ctx.curve_to(90, 122, 56, 114, 30, 100)
        ctx.close_path()
    fill_outlined(ctx, glove, radial(100, 60, 5, 80, [(0, "#ff9a80"), (0.5, "#e8322c"), (1, "#9a1218")], fx=96, fy=40), ink, 6)
    # Thumb.
    ctx.move_to(70, 100)
    ctx.curve_to(84, 84, 118, 84, 124, 100)
    set_rgba(ctx, ink)
    ctx.set_line_width(4)
    ctx.stroke()
    fill_outlined(ctx, lambda: rounded_rect(ctx, 6, 30, 32, 76, 8),
                  linear(0, 30, 0, 106, [(0, "#ffffff"), (1, "#b8c0d0")]), ink, 5)
    glossy_highlight(ctx, 74, 20, 56, 20, 0.65)
    return s


def fx_spring():
    # Coil, pivot at the left end; the prefab stretches it along x.
    s, ctx = surface(256, 64)
    ink = "#262a36"
    for i in range(12):
        x = 8 + i * 20
        ctx.save()
        ctx.translate(x + 10, 32)
        ctx.scale(9, 26)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source(linear(0, 6, 0, 58, [(0, "#ffffff"), (0.5, "#b8c0cc"), (1, "#5a6270")]))
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        set_rgba(ctx, ink, 0.6)
        ctx.set_line_width(1.5)
        ctx.stroke()
    return s


def fx_anvil():
    s, ctx = surface(224, 160)
    ink = "#11141c"
    def anvil():
        ctx.move_to(10, 24)
        ctx.line_to(170, 24)
        ctx.curve_to(200, 24, 216, 36, 218, 50)
        ctx.curve_to(190, 52, 170, 58, 160, 72)
        ctx.line_to(150, 100)
        ctx.line_to(180, 132)
        ctx.line_to(186, 150)
        ctx.line_to(40, 150)
        ctx.line_to(46, 132)
        ctx.line_to(76, 100)
        ctx.line_to(64, 70)
        ctx.curve_to(40, 64, 14, 58, 10, 40)
        ctx.close_path()
    fill_outlined(ctx, anvil, linear(0, 24, 0, 150, [(0, "#9aa6bc"), (0.3, "#5a6680"), (1, "#262c3c")]), ink, 6)
    ctx.rectangle(16, 28, 150, 10)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    return s


def fx_rocket_bomb():
    # Rocket strapped to a bomb: the centre piece of the rocket + bomb combination.
    s, ctx = surface(256, 256)
    glow_disc(ctx, 128, 128, 10, 126, [(0, (1, 0.95, 0.6, 0.9)), (1, (1, 0.6, 0.1, 0))])
    bomb(ctx, 128, 146, 0.62)
    rocket(ctx, 128, 112, 0.7, angle=-0.35)
    return s


def generate():
    for key, fn in [
        ("fx_glow", fx_glow), ("fx_dot", fx_dot), ("fx_spark", fx_spark), ("fx_star", fx_star), ("fx_ring", fx_ring),
        ("fx_shard", fx_shard), ("fx_chip", fx_chip), ("fx_water", fx_water), ("fx_bubble", fx_bubble),
        ("fx_leaf", fx_leaf), ("fx_smoke", fx_smoke), ("fx_flame", fx_flame), ("fx_trail", fx_trail),
        ("fx_flare", fx_flare), ("fx_swirl", fx_swirl), ("fx_rainbow_swirl", fx_rainbow_swirl),
        ("fx_prop_glow", fx_prop_glow), ("fx_glove", fx_glove), ("fx_anvil", fx_anvil), ("fx_rocket_bomb", fx_rocket_bomb),
    ]:
        save_sprite(fn(), "eff/%s.png" % key, key, LABEL)
    save_sprite(fx_ball_line(), "eff/fx_ball_line.png", "fx_ball_line", LABEL, pivot=(0.0, 0.5))
    save_sprite(fx_hammer(), "eff/fx_hammer.png", "fx_hammer", LABEL, pivot=(0.5, 0.0))
    save_sprite(fx_spring(), "eff/fx_spring.png", "fx_spring", LABEL, pivot=(0.0, 0.5))
