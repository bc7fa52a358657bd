"""Renders effect prefabs over the mock-up board at chosen times, as a reference reading of the
prefab format (tracks, emitters, trails, effs) and to review the effects before the engine draws
them:

  python3 preview_fx.py OUT.png NAME[@x,y][:t1,t2,...] [NAME...]  [--move dx,dy] [--variant i] [--crop r] [--clear n]

x, y is the cell the effect is taken at (default the board centre); times in seconds (default
0.1,0.3,0.6,0.9). --crop r keeps r units around the cell; --clear n empties the cells
within n cells of it (0: the cell itself). --move moves the root at dx,dy units/s (the rocket trails: --move 20,0).
Each row of OUT.png shows one effect at its times.
"""
import json
import math
import os
import random
import sys

import numpy as np
from PIL import Image

from common import ASSETS, META_FILE
import preview

PX = 64                       # preview pixels per world unit
_boards = {}


def board(skip=frozenset()):
    if skip not in _boards:
        b = preview.compose(True, skip)
        _boards[skip] = b.resize((b.width // 2, b.height // 2), Image.LANCZOS)
    return _boards[skip]

ROWS = len(preview.SHAPE)
META = json.load(open(META_FILE))
_cache = {}


def sprite_image(key):
    if key not in _cache:
        m = META[key]
        _cache[key] = (Image.open(os.path.join(ASSETS, m["file"])).convert("RGBA"), m)
    return _cache[key]


EASE = {
    "linear": lambda u: u, "inQuad": lambda u: u * u, "outQuad": lambda u: 1 - (1 - u) ** 2,
    "inOutQuad": lambda u: 2 * u * u if u < 0.5 else 1 - (-2 * u + 2) ** 2 / 2,
    "inCubic": lambda u: u ** 3, "outCubic": lambda u: 1 - (1 - u) ** 3,
    "outBack": lambda u: 1 + 2.70158 * (u - 1) ** 3 + 1.70158 * (u - 1) ** 2,
}


def sample(track, t):
    keys = track["keys"]
    if track.get("loop") and keys[-1][0] > 0:
        t = t % keys[-1][0]
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            u = EASE[track.get("ease", "linear")]((t - t0) / max(t1 - t0, 1e-6))
            if isinstance(v0, list):
                return [a + (b - a) * u for a, b in zip(v0, v1)]
            return v0 + (v1 - v0) * u
    return keys[-1][1]


def curve(points, u):
    for (a, va), (b, vb) in zip(points, points[1:]):
        if u <= b:
            return va + (vb - va) * (u - a) / max(b - a, 1e-6)
    return points[-1][1]


class Xf:
    """2D transform: world = origin + R(rot) * (scale * local)."""
    def __init__(self, origin=(0.0, 0.0), rot=0.0, scale=(1.0, 1.0)):
        self.origin, self.rot, self.scale = origin, rot, scale

    def child(self, pos, rot, scale):
        c, s = math.cos(math.radians(self.rot)), math.sin(math.radians(self.rot))
        lx, ly = pos[0] * self.scale[0], pos[1] * self.scale[1]
        return Xf((self.origin[0] + c * lx - s * ly, self.origin[1] + s * lx + c * ly), self.rot + rot,
                  (self.scale[0] * scale[0], self.scale[1] * scale[1]))


def node_state(n, t):
    st = {"position": list(n.get("position", [0, 0, 0])), "rotation": n.get("rotation", 0.0),
          "scale": list(n.get("scale", [1, 1, 1])), "alpha": 1.0, "active": n.get("active", True)}
    for tr in n.get("tracks", []):
        v = sample(tr, t)
        if tr["property"] == "active":
            st["active"] = v >= 0.5
        elif tr["property"] in st:
            st[tr["property"]] = v
    return st


def collect(n, t, xf, draws, variant, motion, path=""):
    st = node_state(n, t)
    if not st["active"]:
        return
    me = xf.child(st["position"], st["rotation"], st["scale"])
    if n.get("sprite") and n["sprite"].get("key"):
        s = n["sprite"]
        col = s.get("color", [1, 1, 1, 1])
        draws.append((s.get("order", 0), s["key"], me.origin, me.rot, me.scale, col, col[3] * st["alpha"], s.get("blend", "alpha")))
    for e in n.get("emitters", []):
        particles(e, n, t, me, draws, motion)
    if n.get("trail"):
        trail(n["trail"], n, t, xf, draws, motion)
    effs = n.get("effs")
    for c in n.get("children", []):
        if effs is not None and c["name"] in effs:
            c = dict(c, active=(effs.index(c["name"]) == variant))
        collect(c, t, me, draws, variant, motion, path + "/" + n["name"])


def particles(e, n, t, xf, draws, motion):
    rnd = random.Random(e.get("seed", 1))
    births = [0.0] * e.get("burst", 0)
    dur, rate = e.get("duration", 0.0), e.get("rate", 0.0)
    if rate > 0 and dur > 0:
        end = t if e.get("loop") else min(t, e.get("delay", 0) + dur)
        k = 0
        while e.get("delay", 0) + k / rate <= end - e.get("delay", 0) + e.get("delay", 0) and k / rate <= (end - e.get("delay", 0)):
            births.append(k / rate)
            k += 1
    shape = e.get("shape", {"type": "circle", "radius": 0})
    for b in births:
        born = e.get("delay", 0.0) + b
        life = rnd.uniform(*e["lifetime"])
        speed = rnd.uniform(*e["speed"])
        ang = math.radians(rnd.uniform(*e.get("angle", [0, 360])))
        size = rnd.uniform(*e["size"])
        rot0 = rnd.uniform(*e.get("rotation", [0, 0]))
        spin = rnd.uniform(*e.get("spin", [0, 0]))
        col = rnd.choice(e["colors"])
        if shape["type"] == "box":
            ox, oy = rnd.uniform(-0.5, 0.5) * shape["size"][0], rnd.uniform(-0.5, 0.5) * shape["size"][1]
        else:
            r = shape.get("radius", 0) * (1 if shape.get("edge") else math.sqrt(rnd.random()))
            a = rnd.uniform(0, 2 * math.pi)
            ox, oy = r * math.cos(a), r * math.sin(a)
        if e.get("radial") and (ox or oy):
            d = math.hypot(ox, oy)
            vx, vy = speed * ox / d, speed * oy / d
        else:
            vx, vy = speed * math.cos(ang), speed * math.sin(ang)
        age = t - born
        if age < 0 or age > life:
            continue
        px, py = e.get("position", [0, 0])
        base = xf.origin
        if e.get("space") == "world":
            base = (xf.origin[0] - motion[0] * age, xf.origin[1] - motion[1] * age)
        g = e.get("gravity", [0, 0])
        x = base[0] + px + ox + vx * age + 0.5 * g[0] * age * age
        y = base[1] + py + oy + vy * age + 0.5 * g[1] * age * age
        u = age / life
        s = size * curve(e.get("sizeOverLife", [[0, 1], [1, 1]]), u)
        alpha = col[3] * curve(e.get("alphaOverLife", [[0, 1], [1, 0]]), u)
        m = META[e["sprite"]]
        sc = s / (m["size"][0] / m["ppu"])
        draws.append((e.get("order", 0), e["sprite"], (x, y), rot0 + spin * age, (sc, sc), col, alpha, e.get("blend", "alpha")))


def trail(tr, n, t, parent, draws, motion):
    # Ribbon through the node's past positions (root motion only, enough for a preview).
    steps = 12
    pts = []
    for i in range(steps + 1):
        back = tr["time"] * i / steps
        if t - back < 0:
            break
        st = node_state(n, t - back)
        p = parent.child(st["position"], 0, (1, 1)).origin
        pts.append((p[0] - motion[0] * back, p[1] - motion[1] * back, i / steps))
    for (x0, y0, u0), (x1, y1, u1) in zip(pts, pts[1:]):
        w = tr["startWidth"] + (tr["endWidth"] - tr["startWidth"]) * u0
        c = [a + (b - a) * u0 for a, b in zip(tr["color"], tr["endColor"])]
        length = math.hypot(x1 - x0, y1 - y0)
        if length < 1e-4 or w <= 0.01:
            continue
        m = META[tr["sprite"]]
        sx = length / (m["size"][0] / m["ppu"]) * 1.3
        sy = w / (m["size"][1] / m["ppu"])
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
        draws.append((tr.get("order", 0), tr["sprite"], ((x0 + x1) / 2, (y0 + y1) / 2), ang, (sx, sy), c, c[3], tr.get("blend", "alpha")))


def render(prefab, cell, t, variant=0, move=(0.0, 0.0), clear=0):
    # clear: empty the cells within that many cells of `cell` (what the board has removed).
    skip = frozenset((int(cell[0]) + dx, int(cell[1]) + dy) for dx in range(-clear, clear + 1)
                     for dy in range(-clear, clear + 1)) if clear >= 0 else frozenset()
    return render_scene(board(skip), [dict(prefab=prefab, cell=cell, t=t, variant=variant, move=move)])


def render_scene(background, instances, frame=None):
    """Draws effect instances over a board image (64 px per unit, one unit of margin).
    Each instance: prefab, cell, t, and optionally variant, move (units/s), rot (deg), scale [x, y].
    frame = (ox, oy, board_height): the board image sits at (ox, oy) inside `background`."""
    canvas = np.asarray(background.convert("RGBA"), dtype=np.float32) / 255.0
    rgb = canvas[..., :3].copy()
    H, W = rgb.shape[:2]
    ox, oy, BH = frame if frame else (0, 0, H)
    draws = []
    for inst in instances:
        t, move = inst["t"], inst.get("move", (0.0, 0.0))
        origin = (inst["cell"][0] + move[0] * t, inst["cell"][1] + move[1] * t)
        xf = Xf(origin, inst.get("rot", 0.0), tuple(inst.get("scale", (1.0, 1.0))))
        collect(inst["prefab"]["root"], t, xf, draws, inst.get("variant", 0), move)
    draws.sort(key=lambda d: d[0])
    for order, key, (wx, wy), rot, (sx, sy), col, alpha, blend in draws:
        if alpha <= 0.003 or abs(sx) < 1e-3 or abs(sy) < 1e-3:
            continue
        img, m = sprite_image(key)
        scale = PX / m["ppu"]
        w, h = max(1, int(round(img.width * abs(sx) * scale))), max(1, int(round(img.height * abs(sy) * scale)))
        if w > 4000 or h > 4000:
            continue
        im = img.resize((w, h), Image.BILINEAR)
        # Pivot in pixels from the top-left of the scaled image.
        pvx, pvy = m["pivot"][0] * w, (1 - m["pivot"][1]) * h
        # Rotate about the pivot on a square canvas large enough for any angle.
        d = int(math.hypot(w, h)) + 2
        big = Image.new("RGBA", (2 * d, 2 * d))
        big.paste(im, (int(d - pvx), int(d - pvy)))
        cxp, cyp = d, d
        if rot:
            big = big.rotate(rot, resample=Image.BILINEAR, center=(cxp, cyp))
        px = ox + (wx + 1.5) * PX - cxp
        py = oy + BH - (wy + 1.5) * PX - cyp
        arr = np.asarray(big, dtype=np.float32) / 255.0
        x0, y0 = int(round(px)), int(round(py))
        xa, ya = max(0, x0), max(0, y0)
        xb, yb = min(W, x0 + arr.shape[1]), min(H, y0 + arr.shape[0])
        if xa >= xb or ya >= yb:
            continue
        sub = arr[ya - y0:yb - y0, xa - x0:xb - x0]
        a = sub[..., 3:4] * alpha
        c = sub[..., :3] * np.array(col[:3], dtype=np.float32)
        if blend == "add":
            rgb[ya:yb, xa:xb] = np.minimum(1, rgb[ya:yb, xa:xb] + c * a)
        else:
            rgb[ya:yb, xa:xb] = rgb[ya:yb, xa:xb] * (1 - a) + c * a
    out = np.concatenate([rgb, np.ones((H, W, 1), np.float32)], axis=2)
    return Image.fromarray((out * 255).astype(np.uint8), "RGBA")


def main(argv):
    out = argv[1]
    move, variant, crop, clear = (0.0, 0.0), 0, 0.0, -1
    specs = []
    i = 2
    while i < len(argv):
        a = argv[i]
        if a == "--move":
            move = tuple(float(v) for v in argv[i + 1].split(","))
            i += 2
            continue
        if a == "--clear":
            clear = int(argv[i + 1])
            i += 2
            continue
        if a == "--crop":
            crop = float(argv[i + 1])
            i += 2
            continue
        if a == "--variant":
            variant = int(argv[i + 1])
            i += 2
            continue
        specs.append(a)
        i += 1
    rows = []
    for spec in specs:
        times = [0.1, 0.3, 0.6, 0.9]
        if ":" in spec:
            spec, ts = spec.split(":", 1)
            times = [float(v) for v in ts.split(",")]
        cell = (4, 4)
        if "@" in spec:
            spec, c = spec.split("@")
            cell = tuple(float(v) for v in c.split(","))
        prefab = json.load(open(os.path.join(ASSETS, "Prefab", "eff", spec + ".json")))
        frames = [render(prefab, cell, t, variant, move, clear) for t in times]
        if crop:
            H = frames[0].height
            cx, cy = (cell[0] + 1.5) * PX, H - (cell[1] + 1.5) * PX
            box = (int(cx - crop * PX), int(cy - crop * PX), int(cx + crop * PX), int(cy + crop * PX))
            frames = [f.crop(box) for f in frames]
        rows.append(frames)
    cols = max(len(r) for r in rows)
    w, h = rows[0][0].size
    sheet = Image.new("RGBA", (w * cols, h * len(rows)), (0, 0, 0, 255))
    for j, r in enumerate(rows):
        for k, im in enumerate(r):
            sheet.paste(im, (k * w, j * h))
    sheet.save(out)


if __name__ == "__main__":
    main(sys.argv)
