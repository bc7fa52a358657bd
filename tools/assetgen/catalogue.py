"""Builds assets/catalogue.json, the asset catalogue manifest, from the asset tree.

Standard library only, so anyone adding level blocks can re-run it without the drawing packages:
  python3 tools/assetgen/assetgen.py catalogue
Sprites come from sprite_meta.json (written by the drawing step: ppu, pivot, border, labels);
sounds are every assets/Sounds/*.wav|*.ogg (label "sound_1"); level blocks every
assets/Levels/*.json (type TextAsset, key = file stem).
"""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(os.path.join(HERE, "..", "..", "assets"))
META_FILE = os.path.join(HERE, "sprite_meta.json")
OUT = os.path.join(ASSETS, "catalogue.json")
SOUND_LABEL = "sound_1"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(path + " is not a PNG")
    w, h = struct.unpack(">II", head[16:24])
    if head[25] != 6:
        raise ValueError(path + " is not RGBA")
    return w, h


def sprite_entries():
    with open(META_FILE, encoding="utf-8") as f:
        meta = json.load(f)
    out = []
    for key, m in sorted(meta.items()):
        path = os.path.join(ASSETS, m["file"])
        if not os.path.exists(path):
            raise SystemExit("sprite %s: missing file %s" % (key, m["file"]))
        if list(png_size(path)) != m["size"]:
            raise SystemExit("sprite %s: %s changed size; regenerate the sprites" % (key, m["file"]))
        out.append({"key": key, "type": "Sprite", "file": m["file"], "labels": m["labels"], "ppu": m["ppu"],
                    "pivot": m["pivot"], "border": m["border"]})
    return out


def files(sub, exts):
    folder = os.path.join(ASSETS, sub)
    if not os.path.isdir(folder):
        return []
    return sorted(f for f in os.listdir(folder) if os.path.splitext(f)[1].lower() in exts)


def tracked(sub):
    # Files git knows under assets/<sub>; used with --tracked so a manifest committed while a
    # colleague's level blocks are still uncommitted names only files the commit will carry.
    import subprocess
    res = subprocess.run(["git", "-C", ASSETS, "ls-files", sub], capture_output=True, text=True, check=True)
    return {os.path.basename(p) for p in res.stdout.split()}


def generate(only_tracked=False):
    entries = sprite_entries()
    for f in files("Sounds", {".wav", ".ogg"}):
        entries.append({"key": os.path.splitext(f)[0], "type": "AudioClip", "file": "Sounds/" + f, "labels": [SOUND_LABEL]})
    levels = files("Levels", {".json"})
    if only_tracked:
        known = tracked("Levels")
        levels = [f for f in levels if f in known]
    for f in levels:
        entries.append({"key": os.path.splitext(f)[0], "type": "TextAsset", "file": "Levels/" + f, "labels": []})
    keys = {}
    for e in entries:
        k = (e["type"], e["key"])
        if k in keys:
            raise SystemExit("duplicate catalogue key %s %s (%s and %s)" % (e["type"], e["key"], keys[k], e["file"]))
        keys[k] = e["file"]
    with open(OUT + ".tmp", "w", encoding="utf-8") as f:
        f.write('{"version":1,"entries":[\n')
        f.write(",\n".join(json.dumps(e, ensure_ascii=False, separators=(",", ":")) for e in entries))
        f.write("\n]}\n")
    os.replace(OUT + ".tmp", OUT)
    print("catalogue: %d entries -> %s" % (len(entries), os.path.relpath(OUT)))


if __name__ == "__main__":
    import sys
    generate("--tracked" in sys.argv[1:])
