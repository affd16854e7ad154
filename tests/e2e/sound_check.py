#!/usr/bin/env python3
"""Reads what the e2e tests capture: the program's played sound, exported WAV
files and the whole-sound graph, independently of the program's own code.

  sound_check.py levels PLAYED.wav FROM_BYTE
      The sounding part of the capture after FROM_BYTE (44100 Hz stereo
      16-bit, left channel): "FRAMES PEAK HZ", or "0 0 0" when all is silent.
      The header is not trusted: the capture is read while still growing.
  sound_check.py pitch FILE.wav
      Frequency of a mono WAV by its zero crossings: "HZ".
  sound_check.py trace GRAPH.ppm FILE.wav LEN
      Every point of the whole-sound graph of the first LEN samples of FILE
      (one sample every LEN // 600, row 150 - 150 v / full scale truncated
      toward zero, rows 300 and below clipped) must be green in the 600 x 300
      crop GRAPH. Prints "POINTS MISSING".
"""
import array
import sys
import wave

SILENCE = 64  # below this a 16-bit capture value counts as silence


def zero_crossing_hz(values, rate):
    crossings = sum(1 for a, b in zip(values, values[1:]) if (a < 0) != (b < 0))
    return round(crossings / 2 / (len(values) / rate)) if values else 0


def levels(path, start):
    with open(path, "rb") as f:
        data = f.read()
    start = 44 + (max(0, start - 44) + 3) // 4 * 4  # on a whole frame
    body = data[start:]
    frames = array.array("h")
    frames.frombytes(body[: len(body) - len(body) % 4])
    left = frames[0::2]
    loud = [i for i, v in enumerate(left) if abs(v) > SILENCE]
    if not loud:
        return "0 0 0"
    part = left[loud[0] : loud[-1] + 1]
    return f"{len(part)} {max(abs(v) for v in part)} {zero_crossing_hz(part, 44100)}"


def signed_values(path):
    with wave.open(path) as w:
        width, rate = w.getsampwidth(), w.getframerate()
        raw = w.readframes(w.getnframes())
    if width == 1:
        return [b - 128 for b in raw], 127, rate
    values = array.array("h")
    values.frombytes(raw)
    return list(values), 32767, rate


def pitch(path):
    values, _, rate = signed_values(path)
    return str(zero_crossing_hz(values, rate))


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maximum
        while data[pos : pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", "expected an 8-bit PPM"
    return int(fields[1]), int(fields[2]), data[pos + 1 :]


def trace(ppm, path, length):
    width, height, pixels = read_ppm(ppm)
    values, full, _ = signed_values(path)
    step = length // 600
    points = missing = 0
    for x in range(600):
        v = values[x * step]
        quotient = abs(150 * v) // full  # truncated toward zero
        row = 150 - (quotient if v >= 0 else -quotient)
        if row >= height:
            continue
        points += 1
        r, g, b = pixels[3 * (row * width + x) : 3 * (row * width + x) + 3]
        if not (abs(r - 50) <= 8 and g >= 247 and abs(b - 50) <= 8):
            missing += 1
    return f"{points} {missing}"


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    if command == "levels":
        print(levels(args[0], int(args[1])))
    elif command == "pitch":
        print(pitch(args[0]))
    elif command == "trace":
        print(trace(args[0], args[1], int(args[2])))
    else:
        sys.exit(f"unknown command {command}")
