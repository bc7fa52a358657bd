"""Board element sprites: blocks (with their special forecasts), specials, obstacles, the drop item
and the element prefab's light. Sprites are drawn from the element catalogue CSV so every ResName
gets exactly one picture; a ResName this module does not know is an error.

Element sprites are 128 x 154 px (1 x 1.2 world units, the size the board draws them at), pivot at
the centre; the cover ("qp") is 162 x 169 px (1.26 x 1.32 units) with 9-slice borders.
"""
import csv
import math
import os

import cairo

from common import (ASSETS, PALETTE, fill_outlined, glossy_highlight, hex_rgb, linear, mix, radial,
                    rounded_rect, save_sprite, set_rgba, star_path, surface, symbol_path)

W, H = 128, 154
CX, CY = 64, 77
LABEL = ["lab_ele_sprite"]
CATALOGUE_CSV = os.path.join(ASSETS, "Pack", "ExcelData", "ElementInfo_General.csv")
SPECIAL_TYPES = {"h", "v", "e", "j"}
OBSTACLE_TYPES = {"qq", "wood", "qp", "yz"}


def read_catalogue():
    with open(CATALOGUE_CSV, encoding="utf-8") as f:
        return [row for row in csv.DictReader(f)]


# ---------------------------------------------------------------- blocks

def tile_body(ctx, pal, rim=None):
    ink = pal["ink"]
    # Side (the tile's thickness) with the outline around the whole tile.
    fill_outlined(ctx, lambda: rounded_rect(ctx, 8, 18, 112, 122, 26), pal["dark"], ink, 5)
    # Lit top face.
    rounded_rect(ctx, 11, 20, 106, 106, 23)
    ctx.set_source(linear(0, 20, 0, 126, [(0, pal["light"]), (0.45, pal["base"]), (1, mix(pal["base"], pal["dark"], 0.35))]))
    ctx.fill()
    # Soft rim light inside the face.
    ctx.save()
    rounded_rect(ctx, 11, 20, 106, 106, 23)
    ctx.clip()
    rounded_rect(ctx, 11, 20, 106, 106, 23)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.restore()
    glossy_highlight(ctx, 20, 25, 64, 30, 0.55)
    if rim:
        rounded_rect(ctx, 12.5, 21.5, 103, 103, 21.5)
        set_rgba(ctx, rim)
        ctx.set_line_width(4)
        ctx.stroke()


def symbol(ctx, name, pal, cx, cy, s, ink_w=3.0):
    # Embossed symbol: a dark drop shadow, a bright fill and a thin dark outline.
    ctx.save()
    ctx.translate(0, s * 0.14)
    symbol_path(ctx, name, cx, cy, s)
    set_rgba(ctx, pal["dark"], 0.75)
    ctx.fill()
    ctx.restore()
    symbol_path(ctx, name, cx, cy, s)
    ctx.set_source(linear(0, cy - s, 0, cy + s, [(0, "#ffffff"), (1, mix("#ffffff", pal["light"], 0.7))]))
    ctx.fill_preserve()
    set_rgba(ctx, mix(pal["dark"], pal["ink"], 0.4))
    ctx.set_line_width(ink_w)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def draw_block(colour, forecast=None):
    pal = PALETTE[colour]
    s, ctx = surface(W, H)
    tile_body(ctx, pal, rim="#ffffff" if forecast else None)
    if forecast is None:
        symbol(ctx, pal["symbol"], pal, CX, 72, 31)
    else:
        # The colour's symbol stays (smaller, upper left) so colour-blind players keep the group's
        # identity; the badge tells which special the group would make.
        symbol(ctx, pal["symbol"], pal, 44, 52, 19, 2.5)
        ctx.arc(82, 92, 27, 0, 2 * math.pi)
        ctx.set_source(radial(82, 88, 2, 27, [(0, "#ffffff"), (1, "#fff1c4")]))
        ctx.fill_preserve()
        set_rgba(ctx, pal["ink"])
        ctx.set_line_width(3.5)
        ctx.stroke()
        if forecast == "hv":
            rocket(ctx, 84, 90, 0.26, angle=-math.pi / 4)
        elif forecast == "e":
            bomb(ctx, 79, 96, 0.2)
        else:
            rainbow_ball(ctx, 82, 92, 19)
    return s


