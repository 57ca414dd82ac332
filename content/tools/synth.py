"""A tiny synthesiser: mono float buffers at 44.1 kHz, written as 16-bit WAV for lame.

Kept to the standard library; the few heavy steps (filters, mixing) work on plain lists."""

import array
import math
import random
import subprocess
import wave

RATE = 44100


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def osc(freq, seconds, shape="sine", phase=0.0):
    """freq: a number, or (f0, f1) for an exponential glide over the length."""
    n = samples(seconds)
    if isinstance(freq, tuple):
        f0, f1 = freq
        ratio = (f1 / f0) ** (1.0 / max(n - 1, 1))
    else:
        f0, ratio = freq, 1.0
    out = [0.0] * n
    f, ph = f0, phase
    step = 1.0 / RATE
    sin = math.sin
    tau = 2 * math.pi
    for i in range(n):
        if shape == "sine":
            out[i] = sin(tau * ph)
        elif shape == "triangle":
            p = ph % 1.0
            out[i] = 4 * p - 1 if p < 0.5 else 3 - 4 * p
        elif shape == "square":
            out[i] = 1.0 if ph % 1.0 < 0.5 else -1.0
        else:  # saw
            out[i] = 2 * (ph % 1.0) - 1
        ph += f * step
        f *= ratio
    return out


def harmonic(freq, seconds, partials):
    """Sum of sine partials: [(multiple, gain), ...]."""
    out = [0.0] * samples(seconds)
    for mult, gain in partials:
        add(out, osc(freq * mult, seconds), 0, gain)
    return out


def noise(seconds, seed=1):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(samples(seconds))]


def lowpass(x, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, low, high):
    return lowpass(highpass(x, low), high)


def envelope(x, attack=0.005, release=0.05, hold=None, curve=1.0):
    """Linear attack, then an exponential-ish decay over the rest (or a hold then release)."""
    n = len(x)
    na = max(1, samples(attack))
    nr = max(1, samples(release))
    out = list(x)
    for i in range(n):
        if i < na:
            g = i / na
        elif hold is not None:
            g = 1.0 if i < na + samples(hold) else max(0.0, 1 - (i - na - samples(hold)) / nr)
        else:
            t = (i - na) / max(n - na, 1)
            g = (1 - t) ** (curve * 2)
        if i >= n - nr and hold is None:
            g *= (n - i) / nr
        out[i] *= g
    return out


def add(dst, src, offset=0, gain=1.0, wrap=False):
    n = len(dst)
    for i, v in enumerate(src):
        j = offset + i
        if wrap:
            j %= n
        elif j >= n:
            break
        dst[j] += v * gain
    return dst


def scale(x, gain):
    return [v * gain for v in x]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalise(x, peak=0.89):
    m = max((abs(v) for v in x), default=0.0)
    return x if m == 0 else [v * peak / m for v in x]


def loop_crossfade(x, fade_seconds):
    """Makes a seamless loop: the last fade_seconds are blended into the start, then cut off, so the end
    runs straight into the beginning."""
    nf = samples(fade_seconds)
    body = x[:len(x) - nf]
    tail = x[len(x) - nf:]
    for i in range(nf):
        t = i / nf
        body[i] = body[i] * math.sqrt(t) + tail[i] * math.sqrt(1 - t)
    return body


def write_wav(path, x, rate=RATE):
    data = array.array("h", (int(max(-1.0, min(1.0, v)) * 32767) for v in x))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        raw = w.readframes(w.getnframes())
        rate = w.getframerate()
        channels = w.getnchannels()
    data = array.array("h")
    data.frombytes(raw)
    x = [v / 32768.0 for v in data[::channels]]
    return x, rate


def sox(*args):
    subprocess.run(["sox", *map(str, args)], check=True)


def note_freq(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)
