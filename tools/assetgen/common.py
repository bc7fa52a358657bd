"""Shared pieces of the asset generator: paths, the palette, cairo shape helpers and the
sprite registry that records each sprite's catalogue metadata (ppu, pivot, 9-slice border).

Every drawing module calls `save_sprite`; the registry is written to sprite_meta.json so that
catalogue.py can rebuild the manifest with the standard library alone.
"""
import json
import math
import os

import cairo

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SPRITES = os.path.join(ASSETS, "Sprites")
META_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sprite_meta.json")

# One board cell is one world unit; every board and effect sprite uses this density.
BOARD_PPU = 128
# Interface art is laid out in 1080 x 1920 reference pixels.
UI_PPU = 100

# Block colours: base, light (lit face), dark (side and shade), ink (outline).
PALETTE = {
    "red":    {"base": "#f0473c", "light": "#ff9277", "dark": "#b01f23", "ink": "#5c0d14", "symbol": "heart"},
    "yellow": {"base": "#ffc21f", "light": "#ffec8a", "dark": "#d08300", "ink": "#6b3a00", "symbol": "star"},
    "blue":   {"base": "#2e8cf4", "light": "#8fd0ff", "dark": "#1550b0", "ink": "#0b2659", "symbol": "drop"},
    "green":  {"base": "#46c03a", "light": "#b0f283", "dark": "#21821f", "ink": "#0d3d10", "symbol": "leaf"},
    "purple": {"base": "#9b5bf0", "light": "#d5b2ff", "dark": "#5d2db0", "ink": "#2a0f57", "symbol": "moon"},
    "orange": {"base": "#ff8a24", "light": "#ffc98a", "dark": "#c25100", "ink": "#5e2400", "symbol": "flower"},
}

_registry = {}


def hex_rgb(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    a = hex_rgb(c1) if isinstance(c1, str) else c1
    b = hex_rgb(c2) if isinstance(c2, str) else c2
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(4))


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return s, cairo.Context(s)


def set_rgba(ctx, c, alpha=None):
    c = hex_rgb(c) if isinstance(c, str) else c
    ctx.set_source_rgba(c[0], c[1], c[2], c[3] if alpha is None else alpha)


def set_fill(ctx, fill):
    """Sets a colour (hex string or rgba tuple) or a pattern as the source."""
    if isinstance(fill, (str, tuple)):
        set_rgba(ctx, fill)
    else:
        ctx.set_source(fill)


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        c = hex_rgb(c) if isinstance(c, str) else c
        g.add_color_stop_rgba(off, *c)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for off, c in stops:
        c = hex_rgb(c) if isinstance(c, str) else c
        g.add_color_stop_rgba(off, *c)
    return g


# ---------------------------------------------------------------- paths

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2, round_r=0.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_r <= 0:
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        return
    # Rounded star: cut each corner with a quadratic-like curve through its neighbours' midpoints.
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    ctx.move_to(*mids[-1])
    for i in range(n):
        p, m = pts[i], mids[i]
        ctx.curve_to(p[0], p[1], p[0], p[1], m[0], m[1])
    ctx.close_path()


def heart_path(ctx, cx, cy, s):
    # s: half width of the heart.
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.3, cy + s * 0.65, cx - s * 1.05, cy + s * 0.2, cx - s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx - s * 0.95, cy - s * 0.85, cx - s * 0.2, cy - s * 1.0, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.2, cy - s * 1.0, cx + s * 0.95, cy - s * 0.85, cx + s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx + s * 1.05, cy + s * 0.2, cx + s * 0.3, cy + s * 0.65, cx, cy + s * 0.95)
    ctx.close_path()


def drop_path(ctx, cx, cy, s):
    ctx.move_to(cx, cy - s * 1.05)
    ctx.curve_to(cx + s * 0.25, cy - s * 0.6, cx + s * 0.8, cy - s * 0.05, cx + s * 0.8, cy + s * 0.38)
    ctx.curve_to(cx + s * 0.8, cy + s * 0.85, cx + s * 0.42, cy + s * 1.05, cx, cy + s * 1.05)
    ctx.curve_to(cx - s * 0.42, cy + s * 1.05, cx - s * 0.8, cy + s * 0.85, cx - s * 0.8, cy + s * 0.38)
    ctx.curve_to(cx - s * 0.8, cy - s * 0.05, cx - s * 0.25, cy - s * 0.6, cx, cy - s * 1.05)
    ctx.close_path()


