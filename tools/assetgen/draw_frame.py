"""The fourteen board frame pieces "back1_1" ... "back3_4".

Each piece is drawn at 1 x 1 world unit (128 px) centred on a grid corner. The region it outlines is
the union of the existing cells among the corner's four neighbours; a cell with no cell above it is
extended 0.2 unit upward, as the board's dark background is, so the frame hugs that background.
The outline is a band at a fixed signed distance from the (corner-rounded) region, so pieces placed
at neighbouring corners join seamlessly along straight edges.
"""
import numpy as np
from PIL import Image
from scipy.ndimage import distance_transform_edt

import cairo

from common import hex_rgb, save_sprite

PIECES = {  # sprite: (UL, UR, LL, LR)
    "back1_1": (0, 0, 0, 1), "back1_2": (0, 0, 1, 0), "back1_3": (1, 0, 0, 0), "back1_4": (0, 1, 0, 0),
    "back2_1": (1, 1, 0, 0), "back2_3": (0, 0, 1, 1), "back2_2": (0, 1, 0, 1), "back2_4": (1, 0, 1, 0),
    "back2x_1": (0, 1, 1, 0), "back2x_2": (1, 0, 0, 1),
    "back3_3": (1, 1, 1, 0), "back3_4": (1, 1, 0, 1), "back3_1": (0, 1, 1, 1), "back3_2": (1, 0, 1, 1),
}

PX = 128          # output pixels per piece side
SS = 4            # supersampling
PAD = 0.5         # world units of context around the piece
TOP_RAISE = 0.2   # the background band above top edges
ROUND = 0.09      # corner radius of the outlined region
BAND_IN, BAND_OUT = -0.025, 0.115
INK_W = 0.026

INK = np.array(hex_rgb("#6a3a12")[:3])
LIGHT = np.array(hex_rgb("#fffaf0")[:3])
MID = np.array(hex_rgb("#ffe2a3")[:3])
SHADE = np.array(hex_rgb("#e09b3d")[:3])


def region(ul, ur, ll, lr, n, lo, hi):
    xs = np.linspace(lo, hi, n, endpoint=False) + (hi - lo) / n / 2
    u, v = np.meshgrid(xs, xs[::-1])  # v up, image rows top-down
    inside = np.zeros(u.shape, bool)
    cells = {"UL": ((-9, 0), (0, 9)), "UR": ((0, 9), (0, 9)), "LL": ((-9, 0), (-9, 0)), "LR": ((0, 9), (-9, 0))}
    present = {"UL": ul, "UR": ur, "LL": ll, "LR": lr}
    for k, ((x0, x1), (y0, y1)) in cells.items():
        if present[k]:
            inside |= (u >= x0) & (u < x1) & (v >= y0) & (v < y1)
    # Lower cells without a cell above carry the raised background band.
    if ll and not ul:
        inside |= (u < 0) & (v >= 0) & (v < TOP_RAISE)
    if lr and not ur:
        inside |= (u >= 0) & (v >= 0) & (v < TOP_RAISE)
    return inside


def signed_distance(inside, unit):
    out = distance_transform_edt(~inside) * unit
    inn = distance_transform_edt(inside) * unit
    return out - inn


def draw_piece(key):
    ul, ur, ll, lr = PIECES[key]
    n_piece = PX * SS
    n = int(n_piece * (1 + 2 * PAD))
    unit = (1 + 2 * PAD) / n
    inside = region(ul, ur, ll, lr, n, -0.5 - PAD, 0.5 + PAD)
    sd = signed_distance(inside, unit)
    # Round the region's convex corners: erode, then measure from the eroded region.
    eroded = sd < -ROUND
    sd = signed_distance(eroded, unit) - ROUND
    off = int(n_piece * PAD)
    sd = sd[off:off + n_piece, off:off + n_piece]

    rgb = np.zeros(sd.shape + (3,))
    alpha = np.zeros(sd.shape)
    band = (sd >= BAND_IN) & (sd <= BAND_OUT)
    t = np.clip((sd - BAND_IN) / (BAND_OUT - BAND_IN), 0, 1)[..., None]
    # Bevel: bright inner lip, warm middle, shaded outer rim.
    body = np.where(t < 0.35, LIGHT * (1 - t / 0.35) + MID * (t / 0.35),
                    MID * (1 - (t - 0.35) / 0.65) + SHADE * ((t - 0.35) / 0.65))
    rgb[band] = body[band]
    alpha[band] = 1
    ink = band & ((sd > BAND_OUT - INK_W) | (sd < BAND_IN + INK_W * 0.55))
    rgb[ink] = INK
    # Soft drop shadow outside the band.
    shadow = (sd > BAND_OUT) & (sd < BAND_OUT + 0.05)
    alpha[shadow] = 0.35 * (1 - (sd[shadow] - BAND_OUT) / 0.05)
    rgb[shadow] = 0

    # Downsample with premultiplied averaging.
    pre = np.concatenate([rgb * alpha[..., None], alpha[..., None]], axis=2)
    pre = pre.reshape(PX, SS, PX, SS, 4).mean(axis=(1, 3))
    a = pre[..., 3:4]
    col = np.where(a > 0, pre[..., :3] / np.maximum(a, 1e-6), 0)
    img = np.concatenate([col, a], axis=2)
    return Image.fromarray((np.clip(img, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")


def generate():
    for key in PIECES:
        im = draw_piece(key)
        # Hand the pixels to cairo so the registry path stays the same for every sprite.
        buf = np.array(im).astype(np.float64) / 255.0
        a = buf[..., 3:4]
        bgra = np.concatenate([buf[..., 2:3] * a, buf[..., 1:2] * a, buf[..., 0:1] * a, a], axis=2)
        data = (bgra * 255 + 0.5).astype(np.uint8).copy()
        surf = cairo.ImageSurface.create_for_data(memoryview(data), cairo.FORMAT_ARGB32, PX, PX, PX * 4)
        save_sprite(surf, "frame/%s.png" % key, key, ["lab_ele_sprite"])
