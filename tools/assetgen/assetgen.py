#!/usr/bin/python3
"""Regenerates the game's art, sounds, effect and element prefabs and the asset catalogue.

  python3 tools/assetgen/assetgen.py            everything
  python3 tools/assetgen/assetgen.py catalogue  only the manifest (standard library only; run it
                                                after adding level blocks under assets/Levels)
  python3 tools/assetgen/assetgen.py sprites|sounds|prefabs
  --tracked                                     index only level blocks git already tracks

Outputs are committed; the game's build never runs this. Fixed seeds make reruns byte-stable.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def main(argv):
    flags = {a for a in argv[1:] if a.startswith("--")}
    what = {a for a in argv[1:] if not a.startswith("--")} or {"sprites", "sounds", "prefabs", "catalogue"}
    unknown = what - {"sprites", "sounds", "prefabs", "catalogue"}
    if unknown:
        raise SystemExit("unknown part(s): " + ", ".join(sorted(unknown)))
    if "sprites" in what:
        import common
        import draw_elements
        import draw_frame
        import draw_fx
        import draw_loop
        import draw_garden
        import draw_ui
        import draw_daily
        import draw_home
        import draw_withdraw
        import draw_account
        draw_elements.generate()
        draw_frame.generate()
        draw_fx.generate()
        draw_ui.generate()
        draw_daily.generate()
        draw_loop.generate()
        draw_garden.generate()
        draw_home.generate()
        draw_withdraw.generate()
        draw_account.generate()
        common.write_meta()
    if "sounds" in what:
        import sounds
        sounds.generate()
    if "prefabs" in what:
        import prefabs
        prefabs.generate()
    if "catalogue" in what:
        import catalogue
        catalogue.generate("--tracked" in flags)


if __name__ == "__main__":
    main(sys.argv)
