#!/usr/bin/python3
"""The orchard's UI layouts: GardenPanel, FruitTreePlantingPanel, FruitTreeOrderPanel, WaterPanel,
WormPanel (format: assets/Prefab/ui/README.md), and the garden background Canvas_Low_1. Sprites are
the catalogue keys draw_garden.py makes. Standard library only:

  python3 tools/assetgen/garden_layouts.py
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI = os.path.join(ROOT, "assets", "Prefab", "ui")

INK = "#5A2E0C"
CREAM = "#FFF7E6"


def node(name, pos=(0, 0), size=(100, 100), comps=None, children=None, field=None, active=True, rect=None, **extra):
    n = {"name": name}
    if field:
        n["field"] = field
    if not active:
        n["active"] = False
    n["rect"] = rect if rect is not None else {"pos": list(pos), "size": list(size)}
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    n.update(extra)
    return n


# Sprites drawn with a 9-slice border (draw_garden.py): they stretch at any size.
SLICED = {"garden_pill", "garden_cd_panel", "garden_panel", "garden_card", "garden_row", "garden_btn_green",
          "garden_btn_orange", "garden_btn_blue", "garden_btn_grey", "garden_bar_bg"}


def image(sprite=None, color=None, raycast=False, **kw):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        if sprite in SLICED:
            c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    c.update(kw)
    return c


def text(t, size=40, color="#FFFFFF", align="MiddleCenter", bold=False):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["bold"] = True
    return c


def label(name, t, pos, size, font=40, color="#FFFFFF", bold=False, field=None, align="MiddleCenter"):
    return node(name, pos, size, [text(t, font, color, align, bold)], field=field)


def button(name, sprite, pos, size, caption=None, font=48, field=None, children=None, color=None):
    kids = []
    if caption is not None:
        kids.append(node("Text", rect={"stretch": True}, comps=[text(caption, font, "#FFFFFF", bold=True)]))
    kids += children or []
    comps = [image(sprite, color, raycast=True), {"type": "Button"}]
    return node(name, pos, size, comps, kids, field=field)


def write(name, root):
    root["name"] = name
    with open(os.path.join(UI, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"layout": name, "root": root}, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- the garden screen

PLOT_W, PLOT_H = 300, 250
PLOT_X = (-335, 0, 335)
PLOT_Y = (40, -230, -500)


def plot(i):
    x, y = PLOT_X[i % 3], PLOT_Y[i // 3]
    return node(f"plot_{i}", (x, y), (PLOT_W, PLOT_H), [image("garden_plot_soil")], field="groundItems", children=[
        # The soil's picture, drawn clear: it gives the tap area the plot's oval (alpha hit test).
        node("btn", rect={"stretch": True}, comps=[image("garden_plot_soil", color="#FFFFFF00", raycast=True),
                                                   {"type": "Button"}], field="btn_ground"),
        node("go_idle", (0, 10), (120, 120), [image("garden_plot_idle")], active=False),
        node("im_icon", (0, 40), (230, 250), [image()], active=False, children=[
            node("im_icon_tips", (105, 105), (96, 96), [image()]),
        ]),
        node("process", (0, -98), (230, 40), [image("garden_bar_bg")], active=False, children=[
            node("im_process", rect={"stretch": True, "offsetMin": [5, 5], "offsetMax": [-5, -5]},
                 comps=[image("garden_bar_fill", imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                              fillAmount=0)]),
            node("tx_time", rect={"stretch": True}, comps=[text("", 28, "#FFFFFF", bold=True)]),
        ]),
        node("go_worms", (70, 30), (110, 86), [image("garden_worm")], active=False),
        node("go_lock", rect={"stretch": True}, comps=[image("garden_plot_lock", raycast=True), {"type": "Button"}],
             active=False, children=[
                 node("video", (0, -70), (220, 56), [image("garden_video_pill")], children=[
                     label("Text", "看视频解锁", (18, 0), (170, 50), 30, "#FFFFFF", True),
                 ]),
             ]),
        node("hand", (70, -40), (110, 124), [image("ui_guide_hand")], active=False),
    ])


def order_slot(name, field, pos, size, num_text):
    return node(name, pos, size, [image("garden_slot")], field=field, children=[
        node("im_icon", (0, 10), (int(size[0] * 0.62), int(size[0] * 0.62)), [image()]),
        label("tx_num", num_text, (0, -size[1] / 2 + 16), (size[0] + 20, 40), 30, "#FFFFFF", True),
    ])


def garden_panel():
    track_y = 370
    wagons = []
    for k, x in enumerate((-150, 60, 270, 480 - 0)):
        wagons.append(node(f"car_{k}", (x - 40, track_y + 40), (200, 150), [image("garden_wagon")], field="carItems",
                           children=[order_slot("slot", "curOrderItems", (0, 40), (110, 120), "0/2")]))
    reds = []
    for k, (x, y) in enumerate(((-430, 250), (430, 230), (-30, -640))):
        reds.append(node(f"redpack_{k}", (x, y), (130, 150), active=False, children=[
            button("btn", "garden_redpack", (0, 0), (130, 150), field="btn_reds"),
        ]))
    children = [
        # Milestone chest with its bar, top left.
        node("go_reward", (-330, 690), (380, 230), field="go_reward", children=[
            node("bar", (40, -40), (300, 44), [image("garden_bar_bg")], children=[
                node("im_reward_process", rect={"stretch": True, "offsetMin": [5, 5], "offsetMax": [-5, -5]},
                     field="im_reward_process",
                     comps=[image("garden_bar_gold", imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                                  fillAmount=0)]),
            ]),
            label("tx_reward_desc", "还差3笔订单可领取奖励", (40, -88), (380, 46), 30, "#FFFFFF", True,
                  field="tx_reward_desc"),
            button("btn_reward", "garden_chest", (-110, 30), (170, 150), field="btn_reward"),
        ]),
        # Today's orders.
        node("orders_today", (30, 700), (300, 90), [image("garden_pill")], children=[
            label("label", "今日订单", (-50, 0), (160, 60), 34, "#FFFFFF", True),
            label("tx_total_num", "0/10", (80, 0), (110, 60), 38, "#FFE46A", True, field="tx_total_num"),
        ]),
        # The money tree, top right.
        button("btn_moneyTree", "garden_money_tree", (360, 640), (300, 300), field="btn_moneyTree"),
        button("btn_tree", "garden_money_tree", (360, 640), (300, 300), field="btn_tree"),
        # The order track.
        node("rails", (0, track_y - 30), (1080, 70), [image("garden_rails")]),
        node("go_track", (0, 0), (1080, 1920), field="go_track", children=wagons + [
            node("huochetou", (-420, track_y + 60), (240, 200), [image("garden_loco")], field="huochetou"),
        ]),
        node("go_order_cd", (0, track_y + 50), (560, 160), [image("garden_cd_panel")], field="go_order_cd",
             active=False, children=[
                 node("ring", (-190, 0), (120, 120), [image("garden_cd_ring_bg")], children=[
                     node("im_order_cd", rect={"stretch": True}, field="im_order_cd",
                          comps=[image("garden_cd_ring", imageType="Filled", fillMethod="Radial360", fillOrigin=2)]),
                 ]),
                 label("title", "新订单即将到达", (60, 30), (360, 50), 34, "#FFFFFF", True),
                 label("tx_order_cd", "00:05:00", (60, -30), (360, 56), 44, "#FFE46A", True, field="tx_order_cd"),
             ]),
        button("btn_track", None, (40, track_y + 40), (1000, 220), field="btn_track", color="#FFFFFF00"),
        node("hand", (-380, track_y + 10), (110, 124), [image("ui_guide_hand")], field="hand", active=False),
        node("go_nextOrder", (120, 240), (760, 120), [image("garden_pill")], field="go_nextOrder", children=[
            label("label", "下一订单", (-270, 0), (180, 60), 34, "#FFFFFF", True),
        ] + [order_slot(f"next_{k}", "nextOrderItems", (-90 + 130 * k, 0), (96, 104), "2") for k in range(4)]),
    ]
    children += [plot(i) for i in range(9)]
    children += reds
    children += [
        button("btn_water", "garden_btn_water", (-210, -745), (300, 190), field="btn_water", children=[
            label("Text", "浇水", (40, -50), (160, 60), 40, "#FFFFFF", True),
            node("point_water", (120, 70), (52, 52), [image("garden_badge")], field="point_water", active=False),
        ]),
        button("btn_worm", "garden_btn_worm", (210, -745), (300, 190), field="btn_worm", children=[
            label("Text", "除虫", (40, -50), (160, 60), 40, "#FFFFFF", True),
            node("point_worm", (120, 70), (52, 52), [image("garden_badge")], field="point_worm", active=False),
        ]),
    ]
    write("GardenPanel", node("GardenPanel", rect={"stretch": True}, children=children))


# ---------------------------------------------------------------- pop-ups

def popup(name, title, size, body):
    w, h = size
    panel = node("panel", (0, 0), size, [image("garden_panel", raycast=True)], field="panel",
                 children=[
                     node("ribbon", (0, h / 2 - 10), (560, 130), [image("garden_ribbon")], children=[
                         label("title", title, (0, 10), (480, 80), 52, "#FFFFFF", True),
                     ]),
                     button("btn_close", "garden_close", (w / 2 - 40, h / 2 - 40), (100, 100), field="btn_close"),
                 ] + body)
    write(name, node(name, rect={"stretch": True}, children=[
        node("dim", rect={"stretch": True}, comps=[image(color="#000000B3", raycast=True)]),
        panel,
    ]))


def planting_panel():
    items = []
    for i in range(4):
        x, y = (-200 if i % 2 == 0 else 200), (170 if i < 2 else -250)
        items.append(node(f"item_{i}", (x, y), (360, 400), [image("garden_card")], field="items", children=[
            node("im_icon", (0, 80), (170, 170), [image()]),
            node("orderSign", (-120, 160), (120, 60), [image("garden_tag")], active=False, children=[
                label("Text", "订单", (0, 2), (110, 50), 28, "#FFFFFF", True),
            ]),
            node("name", (0, -35), (320, 56), [text("苹果", 40, INK, bold=True)], children=[
                label("tx_Num", "x0", (110, 0), (100, 50), 34, "#C0561E", True),
            ]),
            node("btn", (0, -130), (280, 96), [image(color="#FFFFFF00", raycast=True), {"type": "Button"}],
                 field="btn_items", children=[
                node("look_plant", rect={"stretch": True}, comps=[image("garden_btn_green")], children=[
                    label("Text", "种植", (0, 0), (260, 80), 42, "#FFFFFF", True)]),
                node("look_get", rect={"stretch": True}, comps=[image("garden_btn_orange")], active=False, children=[
                    label("Text", "去获取", (0, 0), (260, 80), 42, "#FFFFFF", True)]),
                node("look_supplement", rect={"stretch": True}, comps=[image("garden_btn_blue")], active=False,
                     children=[
                         node("video", (-90, 0), (64, 48), [image("garden_video_mark")]),
                         label("Text", "补充种子", (26, 0), (200, 80), 38, "#FFFFFF", True)]),
            ]),
        ]))
    popup("FruitTreePlantingPanel", "种植果树", (900, 1080), items + [
        label("hint", "种植订单所需的果树，收获后完成订单", (0, -490), (820, 50), 32, "#8A5A2B"),
    ])


def order_panel():
    rows = []
    for i in range(4):
        y = 290 - i * 150
        rows.append(node(f"item_{i}", (0, y), (800, 136), [image("garden_row")], field="items", children=[
            node("im_icon", (-320, 0), (110, 110), [image()]),
            label("tx_name", "苹果", (-170, 20), (180, 56), 40, INK, True, align="MiddleLeft"),
            label("tx_num", "0/2", (-170, -30), (180, 50), 36, "#C0561E", True, align="MiddleLeft"),
            node("btn_complete", (250, 0), (200, 84), [image("garden_btn_grey")], children=[
                label("Text", "未完成", (0, 0), (190, 70), 36, "#FFFFFF", True)]),
            node("go_complete", (110, 0), (80, 80), [image("garden_check")], active=False),
        ]))
    popup("FruitTreeOrderPanel", "果园订单", (900, 1160), rows + [
        label("tx_desc", "再完成3个订单，立即领取", (0, -330), (820, 56), 36, INK, True, field="tx_desc"),
        node("reward", (0, -410), (420, 90), [image("garden_pill")], children=[
            node("coin", (-130, 0), (70, 70), [image("ui_coin_redpack")]),
            label("label", "奖励", (-40, 0), (100, 60), 36, "#FFFFFF", True),
            label("tx_money1", "0.3元", (80, 0), (150, 60), 40, "#FFE46A", True, field="tx_money1"),
        ]),
        button("btn_ok", "garden_btn_green", (0, -510), (380, 110), "出售", 48, field="btn_ok"),
    ])


def water_panel():
    popup("WaterPanel", "浇水", (880, 900), [
        node("art", (0, 140), (300, 300), [image("garden_can_big")]),
        label("desc", "为所有果树浇水，立即成长10分钟", (0, -60), (800, 56), 36, INK, True),
        node("left", (0, -140), (500, 60), children=[
            label("label", "今日剩余次数：", (-40, 0), (300, 56), 34, "#8A5A2B"),
            label("tx_leftNum", "20", (140, 0), (100, 56), 40, "#C0561E", True, field="tx_leftNum"),
        ]),
        button("btn_free", "garden_btn_green", (0, -290), (420, 116), "免费浇水", 46, field="btn_free"),
        button("btn_ok", "garden_btn_blue", (0, -290), (420, 116), None, field="btn_ok", children=[
            node("video", (-130, 0), (72, 54), [image("garden_video_mark")]),
            label("Text", "看视频浇水", (40, 0), (300, 90), 44, "#FFFFFF", True),
        ]),
    ])


def worm_panel():
    popup("WormPanel", "除虫", (880, 900), [
        node("art", (0, 140), (300, 300), [image("garden_spray_big")]),
        label("desc", "消灭果树上的害虫，果树继续生长", (0, -60), (800, 56), 36, INK, True),
        node("left", (0, -140), (500, 60), children=[
            label("label", "今日剩余次数：", (-40, 0), (300, 56), 34, "#8A5A2B"),
            label("tx_leftNum", "20", (140, 0), (100, 56), 40, "#C0561E", True, field="tx_leftNum"),
        ]),
        button("btn_ok", "garden_btn_blue", (0, -290), (420, 116), None, field="btn_ok", children=[
            node("video", (-130, 0), (72, 54), [image("garden_video_mark")]),
            label("Text", "看视频除虫", (40, 0), (300, 90), 44, "#FFFFFF", True),
        ]),
    ])


def background():
    write("Canvas_Low_1", {
        "name": "Canvas_Low_1",
        "components": [{"type": "Canvas", "sortingLayer": "Background", "sortingOrder": 0}],
        "children": [node("bg", rect={"stretch": True}, comps=[image("bg_garden")])],
    })


def main():
    garden_panel()
    planting_panel()
    order_panel()
    water_panel()
    worm_panel()
    background()


if __name__ == "__main__":
    main()
