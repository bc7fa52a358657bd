"""Composes a board mock-up from the generated sprites (background, dark board band, blocks in
drawing order, frame pieces on grid corners) to review the art together before the engine draws it:
python3 preview.py OUT.png
"""
import random
import sys

from PIL import Image

from common import SPRITES
from draw_frame import PIECES

PPU = 128
SHAPE = [  # top row first; '.' = hole, letters = block colour or element
    "..rgbyr..",
    ".yrBbgyg.",
    "ggbyrHgbr",
    "rbyrr.ybg",
    "bygbr.Ory",
    "rgyCgbyVb",
    "yrbgyrgbJ",
    ".bgryb2g.",
    "..yrb1r..",
]
CODES = {"r": "block_red", "g": "block_green", "b": "block_blue", "y": "block_yellow", "H": "rocket_h",
         "V": "rocket_v", "O": "bomb", "J": "ball_any", "B": "balloon", "C": "crate_3", "1": "crate_1", "2": "crate_2"}


def load(name, sub="ele"):
    return Image.open("%s/%s/%s.png" % (SPRITES, sub, name)).convert("RGBA")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/board_preview.png"
    compose(with_bg=len(sys.argv) < 3).save(out)


def compose(with_bg=True, skip=frozenset(), overrides=None, glow=()):
    """The mock-up board as an image at 128 px per unit, one unit of margin around the board;
    cell (x, y) is centred at ((x + 1.5) * 128, height - (y + 1.5) * 128)."""
    rows = SHAPE[::-1]
    sx, sy = len(rows[0]), len(rows)
    exists = lambda x, y: 0 <= x < sx and 0 <= y < sy and rows[y][x] != "."
    margin = 1.0
    W, H = int((sx + 2 * margin) * PPU), int((sy + 2 * margin) * PPU)
    bg = Image.open(SPRITES + "/ui/bg_low_1.png").convert("RGBA") if with_bg else None
    canvas = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    if bg:
        bg = bg.resize((W, int(W * bg.height / bg.width)))
        canvas.alpha_composite(bg.crop((0, (bg.height - H) // 2, W, (bg.height - H) // 2 + H)))
    to_px = lambda x, y: (int((x + margin + 0.5) * PPU), int(H - (y + margin + 0.5) * PPU))
    dark = Image.new("RGBA", (PPU, PPU), (0, 0, 0, 128))
    band = Image.new("RGBA", (PPU, int(PPU * 0.2)), (0, 0, 0, 128))
    for y in range(sy):
        for x in range(sx):
            if exists(x, y):
                px, py = to_px(x, y)
                canvas.alpha_composite(dark, (px - PPU // 2, py - PPU // 2))
                if not exists(x, y + 1):
                    canvas.alpha_composite(band, (px - PPU // 2, py - PPU // 2 - band.height))
    # Elements draw on their own layer, clipped by the board's mask (cells plus the band above).
    overrides = overrides or {}
    layer = Image.new("RGBA", (W, H))
    mask = Image.new("L", (W, H), 0)
    for y in range(sy):
        for x in range(sx):
            if exists(x, y):
                px, py = to_px(x, y)
                top = py - PPU // 2 - (int(PPU * 0.2) if not exists(x, y + 1) else 0)
                mask.paste(255, (px - PPU // 2, top, px + PPU // 2, py + PPU // 2))
    for (gx, gy) in glow:
        g = load("fx_prop_glow", "eff")
        px, py = to_px(gx, gy)
        layer.alpha_composite(g, (px - g.width // 2, py - g.height // 2))
    for y in range(sy + 2):  # lower rows first: higher rows draw on top
        for x in range(sx):
            name, dy = None, 0.0
            if exists(x, y) and (x, y) not in skip:
                name = CODES[rows[y][x]]
            if (x, y) in overrides:
                name, dy = overrides[(x, y)]
            if not name:
                continue
            spr = load(name)
            px, py = to_px(x, y + dy)
            layer.alpha_composite(spr, (px - spr.width // 2, py - spr.height // 2))
    clipped = Image.new("RGBA", (W, H))
    clipped.paste(layer, (0, 0), mask)
    canvas.alpha_composite(clipped)
    bubble = load("bubble_2")
    px, py = to_px(3, 3)
    canvas.alpha_composite(bubble, (px - bubble.width // 2, py - bubble.height // 2))
    bubble = load("bubble_1")
    px, py = to_px(6, 4)
    canvas.alpha_composite(bubble, (px - bubble.width // 2, py - bubble.height // 2))
    lookup = {v: k for k, v in PIECES.items()}
    for j in range(sy + 1):
        for i in range(sx + 1):
            key = (int(exists(i - 1, j)), int(exists(i, j)), int(exists(i - 1, j - 1)), int(exists(i, j - 1)))
            if key in lookup:
                spr = load(lookup[key], "frame")
                px, py = to_px(i - 0.5, j - 0.5)
                canvas.alpha_composite(spr, (px - spr.width // 2, py - spr.height // 2))
    return canvas


if __name__ == "__main__":
    random.seed(1)
    main()
