#!/usr/bin/env bash
# The generated-sample window of the default sound: where it opens, its graph,
# Play at the main form's volume, Export through the file selector, Close and
# Esc, every generated sample released once, and a sound that cannot be made.
source "$(dirname "$0")/lib.sh"
e2e_start_x

# A preloaded tracker logs every sample made and released, and fails to make
# any while $NO_MEMORY exists.
TRACKER="$TNZ_BUILD/tests/libsample_tracker.so"
[ -f "$TRACKER" ] || { fail "sample tracker built at $TRACKER"; e2e_finish; }
SAMPLES="$E2E_WORK/samples.log"
NO_MEMORY="$E2E_WORK/no-memory"
E2E_PROGRAM_ENV="LD_PRELOAD=$TRACKER TNZ_SAMPLE_LOG=$SAMPLES TNZ_FAIL_SAMPLES=$NO_MEMORY"
# Under a sanitizer build the tracker comes after the sanitizer's runtime.
# Allegro's sound driver keeps a few bytes to the end, which the leak check
# reports (exit status 23); so the leak report is read below.
SANITIZED=""
if ldd "$TONZEKA" | grep -q libasan; then
  SANITIZED=yes
  E2E_PROGRAM_ENV="$E2E_PROGRAM_ENV ASAN_OPTIONS=verify_asan_link_order=0:exitcode=23"
fi

# The default sound as the headless renderer makes it (it has no random part).
python3 "$TNZ_SOURCE/tests/cli/tnz_fixture.py" "$E2E_WORK/default.tnz"
"$TNZ_BUILD/cli/tnzrender" -o "$E2E_WORK/expected.wav" "$E2E_WORK/default.tnz" ||
  fail "reference render"
expected_hz=$(python3 "$TNZ_SOURCE/tests/e2e/sound_check.py" pitch "$E2E_WORK/expected.wav")

WINDOW=620x380+10+50  # the window after centring: x 10..629, y 50..429
GRAPH=600x300+20+70
TITLE_RGB="89 151 100" # the window's title bar at 320,58
play() { click 60 400; }
export_button() { click 140 400; }
close_button() { click 220 400; }

samples_since() { tail -n +$((mark + 1)) "$SAMPLES"; }
# generate NAME: shot NAME-before, Generate, and the open window as NAME; notes
# the sample that Generate made.
generate() {
  shot "$1-before"
  mark=$(wc -l <"$SAMPLES")
  click 55 455
  wait_pixel 320 58 $TITLE_RGB 30 || fail "$1: the window opens"
  shot "$1"
  made=$(samples_since | awk '$1 == "create" { p = $2 } END { print p }')
  check "$1: Generate made a sample" test -n "$made" -a "$made" != "(nil)"
}
# back_to_form NAME: after the window closed, the form is as before Generate
# and the sample is released, once.
back_to_form() {
  wait_pixel "$MAIN_READY_X" "$MAIN_READY_Y" $MAIN_READY_RGB 30 || fail "$1: the main form shows"
  shot "$1-after"
  check "$1: the screen under the window is restored" same_area "$1-before" "$1-after" "$WINDOW"
  check "$1: the sample is released once" test "$(samples_since | grep -c "^destroy $made ")" -eq 1
}
not_pixel_is() { ! pixel_is "$@"; }
within() { # VALUE WANT PERCENT
  [ $(($1 * 100)) -ge $(($2 * (100 - $3))) ] && [ $(($1 * 100)) -le $(($2 * (100 + $3))) ]
}

tnz_start_main || { fail "main form shows"; e2e_finish; }

# --- The window and its graph. -----------------------------------------------
generate gen
read -r w h x y <<<"$(changed_box gen-before gen 640x436+0+0)"
check "window spans x 10..629, y 50..429" test "$w $h $x $y" = "620 380 10 50"
check "graph: black ground" test "$(count_color gen 20 70 600 300 0 0 0)" -gt 90000
check "graph: zero line on row 150 is grey where no trace crosses it" \
  test "$(($(count_color gen 20 220 600 1 150 150 150) + $(count_color gen 20 220 600 1 50 255 50)))" -eq 600
