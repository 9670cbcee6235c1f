"""Small synthesiser: oscillators, noise, envelopes, filters and a WAV writer.

A sound is a plain list of floats in -1..1 at a given sample rate. Every generator takes a
duration in seconds and returns such a list, so sounds are built by mixing and multiplying
lists. Nothing here is clever; it only has to be quick enough to render a few seconds of
audio in pure Python.
"""

import math
import random
import struct
import wave

TAU = 2.0 * math.pi


def frames(seconds, rate):
    return max(1, int(round(seconds * rate)))


def silence(seconds, rate):
    return [0.0] * frames(seconds, rate)


def _freq_at(freq, t, length):
    """`freq` is a number, a (start, end) pair swept exponentially, or a function of t in 0..1."""
    if callable(freq):
        return freq(t / length if length > 0 else 0.0)
    if isinstance(freq, tuple):
        start, end = freq
        u = t / length if length > 0 else 0.0
        return start * (end / start) ** u
    return freq


def tone(seconds, freq, rate, wave_shape="sine", duty=0.5, vibrato=(0.0, 0.0)):
    """An oscillator whose frequency may sweep; phase is accumulated so sweeps stay smooth.

    wave_shape: "sine", "square" (pulse with `duty`), "triangle" or "saw".
    vibrato: (rate in Hz, depth as a fraction of the frequency).
    """
    n = frames(seconds, rate)
    out = [0.0] * n
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / rate
        f = _freq_at(freq, t, seconds)
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * t)
        phase += f / rate
        phase -= math.floor(phase)
        if wave_shape == "sine":
            v = math.sin(TAU * phase)
        elif wave_shape == "square":
            v = 1.0 if phase < duty else -1.0
        elif wave_shape == "triangle":
            v = 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
        else:  # saw
            v = 2.0 * phase - 1.0
        out[i] = v
    return out


def noise(seconds, rate, seed=1):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds, rate))]


def stepped_noise(seconds, rate, hold_hz, seed=1):
    """Noise that holds each random value for 1/hold_hz seconds: the crunchy chiptune kind."""
    rng = random.Random(seed)
    n = frames(seconds, rate)
    hold = max(1, int(rate / hold_hz))
    out = [0.0] * n
    v = 0.0
    for i in range(n):
        if i % hold == 0:
            v = rng.uniform(-1.0, 1.0)
        out[i] = v
    return out


def envelope(n, rate, attack=0.005, decay=0.1, sustain=0.0, release=0.0, curve=3.0):
    """Attack rises linearly; decay falls exponentially (steepness `curve`) to `sustain`, which
    holds until the last `release` seconds fade to zero."""
    a = max(1, int(attack * rate))
    d = max(1, int(decay * rate))
    r = int(release * rate)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            u = (i - a) / d
            v = sustain + (1.0 - sustain) * math.exp(-curve * u) * (1.0 - u)
        else:
            v = sustain
        if r and i >= n - r:
            v *= (n - i) / r
        out[i] = v
    return out


def decay_env(n, rate, attack=0.002, curve=5.0):
    """A quick attack then an exponential fall that reaches zero at the end."""
    a = max(1, int(attack * rate))
    out = [0.0] * n
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            u = (i - a) / max(1, n - a)
            out[i] = math.exp(-curve * u) * (1.0 - u)
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(a, g):
    return [x * g for x in a]


def mix(*parts, length=None):
    """Sums lists of samples; each part is a list or a (list, offset in samples) pair."""
    placed = [(p, 0) if isinstance(p, list) else p for p in parts]
    n = length or max(len(p) + off for p, off in placed)
    out = [0.0] * n
    for p, off in placed:
        for i, v in enumerate(p):
            j = i + off
            if 0 <= j < n:
                out[j] += v
    return out


def lowpass(samples, rate, cutoff):
    """One-pole low-pass; `cutoff` is in Hz or a function of t in 0..1."""
    out = [0.0] * len(samples)
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        c = cutoff(i / n) if callable(cutoff) else cutoff
        k = 1.0 - math.exp(-TAU * c / rate)
        y += k * (x - y)
        out[i] = y
    return out


def highpass(samples, rate, cutoff):
    low = lowpass(samples, rate, cutoff)
    return [x - y for x, y in zip(samples, low)]


def bandpass(samples, rate, low_hz, high_hz):
    return highpass(lowpass(samples, rate, high_hz), rate, low_hz)


def fade_edges(samples, rate, seconds=0.003):
    """Short fades at both ends so a clip never starts or stops with a click."""
    n = len(samples)
    k = min(n // 2, max(1, int(seconds * rate)))
    out = list(samples)
    for i in range(k):
        g = i / k
        out[i] *= g
        out[n - 1 - i] *= g
    return out


def normalize(samples, peak=0.8):
    top = max((abs(x) for x in samples), default=0.0)
    if top <= 0.0:
        return list(samples)
    return [x * peak / top for x in samples]


def soft_clip(samples):
    return [math.tanh(x) for x in samples]


def write_wav(path, samples, rate):
    """16-bit signed PCM, mono. Values are clamped, so nothing wraps around."""
    data = bytearray()
    pack = struct.Struct("<h").pack
    for x in samples:
        v = int(round(max(-1.0, min(1.0, x)) * 32767))
        data += pack(v)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(data))


def note_freq(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((base + 12 * (octave - 4)) / 12.0)