# ---------------------------------------------------------------- specials

ROCKET_INK = "#3a1020"


def rocket(ctx, cx, cy, scale, angle=0.0, flame=True):
    """A cartoon rocket pointing along +x (rotated by `angle`), ~200 x 80 units at scale 1."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(scale, scale)
    lw = 6.0
    if flame:
        ctx.move_to(-70, -20)
        ctx.curve_to(-100, -22, -130, -8, -142, 0)
        ctx.curve_to(-130, 8, -100, 22, -70, 20)
        ctx.close_path()
        ctx.set_source(linear(-142, 0, -70, 0, [(0, (1, 0.85, 0.2, 0)), (0.4, "#ffb020"), (1, "#ff5a1a")]))
        ctx.fill()
        ctx.move_to(-70, -10)
        ctx.curve_to(-90, -10, -105, -4, -115, 0)
        ctx.curve_to(-105, 4, -90, 10, -70, 10)
        ctx.close_path()
        set_rgba(ctx, "#fff6b0")
        ctx.fill()
    # Fins.
    for sgn in (-1, 1):
        ctx.move_to(-40, sgn * 22)
        ctx.line_to(-78, sgn * 50)
        ctx.curve_to(-84, sgn * 40, -82, sgn * 28, -72, sgn * 18)
        ctx.close_path()
        ctx.set_source(linear(0, 0, 0, sgn * 50, [(0, "#ff5b5b"), (1, "#c0152a")]))
        ctx.fill_preserve()
        set_rgba(ctx, ROCKET_INK)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    # Body with a pointed nose.
    def body():
        ctx.move_to(-74, -25)
        ctx.line_to(40, -25)
        ctx.curve_to(70, -25, 92, -10, 100, 0)
        ctx.curve_to(92, 10, 70, 25, 40, 25)
        ctx.line_to(-74, 25)
        ctx.curve_to(-80, 12, -80, -12, -74, -25)
        ctx.close_path()
    fill_outlined(ctx, body, linear(0, -25, 0, 25, [(0, "#ffffff"), (0.55, "#e6ecf5"), (1, "#a9b6cc")]), ROCKET_INK, lw)
    # Nose cap and a band.
    ctx.save()
    body()
    ctx.clip()
    ctx.rectangle(48, -30, 60, 60)
    ctx.set_source(linear(0, -25, 0, 25, [(0, "#ff6b5e"), (1, "#c21830")]))
    ctx.fill()
    ctx.rectangle(-50, -30, 14, 60)
    ctx.set_source(linear(0, -25, 0, 25, [(0, "#ff6b5e"), (1, "#c21830")]))
    ctx.fill()
    ctx.restore()
    body()
    set_rgba(ctx, ROCKET_INK)
    ctx.set_line_width(lw)
    ctx.stroke()
    ctx.move_to(48, -24)
    ctx.line_to(48, 24)
    ctx.stroke()
    # Window.
    ctx.arc(10, 0, 14, 0, 2 * math.pi)
    ctx.set_source(radial(6, -5, 1, 14, [(0, "#d8f4ff"), (0.5, "#4fb3ff"), (1, "#1a5fc4")]))
    ctx.fill_preserve()
    set_rgba(ctx, ROCKET_INK)
    ctx.set_line_width(lw * 0.8)
    ctx.stroke()
    ctx.arc(5, -5, 4, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    # Body gloss.
    ctx.move_to(-66, -16)
    ctx.line_to(38, -16)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.restore()


def bomb(ctx, cx, cy, scale, spark=True):
    """A round bomb with a fuse; radius 100 at scale 1, centre at (cx, cy)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(scale, scale)
    ink = "#0c0f24"
    # Fuse cap.
    ctx.save()
    ctx.rotate(math.radians(35))
    fill_outlined(ctx, lambda: rounded_rect(ctx, -28, -122, 56, 36, 8),
                  linear(-28, 0, 28, 0, [(0, "#9aa4b8"), (0.4, "#eef2f8"), (1, "#6c7488")]), ink, 10)
    ctx.restore()
    # Fuse rope.
    ctx.move_to(62, -92)
    ctx.curve_to(85, -130, 120, -120, 118, -150)
    set_rgba(ctx, ink)
    ctx.set_line_width(20)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke_preserve()
    set_rgba(ctx, "#d9a35a")
    ctx.set_line_width(10)
    ctx.stroke()
    # Shell.
    ctx.arc(0, 0, 100, 0, 2 * math.pi)
    ctx.set_source(radial(0, 0, 5, 100, [(0, "#5d6aa8"), (0.6, "#2b3266"), (1, "#151938")], fx=-35, fy=-40))
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(12)
    ctx.stroke()
    glossy_highlight(ctx, -68, -78, 80, 50, 0.6)
    ctx.arc(48, 42, 14, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.fill()
    if spark:
        star_path(ctx, 120, -156, 46, 16, 8, rot=0.2)
        ctx.set_source(radial(120, -156, 2, 46, [(0, "#ffffff"), (0.35, "#fff27a"), (1, "#ff7b1c")]))
        ctx.fill()
    ctx.restore()


RAINBOW = ["#ff4d4d", "#ff9f1c", "#ffe02e", "#4cd13d", "#2f9bff", "#a05cff"]


def rainbow_ball(ctx, cx, cy, r, swirl=True):
    ink = "#2a0f40"
    ctx.save()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.clip()
    n = len(RAINBOW)
    for i, c in enumerate(RAINBOW):
        a0 = i * 2 * math.pi / n
        a1 = (i + 1) * 2 * math.pi / n
        ctx.move_to(cx, cy)
        steps = 12
        for k in range(steps + 1):
            # Swirled wedge edges.
            t = k / steps
            rr = r * 1.5 * t
            ctx.line_to(cx + rr * math.cos(a0 + (1.4 * t if swirl else 0)), cy + rr * math.sin(a0 + (1.4 * t if swirl else 0)))
        for k in range(steps, -1, -1):
            t = k / steps
            rr = r * 1.5 * t
            ctx.line_to(cx + rr * math.cos(a1 + (1.4 * t if swirl else 0)), cy + rr * math.sin(a1 + (1.4 * t if swirl else 0)))
        ctx.close_path()
        set_rgba(ctx, c)
        ctx.fill()
    # Shading.
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(radial(cx, cy, r * 0.2, r, [(0, (1, 1, 1, 0.15)), (0.7, (0, 0, 0, 0)), (1, (0.1, 0, 0.2, 0.45))],
                          fx=cx - r * 0.3, fy=cy - r * 0.35))
    ctx.fill()
    ctx.restore()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    set_rgba(ctx, ink)
    ctx.set_line_width(max(2.5, r * 0.11))
    ctx.stroke()
    glossy_highlight(ctx, cx - r * 0.62, cy - r * 0.8, r * 0.9, r * 0.55, 0.75)


def colour_ball(ctx, cx, cy, r, pal):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(radial(cx, cy, r * 0.05, r, [(0, pal["light"]), (0.55, pal["base"]), (1, pal["dark"])],
                          fx=cx - r * 0.35, fy=cy - r * 0.4))
    ctx.fill()
    # Swirl bands.
    ctx.save()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.clip()
    for k in range(3):
        a = k * 2 * math.pi / 3
        ctx.move_to(cx, cy)
        ctx.curve_to(cx + r * 0.6 * math.cos(a + 0.8), cy + r * 0.6 * math.sin(a + 0.8),
                     cx + r * 1.2 * math.cos(a + 0.2), cy + r * 1.2 * math.sin(a + 0.2),
                     cx + r * 1.3 * math.cos(a + 1.1), cy + r * 1.3 * math.sin(a + 1.1))
        ctx.set_source_rgba(1, 1, 1, 0.28)
        ctx.set_line_width(r * 0.22)
        ctx.stroke()
    ctx.restore()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    set_rgba(ctx, pal["ink"])
    ctx.set_line_width(5)
    ctx.stroke()
    glossy_highlight(ctx, cx - r * 0.6, cy - r * 0.82, r * 0.85, r * 0.5, 0.7)


def sparkle(ctx, cx, cy, r, alpha=1.0):
    star_path(ctx, cx, cy, r, r * 0.25, 4, rot=0)
    ctx.set_source(radial(cx, cy, 0, r, [(0, (1, 1, 1, alpha)), (0.5, (1, 0.97, 0.75, alpha)), (1, (1, 0.9, 0.4, 0))]))
    ctx.fill()


def aura(ctx, colour, alpha=0.55, r=60):
    ctx.arc(CX, CY - 2, r, 0, 2 * math.pi)
    c = hex_rgb(colour)
    ctx.set_source(radial(CX, CY - 2, r * 0.2, r, [(0, (c[0], c[1], c[2], alpha)), (1, (c[0], c[1], c[2], 0))]))
    ctx.fill()


def draw_rocket(vertical):
    s, ctx = surface(W, H)
    aura(ctx, "#fff0a0", 0.6)
    rocket(ctx, CX + (0 if vertical else 7), CY - 2 + (-7 if vertical else 0), 0.54, angle=-math.pi / 2 if vertical else 0)
    # Direction chevrons at both ends make the sweep direction obvious without colour.
    for sgn in (-1, 1):
        ctx.save()
        ctx.translate(CX, CY - 2)
        if vertical:
            ctx.rotate(math.pi / 2)
        ctx.translate(sgn * 56, 0)
        ctx.scale(sgn, 1)
        ctx.move_to(-6, -12)
        ctx.line_to(4, 0)
        ctx.line_to(-6, 12)
        set_rgba(ctx, "#ffffff")
        ctx.set_line_width(9)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        set_rgba(ctx, "#ff4f3a")
        ctx.set_line_width(4.5)
        ctx.stroke()
        ctx.restore()
    return s


def draw_bomb():
    s, ctx = surface(W, H)
    aura(ctx, "#ffcf6a", 0.5)
    bomb(ctx, CX - 5, CY + 7, 0.44)
    return s


def draw_ball(colour):
    s, ctx = surface(W, H)
    aura(ctx, "#ffffff", 0.7, 62)
    if colour is None:
        rainbow_ball(ctx, CX, CY, 44)
    else:
        pal = PALETTE[colour]
        # A thin rainbow ring tells a colour ball from a block of the same colour.
        ctx.arc(CX, CY, 50, 0, 2 * math.pi)
        ctx.set_source(linear(CX - 50, CY - 50, CX + 50, CY + 50, [(i / 5, c) for i, c in enumerate(RAINBOW)]))
        ctx.set_line_width(8)
        ctx.stroke()
        colour_ball(ctx, CX, CY, 44, pal)
        symbol(ctx, pal["symbol"], pal, CX, CY + 2, 22, 2.5)
    sparkle(ctx, 100, 38, 16)
    sparkle(ctx, 28, 112, 11)
    return s


# ---------------------------------------------------------------- obstacles

def draw_balloon():
    s, ctx = surface(W, H)
    ink = "#4a0a3a"
    # String.
    ctx.move_to(CX, 118)
    ctx.curve_to(CX - 10, 128, CX + 10, 134, CX - 2, 146)
    set_rgba(ctx, ink)
    ctx.set_line_width(3)
    ctx.stroke()

    def body():
        ctx.move_to(CX, 116)
        ctx.curve_to(CX - 26, 110, CX - 48, 84, CX - 48, 60)
        ctx.curve_to(CX - 48, 32, CX - 26, 14, CX, 14)
        ctx.curve_to(CX + 26, 14, CX + 48, 32, CX + 48, 60)
        ctx.curve_to(CX + 48, 84, CX + 26, 110, CX, 116)
        ctx.close_path()
    fill_outlined(ctx, body, radial(CX, 62, 4, 62, [(0, "#ffb3ec"), (0.5, "#f04cc8"), (1, "#a2158a")], fx=CX - 16, fy=40), ink, 5)
    # Knot.
    ctx.move_to(CX - 8, 124)
    ctx.line_to(CX + 8, 124)
    ctx.line_to(CX, 114)
    ctx.close_path()
    set_rgba(ctx, "#c01e9c")
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(3)
    ctx.stroke()
    # Shine.
    ctx.save()
    ctx.translate(CX - 22, 42)
    ctx.rotate(-0.5)
    ctx.scale(8, 16)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    ctx.arc(CX - 30, 66, 4, 0, 2 * math.pi)
    ctx.fill()
    return s


WOOD = {"base": "#d79a55", "light": "#f3c88a", "dark": "#95582a", "ink": "#4a2810"}


def plank(ctx, x, y, w, h, tone=0.0):
    rounded_rect(ctx, x, y, w, h, 5)
    ctx.set_source(linear(0, y, 0, y + h, [(0, mix(WOOD["light"], WOOD["base"], tone)), (1, mix(WOOD["base"], WOOD["dark"], 0.3 + tone))]))
    ctx.fill_preserve()
    set_rgba(ctx, WOOD["ink"])
    ctx.set_line_width(3)
    ctx.stroke()
    # Grain.
    ctx.move_to(x + 10, y + h * 0.5)
    ctx.curve_to(x + w * 0.3, y + h * 0.35, x + w * 0.6, y + h * 0.65, x + w - 12, y + h * 0.45)
    set_rgba(ctx, WOOD["dark"], 0.5)
    ctx.set_line_width(2)
    ctx.stroke()


def nail(ctx, x, y, r=4.5):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source(radial(x - 1, y - 1, 0.5, r, [(0, "#ffffff"), (0.5, "#b8bfcc"), (1, "#5a6170")]))
    ctx.fill_preserve()
    set_rgba(ctx, "#2a2e38")
    ctx.set_line_width(1.5)
    ctx.stroke()


def draw_crate(layers):
    s, ctx = surface(W, H)
    ink = WOOD["ink"]
    fill_outlined(ctx, lambda: rounded_rect(ctx, 7, 17, 114, 124, 14), WOOD["dark"], ink, 5)
    rounded_rect(ctx, 10, 19, 108, 108, 12)
    set_rgba(ctx, mix(WOOD["dark"], WOOD["ink"], 0.25))
    ctx.fill()
    if layers == 1:
        # One layer left: loose planks with a crack.
        for i, y in enumerate((24, 58, 92)):
            plank(ctx, 14, y, 100, 30, tone=0.15 * i)
        ctx.move_to(64, 24)
        ctx.line_to(58, 44)
        ctx.line_to(70, 62)
        ctx.line_to(60, 86)
        set_rgba(ctx, ink)
        ctx.set_line_width(3)
        ctx.stroke()
        for x, y in ((22, 39), (106, 39), (22, 107), (106, 107)):
            nail(ctx, x, y, 3.5)
    else:
        # Frame planks.
        plank(ctx, 12, 21, 104, 22)
        plank(ctx, 12, 102, 104, 22, 0.2)
        # Inner boards.
        for i, x in enumerate((16, 48, 80)):
            rounded_rect(ctx, x, 43, 32, 59, 3)
            ctx.set_source(linear(x, 0, x + 32, 0, [(0, mix(WOOD["base"], WOOD["dark"], 0.15 * i)), (1, mix(WOOD["base"], WOOD["dark"], 0.4))]))
            ctx.fill_preserve()
            set_rgba(ctx, ink)
            ctx.set_line_width(2.5)
            ctx.stroke()
        # Diagonal brace.
        ctx.save()
        ctx.translate(64, 72)
        ctx.rotate(-0.62)
        plank(ctx, -58, -11, 116, 22, 0.05)
        ctx.restore()
        if layers >= 3:
            # Steel corner brackets and studs: the toughest crate.
            for (x, y, sx, sy) in ((12, 21, 1, 1), (116, 21, -1, 1), (12, 124, 1, -1), (116, 124, -1, -1)):
                ctx.move_to(x, y)
                ctx.line_to(x + sx * 30, y)
                ctx.line_to(x + sx * 30, y + sy * 10)
                ctx.line_to(x + sx * 10, y + sy * 10)
                ctx.line_to(x + sx * 10, y + sy * 30)
                ctx.line_to(x, y + sy * 30)
                ctx.close_path()
                ctx.set_source(linear(x, y, x + sx * 30, y + sy * 30, [(0, "#eef2f8"), (1, "#7d8698")]))
                ctx.fill_preserve()
                set_rgba(ctx, "#262a36")
                ctx.set_line_width(2.5)
                ctx.stroke()
                nail(ctx, x + sx * 6, y + sy * 6, 3.5)
            for x in (30, 98):
                nail(ctx, x, 32, 4)
                nail(ctx, x, 113, 4)
        else:
            for x in (24, 104):
                nail(ctx, x, 32, 4)
                nail(ctx, x, 113, 4)
    glossy_highlight(ctx, 22, 22, 60, 16, 0.35)
    return s


BUB_W, BUB_H = 162, 169


def draw_bubble(layers):
    s, ctx = surface(BUB_W, BUB_H)
    cx, cy = BUB_W / 2, BUB_H / 2 - 6
    rw, rh = 70, 70
    thick = layers >= 2
    rim = "#1d8fd0" if thick else "#46b6ea"
    # Translucent bubble: clear centre, tinted rim, lets the block beneath show through.
    rounded_rect(ctx, cx - rw, cy - rh, 2 * rw, 2 * rh, 46)
    ctx.set_source(radial(cx, cy, rw * 0.2, rw * 1.1,
                          [(0, (0.75, 0.93, 1, 0.10 if not thick else 0.22)), (0.75, (0.45, 0.80, 1, 0.28 if not thick else 0.45)),
                           (1, (0.2, 0.6, 0.95, 0.65 if not thick else 0.8))]))
    ctx.fill_preserve()
    set_rgba(ctx, "#0b3f78")
    ctx.set_line_width(4.5)
    ctx.stroke()
    rounded_rect(ctx, cx - rw + 6, cy - rh + 6, 2 * rw - 12, 2 * rh - 12, 40)
    set_rgba(ctx, rim, 0.9)
    ctx.set_line_width(5 if thick else 3)
    ctx.stroke()
    if thick:
        rounded_rect(ctx, cx - rw + 14, cy - rh + 14, 2 * rw - 28, 2 * rh - 28, 32)
        ctx.set_source_rgba(1, 1, 1, 0.5)
        ctx.set_line_width(2.5)
        ctx.stroke()
    # Shine arc and sparkles.
    ctx.new_sub_path()
    ctx.arc(cx - 18, cy - 18, 44, math.radians(200), math.radians(260))
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(9)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.arc(cx + 44, cy + 40, 7, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.fill()
    if thick:
        for (x, y, r) in ((cx + 50, cy - 46, 9), (cx - 50, cy + 48, 7)):
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_source_rgba(0.85, 0.96, 1, 0.7)
            ctx.fill_preserve()
            set_rgba(ctx, "#0b3f78")
            ctx.set_line_width(2)
            ctx.stroke()
    return s


def draw_duck():
    s, ctx = surface(W, H)
    ink = "#5a3300"
    # Water ripple under the duck.
    ctx.save()
    ctx.translate(CX, 122)
    ctx.scale(52, 12)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(radial(CX, 122, 5, 52, [(0, (0.5, 0.85, 1, 0.8)), (1, (0.5, 0.85, 1, 0))]))
    ctx.fill()

    def body():
        ctx.move_to(22, 82)
        ctx.curve_to(22, 112, 48, 124, 70, 124)
        ctx.curve_to(100, 124, 114, 104, 112, 82)
        ctx.curve_to(110, 72, 102, 70, 94, 76)
        ctx.curve_to(86, 82, 80, 80, 78, 74)
        ctx.curve_to(92, 64, 94, 40, 78, 30)
        ctx.curve_to(62, 20, 40, 28, 38, 48)
        ctx.curve_to(37, 60, 42, 68, 48, 74)
        ctx.curve_to(36, 74, 26, 72, 22, 82)
        ctx.close_path()
    fill_outlined(ctx, body, radial(58, 60, 5, 70, [(0, "#fff6a0"), (0.55, "#ffd21c"), (1, "#e79a00")], fx=50, fy=44), ink, 5)
    # Beak.
    ctx.move_to(84, 46)
    ctx.curve_to(100, 42, 112, 48, 110, 54)
    ctx.curve_to(104, 60, 92, 60, 84, 56)
    ctx.close_path()
    set_rgba(ctx, "#ff7a1c")
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(3.5)
    ctx.stroke()
    # Eye.
    ctx.arc(70, 42, 6.5, 0, 2 * math.pi)
    set_rgba(ctx, "#1b1208")
    ctx.fill()
    ctx.arc(72, 40, 2.3, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    # Wing.
    ctx.move_to(46, 92)
    ctx.curve_to(56, 84, 76, 86, 86, 96)
    ctx.curve_to(74, 108, 54, 106, 46, 92)
    ctx.close_path()
    set_rgba(ctx, "#f4b000")
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(3)
    ctx.stroke()
    glossy_highlight(ctx, 44, 30, 28, 16, 0.7)
    return s


def draw_light():
    # The element prefab's "light" child: a bright halo drawn around a merging block.
    s, ctx = surface(W, H)
    for i in range(8, 0, -1):
        rounded_rect(ctx, 8 - i, 18 - i, 112 + 2 * i, 122 + 2 * i, 26 + i)
        ctx.set_source_rgba(1, 0.97, 0.75, 0.09)
        ctx.set_line_width(3)
        ctx.stroke()
    rounded_rect(ctx, 8, 18, 112, 122, 26)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(5)
    ctx.stroke()
    return s


# ---------------------------------------------------------------- driver

def colour_of(resname):
    for c in PALETTE:
        if resname.endswith("_" + c):
            return c
    return None


def draw_for_row(row):
    name, ty = row["ResName"], row["EleType"]
    if not name:
        return []
    out = []
    if ty not in SPECIAL_TYPES and ty not in OBSTACLE_TYPES:
        colour = colour_of(name)
        if colour is None:
            raise ValueError("block %s: no palette colour in its name" % name)
        out.append((name, draw_block(colour), None))
        for suffix in ("hv", "e", "j"):
            out.append((name + "_" + suffix, draw_block(colour, suffix), None))
    elif ty in ("h", "v"):
        out.append((name, draw_rocket(ty == "v"), None))
    elif ty == "e":
        out.append((name, draw_bomb(), None))
    elif ty == "j":
        out.append((name, draw_ball(colour_of(name)), None))
    elif ty == "qq":
        out.append((name, draw_balloon(), None))
    elif ty == "wood":
        out.append((name, draw_crate(int(name.rsplit("_", 1)[1])), None))
    elif ty == "qp":
        out.append((name, draw_bubble(int(name.rsplit("_", 1)[1])), (46, 46, 46, 46)))
    elif ty == "yz":
        out.append((name, draw_duck(), None))
    return out


def generate():
    seen = set()
    for row in read_catalogue():
        for key, surf, border in draw_for_row(row):
            if key in seen:
                continue
            seen.add(key)
            save_sprite(surf, "ele/%s.png" % key, key, LABEL, border=border or (0, 0, 0, 0))
    save_sprite(draw_light(), "ele/ele_light.png", "ele_light", LABEL)
