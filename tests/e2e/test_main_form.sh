#!/usr/bin/env bash
# The main form of the default sound: its frames, graphs and panels, the
# menus, and the ways out (Exit, Esc); "-setup" first starts no main form.
source "$(dirname "$0")/lib.sh"
e2e_start_x

# --- A plain start: pixels of the form, the menus, then Exit. ---------------
tnz_start_main || { fail "main form shows"; e2e_finish; }
shot main

check "background" pixel_is main 5 475 162 200 169
check "waveform frame: dark outer line" pixel_is main 10 80 89 151 100
check "waveform frame: light inner line" pixel_is main 11 80 200 250 200
check "pitch frame: dark outer line" pixel_is main 200 300 89 151 100
check "button bar is sunken (dark top edge)" pixel_is main 300 440 89 151 100
check "information frame" pixel_is main 470 200 89 151 100

# Waveform graph (20,40 200x100): black ground, the green trace of the
# default sine, and the grey zero line on row 50 where the trace leaves it.
check "waveform graph is mostly black" test "$(count_color main 20 40 200 100 0 0 0)" -gt 15000
check "waveform trace is green" test "$(count_color main 20 40 200 100 50 255 50)" -gt 300
check "waveform trace reaches the top" test "$(count_color main 20 40 200 2 50 255 50)" -gt 3
check "zero line is grey" test "$(count_color main 20 90 200 1 150 150 150)" -gt 100

# Envelope graph (20,180): full-height blue bars, white lines on rows 0 and 99.
check "envelope line on row 0" test "$(count_color main 20 180 200 1 255 255 255)" -ge 199
check "envelope line on row 99" test "$(count_color main 20 279 200 1 255 255 255)" -ge 199
check "envelope bars: dark blue at the middle" test "$(count_color main 20 230 200 1 0 0 200)" -ge 199
check "envelope bars: light blue near the top" test "$(count_color main 20 182 200 1 144 144 248)" -ge 199

# Pitch graph (20,320): the curve on row 75, red bars below it, black above.
check "pitch curve on row 75" test "$(count_color main 20 395 200 1 255 255 255)" -ge 199
check "pitch bars on the bottom row" test "$(count_color main 20 419 200 1 150 50 50)" -ge 199
check "pitch graph black above the bars" test "$(count_color main 20 320 200 50 0 0 0)" -ge 9800

# Panels: paper colour where no text is written, black text where it is.
for p in "440 130 waveform" "440 270 envelope" "440 410 pitch" "610 380 general"; do
  set -- $p
  check "$3 panel paper" pixel_is main "$1" "$2" 255 225 225
done
check "general panel has text" test "$(count_color main 480 40 140 80 0 0 0)" -gt 200
check "volume slider drawn" test "$(count_color main 480 404 140 16 162 200 169)" -lt 2240

# Each menu drops down under its title with one 12-pixel row per entry and
# the width of its longest caption (8 pixels a character, 16 of margin).
menu_box() {  # NAME: the changed area below the bar, "W H X"
  convert "$E2E_WORK/closed.png" "$E2E_WORK/$1.png" -compose difference -composite \
    -crop 640x466+0+14 +repage -threshold 1% -trim -format '%w %h %X' info: | tr -d +
}
shot closed
# Alt and a title's first letter opens the same drop-down from the keyboard.
# The width counts a caption's shortcut text as characters too.
for m in "$MENU_FILE_X file 4 18 7" "$MENU_EDIT_X edit 5 16 55" "$MENU_PARAMETER_X parameter 4 14 103" \
  "$MENU_CREATE_X create 9 11 191" "$MENU_HELP_X help 1 5 255" "alt+f file-key 4 18 7" \
  "alt+e edit-key 5 16 55" "alt+p parameter-key 4 14 103" "alt+c create-key 9 11 191" \
  "alt+h help-key 1 5 255"; do
  set -- $m
  case "$1" in alt+*) key "$1" ;; *) click "$1" 5 ;; esac
  shot "$2"
  read -r w h x <<<"$(menu_box "$2")"
  check "$2 menu: $3 entries" test "$h" -eq $(($3 * 12 + 3))
  check "$2 menu: longest caption $4 characters" test "$w" -eq $(($4 * 8 + 16))
  check "$2 menu under its title" test "$x" -eq "$5"
  key Escape
  shot "$2-closed"
  check "$2 menu closes with Esc, the form stays" test "$(count_color "$2-closed" 0 14 640 466 0 0 0)" -eq \
    "$(count_color closed 0 14 640 466 0 0 0)"
done

# Keyboard: Tab gives Generate the focus; Enter or Space runs its handler as a
# click would, and its pop-up puts back the screen it covered when Esc closes it.
key Tab
shot focused
for k in Return space; do
  key "$k"
  sleep 1
  shot "popup-$k"
  check "$k on the focused button opens its window" pixel_is "popup-$k" 320 58 89 151 100
  key Escape
  sleep 0.3
  shot "after-$k"
  check "pop-up opened by $k restores the screen" \
    test "$(compare -metric AE "$E2E_WORK/focused.png" "$E2E_WORK/after-$k.png" null: 2>&1)" = 0
done

click 590 455
tnz_exit_status 10; check "Exit ends with status 0" test "$EXIT_STATUS" -eq 0

# --- "-setup" after the first argument counts for nothing; Esc leaves. ---------
tnz_start_main somefile -setup || fail "main form shows when -setup is not first"
key Escape
tnz_exit_status 10; check "Esc ends with status 0" test "$EXIT_STATUS" -eq 0

# --- "-setup" first: the setup screen, never the main form. ----------------
tnz_start -setup
shown=no
for _ in $(seq 12); do
  kill -0 "$E2E_PID" 2>/dev/null || break
  import -window root "$E2E_WORK/_setup.png" 2>/dev/null &&
    pixel_is _setup "$MAIN_READY_X" "$MAIN_READY_Y" $MAIN_READY_RGB && shown=yes
  sleep 0.5
done
check "-setup shows no main form" test "$shown" = no
tnz_focus
key Escape
tnz_exit_status 10; rc=$EXIT_STATUS
[ "$rc" -eq 124 ] && key Escape && { tnz_exit_status 10; rc=$EXIT_STATUS; }
check "-setup ends with status 0" test "$rc" -eq 0

e2e_finish
