#!/usr/bin/env bash
# tnzrender as a whole process against `sox -n` synthesising a sine of the
# same format into a file: medians of several alternating runs, their ratio
# (target: at most 0.5 for the sine record, 1.0 for the busy one) and
# tnzrender's peak memory (target: under 16 MB). tnzrender syncs a file it
# replaces before renaming it over the old one, which sox does not; both
# also write to /dev/null (no sync) to show the rest of the process.
# Prints figures only; it never fails on them.
set -euo pipefail

: "${TNZ_SOURCE:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
: "${TNZ_BUILD:=$TNZ_SOURCE/build}"
RUNS="${RUNS:-9}"
TNZRENDER="$TNZ_BUILD/cli/tnzrender"
[ -x "$TNZRENDER" ] || { echo "bench_tnzrender: no $TNZRENDER (build first)" >&2; exit 1; }
command -v sox >/dev/null || { echo "bench_tnzrender: sox is missing" >&2; exit 1; }
PYTHON=python3
[ -x /usr/bin/python3 ] && PYTHON=/usr/bin/python3

WORK=$(mktemp -d /tmp/tnz-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
FIXTURE="$TNZ_SOURCE/tests/cli/tnz_fixture.py"
# A plain sine, and a record that exercises every stage of the renderer.
"$PYTHON" "$FIXTURE" "$WORK/sine.tnz" bitrate=16 frequency=44100 length=441000
"$PYTHON" "$FIXTURE" "$WORK/busy.tnz" bitrate=16 frequency=44100 length=441000 basewave=2 \
  function=1 filter=4 deformlevel=20 deformspeed=8 deformtype=2 wcutfreq=50 wcutlength=40 \
  wavecuttype=5 ampvarprop=30 ampvartype=1 frevarprop=20 frevartype=0 zlinelevel=10 zlinetype=1 \
  envelope.varfreq=5 envelope.varprop=40 pitch.varfreq=3 pitch.varprop=30

"$PYTHON" - "$RUNS" "$TNZRENDER" "$WORK" <<'PY'
import os, statistics, sys, time

runs, tnzrender, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
null = os.open(os.devnull, os.O_WRONLY)

cpu = {}

def run(argv, key=None):
    """Wall time in seconds and peak resident memory in KiB of one process;
    its processor time (user + system) is kept under key."""
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=[
        (os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)])
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("bench_tnzrender: %s failed" % " ".join(argv))
    if key:
        cpu.setdefault(key, []).append(usage.ru_utime + usage.ru_stime)
    return elapsed, usage.ru_maxrss

def sox(out):
    return ["sox", "-n", "-r", "44100", "-b", "16", "-c", "1", "-t", "wav", out,
            "synth", "10", "sine", "440"]

cases = [("sine", os.path.join(work, "sine.tnz")), ("busy", os.path.join(work, "busy.tnz"))]
targets = {"sine": 0.5, "busy": 1.0}
times = {name: [] for name, _ in cases}
times["sox"] = []
times["sox null"] = []
times["sine null"] = []
peak = {name: 0 for name, _ in cases}
run(sox(os.path.join(work, "sox.wav")))  # warm the caches once for both sides
for _ in range(runs):
    t, _ = run(sox(os.path.join(work, "sox.wav")), "sox")
    times["sox"].append(t)
    for name, tnz in cases:
        t, rss = run([tnzrender, "-s", "1", "-o", os.path.join(work, name + ".wav"), tnz], name)
        times[name].append(t)
        peak[name] = max(peak[name], rss)
    times["sox null"].append(run(sox(os.devnull))[0])
    times["sine null"].append(run([tnzrender, "-s", "1", "-o", os.devnull, cases[0][1]])[0])

base = statistics.median(times["sox"])
print("tnzrender: 10 s, 44100 Hz, 16-bit, %d runs each, medians" % runs)
print("  sox -n synth sine (baseline)   %7.1f ms" % (1000 * base))
for name, _ in cases:
    m = statistics.median(times[name])
    print("  tnzrender %-4s record          %7.1f ms   ratio %.2f (target <= %.1f)   "
          "peak memory %.1f MB (target < 16 MB)"
          % (name, 1000 * m, m / base, targets[name], peak[name] / 1024))
null_base = statistics.median(times["sox null"])
m = statistics.median(times["sine null"])
print("  to /dev/null: sox %.1f ms, tnzrender sine %.1f ms, ratio %.2f"
      % (1000 * null_base, 1000 * m, m / null_base))
# Processor time does not count the waits of a busy machine or of the sync.
c = {k: statistics.median(v) for k, v in cpu.items()}
print("  processor time: sox %.1f ms, tnzrender sine %.1f ms (ratio %.2f), busy %.1f ms (ratio %.2f)"
      % (1000 * c["sox"], 1000 * c["sine"], c["sine"] / c["sox"], 1000 * c["busy"],
         c["busy"] / c["sox"]))
PY
