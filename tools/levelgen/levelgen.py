#!/usr/bin/env python3
"""Generates the packaged levels: assets/Levels/lv_local_{s}_{e}.json (220 levels) and lv_0.json.

Each level is designed from its place in the progression (board size, colours, which obstacles are
known by then, board shape, goals), then its move limit is tuned on the real board: every level is
played by the level bot (`popgrove-tool levels play --json`, the client's own board code, headless)
with a generous limit, and the limit becomes the moves the greedy bot needed in the play at the
level's target win rate (see target_win_rate). A design the greedy bot cannot win often enough in
MAX_LIMIT moves, or that the strong bot cannot win, is redrawn. Then the written folder is played
again with other seeds to measure the ramp. Deterministic for a given seed and bot build.

    python3 tools/levelgen/levelgen.py [--out assets/Levels] [--seed 20240501] [--runs 50] [--tune-runs 100]
                                       [--tool build/bench/tools/popgrove-tool/popgrove-tool] [--check]
"""

import argparse
import csv
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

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
    return {r["ResName"]: r["Code"] for r in rows}


C = load_catalogue()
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


# Level 1 is the tutorial's board (the first two tutorial steps point at fixed cells, and the goal
# is the balloons its texts speak of): tapping the five reds of row 4 at (3, 4) pops the three
# balloons beneath, so the rocket made there falls to (3, 3), where step 2 asks for it to be tapped;
# the two balloons left low on the sides are the rest of the goal. Rows from the top (y = 5) down;
# codes of the catalogue.
TUTORIAL_ROWS = [
    [2, 3, 2, 3, 2, 3],
    [3, 1, 1, 1, 1, 1],
    [2, 12, 2, 12, 12, 2],
    [3, 2, 3, 2, 2, 3],
    [12, 3, 3, 2, 3, 12],
    [3, 2, 2, 3, 2, 3],
]


def tutorial_level():
    h = len(TUTORIAL_ROWS)
    data = [{"x": x, "y": h - 1 - row, "code": str(code)}
            for row, codes in enumerate(TUTORIAL_ROWS) for x, code in enumerate(codes)]
    data.sort(key=lambda c: (c["x"], c["y"]))
    balloons = sum(row.count(BALLOON) for row in TUTORIAL_ROWS)
    return {
        "lvl": 1, "sizeX": len(TUTORIAL_ROWS[0]), "sizeY": h, "data": data,
        "target": {"limitType": 0, "limitNum": 0, "randCodes": COLOURS[:3], "randCodesWeight": [10] * 3,
                   "taskCodeNum": {"mkeys": [BALLOON], "mvalues": [balloons]}},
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


# The ramp: the share of first tries the greedy bot (a casual player) wins.
PROBE_LIMIT = 80   # the limit the designs are played with while tuning
MAX_LIMIT = 60     # a design that needs more is redrawn
TUNE_SEED = 1000   # tuning plays; the measurement uses the tool's default seed (1), so it sees new boards


def is_breather(level):
    return level % 5 == 0 and level % 10 != 0


def is_boss(level):
    return level % 10 == 0 and level > 10


def target_win_rate(level):
    """Share of greedy first tries that win within the limit."""
    if level <= 10:
        return 1.0
    if is_breather(level):
        return 0.99  # clear of its neighbours even where they are won nearly always
    if level <= 130:
        base = 0.95 - 0.28 * (level - 10) / 120.0
    else:
        base = 0.67 - 0.07 * (level - 130) / 90.0
    return base - 0.15 if is_boss(level) else base


def limit_for(level, greedy):
    """The smallest limit at which the greedy plays reach the target; None when none does."""
    won = sorted(m for m, w in zip(greedy["moves"], greedy["won"]) if w)
    need = math.ceil(target_win_rate(level) * len(greedy["moves"]) - 1e-9)
    if need < 1 or len(won) < need:
        return None
    limit = won[need - 1]
    if level <= 10:
        limit += 2  # the early levels are won nearly always, not just on the tuning boards
    return max(5, limit)


def strong_wins_at(strong, limit):
    return sum(1 for m, w in zip(strong["moves"], strong["won"]) if w and m <= limit)


def write_folder(folder, numbered):
    """Writes levels {number: level}: full blocks of twenty, and a block of one for any other level."""
    os.makedirs(folder, exist_ok=True)
    done = set()
    for start in range(1, max(numbered) + 1, BLOCK_SIZE):
        span = range(start, start + BLOCK_SIZE)
        if all(n in numbered for n in span):
            write_block(os.path.join(folder, f"lv_local_{start}_{start + BLOCK_SIZE - 1}.json"), [numbered[n] for n in span])
            done.update(span)
    for n in sorted(set(numbered) - done):
        write_block(os.path.join(folder, f"lv_local_{n}_{n}.json"), [numbered[n]])


def play(tool, folder, runs, seed, jobs):
    cmd = [tool, "levels", "play", folder, "--runs", str(runs), "--seed", str(seed), "--json",
           "--catalogue", CSV_PATH]
    if jobs:
        cmd += ["--jobs", str(jobs)]
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, text=True).stdout
    return {lv["level"]: lv for lv in json.loads(out)["levels"]}


