#!/usr/bin/env python3
"""Makes every sound effect and the music loop of the game from code.

    python3 tools/make_sounds.py

Writes content/sounds/*.wav (16-bit mono 44.1 kHz) and content/music/theme.ogg (Ogg Vorbis, mono
22.05 kHz, a tenth of the WAV's size). Standard library only, plus `oggenc` (Debian's
vorbis-tools) for the music; the results are committed so the game needs no tool to run.
"""

import math
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep tools/ free of __pycache__ folders

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sound import music, synth  # noqa: E402

RATE = 44100
ROOT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "content")


def footstep():
    # A soft scuff: low-passed noise with a faint low thump.
    scuff = synth.lowpass(synth.noise(0.09, RATE, seed=11), RATE, 900)
    thump = synth.tone(0.09, (120.0, 70.0), RATE)
    sound = synth.mix(scuff, synth.gain(thump, 0.5))
    return synth.mul(sound, synth.decay_env(len(sound), RATE, attack=0.002, curve=6.0))


def jump():
    # A springy rising chirp.
    sound = synth.tone(0.22, (260.0, 720.0), RATE, "square", duty=0.3)
    sound = synth.lowpass(sound, RATE, 3000)
    return synth.mul(sound, synth.envelope(len(sound), RATE, attack=0.004, decay=0.2, sustain=0.0))


def swing():
    # A whoosh: noise through a low-pass that opens and closes again.
    n = synth.noise(0.26, RATE, seed=3)
    band = synth.lowpass(n, RATE, lambda u: 400 + 3600 * math.sin(math.pi * u))
    band = synth.highpass(band, RATE, 250)
    env = [math.sin(math.pi * min(1.0, i / len(band))) ** 1.5 for i in range(len(band))]
    return synth.mul(band, env)


def hit():
    # An impact: a crack of noise over a falling thud.
    crack = synth.mul(synth.lowpass(synth.noise(0.08, RATE, seed=5), RATE, 2500),
                      synth.decay_env(synth.frames(0.08, RATE), RATE, curve=7.0))
    thud = synth.tone(0.2, (220.0, 55.0), RATE, "triangle")
    thud = synth.mul(thud, synth.decay_env(len(thud), RATE, curve=4.0))
    return synth.mix(crack, synth.gain(thud, 0.9))


def coin():
    # Two bright notes, the second one ringing.
    first = synth.tone(0.07, 987.77, RATE, "square", duty=0.25)
    first = synth.mul(first, synth.envelope(len(first), RATE, attack=0.002, decay=0.07, sustain=0.6))
    second = synth.tone(0.3, 1318.5, RATE, "square", duty=0.25)
    second = synth.mul(second, synth.decay_env(len(second), RATE, curve=4.0))
    sound = synth.mix(first, (second, synth.frames(0.07, RATE)))
    return synth.lowpass(sound, RATE, 5000)


def respawn():
    # A rising shimmer: a quick major arpeggio over a soft swelling pad.
    notes = ["C5", "E5", "G5", "C6", "E6", "G6"]
    parts = []
    for i, name in enumerate(notes):
        t = synth.tone(0.22, synth.note_freq(name), RATE, "triangle")
        t = synth.mul(t, synth.decay_env(len(t), RATE, curve=3.0))
        parts.append((synth.gain(t, 0.6), synth.frames(0.065 * i, RATE)))
    pad = synth.tone(0.6, (261.6, 523.2), RATE, "sine", vibrato=(7.0, 0.01))
    pad = synth.mul(pad, synth.envelope(len(pad), RATE, attack=0.25, decay=0.3, sustain=0.0))
    return synth.mix(*parts, (synth.gain(pad, 0.5), 0), length=synth.frames(0.6, RATE))


def click():
    # A short woody tick for buttons.
    sound = synth.tone(0.05, (1800.0, 900.0), RATE, "sine")
    tick = synth.highpass(synth.noise(0.05, RATE, seed=9), RATE, 3000)
    sound = synth.mix(sound, synth.gain(tick, 0.3))
    return synth.mul(sound, synth.decay_env(len(sound), RATE, attack=0.001, curve=8.0))


