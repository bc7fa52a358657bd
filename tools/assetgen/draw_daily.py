"""Art and layouts of the daily screens: the check-in board (panel, ten reward cells, progress bar,
collected stamp), the lucky wheel (six-slot wheel, pointer, two alternating light rings, the six slot
icons, spin and video buttons) and the save box (chest, turning glow), plus the shared panel,
buttons and close button. Label "lab_ui_sprite", 100 px per unit.

The layouts "SignPanel", "SpinPanel" and "SaveBoxPanel" (assets/Prefab/ui) are written here too, so
that the art and the places it is drawn at stay together.
"""
import json
import math
import os

from common import (ASSETS, bar_fill_sprite, bar_track_sprite, cross, disc_button, fill_outlined, glossy_highlight,
                    glow_disc, inner_rim, linear, play_triangle, radial, raised_card, ribbon_tail, rounded_rect,
                    save_ui, set_rgba, star_path, surface, tick)
import draw_ui

INK = "#5a2a08"


# ---------------------------------------------------------------- shared pieces

def panel(w=200, h=200):
    # Warm cream card with a thick brown outline and an inner bevel; 9-sliced.
    s, ctx = surface(w, h)
    raised_card(ctx, 6, 4, w - 12, h - 14, 44, linear(0, 4, 0, h - 10, [(0, "#fff7e2"), (1, "#ffe2a8")]), INK, 6, drop=6)
    inner_rim(ctx, 18, 16, w - 36, h - 38, 32, (1, 1, 1, 0.55), 3)
    return s


def ribbon(w=560, h=150):
    # Title ribbon: red band with folded ends.
    s, ctx = surface(w, h)
    for side in (-1, 1):
        x0 = w / 2 + side * (w / 2 - 70)
        ribbon_tail(ctx, x0, x0 + side * 66, x0 + side * 40, 40, 128, "#b3211c", INK)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 50, 14, w - 100, 100, 26),
                  linear(0, 14, 0, 114, [(0, "#ff7a5a"), (0.5, "#f03a2a"), (1, "#c41f1a")]), INK, 6)
    glossy_highlight(ctx, 80, 20, w - 160, 34, 0.45)
    return s


def button(top, bottom, w=360, h=140):
    s, ctx = surface(w, h)
    raised_card(ctx, 6, 6, w - 12, h - 20, 52, linear(0, 6, 0, h - 14, [(0, top), (1, bottom)]), INK, 6, drop=8,
                shadow=(0, 0, 0, 0.28), grow=2)
    glossy_highlight(ctx, 30, 12, w - 60, (h - 20) * 0.42, 0.55)
    return s


def close_button():
    s, ctx = surface(112, 112)
    disc_button(ctx, 56, 54, 48, radial(50, 44, 4, 50, [(0, "#ff9a7a"), (1, "#d42a20")]), INK, 6, drop=6, shadow=0.3)
    cross(ctx, 56, 54, 20 * math.cos(math.pi / 4), (1, 1, 1, 1), 12)
    return s


def play_icon():
    s, ctx = surface(64, 64)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 4, 10, 56, 44, 10), linear(0, 10, 0, 54, [(0, "#ffffff"), (1, "#ffe4c0")]),
                  INK, 4)
    play_triangle(ctx, 26, 44, 32, 10, "#e0341f")
    return s


# ---------------------------------------------------------------- check-in

def sign_cell():
    s, ctx = surface(180, 180)
    raised_card(ctx, 6, 4, 168, 164, 30, linear(0, 4, 0, 168, [(0, "#ffffff"), (1, "#fff0cc")]), "#b7772a", 5, drop=6,
                shadow=(0, 0, 0, 0.2))
    return s


def bar_bg():
    return bar_track_sprite(120, 40, 3, "#7a4a1e", INK, 3)


def bar_fill():
    return bar_fill_sprite(120, 40, 3, [(0, "#b8ff6a"), (0.5, "#52d12c"), (1, "#2a9a1a")])


