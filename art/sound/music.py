"""The two music loops, composed here as note lists and played by synth.py.

usage: music.py OUT_DIR [Music_1|Music_3]   (writes NAME.wav, dry, one loop)

A song is a whole number of bars; every note is mixed modulo the loop
length, so tails that run past the end sound at the start and the loop has
no seam.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import (RATE, midi_hz, env_exp, env_adsr, mul, sine, additive, fm, pluck, noise,
                   lowpass, highpass, bandpass, glide, write_wav)


# -- instruments: (midi, seconds, velocity) -> mono samples ---------------

def pad(m, sec, vel):
    rel = 1.2
    n = int((sec + rel) * RATE)
    f = midi_hz(m)
    parts = [(1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05)]
    a = additive(f, n, parts, detune=0.0025)
    b = additive(f, n, parts, detune=-0.0025)
    env = env_adsr(n, 0.7, 0.5, 0.8, rel, hold=sec)
    return [vel * e * (x + y) * 0.5 for e, x, y in zip(env, a, b)]


def epiano(m, sec, vel):
    n = int((sec + 0.6) * RATE)
    x = fm(midi_hz(m), n, 1.0, 1.4, 0.25, 1.1)
    env = env_adsr(n, 0.004, 0.05, 1.0, 0.5, hold=sec)
    return [vel * e * v for e, v in zip(env, x)]


def musicbox(m, sec, vel):
    n = int((max(sec, 0.4) + 1.0) * RATE)
    a = fm(midi_hz(m), n, 3.5, 1.4, 0.07, 0.55)
    b = sine(midi_hz(m), n)
    env = env_exp(n, 0.7, 0.003)
    return [vel * (0.8 * x + 0.35 * y * e) for x, y, e in zip(a, b, env)]


def bass_soft(m, sec, vel):
    n = int((sec + 0.15) * RATE)
    x = additive(midi_hz(m), n, [(1, 1.0), (2, 0.25), (3, 0.08)])
    env = env_adsr(n, 0.01, 0.25, 0.75, 0.15, hold=sec)
    return [vel * e * v for e, v in zip(env, x)]


def bass_pluck(m, sec, vel):
    n = int((sec + 0.08) * RATE)
    f = midi_hz(m)
    x = additive(f, n, [(1, 1.0), (2, 0.5), (3, 0.33), (4, 0.22), (5, 0.15), (6, 0.1)])
    cut = [200 + 1800 * math.exp(-i / (0.08 * RATE)) for i in range(n)]
    x = lowpass(x, cut)
    env = env_adsr(n, 0.003, 0.12, 0.6, 0.06, hold=sec)
    return [vel * 1.6 * e * v for e, v in zip(env, x)]


def stab(m, sec, vel):
    n = int((sec + 0.25) * RATE)
    x = pluck(midi_hz(m), n, seed=m, damp=0.993, bright=0.7)
    return [vel * v for v in lowpass(x, 3500)]


def lead(m, sec, vel):
    n = int((sec + 0.12) * RATE)
    f = midi_hz(m)
    # square-ish lead with a delayed vibrato
    out = [0.0] * n
    for k, amp in ((1, 1.0), (3, 0.33), (5, 0.18), (7, 0.1)):
        fk = f * k
        p = 0.0
        for i in range(n):
            vib = 1 + 0.006 * math.sin(2 * math.pi * 5.5 * i / RATE) * min(1.0, i / (0.25 * RATE))
            p += 2 * math.pi * fk * vib / RATE
            out[i] += amp * math.sin(p)
    env = env_adsr(n, 0.008, 0.1, 0.7, 0.1, hold=sec)
    return [vel * 0.6 * e * v for e, v in zip(env, lowpass(out, 4200))]


def arp(m, sec, vel):
    n = int(0.35 * RATE)
    x = pluck(midi_hz(m), n, seed=m + 100, damp=0.99, bright=1.0)
    return [vel * v for v in x]


def bell(m, sec, vel):
    n = int((sec + 1.2) * RATE)
    x = fm(midi_hz(m), n, 2.0, 1.2, 0.2, 0.9)
    return [vel * v for v in x]


def kick(m, sec, vel):
    n = int(0.35 * RATE)
    body = mul(glide(130, 45, n), env_exp(n, 0.12, 0.001))
    click = mul(highpass(noise(n, 1), 3000), env_exp(n, 0.003, 0.0002))
    return [vel * (b + 0.2 * c) for b, c in zip(body, click)]


def snare(m, sec, vel):
    n = int(0.3 * RATE)
    nz = mul(bandpass(noise(n, 2), 1200, 7000), env_exp(n, 0.09, 0.001))
    tone = mul(sine(190, n), env_exp(n, 0.05, 0.001))
    return [vel * (0.9 * a + 0.5 * b) for a, b in zip(nz, tone)]


def brush(m, sec, vel):
    n = int(0.35 * RATE)
    nz = mul(bandpass(noise(n, 3), 1500, 6000), env_adsr(n, 0.03, 0.1, 0.3, 0.2))
    return [vel * 0.8 * v for v in nz]


def hat(m, sec, vel):
    n = int(0.08 * RATE)
    return [vel * v for v in mul(highpass(noise(n, 4), 7000), env_exp(n, 0.018, 0.0005))]


def openhat(m, sec, vel):
    n = int(0.35 * RATE)
    return [vel * v for v in mul(highpass(noise(n, 5), 6500), env_exp(n, 0.12, 0.001))]


def shaker(m, sec, vel):
    n = int(0.12 * RATE)
    return [vel * v for v in mul(bandpass(noise(n, 6), 5000, 11000), env_adsr(n, 0.015, 0.03, 0.3, 0.06))]


INSTR = {f.__name__: f for f in (pad, epiano, musicbox, bass_soft, bass_pluck, stab, lead, arp, bell,
                                 kick, snare, brush, hat, openhat, shaker)}


# -- the mixer ------------------------------------------------------------

class Song:
    def __init__(self, bpm, bars, beats_per_bar=4):
        self.spb = 60.0 / bpm
        self.beats = bars * beats_per_bar
        self.n = int(round(self.beats * self.spb * RATE))
        self.events = []

    def note(self, inst, beat, dur, m, vel, pan=0.0):
        self.events.append((inst, beat, dur, m, vel, pan))

    def render(self):
        L = [0.0] * self.n
        R = [0.0] * self.n
        cache = {}
        for inst, beat, dur, m, vel, pan in self.events:
            key = (inst, m, round(dur, 4))
            if key not in cache:
                cache[key] = INSTR[inst](m, dur * self.spb, 1.0)
            src = cache[key]
            start = int(round(beat * self.spb * RATE))
            a = (pan + 1) * math.pi / 4
            add_wrap(L, src, start, vel * math.cos(a) * 1.41421356)
            add_wrap(R, src, start, vel * math.sin(a) * 1.41421356)
        peak = max(max(abs(v) for v in L), max(abs(v) for v in R))
        g = 0.9 / peak
        return [v * g for v in L], [v * g for v in R]


def add_wrap(buf, src, start, g):
    n = len(buf)
    pos = start % n
    i = 0
    while i < len(src):
        take = min(len(src) - i, n - pos)
        buf[pos:pos + take] = [a + b * g for a, b in zip(buf[pos:pos + take], src[i:i + take])]
        i += take
        pos = 0


# -- Music_1: the calm menu tune ---------------------------------------------
# F major, 80 beats a minute, 24 bars (72 s): A, B, A'.

M1_CHORDS = [  # (pad voicing, bass root)
    ([57, 60, 64, 65], 41),   # Fmaj7
    ([57, 60, 64, 67], 45),   # Am7
    ([58, 62, 65, 69], 46),   # Bbmaj7
    ([55, 60, 64, 69], 48),   # C6
    ([57, 60, 62, 65], 38),   # Dm7
    ([57, 60, 64, 67], 45),   # Am7
    ([55, 58, 62, 65], 43),   # Gm7
    ([55, 60, 65, 70], 48),   # C7sus4
]

M1_A = [(0, 1.5, 81), (1.5, .5, 79), (2, 1, 77), (3, 1, 72),
        (4, 1.5, 76), (5.5, .5, 79), (6, 2, 81),
        (8, 1.5, 86), (9.5, .5, 84), (10, 1, 81), (11, 1, 77),
        (12, 3, 79),
        (16, 1.5, 77), (17.5, .5, 81), (18, 1, 84), (19, 1, 86),
        (20, 1.5, 84), (21.5, .5, 81), (22, 2, 76),
        (24, 1, 74), (25, 1, 77), (26, 1, 79), (27, 1, 81),
        (28, 2.5, 79), (31, 1, 72)]
M1_B = [(0, 2, 84), (2, 2, 81), (4, 2, 79), (6, 2, 76),
        (8, 1, 77), (9, 1, 81), (10, 2, 86), (12, 4, 84),
        (16, 2, 81), (18, 1, 77), (19, 1, 81), (20, 3, 79), (23, 1, 76),
        (24, 1, 77), (25, 1, 79), (26, 1, 82), (27, 1, 86), (28, 3, 84)]
M1_END = M1_A[:-2] + [(28, 1, 79), (29, 1, 81), (30, 2, 79)]


def music_1():
    s = Song(80, 24)
    for bar in range(24):
        b0 = bar * 4
        voicing, root = M1_CHORDS[bar % 8]
        sec = bar // 8  # 0 = A, 1 = B, 2 = A'
        for m in voicing:
            s.note("pad", b0, 4, m, 0.16)
        s.note("bass_soft", b0, 2, root, 0.42)
        s.note("bass_soft", b0 + 2, 1.5, root + 7, 0.32)
        if bar % 2 == 1:
            s.note("bass_soft", b0 + 3.5, 0.5, root + 12, 0.22)
        if sec >= 1:
            # broken chords on the electric piano
            pat = [0, 1, 2, 3, 2, 1, 2, 3] if sec == 1 else [0, 2, 1, 3, 0, 2, 1, 3]
            for k, idx in enumerate(pat):
                s.note("epiano", b0 + k * 0.5, 0.5, voicing[idx] + 12, 0.1 if k % 2 else 0.14, -0.4)
            s.note("kick", b0, 1, 36, 0.28)
            s.note("brush", b0 + 2, 1, 38, 0.12, 0.1)
        for k in range(8):
            s.note("shaker", b0 + k * 0.5, 0.5, 0, 0.05 if k % 2 else 0.035, 0.45)
    for section, mel in ((0, M1_A), (1, M1_B), (2, M1_END)):
        for beat, dur, m in mel:
            s.note("musicbox", section * 32 + beat, dur, m, 0.3, 0.2)
    # a soft echo of the tune an octave below in the middle section
    for beat, dur, m in M1_A:
        s.note("epiano", 32 + beat + 0.5, dur, m - 12, 0.05, 0.5)
    return s


# -- Music_3: the lively level tune ------------------------------------------
# C major, 128 beats a minute, 36 bars (67.5 s): intro, A, B, A, bridge.

M3_PROG = {  # chord: (stab voicing, bass root, arpeggio)
    "C": ([60, 64, 67], 36, [72, 76, 79, 84]),
    "G": ([59, 62, 67], 31, [71, 74, 79, 83]),
    "Am": ([60, 64, 69], 33, [69, 72, 76, 81]),
    "F": ([60, 65, 69], 29, [69, 72, 77, 81]),
    "Dm": ([62, 65, 69], 38, [74, 77, 81, 86]),
    "Em": ([59, 64, 67], 40, [71, 76, 79, 83]),
    "F2": ([60, 65, 69], 41, [72, 77, 81, 84]),
    "G2": ([62, 67, 71], 43, [74, 79, 83, 86]),
}
M3_BARS = (["C", "G", "Am", "F"] * 7) + ["Dm", "Em", "F2", "G2"] * 2

M3_A = [(0, .5, 76), (.5, .5, 79), (1, 1, 84), (2, .5, 83), (2.5, .5, 79), (3, 1, 76),
        (4, .5, 74), (4.5, .5, 79), (5, 1, 83), (6, .5, 81), (6.5, .5, 79), (7, 1, 74),
        (8, .5, 72), (8.5, .5, 76), (9, 1, 81), (10, .5, 79), (10.5, .5, 76), (11, .5, 72), (11.5, .5, 76),
        (12, 1, 77), (13, .5, 76), (13.5, .5, 74), (14, 2, 72),
        (16, .5, 76), (16.5, .5, 79), (17, 1, 84), (18, .5, 86), (18.5, .5, 84), (19, 1, 79),
        (20, .5, 83), (20.5, .5, 86), (21, 1, 79), (22, 1, 81), (23, 1, 83),
        (24, 1.5, 84), (25.5, .5, 83), (26, 1, 81), (27, 1, 76),
        (28, .5, 77), (28.5, .5, 79), (29, .5, 81), (29.5, .5, 83), (30, 2, 84)]
M3_B = [(0, 2, 79), (2, 2, 76), (4, 2, 74), (6, 2, 71), (8, 2, 72), (10, 2, 76), (12, 3, 81), (15, 1, 79),
        (16, 2, 84), (18, 2, 79), (20, 2, 83), (22, 2, 86), (24, 2, 84), (26, 2, 81), (28, 2, 77), (30, 2, 79)]
M3_BRIDGE = [(0, 2, 77), (2, 2, 81), (4, 2, 79), (6, 2, 83), (8, 2, 81), (10, 2, 84), (12, 2, 83), (14, 2, 86),
             (16, 2, 86), (18, 2, 84), (20, 2, 83), (22, 2, 79), (24, 2, 81), (26, 2, 77), (28, 2, 79),
             (30, 1, 83), (31, 1, 86)]


def music_3():
    bars = len(M3_BARS)
    s = Song(128, bars)
    for bar, ch in enumerate(M3_BARS):
        b0 = bar * 4
        voicing, root, arpn = M3_PROG[ch]
        intro = bar < 4
        bridge = bar >= 28
        section_b = 12 <= bar < 20
        # drums
        if bridge and bar < 32:
            for beat in (0, 2.5):
                s.note("kick", b0 + beat, 1, 36, 0.5)
        else:
            for beat in range(4):
                s.note("kick", b0 + beat, 1, 36, 0.5 if beat % 2 == 0 else 0.42)
        if not (intro and bar < 2):
            s.note("snare", b0 + 1, 1, 38, 0.3, 0.05)
            s.note("snare", b0 + 3, 1, 38, 0.3, 0.05)
        if bar == bars - 1:
            for k in range(4):
                s.note("snare", b0 + 2 + k * 0.5, 0.5, 38, 0.12 + 0.05 * k, 0.05)
        for k in range(8):
            s.note("hat", b0 + k * 0.5, 0.5, 0, 0.14 if k % 2 else 0.09, 0.35)
        if not intro:
            s.note("openhat", b0 + 3.5, 0.5, 0, 0.07, 0.35)
        # bass: bouncing eighths
        for k in range(8):
            m = root + (12 if k % 2 else 0)
            s.note("bass_pluck", b0 + k * 0.5, 0.45, m, 0.4 if k % 2 == 0 else 0.3)
        # offbeat chord stabs
        for k in range(4):
            for m in voicing:
                s.note("stab", b0 + k + 0.5, 0.4, m, 0.09, -0.35)
        if section_b or bridge:
            for k in range(16):
                s.note("arp", b0 + k * 0.25, 0.25, arpn[k % 4], 0.08 if k % 4 else 0.11, -0.55)
    for start, mel, inst, vel, pan in ((16, M3_A, "lead", 0.2, 0.15), (48, M3_B, "bell", 0.24, 0.3),
                                       (80, M3_A, "lead", 0.2, 0.15), (112, M3_BRIDGE, "lead", 0.17, 0.15)):
        for beat, dur, m in mel:
            s.note(inst, start + beat, dur, m, vel, pan)
    # in the second A the bell doubles the tune an octave up, quietly
    for beat, dur, m in M3_A:
        s.note("bell", 80 + beat, dur, m + 12, 0.06, -0.3)
    return s


SONGS = {"Music_1": music_1, "Music_3": music_3}


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name in sys.argv[2:] or list(SONGS):
        song = SONGS[name]()
        L, R = song.render()
        write_wav(os.path.join(out_dir, name + ".wav"), [L, R])


if __name__ == "__main__":
    main()
