"""Effect prefabs (assets/Prefab/eff/<name>.json) and the element prefab
(assets/Prefab/ele/ele_prefab.json) in the declarative node format of assets/Prefab/README.md.

Timings follow the board's sequences: rocket trails fly 20 units in 1 s, the bomb's fuse is 0.5 s,
two bombs 1.8 s, rocket + bomb 0.9 s, the hammer strikes at 0.7 s, the anvil falls at 0.4 s at one
row per 0.04 s, the colour-ball line grows in 0.4 s. Effects the board returns to the pool itself
carry no pool item (a second, timed return would put them in the idle list twice).
"""
import json
import os

from common import ASSETS, PALETTE, hex_rgb
from draw_elements import OBSTACLE_TYPES, SPECIAL_TYPES, read_catalogue

EFF_DIR = os.path.join(ASSETS, "Prefab", "eff")
ELE_DIR = os.path.join(ASSETS, "Prefab", "ele")

# Drawing orders: elements use -100 .. -81, the frame -80; effects draw above the board.
ORDER_FX = 20


def rgba(c, a=None):
    v = hex_rgb(c) if isinstance(c, str) else c
    out = [round(v[0], 3), round(v[1], 3), round(v[2], 3), round(v[3] if a is None else a, 3)]
    return out


def node(name, **kw):
    n = {"name": name}
    n.update({k: v for k, v in kw.items() if v is not None})
    return n


def sprite(key, order=ORDER_FX, color=None, blend="alpha", **kw):
    s = {"key": key, "order": order}
    if color is not None:
        s["color"] = rgba(color)
    if blend != "alpha":
        s["blend"] = blend
    s.update(kw)
    return s


def track(prop, keys, ease="linear", loop=False):
    t = {"property": prop, "keys": [[round(k[0], 3), k[1]] for k in keys]}
    if ease != "linear":
        t["ease"] = ease
    if loop:
        t["loop"] = True
    return t


def emitter(name, sprite_key, **kw):
    e = {"name": name, "sprite": sprite_key, "order": ORDER_FX + 2, "burst": 0, "rate": 0.0, "duration": 0.0,
         "lifetime": [0.5, 0.5], "speed": [0.0, 0.0], "angle": [0, 360], "size": [0.2, 0.2],
         "sizeOverLife": [[0, 1], [1, 1]], "alphaOverLife": [[0, 1], [1, 0]], "colors": [rgba("#ffffff")],
         "gravity": [0, 0], "seed": 1}
    for k, v in kw.items():
        if k == "colors":
            v = [rgba(c) for c in v]
        e[k] = v
    return e


def prefab(name, root, pool_time=None):
    p = {"format": "popgrove.prefab", "version": 1, "name": name}
    if pool_time is None:
        p["poolItem"] = None
    else:
        p["poolItem"] = "EffPoolItem"
        p["inPoolTime"] = pool_time
    root.setdefault("name", name)
    p["root"] = root
    return p


def pop_ring(color, start=0.3, end=1.4, dur=0.3, delay=0.0, order=ORDER_FX, name="Ring"):
    return node(name, sprite=sprite("fx_ring", order, color, "add"), scale=[start, start, 1],
                tracks=[track("scale", [[delay, [start, start, 1]], [delay + dur, [end, end, 1]]], "outCubic"),
                        track("alpha", [[0, 0.0 if delay else 1.0], [delay, 1.0], [delay + dur, 0.0]])])


def flash(color, size=1.2, dur=0.25, delay=0.0, order=ORDER_FX + 1, name="Flash"):
    return node(name, sprite=sprite("fx_glow", order, color, "add"), scale=[0.01, 0.01, 1],
                tracks=[track("scale", [[0, [0.01, 0.01, 1]], [delay, [0.01, 0.01, 1]], [delay + dur * 0.3, [size, size, 1]],
                                        [delay + dur, [size * 1.2, size * 1.2, 1]]], "outQuad"),
                        track("alpha", [[0, 1.0], [delay + dur * 0.3, 1.0], [delay + dur, 0.0]])])


# ---------------------------------------------------------------- removal effects