check "graph: grey only on row 150" \
  test "$(count_color gen 20 70 600 300 150 150 150)" -eq "$(count_color gen 20 220 600 1 150 150 150)"
check "graph: the green trace comes within 10 rows of the top" test "$(count_color gen 20 70 600 10 50 255 50)" -gt 0
check "graph: and within 10 rows of the bottom" test "$(count_color gen 20 360 600 10 50 255 50)" -gt 0
convert "$E2E_WORK/gen.png" -crop "$GRAPH" +repage -depth 8 "$E2E_WORK/graph.ppm"
read -r points missing <<<"$(python3 "$TNZ_SOURCE/tests/e2e/sound_check.py" trace \
  "$E2E_WORK/graph.ppm" "$E2E_WORK/expected.wav" 11025)"
check "graph: every 18th sample of the sound is a point of the trace ($missing of $points off)" \
  test "$points" -gt 500 -a "$missing" -eq 0

# --- Play at the slider's 128. --------------------------------------------------
from=$(played_bytes)
play
read -r frames peak_128 hz <<<"$(played_after "$from")"
check "Play: one second sounds ($frames frames at 44100 Hz)" within "$frames" 44100 2
check "Play: at the sound's pitch ($hz Hz, the file has $expected_hz Hz)" within "$hz" "$expected_hz" 3
check "Play: audible (peak $peak_128)" test "$peak_128" -gt 1000

# --- Export: a name without extension gets ".WAV"; then a folder that does not exist.
shot before-export
export_button
file_select_type before-export out
for _ in $(seq 20); do [ -f "$E2E_WORK/run/out.WAV" ] && break; sleep 0.25; done
out="$E2E_WORK/run/out.WAV"
check "Export writes out.WAV" test -f "$out"
check "soxi: mono" test "$(soxi -c "$out")" = 1
check "soxi: 11025 Hz" test "$(soxi -r "$out")" = 11025
check "soxi: 8 bits" test "$(soxi -b "$out")" = 8
# 11025 samples and the pad byte that evens the data chunk: one silent sample more.
check "soxi: 11025 samples and the pad byte" test "$(soxi -s "$out")" = 11026
check "the file is the sound the renderer makes" cmp -s "$out" "$E2E_WORK/expected.wav"
check "Python's wave module reads it at the sound's pitch" \
  test "$(python3 "$TNZ_SOURCE/tests/e2e/sound_check.py" pitch "$out")" = "$expected_hz"

