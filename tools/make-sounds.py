#!/usr/bin/env python3
"""Synthesise Pellucor's sound cues from scratch.

Cues (all mono, 16-bit PCM, 22050 Hz, peak about -3 dBFS):
  LASER.WAV     short descending sci-fi "zap" (~0.45 s)
  DRUMROLL.WAV  snare-drum roll with a crescendo that ends on an
                accented final hit (~1.9 s)
  CHIMES.WAV    bright rising three-note bell chime (~1.4 s)

Every file gets short fades at both ends and ~50 ms of trailing silence.
The random generators use fixed seeds, so the output is byte-identical
on every run.

Usage:
  python3 tools/make-sounds.py [OUTPUT_DIR]

OUTPUT_DIR defaults to data/sounds in the repository root.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK_DBFS = -3.0
FADE_MS = 5
TAIL_MS = 50
TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------- helpers

def seconds(n):
    """Number of samples in n seconds."""
    return int(round(n * RATE))


def fade(samples, in_ms=FADE_MS, out_ms=FADE_MS):
    """Apply raised-cosine fade-in and fade-out (lengths in milliseconds)."""
    for ms, head in ((in_ms, True), (out_ms, False)):
        n = min(seconds(ms / 1000.0), len(samples) // 2)
        for i in range(n):
            g = 0.5 - 0.5 * math.cos(math.pi * i / n)
            samples[i if head else -1 - i] *= g
    return samples


def normalise(samples, dbfs=PEAK_DBFS):
    """Scale so the largest absolute sample sits at `dbfs`."""
    peak = max(abs(s) for s in samples)
    gain = 10.0 ** (dbfs / 20.0) / peak
    return [s * gain for s in samples]


def bandpass(samples, centre, q):
    """Two-pole band-pass filter (constant 0 dB peak gain biquad)."""
    w = TWO_PI * centre / RATE
    alpha = math.sin(w) / (2.0 * q)
    a0 = 1.0 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def mix_into(buffer, sound, start):
    """Add `sound` into `buffer` beginning at sample index `start`."""
    for i, s in enumerate(sound):
        if start + i < len(buffer):
            buffer[start + i] += s


def write_wav(path, samples):
    """Fade, normalise, append silence and write as 16-bit mono PCM."""
    samples = normalise(fade(list(samples)))
    samples += [0.0] * seconds(TAIL_MS / 1000.0)
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
        for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ------------------------------------------------------------------- cues

def laser():
    """Exponential pitch sweep 1800 -> 180 Hz with a little FM shimmer."""
    n = seconds(0.40)
    f_start, f_end = 1800.0, 180.0
    phase = mod_phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        freq = f_start * (f_end / f_start) ** t
        mod_phase += TWO_PI * freq * 1.5 / RATE
        wobble = 1.0 + 0.6 * (1.0 - t) * math.sin(mod_phase)
        phase += TWO_PI * freq * wobble / RATE
        tone = math.sin(phase) + 0.3 * math.sin(2.0 * phase)
        env = min(1.0, i / seconds(0.006)) * math.exp(-3.5 * t)
        out.append(tone * env)
    return out


def snare_stroke(rng, amp, decay, length):
    """One snare stroke: band-passed noise plus a short tonal body."""
    n = seconds(length)
    noise = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    rattle = bandpass(noise, 2600.0, 0.9)
    crack = bandpass(noise, 900.0, 1.5)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t / decay)
        body = math.sin(TWO_PI * 190.0 * t) * math.exp(-t / (decay * 0.6))
        out.append(amp * env * (0.9 * rattle[i] + 0.7 * crack[i]
                                + 0.35 * body))
    return out


def drumroll():
    """~1.4 s roll at ~22 strokes/s, crescendo, then an accented hit."""
    rng = random.Random(0x5EED)
    roll_len, hit_decay = 1.4, 0.45
    out = [0.0] * seconds(roll_len + hit_decay)
    t = 0.0
    while t < roll_len - 0.02:
        level = 0.15 + 0.45 * (t / roll_len) ** 1.5
        amp = level * rng.uniform(0.85, 1.0)
        mix_into(out, snare_stroke(rng, amp, 0.030, 0.12), seconds(t))
        t += 1.0 / 22.0 + rng.uniform(-0.003, 0.003)
    mix_into(out, snare_stroke(rng, 1.0, 0.11, hit_decay),
             seconds(roll_len))
    return out


def bell(freq, length, amp):
    """Bell-like tone: inharmonic partials, higher ones decay faster."""
    partials = [(1.0, 1.0, 0.55), (2.0, 0.45, 0.35),
                (2.76, 0.30, 0.22), (5.40, 0.12, 0.10)]
    n = seconds(length)
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.003)
        s = sum(a * math.exp(-t / tau) * math.sin(TWO_PI * freq * r * t)
                for r, a, tau in partials)
        out.append(amp * attack * s)
    return out


def chimes():
    """Rising C6-E6-G6 arpeggio, each note left ringing under the next."""
    notes = [(1046.50, 0.00, 0.9), (1318.51, 0.16, 0.9), (1567.98, 0.32, 1.0)]
    out = [0.0] * seconds(1.35)
    for freq, start, amp in notes:
        mix_into(out, bell(freq, 1.35 - start, amp), seconds(start))
    return fade(out, 0, 300)    # gentle release instead of a cut-off


# ------------------------------------------------------------------- main

def main():
    if len(sys.argv) > 1:
        outdir = sys.argv[1]
    else:
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        outdir = os.path.join(root, "data", "sounds")
    os.makedirs(outdir, exist_ok=True)
    for name, make in (("LASER.WAV", laser), ("DRUMROLL.WAV", drumroll),
                       ("CHIMES.WAV", chimes)):
        path = os.path.join(outdir, name)
        write_wav(path, make())
        print("wrote", path)


if __name__ == "__main__":
    main()