def removal(code, row, colour_of):
    ty, res = row["EleType"], row["ResName"]
    em = []
    kids = []
    seed = 100 + code
    if ty not in SPECIAL_TYPES and ty not in OBSTACLE_TYPES:
        pal = PALETTE[colour_of(res)]
        em.append(emitter("Shards", "fx_shard", burst=12, lifetime=[0.35, 0.6], speed=[2.5, 6.0], size=[0.3, 0.48],
                          rotation=[0, 360], spin=[-540, 540], gravity=[0, -20], colors=[pal["base"], pal["light"], pal["dark"]],
                          alphaOverLife=[[0, 1], [0.7, 1], [1, 0]], sizeOverLife=[[0, 1], [1, 0.6]], seed=seed))
        em.append(emitter("Sparks", "fx_spark", burst=7, lifetime=[0.2, 0.4], speed=[1.5, 3.5], size=[0.4, 0.6],
                          colors=["#ffffff", pal["light"]], blend="add", order=ORDER_FX + 3, seed=seed + 1))
        kids += [pop_ring(pal["light"]), flash(pal["light"], 1.1)]
    elif ty in ("h", "v"):
        em.append(emitter("Sparks", "fx_spark", burst=12, lifetime=[0.25, 0.45], speed=[2.5, 5.5], size=[0.4, 0.6],
                          colors=["#ffffff", "#fff27a", "#ffb020"], blend="add", seed=seed))
        kids += [flash("#ffe9a0", 1.6), pop_ring("#ffd060", 0.3, 1.8)]
    elif ty == "e":
        em.append(emitter("Smoke", "fx_smoke", burst=6, lifetime=[0.4, 0.7], speed=[0.8, 2.0], size=[0.5, 0.8],
                          sizeOverLife=[[0, 0.6], [1, 1.4]], colors=["#d8d8e0", "#b8b8c8"], alphaOverLife=[[0, 0.8], [1, 0]], seed=seed))
        em.append(emitter("Sparks", "fx_spark", burst=10, lifetime=[0.2, 0.45], speed=[3, 6], size=[0.4, 0.55],
                          colors=["#fff6b0", "#ffb020"], blend="add", seed=seed + 1))
        kids += [flash("#ffd080", 1.6)]
    elif ty == "j":
        c = colour_of(res)
        cols = ["#ff4d4d", "#ffe02e", "#4cd13d", "#2f9bff", "#a05cff"] if c is None else [PALETTE[c]["light"], "#ffffff", PALETTE[c]["base"]]
        em.append(emitter("Sparkles", "fx_spark", burst=14, lifetime=[0.3, 0.6], speed=[2, 5], size=[0.4, 0.6],
                          colors=cols, blend="add", spin=[-360, 360], seed=seed))
        kids += [flash("#ffffff", 1.5), pop_ring("#ffffff", 0.3, 1.7)]
    elif ty == "qq":
        em.append(emitter("Rubber", "fx_shard", burst=12, lifetime=[0.35, 0.6], speed=[3, 6.5], size=[0.3, 0.45],
                          rotation=[0, 360], spin=[-720, 720], gravity=[0, -16], colors=["#f04cc8", "#ffb3ec", "#a2158a"], seed=seed))
        kids += [pop_ring("#ffb3ec", 0.3, 1.5, 0.22), flash("#ffd0f4", 1.0, 0.2)]
    elif ty == "wood":
        em.append(emitter("Chips", "fx_chip", burst=12, lifetime=[0.4, 0.7], speed=[2.5, 5.5], size=[0.36, 0.52],
                          rotation=[0, 360], spin=[-720, 720], gravity=[0, -18], colors=["#ffffff", "#e8d0b0"],
                          alphaOverLife=[[0, 1], [0.75, 1], [1, 0]], seed=seed))
        em.append(emitter("Dust", "fx_smoke", burst=4, lifetime=[0.4, 0.6], speed=[0.5, 1.2], size=[0.45, 0.7],
                          sizeOverLife=[[0, 0.7], [1, 1.3]], colors=["#e8d2b0"], alphaOverLife=[[0, 0.7], [1, 0]], seed=seed + 1))
    elif ty == "qp":
        em.append(emitter("Bubbles", "fx_bubble", burst=10, lifetime=[0.4, 0.7], speed=[1.0, 3.0], size=[0.25, 0.45],
                          gravity=[0, 2.5], colors=["#ffffff"], seed=seed))
        em.append(emitter("Drops", "fx_water", burst=7, lifetime=[0.3, 0.5], speed=[2.5, 4.5], size=[0.24, 0.34],
                          gravity=[0, -18], colors=["#ffffff"], seed=seed + 1))
        kids += [pop_ring("#9fe0ff", 0.5, 1.6, 0.25)]
    elif ty == "yz":
        em.append(emitter("Stars", "fx_star", burst=8, lifetime=[0.4, 0.7], speed=[2, 4], size=[0.32, 0.45],
                          spin=[-360, 360], gravity=[0, -8], colors=["#ffffff"], seed=seed))
        kids += [flash("#fff6b0", 1.3)]
    return prefab("eff_putong_%d" % code, node("eff_putong_%d" % code, emitters=em, children=kids), 0.8)


# ---------------------------------------------------------------- board effects

