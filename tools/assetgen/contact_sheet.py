"""Lays sprites out on one checkered sheet for review: python3 contact_sheet.py OUT.png [GLOB...]."""
import glob
import math
import os
import sys

from PIL import Image, ImageDraw

from common import SPRITES


def main():
    out = sys.argv[1]
    pats = sys.argv[2:] or ["ele/*.png"]
    files = sorted(f for p in pats for f in glob.glob(os.path.join(SPRITES, p)))
    cell = 180
    cols = 8
    rows = max(1, math.ceil(len(files) / cols))
    sheet = Image.new("RGBA", (cols * cell, rows * (cell + 16)), (60, 70, 90, 255))
    d = ImageDraw.Draw(sheet)
    for i, f in enumerate(files):
        x, y = (i % cols) * cell, (i // cols) * (cell + 16)
        for yy in range(0, cell, 20):
            for xx in range(0, cell, 20):
                if (xx // 20 + yy // 20) % 2:
                    d.rectangle([x + xx, y + yy, x + xx + 19, y + yy + 19], fill=(80, 92, 115, 255))
        im = Image.open(f).convert("RGBA")
        im.thumbnail((cell - 8, cell - 8))
        sheet.alpha_composite(im, (x + (cell - im.width) // 2, y + (cell - im.height) // 2))
        d.text((x + 4, y + cell), os.path.basename(f)[:-4], fill=(255, 255, 255, 255))
    sheet.save(out)


if __name__ == "__main__":
    main()
