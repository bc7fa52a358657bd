"""Synthesises every sound clip the game plays (the 23 SoundType clips) from fixed seeds:
short effects as 16-bit mono WAV at 22050 Hz, the music loop "bgm" as Ogg Vorbis (encoded with
oggenc from vorbis-tools). Output: assets/Sounds/<clip>.wav|ogg, label "sound_1".
"""
import os
import shutil
import subprocess
import tempfile
import wave

import numpy as np

from common import ASSETS

SR = 22050
OUT = os.path.join(ASSETS, "Sounds")


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def env(t, attack, decay, curve=4.0):
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    d = np.exp(-np.maximum(t - attack, 0) * curve / max(decay, 1e-4))
    return a * d


def sweep(f0, f1, dur, shape="exp"):
    t = t_axis(dur)
    if shape == "exp":
        f = f0 * (f1 / f0) ** (t / dur)
    else:
        f = f0 + (f1 - f0) * t / dur
    return 2 * np.pi * np.cumsum(f) / SR


def noise(dur, rnd):
    return rnd.uniform(-1, 1, int(dur * SR))


def lowpass(x, cutoff):
    # One-pole low-pass; cutoff in Hz (scalar or per-sample array).
    alpha = 1 - np.exp(-2 * np.pi * np.asarray(cutoff, dtype=float) / SR)
    alpha = np.broadcast_to(alpha, x.shape)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += alpha[i] * (x[i] - acc)
        y[i] = acc
    return y


def bandpass(x, lo, hi):
    return lowpass(x, hi) - lowpass(x, lo)


def bell(freq, dur, decay=None, partials=((1, 1.0), (2.0, 0.5), (3.01, 0.25), (4.2, 0.12))):
    t = t_axis(dur)
    out = np.zeros_like(t)
    for mult, amp in partials:
        out += amp * np.sin(2 * np.pi * freq * mult * t) * env(t, 0.003, (decay or dur) / mult ** 0.5)
    return out


def place(dst, src, at):
    i = int(at * SR)
    n = min(len(src), len(dst) - i)
    if n > 0:
        dst[i:i + n] += src[:n]


