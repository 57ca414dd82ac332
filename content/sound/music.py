"""BGSound.mp3: a bouncy 32-second loop (16 bars at 120 beats a minute) of bass, piano stabs, a marimba tune
and light drums. Notes that ring past the end are wrapped to the start, so the loop is seamless."""

import synth as sy
from synth import note_freq as nf

BPM = 120
BEAT = 60.0 / BPM
BARS = 16
LENGTH = BARS * 4 * BEAT

CHORDS = [("C3", ["E4", "G4", "C5"]), ("A2", ["E4", "A4", "C5"]), ("F2", ["F4", "A4", "C5"]), ("G2", ["D4", "G4", "B4"])]
# melody per 4-bar phrase: (beat within the phrase, note, beats long)
PHRASE_A = [(0, "E5", 1), (1, "G5", 0.5), (1.5, "A5", 0.5), (2, "G5", 1), (3, "E5", 1),
            (4, "C5", 1), (5, "E5", 0.5), (5.5, "G5", 0.5), (6, "A5", 2),
            (8, "A5", 1), (9, "C6", 0.5), (9.5, "A5", 0.5), (10, "G5", 1), (11, "F5", 1),
            (12, "D5", 1), (13, "E5", 0.5), (13.5, "F5", 0.5), (14, "G5", 2)]
PHRASE_B = [(0, "G5", 0.5), (0.5, "A5", 0.5), (1, "G5", 0.5), (1.5, "E5", 0.5), (2, "C5", 1), (3, "E5", 1),
            (4, "A5", 0.5), (4.5, "G5", 0.5), (5, "E5", 1), (6, "C6", 2),
            (8, "A5", 0.5), (8.5, "C6", 0.5), (9, "A5", 1), (10, "F5", 1), (11, "A5", 1),
            (12, "G5", 1), (13, "B5", 0.5), (13.5, "D6", 0.5), (14, "C6", 2)]
FORM = [PHRASE_A, PHRASE_A, PHRASE_B, PHRASE_A]


class Cache:
    def __init__(self):
        self.notes = {}

    def get(self, key, make):
        if key not in self.notes:
            self.notes[key] = make()
        return self.notes[key]


def marimba(freq, beats):
    x = sy.harmonic(freq, min(beats * BEAT + 0.25, 1.2), [(1, 1.0), (3.93, 0.25), (9.2, 0.05)])
    return sy.envelope(x, 0.002, 0.08, curve=1.4)


def bass(freq):
    x = sy.lowpass(sy.osc(freq, BEAT * 0.9, "triangle"), 900)
    return sy.envelope(x, 0.004, 0.06, curve=0.7)


def stab(freq):
    x = sy.harmonic(freq, BEAT * 0.45, [(1, 1.0), (2, 0.35), (3, 0.12)])
    return sy.envelope(x, 0.004, 0.05, curve=1.0)


def kick():
    return sy.envelope(sy.osc((130, 45), 0.22), 0.002, 0.05, curve=1.0)


def clap():
    return sy.envelope(sy.bandpass(sy.noise(0.16, 81), 900, 5000), 0.002, 0.04, curve=1.8)


def hat():
    return sy.envelope(sy.highpass(sy.noise(0.05, 91), 7000), 0.001, 0.02, curve=2.0)


def make(path):
    out = sy.silence(LENGTH)
    cache = Cache()
    at = lambda beats: sy.samples(beats * BEAT)
    for bar in range(BARS):
        root, chord = CHORDS[bar % 4]
        b0 = bar * 4
        for beat, n in ((0, root), (2, root), (3.5, root)):
            octave_up = beat == 3.5
            f = nf(n) * (2 if octave_up else 1)
            sy.add(out, cache.get(("bass", f), lambda f=f: bass(f)), at(b0 + beat), 0.55, wrap=True)
        for beat in (1, 3):
            for n in chord:
                sy.add(out, cache.get(("stab", n), lambda n=n: stab(nf(n))), at(b0 + beat), 0.16, wrap=True)
        sy.add(out, cache.get("kick", kick), at(b0), 0.8, wrap=True)
        sy.add(out, cache.get("kick", kick), at(b0 + 2), 0.8, wrap=True)
        for beat in (1, 3):
            sy.add(out, cache.get("clap", clap), at(b0 + beat), 0.3, wrap=True)
        for half in range(8):
            sy.add(out, cache.get("hat", hat), at(b0 + half * 0.5), 0.12 if half % 2 else 0.07, wrap=True)
    for p, phrase in enumerate(FORM):
        for beat, n, length in phrase:
            note = cache.get(("mar", n, length), lambda n=n, length=length: marimba(nf(n), length))
            sy.add(out, note, at(p * 16 + beat), 0.42, wrap=True)
    sy.write_wav(path, sy.normalise(out, 0.85))


RECIPES = {"BGSound.mp3": make}
BITRATE = {"BGSound.mp3": 128}