def sfx_prop():
    glow = node("Glow", sprite=sprite("fx_prop_glow", -89, "#ffffff", "add"),
                tracks=[track("scale", [[0, [0.85, 0.85, 1]], [0.5, [1.05, 1.05, 1]], [1.0, [0.85, 0.85, 1]]], "inOutQuad", True),
                        track("alpha", [[0, 0.7], [0.5, 1.0], [1.0, 0.7]], "inOutQuad", True)])
    em = emitter("Twinkles", "fx_spark", rate=5.0, duration=1.0, loop=True, lifetime=[0.5, 0.8], speed=[0.1, 0.3],
                 shape={"type": "circle", "radius": 0.45}, size=[0.14, 0.24], sizeOverLife=[[0, 0], [0.3, 1], [1, 0]],
                 alphaOverLife=[[0, 1], [1, 1]], colors=["#fff6c0"], blend="add", order=-87, seed=7)
    return prefab("SFX_Prop", node("SFX_Prop", children=[glow], emitters=[em]))


def sfx_compound():
    kids = [flash("#fff3b0", 1.8, 0.35), pop_ring("#ffe070", 0.2, 1.9, 0.35),
            node("Star", sprite=sprite("fx_star", ORDER_FX + 4), scale=[0.01, 0.01, 1],
                 tracks=[track("scale", [[0, [0.01, 0.01, 1]], [0.15, [0.9, 0.9, 1]], [0.4, [0.3, 0.3, 1]]], "outBack"),
                         track("rotation", [[0, 0], [0.4, 120]]), track("alpha", [[0, 1.0], [0.3, 1.0], [0.45, 0.0]])])]
    em = [emitter("Rays", "fx_spark", burst=10, lifetime=[0.3, 0.5], speed=[3, 5.5], size=[0.45, 0.65], colors=["#ffffff", "#fff27a"],
                  blend="add", seed=11),
          emitter("Stars", "fx_star", burst=6, lifetime=[0.4, 0.6], speed=[2, 3.5], size=[0.3, 0.42], spin=[-360, 360],
                  gravity=[0, -6], seed=12)]
    return prefab("SFX_Compound", node("SFX_Compound", children=kids, emitters=em), 0.8)


def rocket_trail(name, vertical, big=False):
    s = 1.3 if big else 1.0
    head = node("Head", rotation=90 if vertical else 0,
                sprite=sprite("fx_flare", ORDER_FX + 5, "#ffe6a0"), scale=[0.9 * s, 0.9 * s, 1],
                tracks=[track("scale", [[0, [0.9 * s, 0.8 * s, 1]], [0.06, [1.05 * s, 1.0 * s, 1]], [0.12, [0.9 * s, 0.8 * s, 1]]], loop=True)])
    core = node("Core", sprite=sprite("fx_glow", ORDER_FX + 6, "#fff8d0", "add"), scale=[0.5 * s, 0.5 * s, 1])
    trail = {"sprite": "fx_trail", "time": 0.25, "startWidth": 0.75 * s, "endWidth": 0.05, "minVertexDistance": 0.1,
             "color": rgba("#ffb43c"), "endColor": rgba("#ff4a1a", 0.0), "order": ORDER_FX + 4, "clearOnShow": True}
    em = [emitter("Sparks", "fx_spark", rate=70.0 * s, duration=1.0, lifetime=[0.15, 0.3], speed=[0.5, 2.0], size=[0.3 * s, 0.45 * s],
                  colors=["#ffffff", "#ffe070", "#ff9a30"], blend="add", space="world", seed=21 + vertical),
          emitter("Smoke", "fx_smoke", rate=18.0, duration=1.0, lifetime=[0.3, 0.5], speed=[0.2, 0.6], size=[0.35 * s, 0.5 * s],
                  sizeOverLife=[[0, 0.6], [1, 1.4]], colors=["#fff0e0"], alphaOverLife=[[0, 0.5], [1, 0]], space="world",
                  order=ORDER_FX + 3, seed=23)]
    if big:
        em.append(emitter("Flames", "fx_flame", rate=40.0, duration=1.0, lifetime=[0.15, 0.3], speed=[0.3, 1.0], size=[0.5, 0.8],
                          sizeOverLife=[[0, 1], [1, 0.3]], colors=["#ffffff"], blend="add", space="world", seed=25))
    return prefab(name, node(name, children=[head, core], trail=trail, emitters=em), 1.05)