def norm(x, peak=0.85):
    m = np.max(np.abs(x)) or 1.0
    x = x / m * peak
    # Short fades avoid clicks at both ends.
    f = min(len(x) // 4, int(0.004 * SR))
    if f:
        x[:f] *= np.linspace(0, 1, f)
        x[-f:] *= np.linspace(1, 0, f)
    return x


NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def hz(name):
    # "C5", "F#4" -> frequency.
    n, o = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((NOTE[n] + 12 * (o + 1) - 69) / 12)


# ---------------------------------------------------------------- clips

def item_place(r):
    t = t_axis(0.16)
    body = np.sin(sweep(950, 420, 0.16)) * env(t, 0.002, 0.07)
    click = lowpass(noise(0.16, r), 4000) * env(t, 0.0005, 0.012)
    return body + 0.5 * click


def ui_click(r):
    t = t_axis(0.08)
    return np.sin(2 * np.pi * 1850 * t) * env(t, 0.001, 0.02) + 0.6 * np.sin(2 * np.pi * 620 * t) * env(t, 0.001, 0.035)


def boom(r, dur, low=70, crack=1.0):
    t = t_axis(dur)
    thump = np.sin(sweep(low * 2.2, low * 0.5, dur)) * env(t, 0.003, dur * 0.35)
    n = noise(dur, r)
    rumble = lowpass(n, 300 + 2500 * np.exp(-t * 8)) * env(t, 0.002, dur * 0.6)
    snap = lowpass(n, 6000) * env(t, 0.0005, 0.03) * crack
    return 1.1 * thump + 1.6 * rumble + 0.5 * snap


def bomb(r):
    return boom(r, 0.8)


def bomb_bomb(r):
    out = np.zeros(int(1.5 * SR))
    place(out, boom(r, 1.0, 60), 0.0)
    place(out, boom(r, 1.2, 45, 1.3) * 1.2, 0.16)
    return out


def whoosh(r, dur, f0, f1, q=0.5):
    t = t_axis(dur)
    n = noise(dur, r)
    centre = f0 * (f1 / f0) ** (t / dur)
    y = bandpass(n, centre * (1 - q), centre * (1 + q))
    return y * np.sin(np.pi * np.clip(t / dur, 0, 1)) ** 1.5


def combo_explode(r):
    dur = 0.7
    t = t_axis(dur)
    zap = np.sin(sweep(400, 1600, dur)) * env(t, 0.01, 0.25) * 0.35
    return 2.5 * whoosh(r, dur, 500, 4000) + zap


def item_fusion_explode(r):
    out = np.zeros(int(1.6 * SR))
    place(out, 2.2 * whoosh(r, 0.8, 300, 3000), 0)
    t = t_axis(0.8)
    place(out, np.sin(sweep(200, 900, 0.8)) * env(t, 0.4, 0.5) * 0.4, 0)
    place(out, boom(r, 0.8, 65), 0.75)
    return out


def combo_disco(r):
    out = np.zeros(int(2.0 * SR))
    notes = ["C5", "E5", "G5", "C6", "E6", "G6", "C7", "E7"]
    for i, n in enumerate(notes):
        place(out, bell(hz(n), 0.5) * 0.5, i * 0.09)
    t = t_axis(2.0)
    shimmer = bandpass(noise(2.0, r), 5000, 9000) * env(t, 0.6, 1.0) * 0.8
    out += shimmer
    place(out, whoosh(r, 1.0, 800, 6000) * 1.5, 0.6)
    return out


def booster_hammer(r):
    out = np.zeros(int(0.5 * SR))
    for at, g in ((0.0, 1.0), (0.18, 0.55)):
        t = t_axis(0.3)
        knock = np.sin(2 * np.pi * 190 * t) * env(t, 0.001, 0.09) + 0.5 * np.sin(2 * np.pi * 420 * t) * env(t, 0.001, 0.05)
        click = bandpass(noise(0.3, r), 1500, 5000) * env(t, 0.0005, 0.015)
        place(out, g * (knock + 0.8 * click), at)
    return out


def booster_boxing(r):
    dur = 0.7
    t = t_axis(dur)
    # "Boing": a spring's wobbling pitch.
    f = 260 + 120 * np.sin(2 * np.pi * 11 * t) * np.exp(-t * 4) + 80 * np.exp(-t * 6)
    boing = np.sin(2 * np.pi * np.cumsum(f) / SR) * env(t, 0.005, 0.4)
    out = 0.7 * boing
    place(out, 1.6 * whoosh(r, 0.25, 600, 2500), 0.0)
    punch = boom(r, 0.25, 110, 1.5) * 0.7
    place(out, punch, 0.2)
    return out


def booster_anvil(r):
    out = np.zeros(int(1.1 * SR))
    place(out, 1.4 * whoosh(r, 0.3, 2500, 500), 0.0)
    clang = bell(620, 1.0, 0.7, ((1, 1.0), (2.76, 0.6), (5.4, 0.4), (8.93, 0.25)))
    place(out, 0.8 * clang, 0.28)
    place(out, 0.7 * boom(r, 0.5, 80), 0.28)
    return out


def win(r):
    out = np.zeros(int(1.8 * SR))
    seq = [("C5", 0.0), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36)]
    for n, at in seq:
        place(out, bell(hz(n), 0.6) * 0.6, at)
    for n in ("C5", "E5", "G5", "C6"):
        place(out, bell(hz(n), 1.3, 1.0) * 0.35, 0.55)
    t = t_axis(1.8)
    out += bandpass(noise(1.8, r), 6000, 10000) * env(t, 0.5, 0.8) * 0.25
    return out


def level_failed(r):
    out = np.zeros(int(1.8 * SR))
    for i, (n, d) in enumerate((("G4", 0.3), ("F#4", 0.3), ("F4", 0.3), ("E4", 0.8))):
        t = t_axis(d)
        vib = 1 + (0.012 * np.sin(2 * np.pi * 6 * t) if i == 3 else 0)
        ph = 2 * np.pi * np.cumsum(hz(n) * vib) / SR
        tone = (np.sin(ph) + 0.4 * np.sin(2 * ph) + 0.2 * np.sin(3 * ph)) * env(t, 0.02, d * 0.9, 2.5)
        place(out, tone * 0.5, i * 0.32)
    return out


