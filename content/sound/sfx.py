"""Sound effects: taps, bursts, catches and misses, sparkles, and the grooming tools.

The three tool sounds loop while a tool is held; they are built periodic (crossfaded noise, buzz
frequencies with whole cycles in the loop) so the end runs into the start without a click."""

import synth as sy
from synth import note_freq as nf


def _bell(freq, seconds, gain=1.0):
    x = sy.harmonic(freq, seconds, [(1, 1.0), (2.01, 0.45), (3.02, 0.2), (4.2, 0.1)])
    return sy.scale(sy.envelope(x, 0.003, 0.05, curve=1.6), gain)


def _write(path, x):
    sy.write_wav(path, sy.normalise(x))


def tap_sound(path):
    """A soft bubble pop."""
    x = sy.envelope(sy.osc((900, 380), 0.09), 0.002, 0.02, curve=1.2)
    _write(path, x + sy.silence(0.02))


def tap_button(path):
    """A bright wooden click."""
    x = sy.harmonic(1250, 0.07, [(1, 1.0), (2.7, 0.4), (5.1, 0.2)])
    click = sy.scale(sy.highpass(sy.noise(0.012, 3), 2500), 0.5)
    x = sy.add(sy.envelope(x, 0.001, 0.02, curve=2.0), click)
    _write(path, x + sy.silence(0.02))


def particle_burst(path):
    """A quick rising sparkle arpeggio."""
    out = sy.silence(0.75)
    for i, n in enumerate(("C6", "E6", "G6", "C7", "E7")):
        sy.add(out, _bell(nf(n), 0.35, 0.8), sy.samples(0.05 * i))
    sy.add(out, sy.scale(sy.envelope(sy.highpass(sy.noise(0.5, 5), 6000), 0.01, 0.2), 0.15), sy.samples(0.05))
    _write(path, out)


def phase_complete(path):
    """The big celebration: a fanfare up the major chord and a shimmering final chord."""
    out = sy.silence(1.9)
    for i, n in enumerate(("C5", "E5", "G5")):
        tone = sy.envelope(sy.lowpass(sy.osc(nf(n), 0.16, "square"), 3500), 0.005, 0.04, curve=0.6)
        sy.add(out, tone, sy.samples(0.11 * i), 0.35)
    for n in ("C5", "E5", "G5", "C6"):
        chord = sy.envelope(sy.lowpass(sy.osc(nf(n), 1.4, "saw"), 2600), 0.01, 0.5, curve=0.8)
        sy.add(out, chord, sy.samples(0.36), 0.18)
    for i in range(10):
        sy.add(out, _bell(nf("C7") * (1 + 0.125 * (i % 4)), 0.3, 0.25), sy.samples(0.4 + 0.09 * i))
    _write(path, out)


def catch(path):
    """A happy two-note blip."""
    out = sy.silence(0.24)
    sy.add(out, _bell(nf("E6"), 0.1), 0)
    sy.add(out, _bell(nf("A6"), 0.16), sy.samples(0.07))
    _write(path, out)


def wrong(path):
    """A low falling buzz."""
    x = sy.lowpass(sy.osc((220, 90), 0.5, "saw"), 1200)
    _write(path, sy.envelope(x, 0.005, 0.15, curve=0.5))


def wrong_two(path):
    """"Uh-oh": two falling square notes."""
    out = sy.silence(0.55)
    sy.add(out, sy.envelope(sy.lowpass(sy.osc(nf("E4"), 0.2, "square"), 1800), 0.005, 0.05, curve=0.4), 0, 0.6)
    sy.add(out, sy.envelope(sy.lowpass(sy.osc((nf("C4"), nf("A3")), 0.3, "square"), 1500), 0.005, 0.1, curve=0.5),
           sy.samples(0.22), 0.6)
    _write(path, out)


def sparkle(k):
    base = nf(("C6", "E6", "G6", "C7")[k - 1])

    def make(path):
        out = sy.silence(0.8)
        for i, m in enumerate((1, 1.5, 2, 1.25 * 2)):
            sy.add(out, _bell(base * m, 0.45, 0.7 / (1 + i * 0.3)), sy.samples(0.04 * i))
        sy.add(out, sy.scale(sy.envelope(sy.highpass(sy.noise(0.6, 10 + k), 7000), 0.01, 0.3), 0.12))
        _write(path, out)
    return make


