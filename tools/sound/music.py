"""The title/level music loop: a short chiptune-style tune with lead, arpeggio, bass and drums.

Everything is rendered into one circular buffer whose length is a whole number of bars, so note
tails and echoes that run past the end wrap round to the start and the loop joins seamlessly.
"""

import random

from sound import synth

RATE = 22050
BPM = 150
STEPS_PER_BAR = 16
STEP_SAMPLES = int(round(RATE * 60.0 / BPM / 4))  # one sixteenth note

# One chord per bar, and the lead line as "note:steps" tokens ("-" is a rest).
CHORDS = ["C", "G", "Am", "F", "C", "G", "F", "G",
          "Am", "F", "C", "G", "Am", "F", "G", "G"]
CHORD_TONES = {
    "C": ["C", "E", "G"],
    "G": ["G", "B", "D"],
    "Am": ["A", "C", "E"],
    "F": ["F", "A", "C"],
}
LEAD = [
    "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4",
    "D5:2 G5:2 B5:4 A5:2 G5:2 D5:4",
    "C5:2 E5:2 A5:4 G5:2 E5:2 C5:2 E5:2",
    "F5:4 A5:4 G5:4 E5:4",
    "E5:2 G5:2 C6:4 D6:2 C6:2 G5:4",
    "B5:2 A5:2 G5:4 D5:4 G5:4",
    "A5:2 C6:2 F6:4 E6:2 C6:2 A5:4",
    "G5:4 B5:4 D6:6 -:2",
    "A5:3 G5:1 E5:4 C5:4 E5:4",
    "F5:3 E5:1 C5:4 A4:4 C5:4",
    "G5:3 E5:1 C5:4 E5:2 G5:2 C6:4",
    "B5:4 A5:2 G5:2 D5:8",
    "C6:2 B5:2 A5:4 E5:2 A5:2 C6:4",
    "D6:2 C6:2 A5:4 F5:2 A5:2 D6:4",
    "B5:2 D6:2 G6:4 F6:2 D6:2 B5:4",
    "D6:4 B5:4 G5:4 D5:4",
]
# Bass per bar: (step, chord degree index or 'fifth', octave, length in steps).
BASS = [(0, 0, 2, 3), (4, 0, 3, 2), (6, 0, 2, 2), (8, 2, 2, 3), (12, 0, 3, 2), (14, 2, 2, 2)]


def _parse_bar(text):
    notes, step = [], 0
    for token in text.split():
        name, length = token.split(":")
        length = int(length)
        if name != "-":
            notes.append((step, synth.note_freq(name), length))
        step += length
    if step != STEPS_PER_BAR:
        raise ValueError(f"lead bar {text!r} lasts {step} steps, not {STEPS_PER_BAR}")
    return notes


class Loop:
    def __init__(self, bars):
        self.n = bars * STEPS_PER_BAR * STEP_SAMPLES
        self.buf = [0.0] * self.n

    def add(self, samples, at_sample, volume):
        n = self.n
        buf = self.buf
        for i, v in enumerate(samples):
            buf[(at_sample + i) % n] += v * volume


def _lead_note(freq, steps):
    length = steps * STEP_SAMPLES / RATE
    sound = synth.tone(length + 0.08, freq, RATE, "square", duty=0.5, vibrato=(5.5, 0.006))
    sound = synth.lowpass(sound, RATE, 3200)
    env = synth.envelope(len(sound), RATE, attack=0.006, decay=0.18, sustain=0.55, release=0.09)
    return synth.mul(sound, env)


def _arp_note(freq):
    length = 2 * STEP_SAMPLES / RATE
    sound = synth.tone(length, freq, RATE, "square", duty=0.25)
    sound = synth.lowpass(sound, RATE, 2200)
    return synth.mul(sound, synth.decay_env(len(sound), RATE, curve=4.0))


def _bass_note(freq, steps):
    length = steps * STEP_SAMPLES / RATE
    sound = synth.tone(length, freq, RATE, "triangle")
    env = synth.envelope(len(sound), RATE, attack=0.004, decay=0.12, sustain=0.7, release=0.03)
    return synth.mul(sound, env)


def _kick():
    sound = synth.tone(0.16, (150.0, 45.0), RATE, "sine")
    return synth.mul(sound, synth.decay_env(len(sound), RATE, curve=4.0))


def _snare(seed):
    body = synth.tone(0.12, (240.0, 160.0), RATE, "triangle")
    hiss = synth.highpass(synth.noise(0.14, RATE, seed), RATE, 1500)
    sound = synth.mix(synth.gain(body, 0.4), hiss)
    return synth.mul(sound, synth.decay_env(len(sound), RATE, curve=6.0))


def _hat(seed, open_hat=False):
    length = 0.16 if open_hat else 0.04
    sound = synth.highpass(synth.noise(length, RATE, seed), RATE, 6000)
    return synth.mul(sound, synth.decay_env(len(sound), RATE, curve=5.0 if open_hat else 8.0))


def render():
    bars = len(CHORDS)
    if len(LEAD) != bars:
        raise ValueError("one lead bar per chord")
    loop = Loop(bars)
    lead = Loop(bars)
    kick = _kick()
    rng = random.Random(7)
    for bar, chord in enumerate(CHORDS):
        bar_start = bar * STEPS_PER_BAR * STEP_SAMPLES
        for step, freq, steps in _parse_bar(LEAD[bar]):
            lead.add(_lead_note(freq, steps), bar_start + step * STEP_SAMPLES, 0.34)
        tones = CHORD_TONES[chord]
        for i, step in enumerate(range(0, STEPS_PER_BAR, 2)):
            name = tones[[0, 1, 2, 1][i % 4]]
            octave = 4 if name in ("C", "D", "E", "F") or chord == "F" else 4
            loop.add(_arp_note(synth.note_freq(f"{name}{octave}")), bar_start + step * STEP_SAMPLES, 0.10)
        for step, degree, octave, steps in BASS:
            name = tones[degree]
            loop.add(_bass_note(synth.note_freq(f"{name}{octave}"), steps), bar_start + step * STEP_SAMPLES, 0.42)
        kicks = [0, 8] + ([10] if bar % 2 else [6])
        for step in kicks:
            loop.add(kick, bar_start + step * STEP_SAMPLES, 0.55)
        for step in (4, 12):
            loop.add(_snare(rng.randrange(1 << 30)), bar_start + step * STEP_SAMPLES, 0.28)
        for step in range(0, STEPS_PER_BAR, 2):
            open_hat = step == 14 and bar % 4 == 3
            loop.add(_hat(rng.randrange(1 << 30), open_hat), bar_start + step * STEP_SAMPLES,
                     0.10 if step % 4 else 0.14)
    # The lead gets a soft echo three sixteenths later; it wraps like everything else.
    echo = 3 * STEP_SAMPLES
    n = loop.n
    for i in range(n):
        loop.buf[i] += lead.buf[i] + 0.28 * lead.buf[(i - echo) % n]
    out = synth.soft_clip([x * 1.1 for x in loop.buf])
    return synth.normalize(out, 0.7)
