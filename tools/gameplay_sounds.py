#!/usr/bin/env python3
"""Synthesises the gameplay's sound clips into resources/Sound/*.wav (played as "Sound/<name>").

Every clip is made from sine partials and envelopes here, so the game needs no outside
samples. All are 44.1 kHz, 16-bit mono, short, and shaped the same way:
  - a raised-cosine fade-in (4 ms) and fade-out (15 ms), so the first and last samples are 0
    and nothing clicks when a clip starts or is cut;
  - loudness balanced: each clip is scaled to the same RMS (TARGET_RMS_DBFS over the clip),
    then pulled down if its peak would pass PEAK_LIMIT_DBFS.
The figures of each clip (length, peak, RMS) are printed; tools/README.md lists them.

Run from anywhere: python3 tools/gameplay_sounds.py
"""
import math
import os
import random
import struct
import wave

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "resources", "Sound")
RATE = 44100
TARGET_RMS_DBFS = -18.0
PEAK_LIMIT_DBFS = -1.0
FADE_IN, FADE_OUT = 0.004, 0.015


def samples(seconds):
    return [k / RATE for k in range(int(seconds * RATE))]


def bell(t, freq, decay, partials=((1.0, 1.0), (2.0, 0.35), (2.76, 0.18), (5.4, 0.06))):
    """A struck, bell-like tone: inharmonic partials, the higher ones dying sooner."""
    if t < 0:
        return 0.0
    v = 0.0
    for ratio, amp in partials:
        v += amp * math.sin(2 * math.pi * freq * ratio * t) * math.exp(-t * ratio ** 0.7 / decay)
    return v


def btn_click():
    """A short, soft wooden tick for taps and buttons."""
    rnd = random.Random(1)
    out = []
    for t in samples(0.07):
        body = math.sin(2 * math.pi * 1650 * t) * math.exp(-t / 0.011)
        low = 0.6 * math.sin(2 * math.pi * 820 * t) * math.exp(-t / 0.018)
        noise = (rnd.random() * 2 - 1) * math.exp(-t / 0.0025) * 0.35
        out.append(body + low + noise)
    return out


def hit_circle():
    """A bright, quick chime when a circle catches the ball."""
    return [bell(t, 1318.5, 0.09) + 0.4 * bell(t - 0.012, 1975.5, 0.07) for t in samples(0.38)]


def lose():
    """A falling, wobbling two-step tone for a lost life."""
    out = []
    phase = 0.0
    for t in samples(0.6):
        f = (392.0 if t < 0.16 else 277.2) * (1 - 0.35 * max(0.0, t - 0.16) / 0.44)
        f *= 1 + 0.02 * math.sin(2 * math.pi * 7 * t)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / 0.02) * (math.exp(-max(0.0, t - 0.16) / 0.25) if t >= 0.16 else 1.0)
        dip = 1 - 0.7 * math.exp(-((t - 0.16) / 0.012) ** 2)  # a breath between the two steps
        out.append((math.sin(phase) + 0.25 * math.sin(3 * phase) + 0.1 * math.sin(5 * phase)) * env * dip)
    return out


def win():
    """A rising major arpeggio that rings out, for passing a level."""
    notes = [(0.00, 523.25), (0.09, 659.25), (0.18, 783.99), (0.27, 1046.5)]
    out = []
    for t in samples(1.0):
        v = 0.0
        for k, (start, f) in enumerate(notes):
            decay = 0.5 if k == len(notes) - 1 else 0.22
            v += bell(t - start, f, decay, ((1.0, 1.0), (2.0, 0.3), (3.0, 0.12)))
        out.append(v)
    return out


def spring():
    """A springy 'boing': a tone whose pitch wobbles fast and settles as it rises."""
    out = []
    phase = 0.0
    for t in samples(0.36):
        f = 260 + 260 * min(1.0, t / 0.3) + 90 * math.sin(2 * math.pi * 16 * t) * math.exp(-t / 0.12)
        phase += 2 * math.pi * f / RATE
        env = math.exp(-t / 0.13)
        out.append((math.sin(phase) + 0.3 * math.sin(2 * phase)) * env)
    return out


def button_click():
    """A rounder, lower pop than the play tap, for the windows' buttons."""
    out = []
    for t in samples(0.09):
        f = 900 * (1 - 0.35 * min(1.0, t / 0.05))
        out.append(math.sin(2 * math.pi * f * t) * math.exp(-t / 0.02) + 0.3 * math.sin(2 * math.pi * 2 * f * t) * math.exp(-t / 0.01))
    return out


def one_min_passed():
    """Two soft clock chimes, a fifth apart."""
    return [bell(t, 987.8, 0.12) + 0.8 * bell(t - 0.16, 659.3, 0.18) for t in samples(0.7)]


def settle_win():
    """The win window's fanfare: a bright chord that swells and rings."""
    chord = (523.25, 659.25, 783.99, 1046.5)
    out = []
    for t in samples(1.2):
        swell = min(1.0, t / 0.05)
        v = sum(bell(t - 0.03 * k, f, 0.45, ((1.0, 1.0), (2.0, 0.25), (3.0, 0.1))) for k, f in enumerate(chord))
        out.append(v * swell)
    return out


def settle_lose():
    """The lost window's sigh: a low minor chord sinking away."""
    chord = (220.0, 261.63, 329.63)
    out = []
    for t in samples(1.0):
        bend = 1 - 0.06 * min(1.0, t / 0.8)
        v = sum(math.sin(2 * math.pi * f * bend * t) + 0.2 * math.sin(4 * math.pi * f * bend * t) for f in chord)
        out.append(v * min(1.0, t / 0.04) * math.exp(-t / 0.45))
    return out


CLIPS = {
    "btnClick": (btn_click, "a tap that makes the ball jump, and buttons"),
    "hitCircle": (hit_circle, "a circle catches the ball"),
    "lose": (lose, "the ball loses a life"),
    "win": (win, "the ball passes the level"),
    "spring": (spring, "the ball hits a bounce board"),
    "button_click": (button_click, "a window's button is pressed"),
    "one_min_passed": (one_min_passed, "the home window's minute signal"),
    "settleWin": (settle_win, "the win window opens"),
    "settleLose": (settle_lose, "the lost window opens"),
}


def shape(x):
    n = len(x)
    fi, fo = int(FADE_IN * RATE), int(FADE_OUT * RATE)
    y = list(x)
    for k in range(fi):
        y[k] *= 0.5 - 0.5 * math.cos(math.pi * k / fi)
    for k in range(fo):
        y[n - 1 - k] *= 0.5 - 0.5 * math.cos(math.pi * k / fo)
    y[0] = y[-1] = 0.0
    rms = math.sqrt(sum(v * v for v in y) / n)
    gain = 10 ** (TARGET_RMS_DBFS / 20) / rms
    peak = max(abs(v) for v in y)
    gain = min(gain, 10 ** (PEAK_LIMIT_DBFS / 20) / peak)
    return [v * gain for v in y]


def dbfs(v):
    return 20 * math.log10(v) if v > 0 else float("-inf")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (make, _) in CLIPS.items():
        y = shape(make())
        ints = [max(-32767, min(32767, int(round(v * 32767)))) for v in y]
        with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(struct.pack("<%dh" % len(ints), *ints))
        peak = max(abs(v) for v in ints) / 32767
        rms = math.sqrt(sum(v * v for v in ints) / len(ints)) / 32767
        print(f"{name:10s} {len(ints) / RATE * 1000:5.0f} ms  peak {dbfs(peak):6.1f} dBFS  RMS {dbfs(rms):6.1f} dBFS")


if __name__ == "__main__":
    main()