def fire():
    # A roaring puff with crackles.
    n = synth.frames(0.45, RATE)
    roar = synth.lowpass(synth.noise(0.45, RATE, seed=21), RATE, lambda u: 300 + 1500 * (1 - u))
    crackle = synth.stepped_noise(0.45, RATE, 1800, seed=22)
    crackle = synth.mul(crackle, [1.0 if (i * 7919) % 1000 < 60 else 0.0 for i in range(n)])
    sound = synth.mix(roar, synth.gain(crackle, 0.35))
    env = synth.envelope(n, RATE, attack=0.04, decay=0.41, sustain=0.0, curve=2.5)
    return synth.mul(sound, env)


def chest():
    # A wooden creak as the lid lifts, then a little fanfare.
    creak = synth.tone(0.3, lambda u: 140 + 60 * math.sin(u * 9), RATE, "saw")
    creak = synth.lowpass(creak, RATE, 900)
    creak = synth.mul(creak, synth.envelope(len(creak), RATE, attack=0.03, decay=0.27, sustain=0.0, curve=1.5))
    parts = [(synth.gain(creak, 0.6), 0)]
    for i, name in enumerate(["G5", "C6", "E6", "G6"]):
        t = synth.tone(0.4 if i == 3 else 0.12, synth.note_freq(name), RATE, "square", duty=0.25)
        t = synth.lowpass(t, RATE, 4000)
        t = synth.mul(t, synth.decay_env(len(t), RATE, curve=3.0))
        parts.append((synth.gain(t, 0.5), synth.frames(0.28 + 0.09 * i, RATE)))
    return synth.mix(*parts, length=synth.frames(0.8, RATE))


def spring():
    # A boing: a sine whose pitch rises while wobbling.
    sound = synth.tone(0.4, lambda u: (180 + 420 * u) * (1 + 0.18 * math.sin(u * 60)), RATE, "sine")
    return synth.mul(sound, synth.envelope(len(sound), RATE, attack=0.003, decay=0.39, sustain=0.0, curve=2.5))


def arrow():
    # A thin whistle falling in pitch with a breathy edge.
    whistle = synth.tone(0.2, (2400.0, 900.0), RATE, "sine")
    air = synth.highpass(synth.noise(0.2, RATE, seed=31), RATE, 4000)
    sound = synth.mix(whistle, synth.gain(air, 0.4))
    return synth.mul(sound, synth.envelope(len(sound), RATE, attack=0.01, decay=0.19, sustain=0.0, curve=3.0))


def death():
    # A sad falling phrase.
    parts = []
    for i, name in enumerate(["G4", "F#4", "F4", "E4"]):
        length = 0.35 if i == 3 else 0.16
        t = synth.tone(length, synth.note_freq(name), RATE, "square", duty=0.5, vibrato=(6.0, 0.012))
        t = synth.lowpass(t, RATE, 1800)
        t = synth.mul(t, synth.envelope(len(t), RATE, attack=0.005, decay=length, sustain=0.0, curve=1.5))
        parts.append((t, synth.frames(0.15 * i, RATE)))
    return synth.mix(*parts, length=synth.frames(0.8, RATE))


EFFECTS = {
    "footstep": footstep,
    "jump": jump,
    "swing": swing,
    "hit": hit,
    "coin": coin,
    "respawn": respawn,
    "click": click,
    "fire": fire,
    "chest": chest,
    "spring": spring,
    "arrow": arrow,
    "death": death,
}


def main():
    started = time.time()
    os.makedirs(os.path.join(ROOT, "sounds"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "music"), exist_ok=True)
    for name, make in EFFECTS.items():
        samples = synth.fade_edges(synth.normalize(make(), 0.8), RATE)
        synth.write_wav(os.path.join(ROOT, "sounds", name + ".wav"), samples, RATE)
    theme = music.render()
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "theme.wav")
        synth.write_wav(wav, theme, music.RATE)
        # A fixed stream serial number: oggenc draws one at random, and the file must come out
        # the same each time it is made.
        subprocess.run(["oggenc", "--quiet", "--quality=4", "--serial=1", "--output=" + os.path.join(ROOT, "music", "theme.ogg"), wav],
                       check=True)
    print(f"wrote {len(EFFECTS)} sounds and the music loop in {time.time() - started:.1f} s")


if __name__ == "__main__":
    main()