def got_stamp():
    # A round green stamp with a tick: the reward is collected.
    s, ctx = surface(128, 128)
    fill_outlined(ctx, lambda: ctx.arc(64, 64, 56, 0, 2 * math.pi),
                  radial(56, 50, 6, 60, [(0, "#9cf27a"), (1, "#2f9e2a")]), "#15501a", 6)
    ctx.arc(64, 64, 44, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.set_line_width(3)
    ctx.stroke()
    tick(ctx, (38, 66), (56, 84), (92, 44), (1, 1, 1, 1), 14)
    return s


def calendar_icon():
    s, ctx = surface(160, 160)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 14, 26, 132, 120, 22), linear(0, 26, 0, 146, [(0, "#ffffff"), (1, "#ffe6c2")]),
                  INK, 6)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 14, 26, 132, 40, 18), linear(0, 26, 0, 66, [(0, "#ff6a4a"), (1, "#d42a20")]),
                  INK, 6)
    for x in (48, 112):
        fill_outlined(ctx, lambda: rounded_rect(ctx, x - 8, 12, 16, 34, 8), "#ffd24a", INK, 4)
    tick(ctx, (52, 104), (72, 124), (110, 84), linear(0, 84, 0, 124, [(0, "#52d12c"), (1, "#2a9a1a")]), 14)
    return s


# ---------------------------------------------------------------- wheel

SLOT_FILL = [("#ff6a4a", "#d8281c"), ("#fff6d8", "#ffd98a")]


def wheel():
    size = 800
    c = size / 2
    s, ctx = surface(size, size)
    ctx.arc(c, c + 10, 392, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    fill_outlined(ctx, lambda: ctx.arc(c, c, 390, 0, 2 * math.pi),
                  radial(c, c - 80, 40, 400, [(0, "#ffe27a"), (0.8, "#f0a020"), (1, "#b86a00")]), INK, 8)
    r = 330
    for k in range(6):
        # Slot k is centred k x 60 degrees clockwise from the top.
        mid = -math.pi / 2 + math.radians(k * 60)
        a0, a1 = mid - math.radians(30), mid + math.radians(30)
        top, bottom = SLOT_FILL[k % 2]
        fill_outlined(ctx, lambda: (ctx.move_to(c, c), ctx.arc(c, c, r, a0, a1), ctx.close_path()),
                      radial(c, c, 30, r, [(0, bottom), (1, top)]), "#b3501a", 5)
    ctx.arc(c, c, r, 0, 2 * math.pi)
    set_rgba(ctx, INK)
    ctx.set_line_width(8)
    ctx.stroke()
    # Hub.
    fill_outlined(ctx, lambda: ctx.arc(c, c, 70, 0, 2 * math.pi),
                  radial(c - 14, c - 18, 6, 74, [(0, "#fff6b0"), (1, "#e89600")]), INK, 7)
    star_path(ctx, c, c + 3, 40, 18, 5, round_r=1)
    set_rgba(ctx, "#ff5a3a")
    ctx.fill()
    return s


def lights(phase):
    # Sixteen bulbs on the rim, every other one lit; the two layers light opposite halves.
    size = 800
    c = size / 2
    s, ctx = surface(size, size)
    for i in range(16):
        a = -math.pi / 2 + i * 2 * math.pi / 16
        x, y = c + 362 * math.cos(a), c + 362 * math.sin(a)
        lit = (i % 2) == phase
        if lit:
            glow_disc(ctx, x, y, 2, 26, [(0, (1, 1, 0.8, 0.9)), (1, (1, 0.9, 0.4, 0))])
        fill_outlined(ctx, lambda: ctx.arc(x, y, 12, 0, 2 * math.pi),
                      radial(x - 3, y - 3, 1, 13, [(0, "#ffffff"), (1, "#fff07a" if lit else "#c08a40")]), INK, 3)
    return s


def pointer():
    s, ctx = surface(140, 180)
    def shape():
        ctx.move_to(70, 170)
        ctx.curve_to(50, 120, 14, 90, 14, 60)
        ctx.arc(70, 60, 56, math.pi, 2 * math.pi)
        ctx.curve_to(126, 90, 90, 120, 70, 170)
        ctx.close_path()
    fill_outlined(ctx, shape, linear(0, 4, 0, 170, [(0, "#ff7a5a"), (1, "#c41f1a")]), INK, 6)
    fill_outlined(ctx, lambda: ctx.arc(70, 60, 24, 0, 2 * math.pi), radial(64, 54, 2, 26, [(0, "#fff6b0"), (1, "#f0a800")]),
                  INK, 4)
    return s


def stack(piece, offsets, x, y, scale=1.0, anchor=(0, 0)):
    # Copies of `piece` at (x, y) + each offset, later ones in front.
    s, ctx = surface(120, 120)
    for dx, dy in offsets:
        ctx.save()
        ctx.translate(x + dx, y + dy)
        ctx.scale(scale, scale)
        ctx.translate(-anchor[0], -anchor[1])
        ctx.set_source_surface(piece, 0, 0)
        ctx.paint()
        ctx.restore()
    return s


def coin_stack(n):
    offsets = [(0, 0)] if n == 1 else [(-14, 6), (14, 6)] if n == 2 else [(-18, 10), (18, 10), (0, -8)]
    return stack(draw_ui.coin_gold(), sorted(offsets, key=lambda o: -o[1]), 12, 12)


def packet_stack(n):
    offsets = [(0, 0)] if n == 1 else [(-14, 4), (14, 4)] if n == 2 else [(-20, 6), (20, 6), (0, -4)]
    return stack(draw_ui.coin_redpack(), offsets, 60, 60, 0.9, (48, 56))


# ---------------------------------------------------------------- save box

def chest():
    s, ctx = surface(420, 380)
    ctx.save()
    ctx.translate(0, 0)
    # Body.
    fill_outlined(ctx, lambda: rounded_rect(ctx, 40, 170, 340, 190, 30),
                  linear(0, 170, 0, 360, [(0, "#ff5a4a"), (1, "#b01a1a")]), INK, 8)
    # Lid.
    def lid():
        ctx.move_to(40, 190)
        ctx.curve_to(40, 60, 380, 60, 380, 190)
        ctx.close_path()
    fill_outlined(ctx, lid, linear(0, 70, 0, 190, [(0, "#ff8a6a"), (1, "#d8281c")]), INK, 8)
    # Gold bands.
    for x in (100, 300):
        fill_outlined(ctx, lambda: rounded_rect(ctx, x - 18, 96, 36, 262, 10),
                      linear(x - 18, 0, x + 18, 0, [(0, "#ffe27a"), (1, "#d88a00")]), INK, 5)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 36, 176, 348, 30, 12), linear(0, 176, 0, 206, [(0, "#ffe27a"), (1, "#d88a00")]),
                  INK, 5)
    # Clasp with a coin slot.
    fill_outlined(ctx, lambda: rounded_rect(ctx, 165, 160, 90, 100, 22),
                  radial(200, 190, 6, 70, [(0, "#fff6b0"), (1, "#e89600")]), INK, 6)
    fill_outlined(ctx, lambda: rounded_rect(ctx, 190, 196, 40, 40, 10), "#7a3a00", INK, 4)
    glossy_highlight(ctx, 80, 80, 260, 60, 0.4)
    ctx.restore()
    return s


