#!/usr/bin/env python3
"""The frame cost of the client as automation drives it (headless, seeded, no renderer).

Loads packaged level 42 (with moves and goals raised so it never ends), then reports:
  - the settled board's frame (wall time of `advance` over its frames, the least of several runs,
    which other load on the machine can only raise);
  - tap-to-settled as simulated seconds per real second (tap + settle of groups of two or more);
after the first load and again after the level has been loaded LOADS times in the same session,
so a frame that grows with what a session ever created shows as a difference between the two.

    bench/client/automation_play.py [path/to/popgrove] [--loads N] [--taps N]
"""
import argparse
import copy
import json
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Client:
    def __init__(self, binary):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--automation", "--seed", "1", "--log-level", "warn"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, cmd):
        """Answer and wall seconds of one command."""
        line = json.dumps(cmd, separators=(",", ":"))
        start = time.perf_counter()
        self.proc.stdin.write(line + "\n")
        answer = self.proc.stdout.readline()
        wall = time.perf_counter() - start
        if not answer:
            sys.exit(f"the client stopped on {line[:80]}")
        reply = json.loads(answer)
        if not reply.get("ok"):
            sys.exit(f"{line[:80]}: {reply.get('error')}")
        return reply, wall

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


def level42():
    with open(os.path.join(ROOT, "assets/Levels/lv_local_41_60.json")) as f:
        level = copy.deepcopy(json.load(f)["list"][1])
    level["target"]["limitNum"] = 100000
    level["target"]["taskCodeNum"]["mvalues"] = [100000 for _ in level["target"]["taskCodeNum"]["mvalues"]]
    return level


def pick_tap(cells):
    """A cell of a same-code group of two or more; else any special; else None."""
    by_pos = {(c["x"], c["y"]): c for c in cells if c["code"] is not None and not c["hole"]}
    for (x, y), c in sorted(by_pos.items(), key=lambda kv: (kv[0][1], kv[0][0])):
        for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1)):
            n = by_pos.get((x + dx, y + dy))
            if n and n["code"] == c["code"] and c["code"] in (1, 2, 3, 4) and c["up"] is None:
                return x, y
    for (x, y), c in by_pos.items():
        if c["type"] not in (None, 1) and c["up"] is None:
            return x, y
    return None


def settled_frame_us(client, runs=15, seconds=0.5):
    client.send({"cmd": "settle", "max": 30})
    samples = []
    for _ in range(runs):
        _, wall = client.send({"cmd": "advance", "seconds": seconds})
        samples.append(wall / (seconds * 60) * 1e6)
    return min(samples)


def tap_to_settled(client, taps):
    sim = wall = 0.0
    done = 0
    reply, _ = client.send({"cmd": "settle", "max": 30})
    now = reply["time"]
    for _ in range(taps):
        board, _ = client.send({"cmd": "board"})
        target = pick_tap(board["cells"])
        if target is None:
            break
        _, w1 = client.send({"cmd": "tap", "x": target[0], "y": target[1]})
        reply, w2 = client.send({"cmd": "settle", "max": 60})
        sim += reply["time"] - now
        wall += w1 + w2
        now = reply["time"]
        done += 1
    return (sim / wall if wall > 0 else 0), done


def measure(client, label, taps):
    frame = settled_frame_us(client)
    ratio, done = tap_to_settled(client, taps)
    frame_after = settled_frame_us(client)
    print(f"{label}: settled frame {frame:.1f} us (after the taps {frame_after:.1f} us); "
          f"tap-to-settled {ratio:.0f}x real time over {done} taps")
    return frame


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("client", nargs="?", default=os.path.join(ROOT, "build/bench/src/app/popgrove"))
    parser.add_argument("--loads", type=int, default=100)
    parser.add_argument("--taps", type=int, default=40)
    args = parser.parse_args()
    client = Client(args.client)
    load = {"cmd": "board.load", "level": level42(), "levelNumber": 42}
    client.send(load)
    first = measure(client, "after 1 load", args.taps)
    for _ in range(args.loads - 1):
        client.send(load)
    last = measure(client, f"after {args.loads} loads", args.taps)
    print(f"settled frame after {args.loads} loads / after 1: {last / first:.2f}")
    client.close()


if __name__ == "__main__":
    main()
