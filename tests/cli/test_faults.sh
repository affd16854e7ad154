#!/usr/bin/env bash
# tnzrender against faults around it: named pipes, folders that take no new
# file, names with blanks and letters beyond ASCII, the largest record.
# A full disk and a missing folder are checked in test_render.sh.
source "$(dirname "$0")/lib.sh"

tnz default.tnz

# --- Named pipes ---------------------------------------------------------------
# A pipe that has delivered a short input has no writer left: telling why it
# failed must not wait for another one.
mkfifo short.tnz whole.tnz
printf 'TNZ1 and too short' >short.tnz &
writer=$!
timeout 20 "$TNZRENDER" -o short.wav short.tnz >out.txt 2>err.txt
rc=$?
kill "$writer" 2>/dev/null
wait "$writer" 2>/dev/null
expect "a short input from a pipe fails at once with its reason" \
  '[ "$rc" -eq 1 ] && grep -q "^tnzrender: short.tnz: not a TNZ1 parameter file" err.txt'
cat default.tnz >whole.tnz &
writer=$!
timeout 20 "$TNZRENDER" -s 1 -o whole.wav whole.tnz >out.txt 2>err.txt
rc=$?
kill "$writer" 2>/dev/null
wait "$writer" 2>/dev/null
expect "a whole record from a pipe renders" '[ "$rc" -eq 0 ]'
check "the piped record's sound is read by all" wav_is whole.wav 11025 8 11026

# --- A folder that takes no new file -------------------------------------------
# Permission bits do not hold for root, so as root these runs go as the user
# nobody (setpriv); otherwise as the user running the tests.
as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    "$@"
  fi
}
chmod 755 "$CLI_WORK"
mkdir ro && cp default.tnz ro/kept.tnz && : >ro/kept.wav && chmod 666 ro/kept.wav && chmod 555 ro
if ! as_user test -x "$TNZRENDER"; then
  echo "skip: read-only folder checks (cannot run $TNZRENDER as an unprivileged user)"
else
  as_user "$TNZRENDER" -o ro/new.wav default.tnz >out.txt 2>err.txt
  rc=$?
  expect "a new file in a read-only folder fails with its reason" \
    '[ "$rc" -eq 1 ] && grep -q "^tnzrender: default.tnz: cannot write ro/new.wav: Permission denied$" err.txt'
  as_user "$TNZRENDER" -s 1 ro/kept.tnz >out.txt 2>err.txt
  rc=$?
  expect "a writable file in a read-only folder is replaced" '[ "$rc" -eq 0 ]'
  check "the replaced file is read by all" wav_is ro/kept.wav 11025 8 11026
  expect "nothing was added to the read-only folder" \
    '[ "$(ls -A ro | sort | tr "\n" " ")" = "kept.tnz kept.wav " ]'
fi
chmod 755 ro

# --- Names with blanks and letters beyond ASCII ----------------------------------
in_dir="Ses dosyaları ğüşıöç é"
out_dir="çıktı klasörü 音"
mkdir "$in_dir" "$out_dir"
cp default.tnz "$in_dir/Çok güzel ses.tnz"
run -s 1 "$in_dir/Çok güzel ses.tnz"
expect "an input named with blanks and other letters renders" '[ "$rc" -eq 0 ]'
check "its sound lies beside it" wav_is "$in_dir/Çok güzel ses.wav" 11025 8 11026
run -s 1 -o "$out_dir" "$in_dir/Çok güzel ses.tnz"
check "an output folder with such a name takes it" wav_is "$out_dir/Çok güzel ses.wav" 11025 8 11026
check "both renders are the same" cmp -s "$in_dir/Çok güzel ses.wav" "$out_dir/Çok güzel ses.wav"
run -i "$in_dir/Çok güzel ses.tnz"
check "--info names the input as given" [ "$(head -n 1 out.txt)" = "$in_dir/Çok güzel ses.tnz" ]

# --- The largest record ------------------------------------------------------------
# Ten seconds at 44100 Hz, 16 bits, every field at the end of its range.
tnz largest.tnz bitrate=16 frequency=44100 length=441000 basewave=22 function=22 filter=9 \
  deformlevel=100 deformspeed=32 deformtype=2 wcutfreq=100 wcutlength=50 wavecuttype=5 \
  ampvarprop=100 ampvarzline=-1 ampvartype=4 frevarprop=127 frevartype=2 zlinelevel=100 \
  zlinetype=2 envelope.varfreq=100 envelope.varprop=100 envelope.vartype=3 \
  envelope.varvartype=5 envelope.pointformtype=3 pitch.varfreq=100 pitch.varprop=100 \
  pitch.vartype=3 pitch.varvartype=5 pitch.pointformtype=3
run -s 1 -o largest.wav largest.tnz
expect "the largest record renders" '[ "$rc" -eq 0 ]'
check "its 10 s, 16-bit sound is read by all" wav_is largest.wav 44100 16 441000

finish