def glow():
    size = 900
    c = size / 2
    s, ctx = surface(size, size)
    for i in range(14):
        a = i * 2 * math.pi / 14
        ctx.move_to(c, c)
        ctx.arc(c, c, c, a - 0.11, a + 0.11)
        ctx.close_path()
    ctx.set_source(radial(c, c, 40, c, [(0, (1, 0.95, 0.6, 0.95)), (0.6, (1, 0.85, 0.3, 0.45)), (1, (1, 0.8, 0.2, 0))]))
    ctx.fill()
    glow_disc(ctx, c, c, 10, c * 0.45, [(0, (1, 1, 0.85, 0.8)), (1, (1, 0.9, 0.5, 0))])
    return s


# ---------------------------------------------------------------- layouts

def N(name, rect=None, comps=None, children=None, field=None, active=True, rotation=None):
    n = {"name": name}
    if field:
        n["field"] = field
    if not active:
        n["active"] = False
    n["rect"] = rect or {"stretch": True}
    if rotation is not None:
        n["rotation"] = rotation
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def R(pos, size, anchor=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pos": list(pos), "size": list(size)}


def img(sprite=None, color=None, sliced=False, ray=False, **kw):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    c["raycastTarget"] = ray
    c.update(kw)
    return c


def txt(text, size, color="#FFFFFF", bold=False, align="MiddleCenter"):
    c = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["bold"] = True
    return c


def btn():
    return {"type": "Button"}


def text_node(name, pos, size, text, fs, color="#FFFFFF", field=None, bold=True):
    return N(name, R(pos, size), [txt(text, fs, color, bold)], field=field)


def close_node(pos):
    return N("btn_close", R(pos, (112, 112)), [img("daily_close", ray=True), btn()], field="btn_close")


def ribbon_node(y, title):
    return N("ribbon", R((0, y), (620, 166)), [img("daily_ribbon")], [
        text_node("title", (0, 8), (500, 90), title, 60, "#FFFFFF"),
    ])


def big_button(name, y, sprite, label, fs, colour):
    return N(name, R((0, y), (480, 150)), [img(sprite, sliced=True, ray=True), btn()], [
        text_node("label", (0, 6), (440, 100), label, fs, colour),
    ], field=name)


def dim():
    return N("dim", {"stretch": True}, [img(color="#000000B3", ray=True)])


def popup(layout, height, children, panel="panel", y=0, field=None):
    # A dimmed screen with the cream panel in the middle holding `children`.
    root = N(layout, {"stretch": True}, None, [
        dim(),
        N(panel, R((0, y), (1000, height)), [img("daily_panel", sliced=True, ray=True)], children, field=field),
    ])
    return {"layout": layout, "root": root}


def sign_layout():
    cells = []
    for i in range(10):
        col, row = i % 5, i // 5
        x, y = -360 + col * 180, 150 - row * 300
        cells.append(N("item_%d" % i, R((x, y), (170, 280)), [img("daily_cell", sliced=True)], [
            text_node("tx_desc", (0, 108), (160, 44), "3", 34, "#8a4a12", field="tx_desc"),
            N("unit", R((0, 72), (160, 30)), [txt("天", 24, "#b07a3a")]),
            N("icon", R((0, 20), (84, 96)), [img("ui_coin_redpack", preserveAspect=True)]),
            text_node("tx_momey", (0, -40), (160, 44), "1元", 34, "#e0341f", field="tx_momey"),
            N("bar", R((0, -78), (150, 30)), [img("daily_bar_bg", sliced=True)], [
                N("fill", {"stretch": True, "offsetMin": [3, 3], "offsetMax": [-3, -3]},
                  [img("daily_bar_fill", imageType="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)],
                  field="im_process"),
                text_node("tx_num", (0, 0), (150, 30), "0/3", 22, "#FFFFFF", field="tx_num"),
            ]),
            N("btn_reward", R((0, -122), (150, 56)), [img("daily_btn_yellow", sliced=True, ray=True), btn()], [
                text_node("label", (0, 2), (150, 50), "领取", 30, "#7a3a00"),
            ], field="btn_reward"),
            N("im_got", R((0, -116), (70, 70)), [img("daily_got")], field="im_got", active=False),
        ]))
    panel_children = [
        ribbon_node(560, "天天打卡"),
        N("calendar", R((-360, 400), (140, 140)), [img("daily_calendar")]),
        N("streak", R((40, 430), (600, 60)), [txt("已连续打卡", 40, "#8a4a12", True, "MiddleLeft")], [
            N("tx_day", R((130, 0), (160, 60)), [txt("0", 52, "#e0341f", True)], field="tx_day"),
            N("days", R((250, 0), (100, 60)), [txt("天", 40, "#8a4a12", True)]),
        ]),
        N("rule", R((40, 360), (600, 50)), [txt("每天果园浇水或除虫", 30, "#a0642a", False, "MiddleLeft")], [
            N("tx_least", R((80, 0), (80, 50)), [txt("6", 34, "#e0341f", True)], field="tx_least"),
            N("times", R((230, 0), (200, 50)), [txt("次即可打卡", 30, "#a0642a", False, "MiddleLeft")]),
        ]),
        N("today", R((40, 300), (600, 50)), [txt("今日进度", 30, "#a0642a", False, "MiddleLeft")], [
            N("tx_today", R((0, 0), (160, 50)), [txt("0/6", 34, "#2a9a1a", True)], field="tx_today"),
        ]),
    ] + cells + [
        big_button("btn_garden", -520, "daily_btn_green", "去果园做任务", 48, "#FFFFFF"),
        close_node((440, 600)),
    ]
    return popup("SignPanel", 1380, panel_children)


def spin_layout():
    labels = []
    for k in range(6):
        th = math.radians(k * 60)
        r = 230
        labels.append(N("slot_%d" % k, R((r * math.sin(th), r * math.cos(th)), (200, 220)), None, [
            N("im_icon", R((0, 30), (110, 110)), [img("spin_gold_1", preserveAspect=True)], field="im_icon"),
            N("tx_desc", R((0, -56), (220, 50)), [txt("金币1500", 34, "#FFFFFF", True)], field="tx_desc"),
        ], rotation=-k * 60))
    panel_children = [
        ribbon_node(640, "幸运转盘"),
        N("wheelBase", R((0, 120), (820, 820)), None, [
            N("wheel", R((0, 0), (800, 800)), [img("spin_wheel")], labels, field="wheel"),
            N("light_1", R((0, 0), (800, 800)), [img("spin_light_1")], field="light_1"),
            N("light_2", R((0, 0), (800, 800)), [img("spin_light_2")], field="light_2", active=False),
            N("pointer", R((0, 420), (120, 154)), [img("spin_pointer")]),
        ]),
        N("left", R((0, -370), (600, 60)), [txt("今日剩余次数", 38, "#8a4a12", True, "MiddleLeft")], [
            N("tx_num", R((140, 0), (200, 60)), [txt("20/20", 44, "#e0341f", True)], field="tx_num"),
        ]),
        big_button("btn_spin", -500, "daily_btn_yellow", "免费抽奖", 52, "#7a3a00"),
        N("btn_video", R((0, -500), (480, 150)), [img("daily_btn_green", sliced=True, ray=True), btn()], [
            N("play", R((-150, 6), (64, 64)), [img("daily_play")]),
            text_node("label", (30, 6), (340, 100), "看视频抽奖", 48, "#FFFFFF"),
        ], field="btn_video", active=False),
        close_node((440, 680)),
    ]
    return popup("SpinPanel", 1560, panel_children)


def box_layout():
    panel_children = [
        ribbon_node(470, "存钱宝箱"),
        N("glow", R((0, 130), (820, 820)), [img("box_glow")], field="glow"),
        N("chest", R((0, 120), (420, 380)), [img("box_chest")]),
        N("amount", R((0, -140), (700, 70)), [txt("宝箱内已存", 38, "#8a4a12", True, "MiddleLeft")], [
            N("tx_num", R((110, 0), (260, 70)), [txt("0", 52, "#e0341f", True)], field="tx_num"),
            N("unit", R((300, 0), (140, 70)), [txt("红包券", 38, "#8a4a12", True, "MiddleLeft")]),
        ]),
        N("real", R((0, -220), (600, 70)), [txt("约", 36, "#a0642a", False, "MiddleLeft")], [
            N("tx_real", R((0, 0), (300, 70)), [txt("0元", 48, "#e0341f", True)], field="tx_real"),
        ]),
        N("hint", R((0, -290), (800, 50)), [txt("看视频存入红包券，次日即可领取", 30, "#a0642a")]),
        big_button("btn_get", -420, "daily_btn_yellow", "领取", 56, "#7a3a00"),
        big_button("btn_tow", -420, "daily_btn_green", "明日再来", 52, "#FFFFFF"),
        close_node((440, 500)),
    ]
    return popup("SaveBoxPanel", 1180, panel_children, panel="tranParent", y=60, field="tranParent")


def write_layouts():
    for layout in (sign_layout(), spin_layout(), box_layout()):
        path = os.path.join(ASSETS, "Prefab", "ui", layout["layout"] + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(layout, f, indent=1, ensure_ascii=False)
            f.write("\n")


def generate():
    ui = lambda surf, key, border=(0, 0, 0, 0): save_ui(surf, key, border, "daily")
    ui(panel(), "daily_panel", border=(60, 60, 60, 60))
    ui(ribbon(), "daily_ribbon")
    ui(button("#ffe66a", "#ffa800"), "daily_btn_yellow", border=(60, 60, 60, 60))
    ui(button("#8ef25a", "#2fa51e"), "daily_btn_green", border=(60, 60, 60, 60))
    ui(close_button(), "daily_close")
    ui(play_icon(), "daily_play")
    ui(sign_cell(), "daily_cell", border=(40, 40, 40, 40))
    ui(bar_bg(), "daily_bar_bg", border=(18, 18, 18, 18))
    ui(bar_fill(), "daily_bar_fill")
    ui(got_stamp(), "daily_got")
    ui(calendar_icon(), "daily_calendar")
    ui(wheel(), "spin_wheel")
    ui(lights(0), "spin_light_1")
    ui(lights(1), "spin_light_2")
    ui(pointer(), "spin_pointer")
    for n in (1, 2, 3):
        # Slot icons by size: 1 the largest prize.
        ui(coin_stack(4 - n), "spin_gold_%d" % n)
        ui(packet_stack(4 - n), "spin_red_%d" % n)
    ui(chest(), "box_chest")
    ui(glow(), "box_glow")
    write_layouts()
