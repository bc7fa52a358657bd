"""Title screen and account panels: the login background with the game's logo, the progress bar,
the shared buttons, the panel card and its ribbon, the text-input frame, the on/off switch, the
round close button, the default avatar and the small icons of the personal centre.
Label "lab_ui_sprite", 100 px per unit (placed in reference pixels); 9-slice borders where a sprite
is stretched.
"""
import math
import random

from common import (PALETTE, disc_button, fill_outlined, glossy_highlight, glow_disc, inner_rim, leaf_path, light_rays,
                    linear, mix, radial, raised_card, ribbon_tail, rounded_rect, save_ui, set_rgba, star_path, surface,
                    symbol_path)
from draw_ui import BG_H, BG_W, cloud, grass_flowers, hill, tree

INK = "#5a2a10"


def block(ctx, x, y, size, colour, angle=0.0):
    """A glossy board block with its colour's symbol, as on the board."""
    p = PALETTE[colour]
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    h = size * 1.1
    ctx.save()
    ctx.translate(0, size * 0.1)
    rounded_rect(ctx, -size / 2, -h / 2, size, h, size * 0.22)
    set_rgba(ctx, p["dark"])
    ctx.fill()
    ctx.restore()
    fill_outlined(ctx, lambda: rounded_rect(ctx, -size / 2, -h / 2, size, size, size * 0.22),
                  linear(0, -h / 2, 0, size / 2, [(0, p["light"]), (1, p["base"])]), p["ink"], size * 0.06)
    symbol_path(ctx, p["symbol"], 0, -h / 2 + size / 2, size * 0.26)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    glossy_highlight(ctx, -size * 0.36, -h / 2 + size * 0.06, size * 0.5, size * 0.22, 0.55)
    ctx.restore()


def bg_login():
    s, ctx = surface(BG_W, BG_H)
    rnd = random.Random(41)
    ctx.rectangle(0, 0, BG_W, BG_H)
    ctx.set_source(linear(0, 0, 0, BG_H, [(0, "#ff9ec4"), (0.28, "#ffd3a8"), (0.55, "#bff0ff"), (1, "#9fe07a")]))
    ctx.fill()
    # A soft burst of light behind the logo.
    cx, cy = BG_W / 2, 560
    light_rays(ctx, cx, cy, 18, 1400, 0.07, radial(cx, cy, 0, 1300, [(0, (1, 1, 0.92, 0.45)), (1, (1, 1, 0.92, 0))]))
    glow_disc(ctx, cx, cy, 20, 420, [(0, (1, 1, 0.95, 0.8)), (1, (1, 1, 0.95, 0))])
    for (x, y, sc) in ((150, 180, 80), (940, 260, 70), (120, 980, 60), (980, 1060, 70)):
        cloud(ctx, x, y, sc)
    hill(ctx, 1380, 70, 0.4, "#a8e67e", "#5cb84a", 1.3)
    for x in (70, 1010):
        tree(ctx, x, 1400, 230, rnd)
    hill(ctx, 1560, 60, 2.2, "#86d466", "#3f9a36", 1.6)
    hill(ctx, 1760, 40, 1.0, "#6cc452", "#2f8a2c", 1.1)
    # Blocks tumbling out of the burst.
    colours = ["red", "yellow", "blue", "green"]
    for i, (x, y, sz, a) in enumerate(((190, 330, 120, -0.3), (900, 420, 110, 0.35), (250, 830, 96, 0.2),
                                       (860, 860, 130, -0.2), (120, 600, 80, 0.5), (980, 660, 84, -0.45),
                                       (540, 1000, 90, 0.1))):
        block(ctx, x, y, sz, colours[i % 4], a)
    # Sparkles.
    for _ in range(40):
        x, y, r = rnd.uniform(0, BG_W), rnd.uniform(80, 1300), rnd.uniform(5, 14)
        star_path(ctx, x, y, r, r * 0.35, 4)
        ctx.set_source_rgba(1, 1, 1, rnd.uniform(0.5, 0.95))
        ctx.fill()
    grass_flowers(ctx, rnd, 70, 1600)
    return s