def leaf_path(ctx, cx, cy, s):
    # A leaf leaning right, tip at upper right, stalk at lower left.
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 4)
    ctx.move_to(-s * 1.05, 0)
    ctx.curve_to(-s * 0.6, -s * 0.75, s * 0.5, -s * 0.8, s * 1.1, 0)
    ctx.curve_to(s * 0.5, s * 0.8, -s * 0.6, s * 0.75, -s * 1.05, 0)
    ctx.close_path()
    ctx.restore()


def moon_path(ctx, cx, cy, s):
    ctx.new_sub_path()
    ctx.arc(cx, cy, s, math.radians(-60), math.radians(240))
    ctx.arc_negative(cx + s * 0.45, cy - s * 0.25, s * 0.78, math.radians(210), math.radians(-30))
    ctx.close_path()


def flower_path(ctx, cx, cy, s):
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        ctx.new_sub_path()
        ctx.arc(cx + math.cos(a) * s * 0.55, cy + math.sin(a) * s * 0.55, s * 0.45, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc(cx, cy, s * 0.5, 0, 2 * math.pi)


def symbol_path(ctx, name, cx, cy, s):
    if name == "heart":
        heart_path(ctx, cx, cy, s)
    elif name == "star":
        star_path(ctx, cx, cy + s * 0.08, s * 1.12, s * 0.52, round_r=1)
    elif name == "drop":
        drop_path(ctx, cx, cy, s)
    elif name == "leaf":
        leaf_path(ctx, cx, cy, s)
    elif name == "moon":
        moon_path(ctx, cx, cy, s)
    elif name == "flower":
        flower_path(ctx, cx, cy, s)
    else:
        raise ValueError("unknown symbol " + name)


def fill_outlined(ctx, path_fn, fill, ink, width):
    """Fills the path with `fill` (colour or pattern) and strokes it with `ink`."""
    path_fn()
    set_fill(ctx, fill)
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def glossy_highlight(ctx, x, y, w, h, alpha=0.55):
    ctx.save()
    ctx.translate(x + w / 2, y + h / 2)
    ctx.scale(w / 2, h / 2)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(linear(0, y, 0, y + h, [(0, (1, 1, 1, alpha)), (1, (1, 1, 1, 0))]))
    ctx.fill()


def raised_card(ctx, x, y, w, h, r, fill, ink, line, drop, shadow=(0, 0, 0, 0.25), grow=0):
    """A rounded card over its shadow: the same card `drop` px lower (`grow` px taller), in `shadow`."""
    rounded_rect(ctx, x, y + drop, w, h + grow, r)
    set_rgba(ctx, shadow)
    ctx.fill()
    fill_outlined(ctx, lambda: rounded_rect(ctx, x, y, w, h, r), fill, ink, line)


def glow_disc(ctx, cx, cy, r0, r, stops):
    """A disc of radius r filled with a radial gradient from r0 to r."""
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(radial(cx, cy, r0, r, stops))
    ctx.fill()


def inner_rim(ctx, x, y, w, h, r, colour, width):
    """The thin light line inside a card's edge."""
    rounded_rect(ctx, x, y, w, h, r)
    set_rgba(ctx, colour)
    ctx.set_line_width(width)
    ctx.stroke()


def disc_button(ctx, cx, cy, r, fill, ink, line, drop=4, shadow=0.25):
    """A disc over its shadow, filled with `fill` (a pattern) and outlined in `ink`."""
    ctx.arc(cx, cy + drop, r, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, shadow)
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(fill)
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(line)
    ctx.stroke()


def light_rays(ctx, cx, cy, n, length, half_width, glow):
    """`n` wedges of light round (cx, cy), each `half_width` radians either side, filled with `glow`."""
    for i in range(n):
        a = i * math.pi / (n / 2)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + length * math.cos(a - half_width), cy + length * math.sin(a - half_width))
        ctx.line_to(cx + length * math.cos(a + half_width), cy + length * math.sin(a + half_width))
        ctx.close_path()
        ctx.set_source(glow)
        ctx.fill()


def ribbon_tail(ctx, x_in, x_out, x_notch, y0, y1, fill, ink, line=5):
    """A ribbon's folded end from x_in (under the band) to x_out, notched at x_notch."""
    ctx.move_to(x_in, y0)
    ctx.line_to(x_out, y0)
    ctx.line_to(x_notch, (y0 + y1) / 2)
    ctx.line_to(x_out, y1)
    ctx.line_to(x_in, y1)
    ctx.close_path()
    set_fill(ctx, fill)
    ctx.fill_preserve()
    set_rgba(ctx, ink)
    ctx.set_line_width(line)
    ctx.stroke()


