"""Chiptune synthesis: the game's sound effects and its songs.

Songs are read from songs/*.song (tempo, chords per bar, the lead melody,
bass and drum patterns, the form) and rendered with pulse, triangle and noise
voices. Each song is rendered as one loop: the tail that rings past the end
is folded back onto the start, so the file repeats without a seam.
"""
import math
import os
import subprocess
import wave

import numpy as np

SR = 44100
NOTE_INDEX = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def note_freq(name):
    """'c#5', 'bb4', 'e2' -> frequency in Hz (a4 = 440)."""
    name = name.lower()
    semis = NOTE_INDEX[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b" and not rest[0].isdigit():
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def chord_notes(chord):
    """'Am' -> semitone offsets of root, third and fifth and the root's pitch class."""
    root = NOTE_INDEX[chord[0].lower()]
    rest = chord[1:]
    if rest.startswith("#"):
        root += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        root -= 1
        rest = rest[1:]
    minor = rest.startswith("m")
    return root % 12, [0, 3 if minor else 4, 7]


def midi_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


# --- waveforms ---------------------------------------------------------------

def phase_of(freq, n, vibrato=0.0):
    t = np.arange(n) / SR
    inst = np.full(n, freq)
    if vibrato:
        onset = np.clip((t - 0.15) / 0.2, 0, 1)
        inst = freq * (1 + vibrato * onset * np.sin(2 * math.pi * 5.0 * t))
    return np.cumsum(inst) / SR


def pulse(phase, duty):
    return np.where(phase % 1.0 < duty, 1.0, -1.0) - (2 * duty - 1)


def triangle(phase):
    tri = 4 * np.abs(phase % 1.0 - 0.5) - 1
    return np.round(tri * 7.5) / 7.5  # the 4-bit staircase of old sound chips


def envelope(n, gate, attack=0.004, decay=0.08, sustain=0.7, release=0.05):
    t = np.arange(n) / SR
    env = np.where(t < attack, t / attack, sustain + (1 - sustain) * np.exp(-(t - attack) / decay))
    rel = np.clip(1 - (t - gate) / release, 0, 1)
    return env * np.where(t > gate, rel, 1.0)


def noise(n, seed, hold=1):
    rng = np.random.default_rng(seed)
    vals = rng.uniform(-1, 1, n // hold + 1)
    return np.repeat(vals, hold)[:n]


# --- song parsing --------------------------------------------------------------

class Song:
    def __init__(self, path):
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.sections = {}
        self.drums = {}
        section = None
        for raw in open(path, encoding="utf-8"):
            if raw.strip().startswith("#"):
                continue
            line = raw.strip()
            if not line:
                continue
            key, _, value = line.partition(" ")
            if key == "title":
                self.title = value
            elif key == "tempo":
                self.tempo = float(value)
            elif key == "lead":
                if section is None:
                    kind, duty = value.split()
                    self.duty = float(duty)
                else:
                    self.sections[section]["lead"].extend(
                        tok for tok in value.split() if tok != "|")
            elif key == "arp":
                self.arp = int(value)
            elif key == "bass":
                self.bass = value
            elif key == "drums":
                name, pattern = value.split()
                self.drums[name] = pattern
            elif key == "form":
                self.form = value.split()
            elif key == "section":
                section = value
                self.sections[section] = {"chords": [], "lead": []}
            elif key == "chords":
                self.sections[section]["chords"] = value.split()
            else:
                raise SystemExit(f"{path}: unknown line {line!r}")
        for name, sec in self.sections.items():
            steps = sum(int(tok.split(":")[1]) for tok in sec["lead"])
            if steps != 16 * len(sec["chords"]):
                raise SystemExit(f"{path}: section {name} melody has {steps} steps for "
                                 f"{len(sec['chords'])} bars")

    @property
    def step_samples(self):
        return SR * 60.0 / (self.tempo * 4)

    def bars(self):
        return sum(len(self.sections[s]["chords"]) for s in self.form)


# --- rendering -------------------------------------------------------------------

def add(buf, start, sig, pan):
    start = int(round(start))
    end = min(start + len(sig), buf.shape[1])
    if end <= start:
        return
    sig = sig[:end - start]
    buf[0, start:end] += sig * math.cos(pan * math.pi / 2)
    buf[1, start:end] += sig * math.sin(pan * math.pi / 2)


def kick(n):
    t = np.arange(n) / SR
    freq = 45 + 110 * np.exp(-t / 0.03)
    return np.sin(2 * math.pi * np.cumsum(freq) / SR) * np.exp(-t / 0.09)


def snare(n, seed):
    t = np.arange(n) / SR
    return (noise(n, seed, 2) * 0.8 + 0.4 * np.sin(2 * math.pi * 190 * t)) * np.exp(-t / 0.05)


def hat(n, seed):
    t = np.arange(n) / SR
    x = noise(n, seed)
    return np.diff(x, prepend=0) * 0.5 * np.exp(-t / 0.012)


def render_song(song):
    sps = song.step_samples
    total_steps = 16 * song.bars()
    n = int(round(total_steps * sps))
    tail = int(2.0 * SR)
    buf = np.zeros((2, n + tail))
    step = 0
    for occurrence, sec_name in enumerate(song.form):
        sec = song.sections[sec_name]
        second_time = song.form[:occurrence].count(sec_name) > 0
        # lead and its echo
        pos = step
        for tok in sec["lead"]:
            name, length = tok.split(":")
            length = int(length)
            if name != "r":
                f = note_freq(name)
                dur = length * sps
                m = int(dur + 0.06 * SR)
                sig = pulse(phase_of(f, m, 0.004), song.duty) * envelope(m, dur / SR * 0.92, sustain=0.75)
                add(buf, pos * sps, sig * 0.20, 0.42)
                add(buf, (pos + 3) * sps, sig * 0.07, 0.8)
                if second_time:  # a harmony an octave down the second time round
                    sig2 = pulse(phase_of(f / 2, m), 0.5) * envelope(m, dur / SR * 0.9, sustain=0.6)
                    add(buf, pos * sps, sig2 * 0.08, 0.3)
            pos += length
        for bar, chord in enumerate(sec["chords"]):
            root, intervals = chord_notes(chord)
            bar_step = step + bar * 16
            # bass on the triangle
            bass_root = 36 + root if root >= 4 else 48 + root  # keep it between e2 and d#3
            bass_root = bass_root if bass_root < 52 else bass_root - 12
            notes = {"R": bass_root, "F": bass_root + 7, "O": bass_root + 12}
            i = 0
            pattern = song.bass
            while i < 16:
                ch = pattern[i]
                j = i + 1
                while j < 16 and pattern[j] == ".":
                    j += 1
                if ch in notes:
                    dur = (j - i) * sps
                    m = int(dur + 0.03 * SR)
                    sig = triangle(phase_of(midi_freq(notes[ch]), m)) * envelope(
                        m, dur / SR * 0.95, attack=0.002, decay=0.2, sustain=0.85, release=0.02)
                    add(buf, (bar_step + i) * sps, sig * 0.42, 0.5)
                i = j
            # arpeggio
            rate = song.arp // 16
            tones = [60 + root + iv for iv in intervals] + [72 + root]
            for k in range(16 * rate):
                midi = tones[k % len(tones)]
                dur = sps / rate
                m = int(dur)
                sig = pulse(phase_of(midi_freq(midi), m), 0.125) * envelope(
                    m, dur / SR * 0.8, attack=0.001, decay=0.03, sustain=0.4, release=0.01)
                add(buf, (bar_step + k / rate) * sps, sig * 0.045, 0.65)
            # drums
            pattern = song.drums.get(sec_name, next(iter(song.drums.values())))
            for i, ch in enumerate(pattern):
                at = (bar_step + i) * sps
                seed = bar_step + i
                if ch == "k":
                    add(buf, at, kick(int(0.25 * SR)) * 0.55, 0.5)
                elif ch == "s":
                    add(buf, at, snare(int(0.2 * SR), seed) * 0.26, 0.5)
                elif ch == "h":
                    add(buf, at, hat(int(0.06 * SR), seed) * 0.5, 0.58)
        step += 16 * len(sec["chords"])
    # fold the ringing tail back onto the start: the loop is seamless
    loop = buf[:, :n].copy()
    loop[:, :tail] += buf[:, n:n + tail]
    return loop


def lowpass(x, cutoff):
    """A one-pole low-pass run round the loop, so the loop point stays seamless."""
    a = 1 - math.exp(-2 * math.pi * cutoff / SR)
    kernel_len = int(8 / a) + 1
    kernel = a * (1 - a) ** np.arange(kernel_len)
    out = np.empty_like(x)
    for ch in range(x.shape[0]):
        padded = np.concatenate([x[ch, -kernel_len:], x[ch]])  # circular history
        conv = np.convolve(padded, kernel)[kernel_len:kernel_len + x.shape[1]]
        out[ch] = conv
    return out


TARGET_RMS = 0.12


def master(loop):
    loop = lowpass(loop, 7000)
    rms = math.sqrt(float(np.mean(loop ** 2)))
    loop = loop * (TARGET_RMS / rms)
    mag = np.abs(loop)
    knee = 0.8
    limited = np.where(mag > knee, np.sign(loop) * (knee + 0.19 * np.tanh((mag - knee) / 0.19)), loop)
    return limited


def write_wav(path, data):
    """data: (channels, n) floats in -1..1."""
    data = np.atleast_2d(data)
    pcm = np.clip(np.round(data.T * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(data.shape[0])
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def encode_ogg(wav_path, ogg_path, serial):
    subprocess.run(["oggenc", "-Q", "-q", "4", "-s", str(serial), "--discard-comments",
                    "-o", ogg_path, wav_path], check=True)


# --- sound effects ------------------------------------------------------------------

def buzz(base, harmonics, tremolo_hz, depth, duration=0.3):
    """A hum that starts and ends on a zero crossing with whole cycles throughout,
    so it can play back to back without a click."""
    n = int(round(duration * SR))
    t = np.arange(n) / SR
    sig = np.zeros(n)
    for k, amp in harmonics:
        sig += amp * np.sin(2 * math.pi * base * k * t)
    trem = 1 - depth * 0.5 * (1 - np.cos(2 * math.pi * tremolo_hz * t))
    sig *= trem
    return sig / np.max(np.abs(sig)) * 0.5


def fanfare_win():
    notes = [("c5", 0.0, 0.11), ("e5", 0.11, 0.11), ("g5", 0.22, 0.11), ("c6", 0.33, 0.2),
             ("g5", 0.55, 0.1), ("c6", 0.66, 0.9)]
    total = 1.7
    out = np.zeros(int(total * SR))
    for name, start, dur in notes:
        f = note_freq(name)
        m = int((dur + 0.15) * SR)
        sig = pulse(phase_of(f, m, 0.006 if dur > 0.5 else 0), 0.25) * envelope(m, dur, sustain=0.8, release=0.12)
        s = int(start * SR)
        out[s:s + m] += sig[:len(out) - s] * 0.3
        harm = pulse(phase_of(f * 1.5 if dur > 0.5 else f / 2, m), 0.5) * envelope(m, dur, sustain=0.6, release=0.12)
        out[s:s + m] += harm[:len(out) - s] * 0.12
    for name, start, dur in [("c3", 0.0, 0.33), ("g3", 0.33, 0.3), ("c3", 0.66, 0.9)]:
        m = int((dur + 0.05) * SR)
        sig = triangle(phase_of(note_freq(name), m)) * envelope(m, dur, sustain=0.9)
        s = int(start * SR)
        out[s:s + m] += sig * 0.35
    fade = np.clip((total - np.arange(len(out)) / SR) / 0.3, 0, 1)
    return out * fade


def fanfare_lose():
    notes = [("g4", 0.0, 0.16), ("f#4", 0.18, 0.16), ("f4", 0.36, 0.16), ("e4", 0.54, 0.6)]
    total = 1.35
    out = np.zeros(int(total * SR))
    for name, start, dur in notes:
        f = note_freq(name)
        m = int((dur + 0.12) * SR)
        t = np.arange(m) / SR
        bend = 1 - (0.06 * np.clip((t - 0.2) / 0.5, 0, 1) if dur > 0.5 else 0)
        phase = np.cumsum(f * bend) / SR
        sig = pulse(phase, 0.5) * envelope(m, dur, sustain=0.7, release=0.1)
        s = int(start * SR)
        out[s:s + m] += sig[:len(out) - s] * 0.25
        sub = triangle(phase / 2) * envelope(m, dur, sustain=0.8, release=0.1)
        out[s:s + m] += sub[:len(out) - s] * 0.3
    n = int(0.25 * SR)
    thud = noise(n, 7, 6) * np.exp(-np.arange(n) / SR / 0.06)
    out[:n] += thud * 0.25
    fade = np.clip((total - np.arange(len(out)) / SR) / 0.25, 0, 1)
    return out * fade


def build_sounds(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    # red: a low, rough hum; blue: a higher, cleaner one with a faster throb
    write_wav(os.path.join(out_dir, "buzzRed.wav"),
              buzz(110, [(1, 1.0), (2, 0.6), (3, 0.45), (5, 0.25), (7, 0.12)], 20, 0.35))
    write_wav(os.path.join(out_dir, "buzzBlue.wav"),
              buzz(170, [(1, 1.0), (2, 0.25), (4, 0.1)], 10, 0.5))
    write_wav(os.path.join(out_dir, "win_fanfare.wav"), fanfare_win())
    write_wav(os.path.join(out_dir, "lose_fanfare.wav"), fanfare_lose())


def build_music(song_dir, out_dir, tmp_dir):
    os.makedirs(out_dir, exist_ok=True)
    names = sorted(f for f in os.listdir(song_dir) if f.endswith(".song"))
    for i, fname in enumerate(names):
        song = Song(os.path.join(song_dir, fname))
        loop = master(render_song(song))
        wav = os.path.join(tmp_dir, song.name + ".wav")
        write_wav(wav, loop)
        encode_ogg(wav, os.path.join(out_dir, song.name + ".ogg"), 4000 + i)
        print(f"  {song.name}.ogg: {loop.shape[1] / SR:.1f} s")
    return [os.path.splitext(n)[0] + ".ogg" for n in names]