def logo():
    """"Popgrove" in chunky outlined letters over a leafy badge, the o's drawn as blocks."""
    w, h = 900, 420
    s, ctx = surface(w, h)
    # Badge: a rounded ribbon with leaves.
    for side in (-1, 1):
        for k in range(3):
            ctx.save()
            ctx.translate(w / 2 + side * (330 + k * 40), 250 - k * 30)
            ctx.rotate(side * (0.6 + k * 0.35))
            fill_outlined(ctx, lambda: leaf_path(ctx, 0, 0, 58),
                          linear(-40, 40, 40, -40, [(0, "#2f9a2a"), (1, "#a8ee7a")]), "#155a14", 5)
            ctx.restore()
    fill_outlined(ctx, lambda: rounded_rect(ctx, 80, 150, w - 160, 200, 100),
                  linear(0, 150, 0, 350, [(0, "#ffe36a"), (1, "#ff9a1c")]), INK, 10)
    glossy_highlight(ctx, 130, 162, w - 260, 60, 0.5)
    # Letters: cairo's bold sans, thick ink outline, a lit gradient.
    ctx.select_font_face("DejaVu Sans", 0, 1)
    ctx.set_font_size(150)
    text = "Popgrove"
    ext = ctx.text_extents(text)
    x0 = (w - ext.x_advance) / 2
    y0 = 305
    for dx, dy, width, col in ((0, 10, 34, "#3a1400"), (0, 0, 30, INK)):
        ctx.move_to(x0 + dx, y0 + dy)
        ctx.text_path(text)
        set_rgba(ctx, col)
        ctx.set_line_width(width)
        ctx.set_line_join(1)
        ctx.stroke()
    ctx.move_to(x0, y0)
    ctx.text_path(text)
    ctx.set_source(linear(0, y0 - 150, 0, y0, [(0, "#ffffff"), (0.45, "#fff2a0"), (1, "#ff7a2a")]))
    ctx.fill()
    # Small blocks bouncing over the title.
    for i, (x, y, sz, c) in enumerate(((170, 70, 70, "red"), (360, 40, 60, "yellow"), (560, 50, 66, "blue"),
                                        (740, 80, 72, "green"))):
        block(ctx, x, y + 10, sz, c, (-0.25, 0.2, -0.1, 0.3)[i])
    return s


def button(top, bottom, ink, w=360, h=150):
    s, ctx = surface(w, h)
    raised_card(ctx, 6, 6, w - 12, h - 30, 56, linear(0, 6, 0, h - 24, [(0, top), (1, bottom)]), ink, 6,
                drop=12, shadow=mix(bottom, "#000000", 0.35), grow=6)
    glossy_highlight(ctx, 40, 14, w - 80, 36, 0.55)
    return s


def panel():
    w, h = 300, 300
    s, ctx = surface(w, h)
    raised_card(ctx, 8, 8, w - 16, h - 20, 56, linear(0, 8, 0, h, [(0, "#fffaf0"), (1, "#ffe9c6")]), "#b8702a", 8,
                drop=8)
    inner_rim(ctx, 26, 26, w - 52, h - 56, 40, (1, 0.8, 0.5, 0.55), 4)
    return s


def ribbon():
    w, h = 640, 150
    s, ctx = surface(w, h)
    for side in (-1, 1):
        x = w / 2 + side * (w / 2 - 50)
        ribbon_tail(ctx, x - side * 60, x + side * 44, x + side * 20, 40, 120,
                    linear(0, 40, 0, 120, [(0, "#e0463c"), (1, "#9a1a1a")]), "#5c0d14")
    fill_outlined(ctx, lambda: rounded_rect(ctx, 60, 14, w - 120, 110, 30),
                  linear(0, 14, 0, 124, [(0, "#ff7a6a"), (1, "#d0342c")]), "#5c0d14", 6)
    glossy_highlight(ctx, 90, 20, w - 180, 30, 0.5)
    return s


def inset_frame(w, h, margin, r, top, bottom, ink, line, shade_h, shade):
    # A sunken frame: outlined rounded body with a shaded strip along its inner top edge.
    s, ctx = surface(w, h)
    fill_outlined(ctx, lambda: rounded_rect(ctx, margin, margin, w - 2 * margin, h - 2 * margin, r),
                  linear(0, margin, 0, h, [(0, top), (1, bottom)]), ink, line)
    rounded_rect(ctx, 12, 12, w - 24, shade_h, shade_h / 2)
    set_rgba(ctx, shade)
    ctx.fill()
    return s