def star_chime(note):
    def make(r):
        out = np.zeros(int(0.9 * SR))
        place(out, bell(hz(note), 0.8) * 0.7, 0)
        place(out, bell(hz(note) * 1.5, 0.6) * 0.35, 0.06)
        t = t_axis(0.9)
        out += bandpass(noise(0.9, r), 6000, 10000) * env(t, 0.01, 0.3) * 0.25
        return out
    return make


def coin(r, base=hz("B5")):
    out = np.zeros(int(0.4 * SR))
    for f, at in ((base, 0.0), (base * 4 / 3, 0.07)):
        t = t_axis(0.33)
        sq = np.sign(np.sin(2 * np.pi * f * t)) * 0.3 + np.sin(2 * np.pi * f * t)
        place(out, sq * env(t, 0.001, 0.2) * 0.6, at)
    return out


def coin_reward(r):
    out = np.zeros(int(1.1 * SR))
    for i in range(7):
        place(out, coin(r, hz("B5") * 2 ** (r.integers(-2, 4) / 12)) * (0.9 - i * 0.07), i * 0.09 + r.uniform(0, 0.02))
    return out


def water_worm(r):
    dur = 0.9
    t = t_axis(dur)
    spray = bandpass(noise(dur, r), 1500, 7000) * env(t, 0.05, 0.6) * 1.2
    out = spray
    for i in range(8):
        d = t_axis(0.08)
        drop = np.sin(sweep(1200 + 400 * r.uniform(), 2400, 0.08)) * env(d, 0.001, 0.03) * 0.4
        place(out, drop, 0.1 + i * 0.09 + r.uniform(0, 0.03))
    return out


def redpack_show(r):
    out = np.zeros(int(1.4 * SR))
    gong = bell(196, 1.3, 1.2, ((1, 1.0), (1.48, 0.5), (2.1, 0.4), (2.9, 0.2)))
    place(out, gong * 0.7, 0)
    for i, n in enumerate(("G5", "C6", "E6", "G6")):
        place(out, bell(hz(n), 0.5) * 0.45, 0.15 + i * 0.08)
    return out


def spin(r):
    # One second of evenly spaced wheel ticks; plays looping.
    out = np.zeros(SR)
    for i in range(10):
        t = t_axis(0.05)
        tick = np.sin(2 * np.pi * 2200 * t) * env(t, 0.0005, 0.01) + 0.4 * bandpass(noise(0.05, r), 2000, 6000) * env(t, 0.0005, 0.006)
        place(out, tick, i * 0.1)
    return out


def disco_event_collect(r):
    out = np.zeros(int(0.7 * SR))
    place(out, 1.2 * whoosh(r, 0.35, 1500, 7000), 0)
    place(out, bell(hz("E6"), 0.4) * 0.5, 0.22)
    place(out, bell(hz("B6"), 0.4) * 0.4, 0.3)
    return out


def ui_popup_star(r):
    out = np.zeros(int(0.6 * SR))
    place(out, bell(hz("A6"), 0.5) * 0.5, 0)
    t = t_axis(0.6)
    out += bandpass(noise(0.6, r), 7000, 10000) * env(t, 0.01, 0.2) * 0.3
    return out


# ---------------------------------------------------------------- music