def tune_all(designs, rngs, tool, runs, jobs, levels):
    """Sets every level's limit from the bot's plays, redrawing designs that cannot meet the ramp."""
    attempts = {n: 0 for n in levels}
    pending = set(levels)
    best = {}
    while pending:
        probe = {}
        for n in pending:
            lv = json.loads(json.dumps(designs[n]))
            lv["target"]["limitNum"] = PROBE_LIMIT
            probe[n] = lv
        with tempfile.TemporaryDirectory(prefix="levelgen-") as tmp:
            write_folder(tmp, probe)
            results = play(tool, tmp, runs, TUNE_SEED + sum(attempts.values()) % 7, jobs)
        still = set()
        for n in sorted(pending):
            greedy, strong = results[n]["greedy"], results[n]["strong"]
            limit = limit_for(n, greedy)
            ok = limit is not None and limit <= MAX_LIMIT and strong_wins_at(strong, limit) >= runs // 2
            if ok:
                designs[n]["target"]["limitNum"] = limit
                continue
            # Keep the closest miss in case no design of this level ever fits.
            score = greedy["wins"]
            if n not in best or score > best[n][0]:
                fallback = limit if limit is not None else PROBE_LIMIT
                best[n] = (score, designs[n], min(MAX_LIMIT, fallback))
            attempts[n] += 1
            if attempts[n] >= 12:
                designs[n] = best[n][1]
                designs[n]["target"]["limitNum"] = best[n][2]
                print(f"level {n}: no design meets the ramp; keeping the closest", file=sys.stderr)
                continue
            designs[n] = design(n, rngs[n])
            still.add(n)
        print(f"tuned {len(pending) - len(still)} of {len(pending)} levels; {len(still)} redrawn", file=sys.stderr)
        pending = still


BAND_TOLERANCE = 0.08   # a band of ten levels: mean greedy win rate against the mean target
LEVEL_TOLERANCE = 0.20  # one level (50 plays measure a rate of 0.7 to about +-0.065)


def measure(tool, folder, runs, jobs):
    """The measured rates of a written folder, on boards the tuning never saw (the tool's seed 1)."""
    return play(tool, folder, runs, 1, jobs)


def ramp_problems(results):
    """What keeps the measured ramp from its targets, within the tolerances above."""
    problems = []
    rate = {n: results[n]["greedy"]["winRate"] for n in results}
    for n in sorted(results):
        if results[n]["strong"]["wins"] == 0:
            problems.append(f"level {n}: the strong bot never won")
        if abs(rate[n] - target_win_rate(n)) > LEVEL_TOLERANCE:
            problems.append(f"level {n}: greedy wins {rate[n]:.2f}, target {target_win_rate(n):.2f}")
        if is_breather(n):
            for m in (n - 1, n + 1):
                if m in rate and rate[m] > rate[n]:
                    problems.append(f"breather {n} ({rate[n]:.2f}) is harder than level {m} ({rate[m]:.2f})")
    for start in range(1, max(results) + 1, 10):
        band = [n for n in range(start, start + 10) if n in results]
        if not band:
            continue
        got = sum(rate[n] for n in band) / len(band)
        want = sum(target_win_rate(n) for n in band) / len(band)
        if abs(got - want) > BAND_TOLERANCE:
            problems.append(f"levels {band[0]}-{band[-1]}: greedy wins {got:.2f} on average, target {want:.2f}")
    return problems


def band_table(results):
    rows = []
    for start in range(1, max(results) + 1, 10):
        band = [n for n in range(start, start + 10) if n in results]
        mean = lambda f: sum(f(n) for n in band) / len(band)
        rows.append((band[0], band[-1], mean(target_win_rate), mean(lambda n: results[n]["greedy"]["winRate"]),
                     mean(lambda n: results[n]["strong"]["winRate"]),
                     min(results[n]["strong"]["winRate"] for n in band)))
    return rows


def write_block(path, levels):
    lines = ",\n".join("  " + json.dumps(lv, ensure_ascii=False, separators=(",", ":")) for lv in levels)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write('{"list":[\n' + lines + "\n]}\n")
    os.replace(path + ".tmp", path)


