"""The two sounds, synthesised from a handful of parameters.

Nope.wav   the death sound: a falling two-note "no-pe" on a soft square tone.
sample.wav the monster's growl: a rough, wobbling sawtooth over filtered
           noise, purring at a low rate.

Both are 16-bit mono PCM at 44.1 kHz, peak-normalised below full scale,
with short fades at both ends so nothing clicks. Noise comes from a seeded
generator, so every run writes the same samples.
"""

import math
import random
import struct
import wave

RATE = 44100
PEAK_DBFS = -1.5
FADE_IN_S = 0.006
FADE_OUT_S = 0.04

NOPE = {
    "notes": [  # (start s, length s, start Hz, end Hz)
        (0.00, 0.17, 392.0, 380.0),
        (0.17, 0.33, 293.7, 174.6),
    ],
    "harmonics": 9,          # odd harmonics of a softened square
    "vibrato_hz": 6.5,
    "vibrato_depth": 0.012,
    "sub_octave": 0.35,
    "length_s": 0.5,
}

GROWL = {
    "length_s": 1.0,
    "base_hz": 62.0,
    "wobble_hz": 3.1,
    "wobble_depth_hz": 9.0,
    "harmonics": 28,
    "purr_hz": 27.0,         # the rattle of the growl
    "purr_depth": 0.55,
    "noise_level": 0.45,
    "lowpass_hz": 900.0,
    "attack_s": 0.09,
    "release_s": 0.3,
    "seed": 3313,
}


def envelope(t, length, attack, release):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def nope_samples(p=NOPE):
    n = int(p["length_s"] * RATE)
    out = [0.0] * n
    for start, length, f0, f1 in p["notes"]:
        phase = 0.0
        i0 = int(start * RATE)
        count = int(length * RATE)
        for k in range(count):
            t = k / RATE
            glide = f0 * (f1 / f0) ** (t / length)
            freq = glide * (1 + p["vibrato_depth"] * math.sin(2 * math.pi * p["vibrato_hz"] * t))
            phase += 2 * math.pi * freq / RATE
            v = 0.0
            for h in range(1, p["harmonics"] + 1, 2):
                v += math.sin(h * phase) / (h * h ** 0.5)   # softer than a true square
            v += p["sub_octave"] * math.sin(phase / 2)
            # each note: quick attack, gentle decay, short release
            env = envelope(t, length, 0.008, 0.05) * (1.0 - 0.45 * t / length)
            if i0 + k < n:
                out[i0 + k] += v * env
    return out


def growl_samples(p=GROWL):
    rng = random.Random(p["seed"])
    n = int(p["length_s"] * RATE)
    out = []
    phase = 0.0
    noise_lp = 0.0
    lp = 0.0
    alpha = 1 - math.exp(-2 * math.pi * p["lowpass_hz"] / RATE)
    noise_alpha = 1 - math.exp(-2 * math.pi * 400.0 / RATE)
    for k in range(n):
        t = k / RATE
        # pitch sags over the growl and wobbles around that
        freq = p["base_hz"] * (1.15 - 0.25 * t / p["length_s"]) + \
            p["wobble_depth_hz"] * math.sin(2 * math.pi * p["wobble_hz"] * t)
        phase += 2 * math.pi * freq / RATE
        saw = 0.0
        for h in range(1, p["harmonics"] + 1):
            saw += math.sin(h * phase) / h
        noise_lp += noise_alpha * (rng.uniform(-1.0, 1.0) - noise_lp)
        raw = saw * 0.6 + noise_lp * p["noise_level"] * 4.0
        lp += alpha * (raw - lp)
        purr = 1 - p["purr_depth"] * (0.5 + 0.5 * math.sin(2 * math.pi * p["purr_hz"] * t))
        env = envelope(t, p["length_s"], p["attack_s"], p["release_s"])
        out.append(lp * purr * env)
    return out


def finish(samples):
    """Fade both ends and scale the peak to PEAK_DBFS."""
    n = len(samples)
    fin, fout = int(FADE_IN_S * RATE), int(FADE_OUT_S * RATE)
    s = list(samples)
    for i in range(fin):
        s[i] *= i / fin
    for i in range(fout):
        s[n - 1 - i] *= i / fout
    peak = max(abs(v) for v in s) or 1.0
    gain = (10 ** (PEAK_DBFS / 20)) * 32767 / peak
    return [int(round(v * gain)) for v in s]


def write_wav(path, ints):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(ints), *ints))


def write_nope(path):
    write_wav(path, finish(nope_samples()))


def write_growl(path):
    write_wav(path, finish(growl_samples()))