def explosion_parts(radius, at, seed, scale=1.0):
    kids = [flash("#ffe6a0", radius * 1.5, 0.3, at, name="Blast"), pop_ring("#ffc060", 0.2, radius * 2.1, 0.35, at, name="Shockwave")]
    em = [emitter("Smoke", "fx_smoke", burst=int(9 * scale), delay=at + 0.03, lifetime=[0.5, 0.9], speed=[0.8 * radius, 1.8 * radius],
                  size=[0.9 * scale, 1.4 * scale], sizeOverLife=[[0, 0.6], [1, 1.5]], colors=["#6e6a7c", "#9a96a8"],
                  alphaOverLife=[[0, 0.9], [1, 0]], order=ORDER_FX, seed=seed + 1),
          emitter("Flames", "fx_flame", burst=int(14 * scale), delay=at, lifetime=[0.25, 0.45], speed=[1.2 * radius, 3.0 * radius],
                  size=[0.9 * scale, 1.4 * scale], sizeOverLife=[[0, 1], [1, 0.3]], colors=["#ffb050", "#ff7a30", "#ffe080"],
                  alphaOverLife=[[0, 1], [0.6, 0.9], [1, 0]], order=ORDER_FX + 2, seed=seed),
          emitter("Debris", "fx_spark", burst=int(16 * scale), delay=at, lifetime=[0.3, 0.6], speed=[3 * radius, 6 * radius],
                  size=[0.4, 0.6], colors=["#ffffff", "#ffe070", "#ff8a30"], blend="add", gravity=[0, -10], order=ORDER_FX + 3,
                  seed=seed + 2)]
    return kids, em


def sfx_bomb_normal():
    fuse = node("Fuse", sprite=sprite("fx_glow", ORDER_FX, "#ff5030", "add"), scale=[1.2, 1.2, 1],
                tracks=[track("scale", [[0, [1.0, 1.0, 1]], [0.06, [1.4, 1.4, 1]], [0.12, [1.0, 1.0, 1]]], loop=True),
                        track("alpha", [[0, 0.4], [0.45, 0.9], [0.5, 0.0]])])
    kids, em = explosion_parts(1.5, 0.5, 31)
    em.append(emitter("FuseSparks", "fx_spark", rate=40.0, duration=0.5, lifetime=[0.15, 0.3], speed=[1.0, 2.5], size=[0.15, 0.25],
                      shape={"type": "circle", "radius": 0.1}, angle=[30, 80], position=[0.35, 0.45], colors=["#ffffff", "#ffd040"],
                      blend="add", seed=35))
    return prefab("SFX_Bonb_normal", node("SFX_Bonb_normal", children=[fuse] + kids, emitters=em), 1.4)


def sfx_bomb_big():
    charge = node("Charge", sprite=sprite("fx_glow", ORDER_FX, "#ff6030", "add"), scale=[0.5, 0.5, 1],
                  tracks=[track("scale", [[0, [0.5, 0.5, 1]], [1.7, [3.2, 3.2, 1]], [1.8, [0.2, 0.2, 1]]], "inQuad"),
                          track("alpha", [[0, 0.3], [1.7, 0.95], [1.8, 0.0]])])
    swirl = node("Swirl", sprite=sprite("fx_swirl", ORDER_FX + 1, "#ffd080", "add"), scale=[2.6, 2.6, 1],
                 tracks=[track("rotation", [[0, 0], [1.8, -900]], "inQuad"),
                         track("scale", [[0, [2.6, 2.6, 1]], [1.8, [0.4, 0.4, 1]]], "inQuad"),
                         track("alpha", [[0, 0.0], [0.3, 0.9], [1.75, 0.9], [1.8, 0.0]])])
    kids, em = explosion_parts(2.5, 1.8, 41, 1.8)
    em.append(emitter("Gather", "fx_spark", rate=50.0, duration=1.7, lifetime=[0.4, 0.4], speed=[-6.0, -6.0], radial=True,
                      shape={"type": "circle", "radius": 2.4, "edge": True}, size=[0.2, 0.35], colors=["#ffffff", "#ffd040"],
                      alphaOverLife=[[0, 0], [0.3, 1], [1, 1]], blend="add", seed=45))
    return prefab("SFX_Bonb_big", node("SFX_Bonb_big", children=[charge, swirl] + kids, emitters=em), 2.6)


def sfx_rocket_bomb():
    piece = node("RocketBomb", sprite=sprite("fx_rocket_bomb", ORDER_FX + 3), scale=[0.01, 0.01, 1],
                 tracks=[track("scale", [[0, [0.01, 0.01, 1]], [0.25, [1.5, 1.5, 1]], [0.8, [1.7, 1.7, 1]], [0.9, [2.2, 2.2, 1]]], "outBack"),
                         track("rotation", [[0, 0], [0.05, -7], [0.1, 7], [0.15, 0]], loop=True),
                         track("alpha", [[0, 1.0], [0.85, 1.0], [0.95, 0.0]])])
    glow = node("Glow", sprite=sprite("fx_glow", ORDER_FX, "#ffb040", "add"), scale=[1, 1, 1],
                tracks=[track("scale", [[0, [1, 1, 1]], [0.9, [3.5, 3.5, 1]]], "inQuad"), track("alpha", [[0, 0.5], [0.9, 1.0], [1.1, 0.0]])])
    kids, em = explosion_parts(1.6, 0.9, 51)
    em.append(emitter("Sparks", "fx_spark", rate=60.0, duration=0.9, lifetime=[0.2, 0.4], speed=[2, 4], size=[0.2, 0.35],
                      colors=["#ffffff", "#ffe070", "#ff8a30"], blend="add", seed=55))
    return prefab("SFX_Rocket+Bomb", node("SFX_Rocket+Bomb", children=[glow, piece] + kids, emitters=em), 1.3)


