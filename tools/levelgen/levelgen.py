#!/usr/bin/env python3
"""Generates the packaged levels: assets/Levels/lv_local_{s}_{e}.json (220 levels) and lv_0.json.

Each level is designed from its place in the progression (board size, colours, which obstacles are
known by then, board shape, goals), then its move limit is tuned by playing it many times with the
board model in sim.py: the limit is the number of moves the model player needed in the run at the
level's target win rate, plus a small margin. Early levels are generous, later ones tighter, and
every fifth level is a breather. Deterministic: the same seed gives the same files.

    python3 tools/levelgen/levelgen.py [--out assets/Levels] [--seed 20240501] [--runs 16]
"""

import argparse
import csv
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CSV_PATH = os.path.join(ROOT, "assets", "Pack", "ExcelData", "ElementInfo_General.csv")

BLOCK_SIZE = 20
LEVELS = 220


def load_catalogue():
    with open(CSV_PATH, newline="", encoding="utf-8-sig") as f:
        rows = []
        for r in csv.DictReader(f):
            rows.append({"ID": int(r["ID"]), "Code": int(r["Code"]), "ResName": r["ResName"],
                         "EleType": r["EleType"], "UpperCode": int(r["UpperCode"]),
                         "ConnectCode": int(r["ConnectCode"])})
    return sim.Catalogue(rows)


CAT = load_catalogue()
C = CAT.by_name
COLOURS = [C["block_red"], C["block_yellow"], C["block_blue"], C["block_green"]]
BALLOON, DUCK = C["balloon"], C["duck"]
CRATES = [C["crate_1"], C["crate_2"], C["crate_3"]]      # by layers: 1, 2, 3
BUBBLES = [C["bubble_1"], C["bubble_2"]]

# Level at which each feature first appears (and gets an introduction level of its own).
INTRO = {"balloon": 11, "holes": 16, "crate1": 21, "bubble1": 31, "crate2": 41, "duck": 51,
         "bubble2": 61, "crate3": 81}