def spray_loop(path):
    """Hair spray: a steady hiss, pulsing gently, 1.5 s, seamless."""
    length, fade = 1.5, 0.3
    hiss = sy.loop_crossfade(sy.bandpass(sy.noise(length + fade, 21), 2500, 9000), fade)
    tremolo = sy.osc(2.0, length)  # whole cycles in the loop: 3 in 1.5 s
    _write(path, [h * (0.8 + 0.2 * t) for h, t in zip(hiss, tremolo)])


def trimmer_loop(freq, seed, bright):
    def make(path):
        length, fade = 1.0, 0.25
        # whole cycles of the buzz in the loop; only the noise needs the crossfade
        buzz = sy.harmonic(freq, length, [(1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.2), (7, bright)])
        grit = sy.loop_crossfade(sy.bandpass(sy.noise(length + fade, seed), 1500, 6000), fade)
        _write(path, [b + 0.25 * n for b, n in zip(buzz, grit)])
    return make


def tool_picked(path):
    """A quick rising whoop with a click."""
    x = sy.envelope(sy.osc((300, 1200), 0.18, "triangle"), 0.01, 0.05, curve=0.7)
    sy.add(x, sy.scale(sy.envelope(sy.highpass(sy.noise(0.02, 31), 3000), 0.001, 0.01), 0.4))
    _write(path, x + sy.silence(0.03))


def scissor_cut(path):
    """Snip-snip: two metallic clicks with a swish."""
    out = sy.silence(0.42)
    for t in (0.0, 0.2):
        snip = sy.add(sy.envelope(sy.bandpass(sy.noise(0.09, 41), 3000, 10000), 0.002, 0.03, curve=1.5),
                      sy.envelope(sy.harmonic(2600, 0.09, [(1, 0.5), (2.3, 0.3)]), 0.001, 0.02, curve=2.0))
        sy.add(out, snip, sy.samples(t))
    _write(path, out)


def razor(path):
    """A swish that sweeps upwards."""
    n = sy.noise(0.5, 51)
    parts = []
    for i in range(10):
        seg = n[i * len(n) // 10:(i + 1) * len(n) // 10]
        parts.extend(sy.bandpass(seg, 1200 + i * 500, 3000 + i * 900))
    _write(path, sy.envelope(parts, 0.08, 0.15, curve=0.4))


def pluck(path):
    """A tiny tink and pop."""
    out = sy.add(sy.envelope(sy.osc((1800, 900), 0.08), 0.001, 0.02, curve=1.5),
                 _bell(nf("A6"), 0.12, 0.5))
    _write(path, out + sy.silence(0.03))


def shutter(path):
    """A camera shutter: a sharp click, a short mechanical rattle, a second click."""
    out = sy.silence(0.3)
    for t, gain in ((0.0, 1.0), (0.11, 0.7)):
        click = sy.envelope(sy.bandpass(sy.noise(0.035, 81 + int(t * 100)), 1800, 9000), 0.001, 0.02, curve=2.0)
        sy.add(out, click, sy.samples(t), gain)
    rattle = sy.envelope(sy.bandpass(sy.noise(0.09, 91), 600, 3000), 0.005, 0.04, curve=1.0)
    sy.add(out, rattle, sy.samples(0.02), 0.35)
    _write(path, out)


RECIPES = {
    "tap sound.mp3": tap_sound,
    "Tap Button SFX.mp3": tap_button,
    "particle 1.mp3": particle_burst,
    "particlephasecomplete.mp3": phase_complete,
    "RoundCircle.mp3": catch,
    "RoundCircleWrong.mp3": wrong,
    "RoundCircleWrong1.mp3": wrong_two,
    "hair restoration.mp3": spray_loop,
    "hair trimmer 2.mp3": trimmer_loop(110.0, 61, 0.35),
    "hair trimmer.mp3": trimmer_loop(150.0, 71, 0.15),
    "tools_picked.mp3": tool_picked,
    "scissor cut.mp3": scissor_cut,
    "razer.mp3": razor,
    "plucker hair pick.mp3": pluck,
    "Camera Shutter.mp3": shutter,
}
RECIPES.update({f"Sparkle {k}.mp3": sparkle(k) for k in range(1, 5)})