def input_frame():
    return inset_frame(200, 120, 5, 30, "#f3e6d2", "#ffffff", "#c08a50", 5, 14, (0.55, 0.35, 0.15, 0.15))


def progress_track():
    return inset_frame(120, 64, 4, 28, "#6b3a20", "#8d5430", "#3a1400", 6, 10, (0, 0, 0, 0.25))


def progress_fill():
    # Drawn at the bar's full length: a filled image reveals it from the left.
    w, h = 840, 44
    s, ctx = surface(w, h)
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 20)
    ctx.set_source(linear(0, 2, 0, h, [(0, "#c9ff7a"), (0.5, "#5fd43a"), (1, "#2f9a2a")]))
    ctx.fill()
    # Candy stripes.
    ctx.save()
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 20)
    ctx.clip()
    for x in range(-40, w + 40, 44):
        ctx.move_to(x, h)
        ctx.line_to(x + 22, h)
        ctx.line_to(x + 44, 0)
        ctx.line_to(x + 22, 0)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.18)
        ctx.fill()
    ctx.restore()
    glossy_highlight(ctx, 16, 5, w - 32, 12, 0.6)
    return s


def switch_track():
    w, h = 220, 96
    s, ctx = surface(w, h)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 4, 4, w - 8, h - 8, 44),
                  linear(0, 4, 0, h, [(0, "#d9cbb8"), (1, "#f4ebdd")]), "#8d6a40", 5)
    # On side (left) green, off side (right) grey: the knob covers the one that does not apply.
    rounded_rect(ctx, 14, 14, w / 2 - 14, h - 28, 34)
    ctx.set_source(linear(0, 14, 0, h - 14, [(0, "#7be05a"), (1, "#3fae32")]))
    ctx.fill()
    ctx.select_font_face("DejaVu Sans", 0, 1)
    ctx.set_font_size(30)
    for label, x, col in (("ON", 32, (1, 1, 1, 0.95)), ("OFF", w / 2 + 18, (0.45, 0.38, 0.3, 0.9))):
        ctx.move_to(x, h / 2 + 11)
        ctx.set_source_rgba(*col)
        ctx.show_text(label)
    return s


def switch_knob():
    d = 96
    s, ctx = surface(d, d)
    disc_button(ctx, d / 2, d / 2, d / 2 - 6,
                radial(d / 2, d / 2, 4, d / 2, [(0, "#ffffff"), (0.7, "#fff2d6"), (1, "#e8cfa0")], fx=36, fy=30),
                "#8d6a40", 5)
    glossy_highlight(ctx, 26, 14, 40, 18, 0.7)
    return s


def close_button():
    d = 110
    s, ctx = surface(d, d)
    disc_button(ctx, d / 2, d / 2, d / 2 - 6,
                radial(d / 2, d / 2, 4, d / 2, [(0, "#ff9a8a"), (1, "#d0342c")], fx=40, fy=36), "#5c0d14", 6)
    ctx.set_line_cap(1)
    for a, b in (((36, 36), (74, 74)), ((74, 36), (36, 74))):
        ctx.move_to(*a)
        ctx.line_to(*b)
        set_rgba(ctx, "#5c0d14")
        ctx.set_line_width(18)
        ctx.stroke()
        ctx.move_to(*a)
        ctx.line_to(*b)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.set_line_width(10)
        ctx.stroke()
    glossy_highlight(ctx, 28, 14, 50, 20, 0.5)
    return s


