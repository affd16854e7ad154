#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus beside this script: parameter files for
fuzz_tnzfile (tnzfile/) and NUL-separated command lines for
fuzz_tnzrender_options (tnzrender_options/). Run it again after changing a
seed; the output is the same bytes every time."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Little-endian, field by field as the record lies in the file (112 bytes).
HEAD = struct.Struct("<4sbbHIBBBbBBHHBbbBbbbb")  # offsets 0..29
CURVE = struct.Struct("<16hhhBBBB")  # 40 bytes
assert HEAD.size == 30 and CURVE.size == 40

DEFAULT_X = [0, 14, 28, 43, 57, 71, 85, 100]


def curve(points=None, varfreq=0, varprop=0, vartype=0, varvartype=0, form=0, filler=0):
    points = points or [(x, 50) for x in DEFAULT_X]
    flat = [v for p in points for v in p]
    return CURVE.pack(*flat, varfreq, varprop, vartype, varvartype, form, filler)


def record(signature=b"TNZ1", bitrate=8, stereo=0, frequency=11025, length=11025,
           basewave=0, filt=0, function=0, deformlevel=0, deformspeed=1, deformtype=0,
           wcutfreq=0, wcutlength=0, wavecuttype=0, ampvarprop=0, ampvarzline=0,
           ampvartype=0, frevarprop=0, frevartype=0, zlinelevel=0, zlinetype=0,
           envelope=None, pitch=None, filler=b"\0\0"):
    head = HEAD.pack(signature, bitrate, stereo, frequency, length, basewave, filt, function,
                     deformlevel, deformspeed, deformtype, wcutfreq, wcutlength, wavecuttype,
                     ampvarprop, ampvarzline, ampvartype, frevarprop, frevartype, zlinelevel,
                     zlinetype)
    data = head + (envelope or curve()) + (pitch or curve()) + filler
    assert len(data) == 112
    return data


def tnz_seeds():
    default = record()
    # The largest legal sound with every block at its extreme: ten seconds at
    # 44100 Hz, 16 bits, cuts, deformation and both variations at 100 %.
    largest = record(
        bitrate=16, frequency=44100, length=441000, basewave=22, filt=9, function=22,
        deformlevel=100, deformspeed=32, deformtype=2, wcutfreq=10000, wcutlength=5000,
        wavecuttype=5, ampvarprop=100, ampvarzline=-1, ampvartype=1, frevarprop=127,
        frevartype=1, zlinelevel=127, zlinetype=1,
        envelope=curve([(0, -50), (1, 50), (2, -50), (3, 50), (4, -50), (5, 50), (99, -50),
                        (100, 50)], varfreq=100, varprop=100, vartype=3, varvartype=4, form=3),
        pitch=curve([(0, 200), (93, 0), (94, 200), (95, 0), (96, 200), (97, 0), (98, 200),
                     (100, 0)], varfreq=100, varprop=100, vartype=0, varvartype=1, form=0))
    # Every field outside what validation allows.
    wild = curve([(-32768, 32767), (32767, -32768), (-1, -1), (200, 300), (0, 0), (5, 5),
                  (32767, 32767), (-32768, -32768)], varfreq=-32768, varprop=32767,
                 vartype=255, varvartype=255, form=255, filler=0xAA)
    out_of_range = record(
        bitrate=127, stereo=-1, frequency=0, length=0xFFFFFFFF, basewave=255, filt=255,
        function=255, deformlevel=-128, deformspeed=0, deformtype=255, wcutfreq=65535,
        wcutlength=65535, wavecuttype=255, ampvarprop=-128, ampvarzline=1, ampvartype=255,
        frevarprop=-128, frevartype=-128, zlinelevel=-128, zlinetype=-128, envelope=wild,
        pitch=wild, filler=b"\xff\xff")
    # The cases the renderer's formulas divide by zero in.
    zero_divisors = record(ampvarprop=100, ampvartype=1, wcutfreq=1, wcutlength=0,
                           wavecuttype=5)
    crevace_single = record(wcutfreq=1, wcutlength=100, wavecuttype=4, length=2000)
    # NaN and infinities: square root of a negative sine, tangent, logarithm.
    nan16 = record(bitrate=16, function=8, frequency=22050, length=2205)
    inf8 = record(basewave=10, function=12, filt=6, length=1102)
    # Pitch variation beyond 100 % turns the pitch below zero.
    backwards = record(pitch=curve(varfreq=4, varprop=100, vartype=1, varvartype=1))
    return {
        "default.tnz": default,
        "largest_16bit.tnz": largest,
        "out_of_range.tnz": out_of_range,
        "zero_divisors.tnz": zero_divisors,
        "crevace_single_cut.tnz": crevace_single,
        "nan_16bit.tnz": nan16,
        "infinity_8bit.tnz": inf8,
        "pitch_backwards.tnz": backwards,
        "short.tnz": default[:60],
        "signature_only.tnz": b"TNZ1",
        "truncated_signature.tnz": b"TN",
        "wrong_signature.tnz": b"TNZ2" + default[4:],
        "lower_case.tnz": b"tnz1" + default[4:],
        "trailing_bytes.tnz": default + bytes(range(100)),
    }


def option_seeds():
    lines = [
        ["-o", "out.wav", "-s", "123", "in.tnz"],
        ["--bits=16", "--rate=44100", "--seconds=0.5", "a.tnz"],
        ["-b8", "-r22050", "-l2.", "-oout", "f.tnz"],
        ["--output", "dir", "--seed", "4294967295", "a.tnz", "b.tnz"],
        ["-i", "x.tnz", "y.tnz"],
        ["--help"],
        ["--version"],
        ["--", "-x.tnz", "-"],
        ["--info=1", "a.tnz"],
        ["-s", "4294967296", "a.tnz"],
        ["-l", ".5", "-l", "10", "a.tnz"],
        ["-o"],
    ]
    return {"args_%02d" % i: b"\0".join(a.encode() for a in line)
            for i, line in enumerate(lines)}


def write(folder, files):
    path = os.path.join(HERE, folder)
    os.makedirs(path, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(path, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    write("tnzfile", tnz_seeds())
    write("tnzrender_options", option_seeds())