def tick(ctx, p0, p1, p2, source, width):
    """A check mark through three points, rounded at its ends and its corner."""
    ctx.move_to(*p0)
    ctx.line_to(*p1)
    ctx.line_to(*p2)
    set_fill(ctx, source)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def cross(ctx, cx, cy, d, source, width):
    """A close button's X round (cx, cy), each stroke reaching `d` px out along both axes."""
    for sx in (1, -1):
        ctx.move_to(cx - sx * d, cy - d)
        ctx.line_to(cx + sx * d, cy + d)
    set_fill(ctx, source)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def play_triangle(ctx, x0, x1, cy, half, colour):
    """A video mark's play sign: back edge at x0, `half` px either side of cy, point at x1."""
    ctx.move_to(x0, cy - half)
    ctx.line_to(x1, cy)
    ctx.line_to(x0, cy + half)
    ctx.close_path()
    set_rgba(ctx, colour)
    ctx.fill()


def bar_track_sprite(w, h, margin, fill, ink, line):
    """A 9-sliced progress bar's track: a pill `margin` px inside a w x h sprite."""
    s, ctx = surface(w, h)
    r = (h - 2 * margin) / 2
    fill_outlined(ctx, lambda: rounded_rect(ctx, margin, margin, w - 2 * margin, h - 2 * margin, r), fill, ink, line)
    return s


def bar_fill_sprite(w, h, margin, stops, gloss_inset=10, gloss_h=12):
    """A progress bar's glossy fill: a pill `margin` px inside a w x h sprite, shaded top to bottom, its gloss
    `gloss_inset` px in from either end."""
    s, ctx = surface(w, h)
    rounded_rect(ctx, margin, margin, w - 2 * margin, h - 2 * margin, (h - 2 * margin) / 2)
    ctx.set_source(linear(0, margin, 0, h - margin, stops))
    ctx.fill()
    glossy_highlight(ctx, gloss_inset, margin + 2, w - 2 * gloss_inset, gloss_h, 0.6)
    return s


# ---------------------------------------------------------------- registry

def save_sprite(surf, rel_path, key, labels, ppu=BOARD_PPU, pivot=(0.5, 0.5), border=(0, 0, 0, 0)):
    """Writes `surf` as assets/Sprites/<rel_path> and records its catalogue entry under `key`."""
    out = os.path.join(SPRITES, rel_path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    surf.write_to_png(out)
    _optimise_png(out)
    if key in _registry:
        raise ValueError("sprite key registered twice: " + key)
    _registry[key] = {
        "file": "Sprites/" + rel_path.replace(os.sep, "/"),
        "labels": list(labels),
        "ppu": ppu,
        "pivot": [round(pivot[0], 4), round(pivot[1], 4)],
        "border": list(border),
        "size": [surf.get_width(), surf.get_height()],
    }


def save_ui(surf, key, border=(0, 0, 0, 0), folder="ui"):
    """Saves interface art as <folder>/<key>.png under its own key, placed in reference pixels."""
    save_sprite(surf, "%s/%s.png" % (folder, key), key, ["lab_ui_sprite"], ppu=UI_PPU, border=border)


def save_texture(surf, name, optimise=True):
    """Writes a picture the game loads by path as assets/Texture/<name>.png."""
    out = os.path.join(ASSETS, "Texture", name + ".png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    surf.write_to_png(out)
    if optimise:
        _optimise_png(out)


def _optimise_png(path):
    # Re-encode with the strongest zlib setting; keeps the repository small. Pillow keeps RGBA.
    from PIL import Image
    im = Image.open(path)
    im.load()
    if im.mode != "RGBA":
        im = im.convert("RGBA")
    im.save(path, optimize=True)


def write_meta(merge=False):
    data = {}
    if merge and os.path.exists(META_FILE):
        with open(META_FILE, encoding="utf-8") as f:
            data = json.load(f)
    data.update(_registry)
    with open(META_FILE, "w", encoding="utf-8") as f:
        json.dump(dict(sorted(data.items())), f, indent=1, ensure_ascii=False)
        f.write("\n")


def registry():
    return _registry