BALL_TINT = {None: "#ffffff"}


def same_ball(block_codes):
    # Variant list indexed by the colour code a ball strikes; index 0 is the any-colour variant.
    top = max([0] + list(block_codes))
    effs, kids = [], []
    for i in range(top + 1):
        colour = block_codes.get(i)
        name = "Ball_any" if i == 0 else ("Ball_" + colour if colour else "Ball_%d" % i)
        tint = "#ffffff" if not colour else PALETTE[colour]["light"]
        swirl_key = "fx_rainbow_swirl" if i == 0 else "fx_swirl"
        sub = [node("Swirl", sprite=sprite(swirl_key, ORDER_FX, tint, "add"), scale=[0.9, 0.9, 1] if i == 0 else [1.6, 1.6, 1],
                    tracks=[track("rotation", [[0, 0], [1.0, -360]], loop=True),
                            track("scale", [[0, [0.3, 0.3, 1]], [0.25, [1.5 if i else 0.9, 1.5 if i else 0.9, 1]]], "outBack")]),
               node("Glow", sprite=sprite("fx_glow", ORDER_FX + 1, tint, "add"), scale=[1.3, 1.3, 1],
                    tracks=[track("alpha", [[0, 0.35], [0.3, 0.65], [0.6, 0.35]], "inOutQuad", True)])]
        em = [emitter("Sparkles", "fx_spark", rate=30.0, duration=1.0, loop=True, lifetime=[0.3, 0.6], speed=[1.0, 2.5],
                      size=[0.2, 0.35], colors=([tint, "#ffffff"] if colour else ["#ff4d4d", "#ffe02e", "#4cd13d", "#2f9bff", "#a05cff"]),
                      blend="add", seed=60 + i)]
        kids.append(node(name, active=(i == 0), children=sub, emitters=em))
        effs.append(name)
    return prefab("SFX_Same_Ball", node("SFX_Same_Ball", effs=effs, children=kids))


def same_ball_line():
    image = node("Image", sprite=sprite("fx_ball_line", ORDER_FX + 2, "#fff2c0", "add"), scale=[0, 1, 1],
                 tracks=[track("scale", [[0, [0, 1, 1]], [0.4, [1, 1, 1]]], "outQuad"),
                         track("alpha", [[0, 1.0], [0.05, 0.7], [0.1, 1.0]], loop=True)])
    return prefab("Same_Ball_Line", node("Same_Ball_Line", children=[image]))


def same_ball_line_end():
    glow = node("Glow", sprite=sprite("fx_glow", ORDER_FX + 3, "#ffd870", "add"), scale=[0.01, 0.01, 1],
                tracks=[track("scale", [[0, [0.01, 0.01, 1]], [0.4, [0.01, 0.01, 1]], [0.5, [1.0, 1.0, 1]], [0.7, [0.75, 0.75, 1]]], "outBack"),
                        track("alpha", [[0, 0.0], [0.4, 0.0], [0.45, 0.6]])])
    em = [emitter("Zap", "fx_spark", rate=40.0, duration=1.0, delay=0.4, loop=True, lifetime=[0.15, 0.3], speed=[1.5, 3.0],
                  size=[0.2, 0.3], colors=["#ffffff", "#fff27a"], blend="add", seed=71)]
    return prefab("SFX_Same_Ball_line", node("SFX_Same_Ball_line", children=[glow], emitters=em))


