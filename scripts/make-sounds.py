#!/usr/bin/env python3
"""Synthesizes the game's sound effects and music loop into content/sounds/.

Mono 16-bit WAV, small sample rates: these are short, simple sounds, and the
files live in the repository. Deterministic, so running it again changes
nothing. Usage: scripts/make-sounds.py [output folder]
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
MUSIC_RATE = 11025


def write(path, samples, rate=RATE):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def envelope(i, n, attack=0.005, rate=RATE):
    """A quick rise, then an exponential fall to silence at the end."""
    t = i / rate
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-5.0 * i / n)


def footstep(seed, pitch):
    rng = random.Random(seed)
    n = int(RATE * 0.12)
    out, low = [], 0.0
    for i in range(n):
        # Low-passed noise: a soft thud on grass and dirt.
        low += (rng.uniform(-1, 1) - low) * 0.18 * pitch
        thump = math.sin(2 * math.pi * 70 * pitch * i / RATE) * 0.6
        out.append((low * 2.5 + thump) * envelope(i, n, 0.003))
    return out


def tone(freq_at, seconds, shape=math.sin, attack=0.005):
    """A sweep: freq_at(0..1) gives the frequency along the sound."""
    n = int(RATE * seconds)
    phase, samples = 0.0, []
    for i in range(n):
        phase += 2 * math.pi * freq_at(i / n) / RATE
        samples.append(shape(phase) * envelope(i, n, attack))
    return samples


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for samples, offset in parts:
        for i, s in enumerate(samples):
            if offset + i < n:
                out[offset + i] += s
    return out


def pad(samples, seconds):
    return samples + [0.0] * max(0, int(RATE * seconds) - len(samples))


def bell(freq, seconds):
    n = int(RATE * seconds)
    return [
        (math.sin(2 * math.pi * freq * i / RATE) + 0.4 * math.sin(2 * math.pi * freq * 2.76 * i / RATE))
        * envelope(i, n, 0.002)
        for i in range(n)
    ]


def music_loop():
    """Four bars of a calm I-V-vi-IV with a plucked bass and a soft arpeggio."""
    bpm, beats = 96, 16
    beat = 60.0 / bpm
    n = int(MUSIC_RATE * beat * beats)
    out = [0.0] * n
    chords = [(261.63, 329.63, 392.00), (196.00, 246.94, 293.66), (220.00, 261.63, 329.63), (174.61, 220.00, 261.63)]
    for bar, chord in enumerate(chords):
        for step in range(8):  # eighth notes
            start = int(MUSIC_RATE * beat * (bar * 4 + step * 0.5))
            freq = chord[step % 3] * (2 if step >= 4 else 1)
            length = int(MUSIC_RATE * beat * 0.5)
            for i in range(length):
                if start + i >= n:
                    break
                env = math.exp(-4.0 * i / length)
                out[start + i] += 0.18 * env * math.sin(2 * math.pi * freq * i / MUSIC_RATE)
        bass = chord[0] / 2
        start = int(MUSIC_RATE * beat * bar * 4)
        length = int(MUSIC_RATE * beat * 4)
        for i in range(length):
            env = math.exp(-1.5 * i / length)
            out[start + i] += 0.3 * env * math.sin(2 * math.pi * bass * i / MUSIC_RATE)
    return out


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    write(folder / "footstep_1.wav", footstep(1, 1.0))
    write(folder / "footstep_2.wav", footstep(2, 1.15))
    write(folder / "pickup.wav", tone(lambda t: 660 + 440 * t, 0.09))
    write(folder / "pay.wav", pad(mix((bell(1318.5, 0.18), 0), (bell(1760.0, 0.25), int(RATE * 0.06))), 0.32))
    notes = [523.25, 659.25, 783.99, 1046.5]
    write(folder / "unlock.wav", mix(*[(bell(f, 0.35), int(RATE * 0.08 * k)) for k, f in enumerate(notes)]))
    write(folder / "button_click.wav", tone(lambda t: 1800 - 800 * t, 0.035, attack=0.001))
    write(folder / "music_loop.wav", music_loop(), MUSIC_RATE)


if __name__ == "__main__":
    main()
