#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops as 16-bit mono WAV files.

    python3 assets/sounds/make_sounds.py      # rewrites every .wav beside this script

Everything is made here from sine, square and noise voices with simple envelopes, so
the files are ours and reproducible (the noise uses a fixed seed). Effects are a
fraction of a second; each music loop is a few bars that repeat without a click.
"""
import math
import os
import random
import struct
import wave

RATE = 22050  # Hz: plenty for these sounds, and half the size of CD rate
HERE = os.path.dirname(os.path.abspath(__file__))
_noise = random.Random(19)


def sine(f, t):
    return math.sin(2 * math.pi * f * t)


def square(f, t):
    return 1.0 if math.sin(2 * math.pi * f * t) >= 0 else -1.0


def noise(_f, _t):
    return _noise.uniform(-1.0, 1.0)


def tone(seconds, voice, f0, f1=None, attack=0.005, decay=None, gain=1.0):
    """One voice sweeping from f0 to f1 Hz (exponentially), with an attack ramp and an
    exponential decay (the time in seconds to fall to 1/e; None: hold to the end)."""
    f1 = f0 if f1 is None else f1
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        phase += f / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay is not None:
            env *= math.exp(-t / decay)
        env *= min(1.0, (n - i) / (0.004 * RATE))  # a 4 ms fade so no effect ends in a click
        out.append(gain * env * voice(1.0, phase))  # the voice reads the phase in cycles
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def write(name, samples, peak=0.85):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples))


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music(melody, bass, beat, name, gain):
    """A loop of `beat`-second steps; each melody/bass entry is a semitone offset from A4
    or None for a rest. Notes decay within their step, so the loop's end meets its start."""
    steps = []
    for m, b in zip(melody, bass):
        step = silence(beat)
        if m is not None:
            step = mix(step, tone(beat, sine, note(m), attack=0.01, decay=beat * 0.5, gain=0.6),
                       tone(beat, sine, note(m) * 2, attack=0.01, decay=beat * 0.25, gain=0.15))
        if b is not None:
            step = mix(step, tone(beat, sine, note(b), attack=0.02, decay=beat * 0.9, gain=0.5))
        steps.append(step)
    write(name, then(*steps), peak=gain)


def main():
    # Aim start: a slow downward swoosh, time winding down.
    write("aim_start", mix(tone(0.35, sine, 900, 250, attack=0.02, decay=0.2, gain=0.5),
                           tone(0.35, noise, 1, attack=0.02, decay=0.1, gain=0.15)))
    # Dash: a rising rush of air.
    write("dash", mix(tone(0.25, noise, 1, attack=0.03, decay=0.12, gain=0.6),
                      tone(0.25, sine, 200, 700, attack=0.01, decay=0.12, gain=0.5)))
    # Horn hit: a hard knock, a thud under a crack.
    write("horn_hit", mix(tone(0.18, sine, 180, 70, attack=0.001, decay=0.06, gain=1.0),
                          tone(0.05, noise, 1, attack=0.0005, decay=0.015, gain=0.8)))
    # An animal's death: a falling yelp.
    write("enemy_die", mix(tone(0.4, square, 700, 180, attack=0.01, decay=0.15, gain=0.35),
                           tone(0.4, sine, 1400, 360, attack=0.01, decay=0.12, gain=0.3)))
    # The bear's stun: a dizzy wobble of two close tones.
    write("bear_stun", mix(tone(0.6, sine, 520, 380, attack=0.01, decay=0.3, gain=0.5),
                           tone(0.6, sine, 540, 395, attack=0.01, decay=0.3, gain=0.5)))
    # The sheep hurt: a short low buzz.
    write("sheep_hurt", mix(tone(0.22, square, 160, 110, attack=0.002, decay=0.08, gain=0.5),
                            tone(0.08, noise, 1, attack=0.001, decay=0.03, gain=0.4)))
    # Wall stun: a dull bonk with a ringing tail.
    write("wall_stun", mix(tone(0.12, sine, 120, 60, attack=0.001, decay=0.05, gain=1.0),
                           tone(0.5, sine, 880, attack=0.005, decay=0.18, gain=0.25),
                           tone(0.5, sine, 1320, attack=0.005, decay=0.12, gain=0.15)))
    # Heart: two bright rising notes.
    write("heart", then(tone(0.09, sine, note(7), attack=0.003, decay=0.06, gain=0.6),
                        tone(0.2, sine, note(12), attack=0.003, decay=0.1, gain=0.6)))
    # Needle fired: a thin, quick whistle.
    write("needle", tone(0.12, sine, 2600, 1800, attack=0.002, decay=0.05, gain=0.5))
    # Victory, as the last animal falls: a brass-like fanfare, three quick notes up to a
    # held major chord, over the camera's orbit (the result's stars come later).
    brass = lambda f, seconds, decay: mix(tone(seconds, square, f, attack=0.01, decay=decay, gain=0.22),
                                          tone(seconds, sine, f, attack=0.01, decay=decay, gain=0.5),
                                          tone(seconds, sine, 2 * f, attack=0.01, decay=decay * 0.6, gain=0.15))
    write("victory", then(*[brass(note(s), 0.12, 0.09) for s in (3, 7, 10)],
                          mix(brass(note(15), 0.9, 0.45), brass(note(10), 0.9, 0.45), brass(note(7), 0.9, 0.45))))
    # Defeat: a falling minor line.
    write("defeat", then(*[tone(0.22, square, note(s), attack=0.01, decay=0.15, gain=0.3) for s in (3, 0, -3)],
                         tone(0.6, square, note(-6), attack=0.01, decay=0.3, gain=0.3)))
    # Each result star landing: a bright bell ping over a soft shimmer, a step higher
    # for each star, so three stars climb.
    for number, root in ((1, 19), (2, 23), (3, 26)):
        write(f"star_{number}", mix(tone(0.45, sine, note(root), attack=0.002, decay=0.15, gain=0.6),
                                    tone(0.45, sine, note(root + 12), attack=0.002, decay=0.07, gain=0.25),
                                    tone(0.3, sine, note(root + 7), note(root + 12), attack=0.01, decay=0.08,
                                         gain=0.15)))
    # Button click: a tick.
    write("click", tone(0.04, sine, 1800, 1200, attack=0.0005, decay=0.01, gain=0.6), peak=0.6)
    # Lobby music: an easy pentatonic tune, eight beats of 0.4 s twice over.
    music([0, None, 4, 7, 9, None, 7, 4, 2, None, 4, 0, -3, None, 0, None],
          [-24, None, None, None, -17, None, None, None, -22, None, None, None, -20, None, None, None],
          0.4, "music_lobby", 0.5)
    # Match music: quicker and busier, over a steady bass.
    music([12, 7, 9, 7, 12, 14, 12, 9, 7, 4, 7, 9, 7, 4, 2, 4],
          [-24, None, -24, None, -19, None, -19, None, -22, None, -22, None, -17, None, -17, None],
          0.22, "music_match", 0.5)


if __name__ == "__main__":
    main()
