#!/usr/bin/env python3
"""Synthesises the program's sound effects into resources/sounds/.

    move.wav   a wooden piece set down on the board
    check.wav  a two-note bell alert when a king is attacked
    face.wav   a short low buzz when a move is refused

All files are 8-bit unsigned PCM, mono, 11025 Hz, with a plain 44-byte RIFF
header.  The lengths are fixed (the program and its resources expect these
exact file sizes).  Only the Python standard library is used, and the output
is deterministic, so running the script again reproduces identical files.

Usage: python3 tools/make_sounds.py [output-directory]
"""

import math
import os
import random
import struct
import sys

RATE = 11025

# name -> number of samples (file size = 44 + samples)
LENGTHS = {
    "move.wav": 14944,
    "check.wav": 8288,
    "face.wav": 1796,
}


# ---------------------------------------------------------------------------
# helpers

def silence(n):
    return [0.0] * n


def fade(samples, fade_in, fade_out):
    """Raised-cosine fade at both ends (lengths in samples) to avoid clicks."""
    n = len(samples)
    for i in range(min(fade_in, n)):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
    for i in range(min(fade_out, n)):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    return samples


def one_pole_lowpass(samples, cutoff):
    a = math.exp(-2.0 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def one_pole_highpass(samples, cutoff):
    low = one_pole_lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def resonator(excitation, freq, decay_s):
    """Two-pole resonant filter: a struck mode ringing at freq."""
    r = math.exp(-1.0 / (decay_s * RATE))
    c = 2.0 * r * math.cos(2.0 * math.pi * freq / RATE)
    gain = (1.0 - r * r) * 0.5
    y1 = y2 = 0.0
    out = []
    for x in excitation:
        y = gain * x + c * y1 - r * r * y2
        out.append(y)
        y2, y1 = y1, y
    return out


def normalise(samples, peak):
    m = max(abs(s) for s in samples) or 1.0
    return [s * peak / m for s in samples]


def mix_into(dest, src, offset=0, gain=1.0):
    for i, s in enumerate(src):
        j = offset + i
        if 0 <= j < len(dest):
            dest[j] += s * gain


def to_u8(samples):
    """Float samples in [-1, 1] to 8-bit unsigned bytes centred on 128."""
    out = bytearray()
    for s in samples:
        v = int(round(128.0 + 127.0 * s))
        out.append(max(1, min(255, v)))
    return bytes(out)


def wav_bytes(data):
    header = struct.pack(
        "<4sI4s4sIHHIIHH4sI",
        b"RIFF", 36 + len(data), b"WAVE",
        b"fmt ", 16,
        1,          # PCM
        1,          # mono
        RATE,
        RATE,       # byte rate = rate * channels * bytes per sample
        1,          # block align
        8,          # bits per sample
        b"data", len(data),
    )
    assert len(header) == 44
    return header + data


# ---------------------------------------------------------------------------
# the sounds

def make_move(n):
    """A hard wooden clack: a noise click exciting a few short-lived wood
    resonances, with a soft low knock from the board underneath."""
    rng = random.Random(1201)
    length = int(0.16 * RATE)

    # Excitation: a very short burst of noise with a steep decay.
    exc = []
    for i in range(length):
        env = math.exp(-i / (0.0025 * RATE))
        exc.append((rng.random() * 2.0 - 1.0) * env)

    body = silence(length)
    for freq, decay, gain in ((820.0, 0.030, 1.0),
                              (1390.0, 0.022, 0.8),
                              (2240.0, 0.014, 0.55),
                              (3150.0, 0.009, 0.35)):
        mix_into(body, normalise(resonator(exc, freq, decay), 1.0), gain=gain)

    # Low knock of the board.
    for i in range(length):
        t = i / RATE
        body[i] += 0.45 * math.sin(2.0 * math.pi * 170.0 * t) * math.exp(-t / 0.020) \
            * (1.0 - math.exp(-t / 0.0015))

    # The raw click itself, slightly softened.
    click = one_pole_lowpass(exc, 3000.0)
    mix_into(body, normalise(click, 1.0), gain=0.6)

    body = one_pole_highpass(body, 60.0)
    body = normalise(body, 0.78)
    fade(body, 4, int(0.04 * RATE))

    out = silence(n)
    mix_into(out, body, offset=0)
    return out


def bell(n, freq, decay):
    """A bright bell-like strike: a few partials with their own decays."""
    partials = ((1.0, 1.0, 1.0),
                (2.0, 0.45, 0.6),
                (3.01, 0.22, 0.4),
                (4.2, 0.10, 0.25))
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for ratio, amp, dk in partials:
            f = freq * ratio
            if f < RATE * 0.45:
                s += amp * math.sin(2.0 * math.pi * f * t) * math.exp(-t / (decay * dk))
        attack = 1.0 - math.exp(-t / 0.002)
        out.append(s * attack)
    return out


def make_check(n):
    """Two quick bright bell notes, the second higher: clearly an alert."""
    out = silence(n)
    first_len = int(0.34 * RATE)
    second_at = int(0.20 * RATE)
    second_len = n - second_at
    first = fade(bell(first_len, 1046.5, 0.09), 6, int(0.05 * RATE))     # C6
    second = fade(bell(second_len, 1396.9, 0.12), 6, int(0.12 * RATE))   # F6
    mix_into(out, first, gain=0.9)
    mix_into(out, second, offset=second_at, gain=1.0)
    out = normalise(out, 0.70)
    return fade(out, 6, 40)


def make_face(n):
    """A short low buzz with a slight downward bend: the move is refused."""
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 150.0 - 30.0 * (i / n)
        phase += 2.0 * math.pi * f / RATE
        # Band-limited square-ish wave: odd harmonics below 3.5 kHz.
        s, k = 0.0, 1
        while k * f < 3500.0:
            s += math.sin(k * phase) / k
            k += 2
        # A touch of even harmonic for a rougher, buzzy edge.
        s += 0.25 * math.sin(2.0 * phase)
        out.append(s)
    out = one_pole_lowpass(out, 1800.0)
    out = normalise(out, 0.55)
    # Slight tremble in loudness makes it sound like a buzzer, not a beep.
    for i in range(n):
        t = i / RATE
        out[i] *= 0.85 + 0.15 * math.sin(2.0 * math.pi * 30.0 * t)
    return fade(out, int(0.006 * RATE), int(0.03 * RATE))


MAKERS = {
    "move.wav": make_move,
    "check.wav": make_check,
    "face.wav": make_face,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_dir = os.path.join(here, "..", "resources", "sounds")
    out_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default_dir)
    os.makedirs(out_dir, exist_ok=True)

    for name, n in LENGTHS.items():
        samples = MAKERS[name](n)
        assert len(samples) == n, (name, len(samples))
        peak = max(abs(s) for s in samples)
        assert peak < 1.0, (name, peak)
        data = wav_bytes(to_u8(samples))
        assert len(data) == 44 + n
        path = os.path.join(out_dir, name)
        with open(path, "wb") as f:
            f.write(data)
        print("%-10s %6d bytes  peak %.2f" % (name, len(data), peak))


if __name__ == "__main__":
    main()
