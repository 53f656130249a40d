"""Sound effects, each written as a dry WAV; render.sh adds the room,
normalises and encodes them.

usage: sfx.py OUT_DIR   (writes NAME.wav for every clip)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import (RATE, TAU, midi_hz, env_exp, env_adsr, mul, add_into, sine, glide, fm, pluck,
                   noise, lowpass, highpass, bandpass, fade_edges, normalise, write_wav, silence)


def n_of(sec):
    return int(round(sec * RATE))


def puzzle_fall():
    # The ball hits something hard: a round thud with a woody knock on top.
    # It is played pitched up with the impact speed, so it starts low.
    n = n_of(0.32)
    body = mul(glide(150, 58, n), env_exp(n, 0.07, 0.001))
    knock = mul(bandpass(noise(n, 11), 500, 1800), env_exp(n, 0.018, 0.0005))
    click = mul(highpass(noise(n, 12), 2500), env_exp(n, 0.004, 0.0002))
    out = [0.9 * a + 0.55 * b + 0.25 * c for a, b, c in zip(body, knock, click)]
    return fade_edges(out, 0.0005, 0.03)


def magic_explosion():
    # The ball pops: a soft boom, then a shower of falling sparkles.
    n = n_of(1.5)
    out = [0.0] * n
    m = n_of(0.5)
    boom = mul(glide(120, 40, m), env_exp(m, 0.12, 0.002))
    add_into(out, boom, 0, 0.8)
    burst = mul(lowpass(noise(m, 21), 2500), env_exp(m, 0.09, 0.001))
    add_into(out, burst, 0, 0.55)
    notes = [96, 93, 91, 88, 86, 84, 81, 79]
    for k, note in enumerate(notes):
        start = n_of(0.04 + k * 0.075)
        ln = n_of(0.6)
        b = fm(midi_hz(note), ln, 3.5, 2.2, 0.08, 0.18)
        add_into(out, b, start, 0.32 * (1 - k * 0.06))
    shimmer = mul(highpass(noise(n, 22), 6000), env_adsr(n, 0.05, 0.3, 0.3, 0.9))
    add_into(out, shimmer, 0, 0.12)
    return fade_edges(out, 0.001, 0.1)


def portal_move():
    # A whoosh through the teleport: noise swept up and down, a rising hum.
    n = n_of(0.75)
    cut = [400 + 5200 * math.sin(math.pi * i / n) ** 2 for i in range(n)]
    wind = lowpass(highpass(noise(n, 31), 250), cut)
    env = env_adsr(n, 0.12, 0.2, 0.7, 0.35)
    hum = glide(220, 660, n)
    hum2 = glide(330, 990, n)
    out = [e * (0.8 * w + 0.22 * h + 0.12 * h2) for e, w, h, h2 in zip(env, wind, hum, hum2)]
    return fade_edges(out, 0.005, 0.05)


def toggle():
    # A switch lever: a firm click and a small bright blip.
    n = n_of(0.16)
    out = [0.0] * n
    for k, (t, g) in enumerate(((0.0, 1.0), (0.045, 0.6))):
        m = n_of(0.03)
        c = mul(bandpass(noise(m, 41 + k), 1500, 6000), env_exp(m, 0.004, 0.0002))
        add_into(out, c, n_of(t), g * 0.9)
    blip = mul(sine(1320, n_of(0.08)), env_exp(n_of(0.08), 0.025, 0.001))
    add_into(out, blip, n_of(0.045), 0.35)
    return fade_edges(out, 0.0005, 0.02)


def button_click():
    n = n_of(0.09)
    pop = mul(glide(900, 500, n), env_exp(n, 0.018, 0.0008))
    tick = mul(highpass(noise(n, 51), 3000), env_exp(n, 0.003, 0.0002))
    return fade_edges([0.8 * a + 0.3 * b for a, b in zip(pop, tick)], 0.0005, 0.015)


def bell(note, sec, bright=1.0):
    n = n_of(sec)
    a = fm(midi_hz(note), n, 2.0, 1.6 * bright, 0.12, sec * 0.35)
    b = fm(midi_hz(note + 12), n, 3.5, 0.8 * bright, 0.05, sec * 0.18)
    return [x + 0.35 * y for x, y in zip(a, b)]


def star_pickup():
    # Two quick rising bell notes with a sparkle: a pickup.
    n = n_of(0.7)
    out = [0.0] * n
    add_into(out, bell(88, 0.55), 0, 0.6)
    add_into(out, bell(95, 0.6), n_of(0.07), 0.7)
    sp = mul(highpass(noise(n_of(0.3), 61), 7000), env_exp(n_of(0.3), 0.08))
    add_into(out, sp, n_of(0.06), 0.1)
    return fade_edges(out, 0.0005, 0.05)


def star_step(k):
    # The level-complete stars: three steps of one rising chime (C, E, G).
    root = [84, 88, 91][k]
    n = n_of(1.0 + 0.2 * k)
    out = [0.0] * n
    add_into(out, bell(root, 0.9 + 0.2 * k, 1.0 + 0.2 * k), 0, 0.6)
    add_into(out, bell(root + 7, 0.8, 0.7), n_of(0.05), 0.3)
    if k == 2:
        add_into(out, bell(root + 12, 1.0, 1.2), n_of(0.1), 0.35)
    pad = mul(sine(midi_hz(root - 12), n), env_adsr(n, 0.02, 0.3, 0.3, 0.5))
    add_into(out, pad, 0, 0.18)
    return fade_edges(out, 0.0005, 0.08)


CLIPS = {
    "Puzzle_fall": (puzzle_fall, "dry"),
    "MagicExplosion": (magic_explosion, "room"),
    "PortalMove": (portal_move, "room"),
    "toggle": (toggle, "dry"),
    "ButtonClick": (button_click, "dry"),
    "Star": (star_pickup, "room"),
    "star_1": (lambda: star_step(0), "room"),
    "star_2": (lambda: star_step(1), "room"),
    "star_3": (lambda: star_step(2), "room"),
}


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    names = sys.argv[2:] or list(CLIPS)
    with open(os.path.join(out_dir, "fx.list"), "w") as lst:
        for name in names:
            fn, room = CLIPS[name]
            x = normalise(fn(), 0.8)
            write_wav(os.path.join(out_dir, name + ".wav"), [x])
            lst.write(f"{name} {room}\n")


if __name__ == "__main__":
    main()
