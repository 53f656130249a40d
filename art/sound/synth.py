"""A tiny synthesiser: oscillators, envelopes, filters and a WAV writer.

Pure standard library and seeded noise, so the same code always writes the
same samples.
"""
import array
import math
import random
import sys
import wave

RATE = 44100
TAU = 2 * math.pi


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def silence(sec):
    return [0.0] * int(round(sec * RATE))


def env_adsr(n, a, d, s, r, hold=None):
    """Envelope of n samples: attack, decay to sustain level s, release at the end."""
    a, d, r = int(a * RATE), int(d * RATE), int(r * RATE)
    out = [0.0] * n
    rel_start = n - r if hold is None else min(n, int(hold * RATE))
    for i in range(n):
        if i < a:
            v = i / max(1, a)
        elif i < a + d:
            v = 1 - (1 - s) * (i - a) / max(1, d)
        else:
            v = s
        if i >= rel_start:
            v *= max(0.0, 1 - (i - rel_start) / max(1, n - rel_start))
        out[i] = v
    return out


def env_exp(n, tau, attack=0.002):
    a = int(attack * RATE)
    k = 1.0 / (tau * RATE)
    return [(i / a if i < a else 1.0) * math.exp(-k * i) for i in range(n)]


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def add_into(buf, src, start=0, gain=1.0, wrap=False):
    n = len(buf)
    for i, v in enumerate(src):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buf[j] += v * gain


def sine(freq, n, phase=0.0, vib=0.0, vib_hz=5.0):
    out = [0.0] * n
    p = phase
    inc = TAU * freq / RATE
    vinc = TAU * vib_hz / RATE
    for i in range(n):
        out[i] = math.sin(p)
        p += inc * (1 + vib * math.sin(vinc * i))
    return out


def glide(f0, f1, n, shape="exp"):
    """Sine whose pitch slides from f0 to f1."""
    out = [0.0] * n
    p = 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** t if shape == "exp" else f0 + (f1 - f0) * t
        p += TAU * f / RATE
        out[i] = math.sin(p)
    return out


def additive(freq, n, partials, detune=0.0):
    """Sum of harmonics: partials is a list of (multiple, amplitude)."""
    out = [0.0] * n
    for mult, amp in partials:
        f = freq * mult * (1 + detune)
        if f >= RATE / 2.2:
            continue
        inc = TAU * f / RATE
        for i in range(n):
            out[i] += amp * math.sin(inc * i)
    return out


def fm(freq, n, ratio, index, index_tau, tau):
    """Two-operator FM: bells and electric pianos."""
    out = [0.0] * n
    ci = TAU * freq / RATE
    mi = TAU * freq * ratio / RATE
    kd = 1.0 / (index_tau * RATE)
    ka = 1.0 / (tau * RATE)
    att = int(0.003 * RATE)
    for i in range(n):
        idx = index * math.exp(-kd * i)
        a = math.exp(-ka * i) * (i / att if i < att else 1.0)
        out[i] = a * math.sin(ci * i + idx * math.sin(mi * i))
    return out


def pluck(freq, n, seed, damp=0.996, bright=0.5):
    """Karplus-Strong string."""
    rng = random.Random(seed)
    period = max(2, int(RATE / freq))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    # a softer pick: smooth the burst once
    for _ in range(int((1 - bright) * 3)):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * n
    for i in range(n):
        j = i % period
        v = buf[j]
        out[i] = v
        buf[j] = damp * 0.5 * (v + buf[j - 1])
    return out


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(n)]


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a list per sample."""
    out = [0.0] * len(x)
    y = 0.0
    if isinstance(cutoff, (int, float)):
        a = 1 - math.exp(-TAU * cutoff / RATE)
        for i, v in enumerate(x):
            y += a * (v - y)
            out[i] = y
    else:
        for i, v in enumerate(x):
            a = 1 - math.exp(-TAU * cutoff[i] / RATE)
            y += a * (v - y)
            out[i] = y
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, lo, hi):
    return lowpass(highpass(x, lo), hi)


def fade_edges(x, fin=0.002, fout=0.01):
    """Short fades so a clip never starts or stops on a jump."""
    n = len(x)
    a, b = int(fin * RATE), int(fout * RATE)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def normalise(x, peak=0.89):
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]


def write_wav(path, chans, rate=RATE):
    """chans: one list per channel, floats in -1..1; written as 16-bit PCM."""
    if len(chans) == 1:
        inter = chans[0]
    else:
        inter = [v for frame in zip(*chans) for v in frame]
    data = array.array("h", [int(round((1.0 if v > 1.0 else -1.0 if v < -1.0 else v) * 32767)) for v in inter])
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(len(chans))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())