# --- board shapes ---------------------------------------------------------------------------
def shape_holes(kind, w, h, rng):
    """Cells that do not exist, symmetric about the vertical middle."""
    holes = set()

    def mirror(x, y):
        holes.add((x, y))
        holes.add((w - 1 - x, y))

    if kind == "corners":
        for y in (h - 1,):
            mirror(0, y)
        mirror(0, 0)
    elif kind == "notch":
        for y in range(h - 2, h):
            mirror(0, y)
            mirror(1, y) if w >= 8 else None
    elif kind == "centre":
        cx = w // 2
        for y in range(h // 2 - 1, h // 2 + 1):
            holes.add((cx, y))
            if w % 2 == 0:
                holes.add((cx - 1, y))
    elif kind == "diamond":
        for y in range(h):
            d = abs(y - (h - 1) / 2.0)
            cut = int(d - (h - 1) / 2.0 + 2)
            for x in range(max(0, cut)):
                mirror(x, y)
    elif kind == "pillars":
        for y in range(2, h - 2):
            mirror(1, y) if w >= 7 else None
    elif kind == "hourglass":
        mid = h // 2
        for y in (mid - 1, mid):
            mirror(0, y)
            mirror(1, y)
    elif kind == "stairs":
        for y in range(h):
            for x in range(0, max(0, y - h + 4)):
                mirror(x, y)
    elif kind == "split":
        if w % 2 == 1:
            for y in range(h // 2, h):
                holes.add((w // 2, y))
    elif kind == "u":
        for y in range(h // 2, h):
            for x in range(w // 2 - 1, w - w // 2 + 1):
                if x not in (0, w - 1) and w >= 7 and y >= h - 3:
                    holes.add((x, y))
    return {(x, y) for (x, y) in holes if 0 <= x < w and 0 <= y < h}


SHAPES = ["corners", "notch", "centre", "diamond", "pillars", "hourglass", "stairs", "split", "u"]


# --- level design ---------------------------------------------------------------------------
def band(level):
    """Difficulty 0..1 across the progression, with breathers and band bosses."""
    d = min(1.0, (level - 1) / 150.0)
    if level % 5 == 0 and level % 10 != 0:
        d *= 0.55
    return d


# Level 1 is the tutorial's board (the first two tutorial steps point at fixed cells): tapping the
# five reds of row 4 at (3, 4) pops the balloon beneath, so the rocket made there falls to (3, 3),
# where step 2 asks for it to be tapped. Rows from the top (y = 5) down; codes of the catalogue.
TUTORIAL_ROWS = [
    [2, 3, 2, 3, 2, 3],
    [3, 1, 1, 1, 1, 1],
    [2, 3, 2, 12, 3, 2],
    [3, 2, 3, 2, 2, 3],
    [2, 3, 3, 2, 3, 2],
    [3, 2, 2, 3, 2, 3],
]


def tutorial_level():
    h = len(TUTORIAL_ROWS)
    data = [{"x": x, "y": h - 1 - row, "code": str(code)}
            for row, codes in enumerate(TUTORIAL_ROWS) for x, code in enumerate(codes)]
    data.sort(key=lambda c: (c["x"], c["y"]))
    return {
        "lvl": 1, "sizeX": len(TUTORIAL_ROWS[0]), "sizeY": h, "data": data,
        "target": {"limitType": 0, "limitNum": 0, "randCodes": COLOURS[:3], "randCodesWeight": [10] * 3,
                   "taskCodeNum": {"mkeys": [COLOURS[1]], "mvalues": [12]}},
    }


def design(level, rng):
    """Board, obstacles and goals of one level, before its move limit is tuned."""
    if level == 1:
        return tutorial_level()
    d = band(level)
    breather = level % 5 == 0 and level % 10 != 0
    boss = level % 10 == 0 and level > 10

    if level <= 3:
        w, h = 6, 6 + (level > 2)
    elif level <= 10:
        w, h = 7, 7 + (level > 7)
    elif level <= 40:
        w, h = rng.choice([(7, 8), (8, 8), (8, 9)])
    else:
        w, h = rng.choice([(8, 9), (9, 9), (9, 10), (9, 11)] if not breather else [(8, 8), (9, 9)])
    n_colours = 3 if level <= 5 else 4
    colours = COLOURS[:n_colours]

    known = [k for k, at in INTRO.items() if level >= at]
    intro = [k for k, at in INTRO.items() if level == at]
    # Which obstacle kinds this level uses: an introduction shows its feature alone.
    if intro:
        features = intro
    elif level < INTRO["balloon"]:
        features = []
    else:
        pool = [k for k in known if k != "holes"]
        n = 1 if d < 0.3 or breather else (2 if d < 0.75 else rng.choice([2, 3]))
        features = rng.sample(pool, min(n, len(pool)))
        if "holes" in known and rng.random() < (0.5 if not boss else 0.9):
            features.append("holes")

    holes = set()
    if "holes" in features:
        holes = shape_holes(rng.choice(SHAPES) if level != INTRO["holes"] else "corners", w, h, rng)

    cells = {}  # (x, y) -> code text

    def free(x, y):
        return (x, y) not in holes and (x, y) not in cells

    def mirror_put(x, y, code):
        for cx in {x, w - 1 - x}:
            if free(cx, y):
                cells[(cx, y)] = str(code)

    goals = {}

    def add_goal(code, n):
        if n > 0:
            goals[code] = goals.get(code, 0) + n

    # Crates fill the bottom rows (they stop the columns above them, so they belong low).
    crate_layers = 0
    if "crate3" in features:
        crate_layers = 3
    elif "crate2" in features:
        crate_layers = 2
    elif "crate1" in features:
        crate_layers = 1
    if crate_layers:
        rows = 3 if boss and d >= 0.6 else (1 if d < 0.35 else 2)
        if level in (INTRO["crate1"], INTRO["crate2"], INTRO["crate3"]):
            rows = 1
        placed = 0
        for y in range(rows):
            for x in range(w):
                lay = crate_layers if y == 0 else max(1, crate_layers - y)
                skip = (y == rows - 1 and rows > 1 and (x % 3 == 1))
                if free(x, y) and not skip:
                    cells[(x, y)] = str(CRATES[lay - 1])
                    placed += 1
        add_goal(CRATES[0], placed)

    if "bubble1" in features or "bubble2" in features:
        layers = 2 if "bubble2" in features and (level == INTRO["bubble2"] or rng.random() < 0.6) else 1
        region_h = 2 if d < 0.4 else 3
        y0 = max(1 if crate_layers else 0, h // 2 - region_h // 2)
        x0 = 1 if w >= 8 else 1
        placed = 0
        for y in range(y0, min(h, y0 + region_h)):
            for x in range(x0, w - x0):
                if free(x, y):
                    cells[(x, y)] = str(BUBBLES[layers - 1])
                    placed += 1
        add_goal(BUBBLES[0], placed)

    if "balloon" in features:
        n = 4 if level == INTRO["balloon"] else 4 + int(8 * d)
        placed = 0
        tries = 0
        while placed < n and tries < 200:
            tries += 1
            x, y = rng.randrange((w + 1) // 2), rng.randrange(1, h)
            before = len(cells)
            mirror_put(x, y, BALLOON)
            placed += len(cells) - before
        add_goal(BALLOON, placed)

    if "duck" in features:
        n = 2 if level == INTRO["duck"] else (2 if d < 0.5 else 3 + (boss and 1))
        cols = list(range(w))
        rng.shuffle(cols)
        placed = 0
        for x in cols:
            if placed >= n:
                break
            # The topmost existing free cell that is not the column's lowest one.
            ys = [y for y in range(h) if (x, y) not in holes]
            if len(ys) < 2:
                continue
            for y in reversed(ys[1:]):
                if free(x, y):
                    cells[(x, y)] = str(DUCK)
                    placed += 1
                    break
        add_goal(DUCK, placed)

    # Colour goals: every level has at least one unless obstacles already make a full task.
    obstacle_goals = len(goals)
    n_colour_goals = 1 if level <= 5 else (2 if obstacle_goals == 0 else (1 if d < 0.7 else 2))
    if obstacle_goals >= 2:
        n_colour_goals = 0 if rng.random() < 0.5 else 1
    base = 10 + int(level * 0.35) if level <= 40 else 18 + int(18 * d)
    if breather:
        base = int(base * 0.7)
    for code in rng.sample(colours, n_colour_goals):
        add_goal(code, min(40, base + rng.randrange(0, 5)))

    data = []
    for (x, y) in sorted(holes):
        data.append({"x": x, "y": y, "code": "-1"})
    for (x, y), code in sorted(cells.items()):
        data.append({"x": x, "y": y, "code": code})
    return {
        "lvl": level, "sizeX": w, "sizeY": h, "data": data,
        "target": {"limitType": 0, "limitNum": 0, "randCodes": colours,
                   "randCodesWeight": [10] * len(colours),
                   "taskCodeNum": {"mkeys": list(goals.keys()), "mvalues": list(goals.values())}},
    }


def target_win_rate(level):
    """Share of model runs that must finish within the limit."""
    if level <= 10:
        return 1.0
    if level % 5 == 0 and level % 10 != 0:
        return 0.95
    if level % 10 == 0:
        return 0.6
    return max(0.65, 0.92 - 0.27 * min(1.0, (level - 10) / 120.0))


def tune(level_data, level, runs, seed):
    results = [sim.moves_to_win(level_data, CAT, seed * 1000 + level * 37 + i) for i in range(runs)]
    finished = sorted(m for m in results if m is not None)
    if len(finished) < runs * 0.8:
        return None
    rate = target_win_rate(level)
    idx = min(len(finished) - 1, max(0, math.ceil(rate * runs) - 1))
    need = finished[idx]
    margin = 6 if level <= 10 else (3 if level <= 40 else 1)
    return max(10, need + margin)


def make_level(level, rng, runs, seed):
    for attempt in range(12):
        lv = design(level, rng)
        limit = tune(lv, level, runs, seed + attempt)
        if limit is not None and limit <= 50:
            lv["target"]["limitNum"] = limit
            return lv
    raise SystemExit(f"level {level}: no playable design found")


def write_block(path, levels):
    lines = ",\n".join("  " + json.dumps(lv, ensure_ascii=False, separators=(",", ":")) for lv in levels)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write('{"list":[\n' + lines + "\n]}\n")
    os.replace(path + ".tmp", path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "Levels"))
    ap.add_argument("--seed", type=int, default=20240501)
    ap.add_argument("--runs", type=int, default=16)
    ap.add_argument("--only", type=int, help="print one level and its tuning instead of writing files")
    args = ap.parse_args()

    if args.only:
        rng = random.Random(args.seed * 7919 + args.only)
        lv = make_level(args.only, rng, args.runs, args.seed)
        print(json.dumps(lv))
        return

    os.makedirs(args.out, exist_ok=True)
    summary = []
    for start in range(1, LEVELS + 1, BLOCK_SIZE):
        block = []
        for level in range(start, start + BLOCK_SIZE):
            rng = random.Random(args.seed * 7919 + level)
            lv = make_level(level, rng, args.runs, args.seed)
            block.append(lv)
            goals = dict(zip(lv["target"]["taskCodeNum"]["mkeys"], lv["target"]["taskCodeNum"]["mvalues"]))
            summary.append(f"{level:3d} {lv['sizeX']}x{lv['sizeY']} moves {lv['target']['limitNum']:2d} goals {goals}")
        write_block(os.path.join(args.out, f"lv_local_{start}_{start + BLOCK_SIZE - 1}.json"), block)
        print(f"lv_local_{start}_{start + BLOCK_SIZE - 1}: done", file=sys.stderr)

    # The built-in last resort: a plain, friendly board that any level number can fall back to.
    rng = random.Random(args.seed)
    lv0 = {"lvl": 0, "sizeX": 8, "sizeY": 9, "data": [],
           "target": {"limitType": 0, "limitNum": 0, "randCodes": COLOURS, "randCodesWeight": [10] * 4,
                      "taskCodeNum": {"mkeys": [COLOURS[0], COLOURS[2]], "mvalues": [24, 24]}}}
    lv0["target"]["limitNum"] = tune(lv0, 5, args.runs, args.seed)
    with open(os.path.join(args.out, "lv_0.json.tmp"), "w", encoding="utf-8") as f:
        f.write(json.dumps(lv0, separators=(",", ":")) + "\n")
    os.replace(os.path.join(args.out, "lv_0.json.tmp"), os.path.join(args.out, "lv_0.json"))
    with open(os.path.join(HERE, "summary.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(summary) + "\n")


if __name__ == "__main__":
    main()