def avatar():
    d = 220
    s, ctx = surface(d, d)
    ctx.arc(d / 2, d / 2, d / 2 - 8, 0, 2 * math.pi)
    ctx.set_source(linear(0, 0, 0, d, [(0, "#bfeaff"), (1, "#7ad0ff")]))
    ctx.fill()
    ctx.save()
    ctx.arc(d / 2, d / 2, d / 2 - 8, 0, 2 * math.pi)
    ctx.clip()
    # A round smiling fruit-blob face.
    fill_outlined(ctx, lambda: ctx.arc(d / 2, d / 2 + 40, 78, 0, 2 * math.pi),
                  radial(d / 2, d / 2 + 40, 6, 80, [(0, "#ffd0a0"), (1, "#ff9a50")], fx=90, fy=120), INK, 5)
    for ex in (d / 2 - 28, d / 2 + 28):
        ctx.arc(ex, d / 2 + 26, 9, 0, 2 * math.pi)
        set_rgba(ctx, INK)
        ctx.fill()
    ctx.arc(d / 2, d / 2 + 50, 24, 0.15 * math.pi, 0.85 * math.pi)
    set_rgba(ctx, INK)
    ctx.set_line_width(5)
    ctx.stroke()
    fill_outlined(ctx, lambda: leaf_path(ctx, d / 2 + 10, d / 2 - 40, 30),
                  linear(0, 40, 0, 90, [(0, "#a8ee7a"), (1, "#2f9a2a")]), "#155a14", 4)
    ctx.restore()
    ctx.arc(d / 2, d / 2, d / 2 - 8, 0, 2 * math.pi)
    set_rgba(ctx, "#ffffff")
    ctx.set_line_width(10)
    ctx.stroke_preserve()
    set_rgba(ctx, "#b8702a")
    ctx.set_line_width(4)
    ctx.stroke()
    return s


def icon_sound():
    d = 96
    s, ctx = surface(d, d)
    ctx.move_to(16, 38)
    ctx.line_to(34, 38)
    ctx.line_to(56, 18)
    ctx.line_to(56, 78)
    ctx.line_to(34, 58)
    ctx.line_to(16, 58)
    ctx.close_path()
    ctx.set_source(linear(0, 18, 0, 78, [(0, "#ffe36a"), (1, "#ff9a1c")]))
    ctx.fill_preserve()
    set_rgba(ctx, INK)
    ctx.set_line_width(5)
    ctx.stroke()
    for r in (16, 28):
        ctx.arc(58, 48, r, -0.9, 0.9)
        set_rgba(ctx, INK)
        ctx.set_line_width(6)
        ctx.stroke()
    return s


def icon_music():
    d = 96
    s, ctx = surface(d, d)
    for x in (22, 62):
        ctx.arc(x, 72, 13, 0, 2 * math.pi)
        ctx.set_source(linear(0, 60, 0, 84, [(0, "#ff9ad0"), (1, "#d0348c")]))
        ctx.fill_preserve()
        set_rgba(ctx, INK)
        ctx.set_line_width(5)
        ctx.stroke()
    ctx.move_to(33, 72)
    ctx.line_to(33, 22)
    ctx.line_to(73, 12)
    ctx.line_to(73, 72)
    set_rgba(ctx, INK)
    ctx.set_line_width(7)
    ctx.stroke()
    return s


def generate():
    save_ui(bg_login(), "bg_login")
    save_ui(logo(), "ui_logo")
    save_ui(button("#9cf06a", "#3fae32", "#155a14"), "ui_btn_green", border=(64, 40, 64, 40))
    save_ui(button("#ffd36a", "#ff8a1c", "#6b3a00"), "ui_btn_orange", border=(64, 40, 64, 40))
    save_ui(button("#f2ece4", "#bfb2a0", "#5a4a38"), "ui_btn_grey", border=(64, 40, 64, 40))
    save_ui(panel(), "ui_panel", border=(80, 80, 80, 80))
    save_ui(ribbon(), "ui_ribbon", border=(140, 0, 140, 0))
    save_ui(input_frame(), "ui_input", border=(40, 40, 40, 40))
    save_ui(progress_track(), "ui_progress_track", border=(32, 28, 32, 28))
    save_ui(progress_fill(), "ui_progress_fill")
    save_ui(switch_track(), "ui_switch_track")
    save_ui(switch_knob(), "ui_switch_knob")
    save_ui(close_button(), "ui_btn_close")
    save_ui(avatar(), "ui_head_default")
    save_ui(icon_sound(), "ui_icon_sound")
    save_ui(icon_music(), "ui_icon_music")