def colour_ball():
    vortex = node("Vortex", sprite=sprite("fx_rainbow_swirl", ORDER_FX + 2, "#ffffff"), scale=[0.2, 0.2, 1],
                  tracks=[track("rotation", [[0, 0], [1.0, -540]], loop=True),
                          track("scale", [[0, [0.2, 0.2, 1]], [0.4, [1.6, 1.6, 1]], [1.9, [2.4, 2.4, 1]], [2.1, [0.6, 0.6, 1]]], "outQuad"),
                          track("alpha", [[0, 1.0], [2.0, 1.0], [2.3, 0.0]])])
    glow = node("Glow", sprite=sprite("fx_glow", ORDER_FX + 1, "#ffffff", "add"), scale=[1, 1, 1],
                tracks=[track("scale", [[0, [1, 1, 1]], [1.9, [3.0, 3.0, 1]], [2.0, [1.0, 1.0, 1]]], "inQuad"),
                        track("alpha", [[0, 0.3], [1.9, 0.7], [2.2, 0.0]])])
    wave = pop_ring("#ffffff", 0.3, 14.0, 0.5, 2.0, ORDER_FX + 3, "Wave")
    em = [emitter("Rainbow", "fx_spark", rate=60.0, duration=2.0, lifetime=[0.4, 0.8], speed=[2.0, 5.0], size=[0.25, 0.45],
                  colors=["#ff4d4d", "#ff9f1c", "#ffe02e", "#4cd13d", "#2f9bff", "#a05cff"], blend="add", spin=[-360, 360], seed=81),
          emitter("Burst", "fx_star", burst=24, delay=2.0, lifetime=[0.5, 0.9], speed=[5, 10], size=[0.3, 0.5], spin=[-360, 360],
                  colors=["#ffffff"], seed=82)]
    return prefab("SFX_Colour_Ball", node("SFX_Colour_Ball", children=[glow, vortex, wave], emitters=em))


def result_trail():
    head = node("Head", sprite=sprite("fx_star", ORDER_FX + 6), scale=[0.55, 0.55, 1],
                tracks=[track("rotation", [[0, 0], [0.5, -360]], loop=True)])
    glow = node("Glow", sprite=sprite("fx_glow", ORDER_FX + 5, "#fff2a0", "add"), scale=[1.0, 1.0, 1])
    trail = {"sprite": "fx_trail", "time": 0.3, "startWidth": 0.45, "endWidth": 0.0, "minVertexDistance": 0.08,
             "color": rgba("#fff2a0"), "endColor": rgba("#ffffff", 0.0), "order": ORDER_FX + 4, "blend": "add", "clearOnShow": True}
    em = [emitter("Sparkles", "fx_spark", rate=45.0, duration=1.0, loop=True, lifetime=[0.2, 0.4], speed=[0.3, 1.2], size=[0.15, 0.28],
                  colors=["#ffffff", "#fff27a"], blend="add", space="world", seed=91)]
    return prefab("SFX_Resultrail", node("SFX_Resultrail", children=[glow, head], trail=trail, emitters=em))


def result_star():
    kids = [flash("#fff6b0", 2.2, 0.4), pop_ring("#ffe070", 0.3, 2.4, 0.4)]
    em = [emitter("Stars", "fx_star", burst=10, lifetime=[0.5, 0.8], speed=[3, 6], size=[0.35, 0.5], spin=[-360, 360],
                  gravity=[0, -9], seed=101),
          emitter("Sparks", "fx_spark", burst=12, lifetime=[0.3, 0.5], speed=[2, 5], size=[0.4, 0.55],
                  colors=["#ffffff", "#fff27a"], blend="add", seed=102)]
    return prefab("SFX_Resultstar", node("SFX_Resultstar", children=kids, emitters=em), 1.0)


def hammer():
    # The effect sits one unit above the struck cell; the grip end is the hammer's pivot.
    mallet = node("Hammer", position=[1.15, -0.55, 0], sprite=sprite("fx_hammer", ORDER_FX + 5), scale=[0.01, 0.01, 1],
                  rotation=-35,
                  tracks=[track("scale", [[0, [0.01, 0.01, 1]], [0.15, [1.1, 1.1, 1]]], "outBack"),
                          track("rotation", [[0, -35], [0.45, -55], [0.7, 108], [0.78, 96], [0.86, 104]], "inQuad"),
                          track("alpha", [[0, 1.0], [1.0, 1.0], [1.2, 0.0]])])
    impact = node("Impact", position=[0, -1, 0], children=[flash("#fff6d0", 1.6, 0.3, 0.7), pop_ring("#ffffff", 0.3, 1.8, 0.3, 0.7)],
                  emitters=[emitter("Stars", "fx_star", burst=7, delay=0.7, lifetime=[0.4, 0.6], speed=[2.5, 4.5], angle=[20, 160],
                                    size=[0.22, 0.32], spin=[-360, 360], gravity=[0, -14], seed=111),
                            emitter("Dust", "fx_smoke", burst=5, delay=0.7, lifetime=[0.4, 0.6], speed=[0.8, 1.6], size=[0.4, 0.6],
                                    sizeOverLife=[[0, 0.6], [1, 1.3]], colors=["#f0e8e0"], alphaOverLife=[[0, 0.7], [1, 0]], seed=112)])
    return prefab("SFX_Hammer", node("SFX_Hammer", children=[mallet, impact]), 1.3)