def bgm(r):
    bpm = 112
    beat = 60 / bpm
    bars = 16
    total = bars * 4 * beat
    n = int(total * SR)
    out = np.zeros(n + SR * 2)
    prog = [("C", "E", "G"), ("G", "B", "D"), ("A", "C", "E"), ("F", "A", "C")]
    bass_roots = ["C3", "G2", "A2", "F2"]
    scale = ["C", "D", "E", "G", "A"]  # pentatonic keeps any pick consonant

    def marimba(f, d, amp):
        t = t_axis(d)
        return amp * (np.sin(2 * np.pi * f * t) * env(t, 0.002, d * 0.5) + 0.3 * np.sin(2 * np.pi * f * 4 * t) * env(t, 0.001, 0.05))

    def pluck_bass(f, d, amp):
        t = t_axis(d)
        ph = 2 * np.pi * f * t
        return amp * (np.sin(ph) + 0.3 * np.sin(2 * ph)) * env(t, 0.005, d * 0.7, 3)

    def pad(freqs, d, amp):
        t = t_axis(d)
        y = sum(np.sin(2 * np.pi * f * t) + 0.5 * np.sin(2 * np.pi * f * 1.003 * t) for f in freqs)
        a = np.minimum(1, np.minimum(t / 0.3, (d - t) / 0.3))
        return amp * y * np.clip(a, 0, 1)

    melody_rnd = np.random.default_rng(5)
    motif = [melody_rnd.integers(0, 5) for _ in range(8)]
    for bar in range(bars):
        chord = prog[bar % 4]
        start = bar * 4 * beat
        place(out, pad([hz(c + "4") for c in chord], 4 * beat, 0.05), start)
        root = bass_roots[bar % 4]
        for b in range(4):
            f = hz(root) * (1.5 if b == 2 else 1)
            place(out, pluck_bass(f, beat * 0.9, 0.32), start + b * beat)
        # Melody: a motif on eighth notes, varied every other bar, resting now and then.
        for k in range(8):
            if (bar % 4 == 3 and k >= 6) or ((k + bar) % 5 == 4):
                continue
            deg = (motif[k] + (bar // 2) % 3 + (2 if bar % 4 == 2 else 0)) % 5
            octave = 5 if (k + bar) % 7 else 6
            place(out, marimba(hz(scale[deg] + str(octave)), beat * 0.9, 0.22), start + k * beat / 2)
        # Light percussion: soft kick on 1 and 3, shaker on the off-beats.
        for b in range(4):
            t = t_axis(0.25)
            if b % 2 == 0:
                place(out, np.sin(sweep(120, 45, 0.25)) * env(t, 0.002, 0.08) * 0.45, start + b * beat)
            sh = bandpass(r.uniform(-1, 1, int(0.06 * SR)), 5000, 9000) * env(t_axis(0.06), 0.005, 0.03) * 0.35
            place(out, sh, start + b * beat + beat / 2)
    # Fold the tail past the loop point back onto the start so the loop is seamless.
    tail = out[n:]
    out = out[:n].copy()
    out[:len(tail)] += tail
    return out


CLIPS = {
    "bomb": bomb, "bomb_bomb": bomb_bomb, "booster_hammer": booster_hammer, "booster_boxing": booster_boxing,
    "booster_anvil": booster_anvil, "combo_disco": combo_disco, "combo_explode": combo_explode,
    "item_fusion_explode": item_fusion_explode, "item_place": item_place, "ui_click": ui_click, "win": win,
    "ui_popup_star": ui_popup_star, "ui_popup_star1": star_chime("E6"), "ui_popup_star2": star_chime("G6"),
    "ui_popup_star3": star_chime("C7"), "ui_coin_collect": coin, "level_failed": level_failed,
    "jiaochuichuchong": water_worm, "hongbaolaile": redpack_show, "zhuanpan": spin,
    "disco_event_collect": disco_event_collect, "coin_reward": coin_reward,
}


def write_wav(path, x, rate=SR):
    pcm = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def generate():
    os.makedirs(OUT, exist_ok=True)
    for i, (name, fn) in enumerate(sorted(CLIPS.items())):
        rnd = np.random.default_rng(1000 + i)
        x = fn(rnd)
        # The wheel tick loops: no fade at its ends beyond the ticks' own envelopes.
        x = norm(x, 0.6 if name == "zhuanpan" else 0.85)
        write_wav(os.path.join(OUT, name + ".wav"), x)
    music = norm(bgm(np.random.default_rng(77)), 0.7)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "bgm.wav")
        write_wav(wav, music)
        out = os.path.join(OUT, "bgm.ogg")
        # oggenc stamps a random serial number; a fixed one keeps the output reproducible.
        if shutil.which("oggenc") is None:
            raise SystemExit("oggenc (vorbis-tools) is needed for the music loop")
        subprocess.run(["oggenc", "-Q", "-q", "2", "--serial", "4242", "-o", out, wav], check=True)