def lv0_design():
    """The built-in last resort: a plain, friendly board that any level number can fall back to."""
    return {"lvl": 0, "sizeX": 8, "sizeY": 9, "data": [],
            "target": {"limitType": 0, "limitNum": 0, "randCodes": COLOURS, "randCodesWeight": [10] * 4,
                       "taskCodeNum": {"mkeys": [COLOURS[0], COLOURS[2]], "mvalues": [24, 24]}}}


def default_tool():
    for preset in ("bench", "release", "asan", "dev"):
        path = os.path.join(ROOT, "build", preset, "tools", "popgrove-tool", "popgrove-tool")
        if os.path.exists(path):
            return path
    return shutil.which("popgrove-tool") or "popgrove-tool"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "Levels"))
    ap.add_argument("--seed", type=int, default=20240501)
    ap.add_argument("--runs", type=int, default=50, help="bot plays per level and strategy")
    ap.add_argument("--jobs", type=int, default=0, help="worker processes of the tool (default: one per core)")
    ap.add_argument("--tool", default=default_tool(), help="popgrove-tool built from this tree")
    ap.add_argument("--tune-runs", type=int, default=100, help="bot plays per level and strategy while tuning")
    ap.add_argument("--check", action="store_true",
                    help="only measure the folder at --out against the ramp; exit 1 when it is off")
    args = ap.parse_args()

    if args.check:
        results = measure(args.tool, args.out, args.runs, args.jobs)
        print("levels   target greedy strong  strong min")
        for a, b, want, g, st, low in band_table(results):
            print(f"{a:3d}-{b:<3d}    {want:.2f}   {g:.2f}   {st:.2f}     {low:.2f}")
        problems = ramp_problems(results)
        for p in problems:
            print(p)
        print("ramp within its tolerances" if not problems else f"{len(problems)} problem(s)")
        sys.exit(1 if problems else 0)

    rngs = {n: random.Random(args.seed * 7919 + n) for n in range(1, LEVELS + 1)}
    designs = {n: design(n, rngs[n]) for n in range(1, LEVELS + 1)}
    # lv_0 is tuned as an early level would be, under a level number of its own while it is played.
    LV0 = LEVELS + 1
    designs[LV0] = lv0_design()
    tune_all(designs, rngs, args.tool, args.tune_runs, args.jobs, list(range(1, LEVELS + 1)))
    with tempfile.TemporaryDirectory(prefix="levelgen-lv0-") as tmp:
        probe = dict(designs[LV0], lvl=LV0)
        probe["target"] = dict(probe["target"], limitNum=PROBE_LIMIT)
        write_folder(tmp, {LV0: probe})
        greedy = play(args.tool, tmp, args.tune_runs, TUNE_SEED, args.jobs)[LV0]["greedy"]
        won = sorted(m for m, w in zip(greedy["moves"], greedy["won"]) if w)
        lv0_limit = (won[-1] if won else PROBE_LIMIT) + 2

    os.makedirs(args.out, exist_ok=True)
    write_folder(args.out, {n: designs[n] for n in range(1, LEVELS + 1)})
    lv0 = lv0_design()
    lv0["target"]["limitNum"] = min(MAX_LIMIT, lv0_limit)
    with open(os.path.join(args.out, "lv_0.json.tmp"), "w", encoding="utf-8") as f:
        f.write(json.dumps(lv0, separators=(",", ":")) + "\n")
    os.replace(os.path.join(args.out, "lv_0.json.tmp"), os.path.join(args.out, "lv_0.json"))

    results = measure(args.tool, args.out, args.runs, args.jobs)
    summary = []
    for n in range(1, LEVELS + 1):
        lv = designs[n]
        goals = dict(zip(lv["target"]["taskCodeNum"]["mkeys"], lv["target"]["taskCodeNum"]["mvalues"]))
        kind = " breather" if is_breather(n) else (" boss" if is_boss(n) else "")
        summary.append(f"{n:3d} {lv['sizeX']}x{lv['sizeY']} moves {lv['target']['limitNum']:2d} target {target_win_rate(n):.2f} "
                       f"greedy {results[n]['greedy']['winRate']:.2f} strong {results[n]['strong']['winRate']:.2f} "
                       f"goals {goals}{kind}")
    summary.append("")
    summary.append("levels   target greedy strong  strong min")
    for a, b, want, g, st, low in band_table(results):
        summary.append(f"{a:3d}-{b:<3d}    {want:.2f}   {g:.2f}   {st:.2f}     {low:.2f}")
    problems = ramp_problems(results)
    summary.extend(problems or ["ramp within its tolerances"])
    with open(os.path.join(HERE, "summary.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(summary) + "\n")
    for p in problems:
        print(p, file=sys.stderr)


if __name__ == "__main__":
    main()