def spring():
    # Placed at the row's height and the screen's horizontal centre; punches across ten units.
    x0, x1, t_hit, t_back = -5.2, 5.0, 0.42, 0.75
    glove = node("Glove", position=[x0, 0, 0], sprite=sprite("fx_glove", ORDER_FX + 6),
                 tracks=[track("position", [[0, [x0, 0, 0]], [t_hit, [x1, 0, 0]], [t_back, [x0, 0, 0]]], "linear"),
                         track("scale", [[0, [0.9, 0.9, 1]], [0.1, [1.1, 1.1, 1]], [t_hit, [1.25, 1.25, 1]]]),
                         track("alpha", [[0, 1.0], [t_back - 0.1, 1.0], [t_back, 0.0]])])
    coil_len = lambda x: round((x - (x0 - 1.0)) / 2.0, 3)  # the coil sprite is 2 units long, anchored left
    coil = node("Spring", position=[x0 - 1.0, 0, 0], sprite=sprite("fx_spring", ORDER_FX + 5),
                tracks=[track("scale", [[0, [coil_len(x0), 1.0, 1]], [t_hit, [coil_len(x1), 1.0, 1]], [t_back, [coil_len(x0), 1.0, 1]]]),
                        track("alpha", [[0, 1.0], [t_back - 0.1, 1.0], [t_back, 0.0]])])
    em = [emitter("Hits", "fx_spark", rate=60.0, duration=t_hit, lifetime=[0.2, 0.35], speed=[1.5, 3.5], size=[0.25, 0.4],
                  shape={"type": "box", "size": [10.0, 0.6]}, colors=["#ffffff", "#ffe070"], blend="add", seed=121),
          emitter("Stars", "fx_star", burst=8, delay=t_hit, position=[x1, 0], lifetime=[0.3, 0.5], speed=[2, 4], size=[0.2, 0.3],
                  spin=[-360, 360], seed=122)]
    return prefab("SFX_Spring", node("SFX_Spring", children=[coil, glove], emitters=em), 1.0)


def iron():
    # Placed two units above the column's top cell; falls at 25 units/s (one row per 0.04 s).
    drop = 14.0
    t0, t1 = 0.4, 0.4 + drop / 25.0
    anvil = node("Anvil", sprite=sprite("fx_anvil", ORDER_FX + 6), scale=[0.01, 0.01, 1],
                 trail={"sprite": "fx_trail", "time": 0.15, "startWidth": 1.1, "endWidth": 0.2, "minVertexDistance": 0.1,
                        "color": rgba("#ffffff", 0.6), "endColor": rgba("#c8d8ff", 0.0), "order": ORDER_FX + 5, "blend": "add",
                        "clearOnShow": True},
                 tracks=[track("scale", [[0, [0.01, 0.01, 1]], [0.15, [0.75, 0.75, 1]]], "outBack"),
                         track("rotation", [[0.15, 0], [0.2, -5], [0.25, 5], [0.3, -4], [0.35, 3], [0.4, 0]]),
                         track("position", [[0, [0, 0, 0]], [t0, [0, 0, 0]], [t1, [0, -drop, 0]]]),
                         track("alpha", [[0, 1.0], [t1 - 0.1, 1.0], [t1, 0.0]])])
    em = [emitter("Sparks", "fx_spark", rate=50.0, duration=t1 - t0, delay=t0, lifetime=[0.2, 0.4], speed=[2, 4], angle=[0, 180],
                  size=[0.22, 0.35], colors=["#ffffff", "#ffe070"], blend="add", space="world", follow="Anvil", seed=131)]
    return prefab("SFX_Iron", node("SFX_Iron", children=[anvil], emitters=em), round(t1 + 0.3, 2))


# ---------------------------------------------------------------- garden effects

def grow():
    em = [emitter("Leaves", "fx_leaf", burst=10, lifetime=[0.6, 1.0], speed=[2, 4], angle=[40, 140], size=[0.4, 0.6],
                  spin=[-360, 360], gravity=[0, -5], colors=["#ffffff"], seed=141),
          emitter("Sparkles", "fx_spark", burst=14, lifetime=[0.4, 0.8], speed=[1, 3], angle=[30, 150], size=[0.4, 0.55],
                  colors=["#ffffff", "#d8ff9a"], blend="add", seed=142)]
    return prefab("SFX_Grow", node("SFX_Grow", children=[flash("#e0ffb0", 2.0, 0.5), pop_ring("#c8ff90", 0.3, 2.2, 0.45)], emitters=em), 1.2)


def water():
    em = [emitter("Drops", "fx_water", rate=30.0, duration=0.7, lifetime=[0.35, 0.5], speed=[0.2, 0.6], angle=[260, 280],
                  shape={"type": "box", "size": [1.2, 0.2]}, position=[0, 1.6], size=[0.3, 0.4], gravity=[0, -14],
                  alphaOverLife=[[0, 1], [0.85, 1], [1, 0]], seed=151),
          emitter("Splash", "fx_bubble", rate=14.0, duration=0.7, delay=0.3, lifetime=[0.3, 0.5], speed=[1, 2], angle=[30, 150],
                  size=[0.12, 0.2], gravity=[0, -6], seed=152)]
    return prefab("eff_Water", node("eff_Water", emitters=em), 1.2)


