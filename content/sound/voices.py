"""The cheering voice lines and the title's call of the game's name: espeak-ng speaks them, sox brightens
and polishes them, and a little sparkle rings underneath."""

import os
import subprocess

import synth as sy

CHEERS = {
    "well done.mp3": ("Well done!", 78, 160),
    "verry good.mp3": ("Very good!", 82, 165),
    "Osm.mp3": ("Awesome!", 80, 150),
    "Nice.mp3": ("Nice!", 85, 150),
    "Good Job.mp3": ("Good job!", 80, 160),
    "fantastic.mp3": ("Fantastic!", 84, 165),
    "Title_Vocal.mp3": ("Quill mere!", 88, 135),
}


def speak(text, pitch, speed):
    def make(path):
        raw = path + ".voice.wav"
        bright = path + ".bright.wav"
        subprocess.run(["espeak-ng", "-v", "en-us+f4", "-p", str(pitch), "-s", str(speed), "-a", "160", "-w", raw,
                        text], check=True)
        # up a little and a touch of room, at the synthesiser's rate
        sy.sox(raw, "-r", sy.RATE, bright, "gain", -8, "pitch", 250, "treble", 4, "reverb", 18, "50", "60", "gain", "-n", -1)
        voice, _ = sy.read_wav(bright)
        out = sy.silence(len(voice) / sy.RATE + 0.35)
        sy.add(out, voice, sy.samples(0.05))
        for i, n in enumerate(("E6", "G6", "C7")):
            bell = sy.harmonic(sy.note_freq(n), 0.3, [(1, 1.0), (2.01, 0.4)])
            sy.add(out, sy.envelope(bell, 0.003, 0.05, curve=1.6), sy.samples(0.02 + 0.06 * i), 0.12)
        sy.write_wav(path, sy.normalise(out, 0.92))
        for f in (raw, bright):
            os.remove(f)
    return make


RECIPES = {name: speak(*args) for name, args in CHEERS.items()}
