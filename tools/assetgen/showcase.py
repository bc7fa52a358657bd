"""Review shots of the art in play, composed from the generated sprites and prefabs with the
preview renderer (the engine's own headless screenshots replace these once it draws effects):

  python3 showcase.py OUT_DIR

writes mid_cascade.png (a level mid-cascade: forecasts on big groups, removals, falling and
entering blocks, glowing specials, a rocket sweep) and one shot per combination effect:
combo_rockets.png, combo_rocket_bomb.png, combo_bomb_bomb.png, combo_ball_bomb.png,
combo_ball_rocket.png, combo_ball_ball.png.
"""
import json
import math
import os
import sys

from PIL import Image

from common import ASSETS
import preview
import preview_fx as fx


def eff(name):
    return json.load(open(os.path.join(ASSETS, "Prefab", "eff", name + ".json")))


def shrink(img):
    return img.resize((img.width // 2, img.height // 2), Image.LANCZOS)


def shot(board_img, instances):
    # The board on the puzzle background in a phone's 9:16 frame, effects drawn over it.
    bg = Image.open(os.path.join(ASSETS, "Sprites", "ui", "bg_low_1.png")).convert("RGBA")
    w = board_img.width + 40
    h = int(w * 16 / 9)
    bg = bg.resize((w, h), Image.LANCZOS)
    ox, oy = (w - board_img.width) // 2, (h - board_img.height) // 2
    bg.alpha_composite(board_img, (ox, oy))
    return fx.render_scene(bg, instances, (ox, oy, board_img.height))


def ball_lines(centre, targets, t):
    out = []
    for (tx, ty) in targets:
        dx, dy = tx - centre[0], ty - centre[1]
        dist = math.hypot(dx, dy)
        ang = math.degrees(math.acos(dx / dist)) * (1 if dy >= 0 else -1)
        out.append(dict(prefab=eff("Same_Ball_Line"), cell=centre, t=t, rot=ang, scale=(dist * 0.12, 1)))
        out.append(dict(prefab=eff("SFX_Same_Ball_line"), cell=(tx, ty), t=t))
    return out


def save(img, out_dir, name):
    img.convert("RGB").save(os.path.join(out_dir, name))


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    rows = preview.SHAPE[::-1]
    # Mid-cascade: column 2 emptied from row 4 up (its blocks falling), one block entering from above;
    # a red group of 5 shows the rocket forecast, a yellow group the bomb forecast.
    over = {}
    for y in range(4, 9):
        over[(2, y)] = (preview.CODES[rows[y][2]] if rows[y][2] != "." else None, -1.3)
    over[(2, 9)] = ("block_green", -1.3)
    over[(8, 3)] = ("bomb", 0.0)
    for c in ((0, 5), (0, 4), (1, 5), (0, 6), (1, 6)):
        over[c] = ("block_red_hv", 0.0)
    for c in ((6, 2), (7, 2), (6, 1), (7, 1), (5, 1), (4, 1), (6, 0)):
        over[c] = ("block_yellow_e", 0.0)
    skip = frozenset({(4, 6), (3, 6), (2, 2), (2, 3)})
    base = shrink(preview.compose(False, skip, over, glow=[(8, 3), (7, 3)]))
    inst = [dict(prefab=eff("eff_putong_3"), cell=(4, 6), t=0.1), dict(prefab=eff("eff_putong_1"), cell=(3, 6), t=0.16),
            dict(prefab=eff("eff_putong_12"), cell=(2, 7), t=0.08),
            dict(prefab=eff("SFX_Rockets_trail_X"), cell=(5, 6), t=0.12, move=(20, 0)),
            dict(prefab=eff("SFX_Rockets_trail_X"), cell=(5, 6), t=0.12, move=(-20, 0)),
            dict(prefab=eff("SFX_Prop"), cell=(8, 3), t=0.3), dict(prefab=eff("SFX_Prop"), cell=(7, 3), t=0.3)]
    save(shot(base, inst), out_dir, "mid_cascade.png")

    board = shrink(preview.compose(False, frozenset({(4, 4)})))
    c = (4, 4)
    shots = {
        "combo_rockets": [dict(prefab=eff("SFX_Rockets_trail_Y"), cell=c, t=0.1, move=m) for m in ((0, 20), (0, -20))]
        + [dict(prefab=eff("SFX_Rockets_trail_X"), cell=c, t=0.1, move=m) for m in ((20, 0), (-20, 0))]
        + [dict(prefab=eff("eff_putong_1"), cell=(c[0] + dx, c[1] + dy), t=0.12) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))],
        "combo_rocket_bomb": [dict(prefab=eff("SFX_Rocket+Bomb"), cell=c, t=0.6)],
        "combo_bomb_bomb": [dict(prefab=eff("SFX_Bonb_big"), cell=c, t=1.9)],
        "combo_ball_ball": [dict(prefab=eff("SFX_Colour_Ball"), cell=c, t=1.2)],
    }
    for name, inst in shots.items():
        save(shot(board, inst), out_dir, name + ".png")
    # Rocket + bomb after its wind-up: the three-wide band of trails.
    late = [dict(prefab=eff("SFX_Rocket+Bomb"), cell=c, t=1.0)]
    for dy in (-1, 0, 1):
        late += [dict(prefab=eff("SFX_Rockets_trail_XY"), cell=(c[0], c[1] + dy), t=0.1, move=m) for m in ((20, 0), (-20, 0))]
    for dx in (-1, 0, 1):
        late += [dict(prefab=eff("SFX_Rockets_trail_XY"), cell=(c[0] + dx, c[1]), t=0.1, move=m) for m in ((0, 20), (0, -20))]
    save(shot(board, late), out_dir, "combo_rocket_bomb_sweep.png")
    # Ball + bomb / ball + rocket: every blue block turned into the special, lines from the ball.
    blues = [(x, y) for y, r in enumerate(rows) for x, ch in enumerate(r) if ch == "b"][:9]
    for name, special in (("combo_ball_bomb", "bomb"), ("combo_ball_rocket", None)):
        over = {}
        for i, p in enumerate(blues):
            over[p] = (special or ("rocket_h" if i % 2 else "rocket_v"), 0.0)
        b = shrink(preview.compose(False, frozenset({c}), over))
        inst = [dict(prefab=eff("SFX_Same_Ball"), cell=c, t=0.5, variant=0)] + ball_lines(c, blues, 0.5)
        save(shot(b, inst), out_dir, name + ".png")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/popgrove_showcase")