shot exported
export_button
bad="$E2E_WORK/run/no-such-folder/exported.WAV"
file_select_type exported no-such-folder/exported
wait_change exported 640x380+0+0 30 || fail "the save alert shows"
shot save-alert
# The alert is as wide as its longest line, the path, plus 32 pixels; centred.
read -r w h x y <<<"$(changed_box exported save-alert 640x436+0+0)"
check "save alert: as wide as the path (${#bad} characters)" test "$w" -eq $((8 * ${#bad} + 32))
check "save alert: centred" test "$x" -eq $(((640 - w) / 2))
key c
shot save-alert-closed
check "C closes the alert; the window stays as it was" same_area exported save-alert-closed 640x470+0+0
check "nothing was written" test ! -e "$E2E_WORK/run/no-such-folder"

close_button
back_to_form gen

# --- Volume 0 is silent; Esc closes the window. -------------------------------
click 481 412
key Home
key shift+Tab shift+Tab # the focus back on Generate, so that its click changes no other component
generate quiet
from=$(played_bytes)
play
read -r frames peak hz <<<"$(played_after "$from")"
check "Play at volume 0 is silent (peak $peak)" test "$peak" -eq 0
key Escape
back_to_form quiet

# --- Volume 255 plays twice as loud as 128. -----------------------------------
click 481 412
key End
key shift+Tab shift+Tab
generate loud
from=$(played_bytes)
play
read -r frames peak hz <<<"$(played_after "$from")"
check "Play at volume 255: twice the peak at 128 ($peak, $peak_128)" within "$peak" $((2 * peak_128)) 10
close_button
back_to_form loud

# --- A sound that cannot be made: an alert, no window, the form goes on. ------
touch "$NO_MEMORY"
shot no-memory-before
click 55 455
wait_change no-memory-before 640x436+0+0 30 || fail "an alert shows"
shot no-memory
rm -f "$NO_MEMORY"
check "no window opens" not_pixel_is no-memory 320 58 $TITLE_RGB
read -r w h x y <<<"$(changed_box no-memory-before no-memory 640x436+0+0)"
check "the alert is as wide as its longest line" test "$w" -eq $((8 * 34 + 32))
key c
shot no-memory-after
check "the alert leaves the form as it was" same_area no-memory-before no-memory-after "$WINDOW"
generate again
key Escape
back_to_form again

# --- The Create menu: Alt+C and an item replace the record, redraw the form
# and play the new sound once, as long as the record says. -------------------
GRAPHS=200x380+20+40 # the three preview graphs
# create NAME Y: Alt+C, then the item on row Y of the drop-down; the form
# before is NAME-before, after NAME; notes where the capture stood.
create() {
  shot "$1-before"
  from=$(played_bytes)
  mark=$(wc -l <"$SAMPLES")
  key alt+c
  wait_change "$1-before" 120x120+140+14 10 || fail "$1: Alt+C opens the Create menu"
  click $((MENU_CREATE_X + 15)) "$2"
  wait_change "$1-before" 640x466+0+14 20 || fail "$1: the form changes"
  wait_still 10
  shot "$1"
}
create pickup 21
check "Pickup/Coin: the panels change" test -n "$(changed_box pickup-before pickup 220x390+230+30)"
made=$(samples_since | awk '$1 == "create" && $2 != "(nil)" { n = $3 } END { print n }')
check "Pickup/Coin: a new sample is made ($made samples)" test -n "$made"
read -r frames peak hz <<<"$(played_after "$from" 2)"
want=$((${made:-0} * 4)) # 11025 Hz samples played at 44100 Hz
check "Pickup/Coin: one sound of the new record's length sounds ($frames of $want frames)" \
  test "$frames" -ge $((want * 3 / 4)) -a "$frames" -le $((want * 102 / 100))
check "Pickup/Coin: bit depth and frequency stay as they were" \
  same_area pickup-before pickup 140x48+480+40
check "Pickup/Coin: audible (peak $peak)" test "$peak" -gt 1000
create pickup2 21
check "Pickup/Coin again: another variation" test -n "$(changed_box pickup pickup2 "$GRAPHS")"
create mutate 117
check "Mutate: the graphs or the panels change" test -n "$(changed_box pickup2 mutate 640x466+0+14)"
read -r frames peak hz <<<"$(played_after "$from" 2)"
check "Mutate: the new sound plays (peak $peak)" test "$peak" -gt 1000

click 590 455
tnz_exit_status 20
rc=$EXIT_STATUS
if [ -n "$SANITIZED" ] && [ "$rc" -eq 23 ] && grep -q 'ERROR: LeakSanitizer' "$E2E_WORK/program.log"; then
  rc=0 # the leak report of a normal exit, read below
fi
check "Exit ends with status 0 ($rc)" test "$rc" -eq 0

# --- Every sample made was released exactly once. -----------------------------
read -r failed errors live <<<"$(awk '
  $1 == "create" && $2 == "(nil)" { failed++; next }
  $1 == "create" { if (alive[$2]) errors++; alive[$2] = 1 }
  $1 == "destroy" { if (!alive[$2]) errors++; delete alive[$2] }
  END { n = 0; for (p in alive) n++; print failed + 0, errors + 0, n }' "$SAMPLES")"
check "samples: none released twice or without being made" test "$errors" -eq 0
check "samples: none left at exit" test "$live" -eq 0
check "samples: the one that could not be made" test "$failed" -eq 1
if [ -n "$SANITIZED" ]; then
  log="$E2E_WORK/program.log"
  check "sanitizer: no memory error" test "$(grep -c 'ERROR: AddressSanitizer' "$log")" -eq 0
  check "sanitizer: no sample leaked" test "$(grep -c 'in create_sample' "$log")" -eq 0
fi

e2e_finish