def worm():
    em = [emitter("Poof", "fx_smoke", burst=8, lifetime=[0.4, 0.7], speed=[1, 2.2], size=[0.5, 0.8], sizeOverLife=[[0, 0.6], [1, 1.4]],
                  colors=["#ffffff", "#f0f0e0"], alphaOverLife=[[0, 0.9], [1, 0]], seed=161),
          emitter("Stars", "fx_star", burst=6, lifetime=[0.4, 0.7], speed=[2, 3.5], angle=[30, 150], size=[0.32, 0.45],
                  spin=[-360, 360], gravity=[0, -8], seed=162)]
    return prefab("eff_Worm", node("eff_Worm", children=[flash("#ffffff", 1.4, 0.3)], emitters=em), 1.0)


# ---------------------------------------------------------------- element prefab

def element_prefab():
    visual = node("ele", sprite={"key": None, "order": -100, "drawMode": "sliced", "size": [1.0, 1.2], "mask": "inside"})
    light = node("light", active=False, sprite={"key": "ele_light", "order": -70, "blend": "add", "mask": "inside"},
                 tracks=[track("alpha", [[0, 0.55], [0.15, 1.0], [0.3, 0.55]], "inOutQuad", True)])
    states = {
        "ele_idle": {"duration": 0.0, "loop": False, "tracks": [
            {"target": "ele", **track("scale", [[0, [1, 1, 1]]])}, {"target": "ele", **track("position", [[0, [0, 0, 0]]])},
            {"target": "ele", **track("rotation", [[0, 0]])}]},
        "ele_scale": {"duration": 0.8, "loop": True, "tracks": [
            {"target": "ele", **track("scale", [[0, [1, 1, 1]], [0.4, [1.12, 1.12, 1]], [0.8, [1, 1, 1]]], "inOutQuad")}]},
        "ele_drop": {"duration": 0.3, "loop": False, "next": "ele_idle", "tracks": [
            {"target": "ele", **track("scale", [[0, [1, 1, 1]], [0.08, [1.12, 0.86, 1]], [0.18, [0.95, 1.06, 1]], [0.3, [1, 1, 1]]], "outQuad")},
            {"target": "ele", **track("position", [[0, [0, 0, 0]], [0.08, [0, -0.07, 0]], [0.18, [0, 0.03, 0]], [0.3, [0, 0, 0]]], "outQuad")}]},
        "ele_shake": {"duration": 0.24, "loop": True, "tracks": [
            {"target": "ele", **track("rotation", [[0, 0], [0.06, -9], [0.18, 9], [0.24, 0]])},
            {"target": "ele", **track("scale", [[0, [1.06, 1.06, 1]]])}]},
    }
    root = node("ele_prefab", collider={"type": "box", "size": [1.0, 1.0], "offset": [0, 0]},
                animator={"default": "ele_idle", "states": states}, children=[visual, light])
    return {"format": "popgrove.prefab", "version": 1, "name": "ele_prefab", "poolItem": None,
            "visualChild": "ele", "lightChild": "light", "root": root}


# ---------------------------------------------------------------- driver

def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def generate():
    rows = read_catalogue()
    from draw_elements import colour_of
    block_codes = {}
    for row in rows:
        if row["EleType"] not in SPECIAL_TYPES and row["EleType"] not in OBSTACLE_TYPES and row["ResName"]:
            block_codes[int(row["Code"])] = colour_of(row["ResName"])
    effects = [sfx_prop(), sfx_compound(), rocket_trail("SFX_Rockets_trail_X", False), rocket_trail("SFX_Rockets_trail_Y", True),
               rocket_trail("SFX_Rockets_trail_XY", False, True), sfx_bomb_normal(), sfx_bomb_big(), same_ball(block_codes),
               same_ball_line(), same_ball_line_end(), colour_ball(), sfx_rocket_bomb(), result_trail(), result_star(),
               hammer(), spring(), iron(), grow(), water(), worm()]
    seen = set()
    for row in rows:
        code = int(row["Code"])
        if row["ResName"] and code not in seen:
            seen.add(code)
            effects.append(removal(code, row, colour_of))
    names = set()
    for p in effects:
        names.add(p["name"])
        write(os.path.join(EFF_DIR, p["name"] + ".json"), p)
    # Drop prefabs of effects that no longer exist (e.g. a catalogue code that was removed).
    for f in os.listdir(EFF_DIR):
        if f.endswith(".json") and f[:-5] not in names:
            os.remove(os.path.join(EFF_DIR, f))
    write(os.path.join(ELE_DIR, "ele_prefab.json"), element_prefab())
