#!/usr/bin/env python3
"""Writes the program's signal sounds: short tones, 11025 Hz mono 16-bit WAV.

Run it in this folder after changing a tone; the WAV files are committed.
"""
import math
import struct
import wave

RATE = 11025

# name: list of (frequency in Hz, duration in seconds); frequency 0 is a pause.
SOUNDS = {
    "BUDDYON": [(660, 0.08), (880, 0.12)],
    "BUDDYOFF": [(880, 0.08), (660, 0.12)],
    "CHIME": [(1046, 0.10), (784, 0.10), (659, 0.18)],
    "ERROR": [(220, 0.25)],
    "LEFT": [(523, 0.08), (392, 0.14)],
    "NEG": [(300, 0.10), (0, 0.04), (300, 0.14)],
    "NEWMSG": [(988, 0.06), (0, 0.03), (988, 0.10)],
    "ONLINE": [(523, 0.07), (659, 0.07), (784, 0.12)],
    "PAS": [(1200, 0.05)],
    "RING": [(440, 0.2), (480, 0.2), (0, 0.1), (440, 0.2), (480, 0.2)],
    "ROOM": [(587, 0.10), (740, 0.14)],
    "SIGNOFF": [(784, 0.10), (659, 0.10), (523, 0.18)],
    "SIGNON": [(523, 0.10), (659, 0.10), (784, 0.18)],
    "SWITCH": [(1500, 0.03)],
    "TYPE": [(2000, 0.015)],
}


def samples(parts):
    for freq, seconds in parts:
        n = int(RATE * seconds)
        fade = max(1, int(RATE * 0.005))
        for i in range(n):
            if freq == 0:
                yield 0
                continue
            envelope = min(1.0, i / fade, (n - 1 - i) / fade)
            yield int(12000 * envelope * math.sin(2 * math.pi * freq * i / RATE))


for name, parts in SOUNDS.items():
    with wave.open(f"{name}.wav", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples(parts)))
