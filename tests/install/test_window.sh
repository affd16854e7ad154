#!/usr/bin/env bash
# On a screen larger than the program's: "-window" gives a 640 x 480 window
# titled with the program's name, and so does "mode = window" in the
# [graphics] section of the user's configuration when no option is given;
# "-window" outweighs "mode = fullscreen" there, and "-fullscreen" covers the
# whole screen (the 640 x 480 picture centred) although the file says window.
source "$(dirname "$0")/../e2e/lib.sh"
E2E_SCREEN=1024x768x24
e2e_start_x

# The program's window once mapped: its id, or nothing after 20 s.
program_window() {
  local i w
  for i in $(seq 80); do
    w=$(xdotool search --onlyvisible --class allegro 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.25
  done
  return 1
}
# wait_window_pixel WIN X Y R G B: polls shots of the window until the pixel shows.
wait_window_pixel() {
  local i
  for i in $(seq 80); do
    import -window "$1" "$E2E_WORK/_win.png" 2>/dev/null && pixel_is _win "$2" "$3" "$4" "$5" "$6" && return 0
    sleep 0.25
  done
  return 1
}
# One start: the window's size and title, the intro's first picture drawn in
# it, then Enter to the main form and Esc to leave with status 0.
windowed_run() {
  local what="$1" w info
  shift
  tnz_start "$@"
  w=$(program_window) || {
    fail "$what: no window"
    cat "$E2E_WORK/program.log" >&2
    xwininfo -root -tree >&2
    e2e_stop "$E2E_PID"
    E2E_PID=""
    return
  }
  info=$(xwininfo -id "$w")
  check "$what: 640 x 480 window" test "$(awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}' <<<"$info")" = 640x480
  check "$what: titled Tonzeka" grep -q '"Tonzeka"$' <<<"$(head -2 <<<"$info")"
  check "$what: intro picture in the window" wait_window_pixel "$w" 160 120 10 10 60
  check "$what: title screen" wait_window_pixel "$w" 160 80 89 151 100
  timeout 5 xdotool windowfocus --sync "$w" 2>/dev/null
  key Return
  check "$what: main form" wait_window_pixel "$w" "$MAIN_READY_X" "$MAIN_READY_Y" $MAIN_READY_RGB
  timeout 5 xdotool windowfocus --sync "$w" 2>/dev/null
  key Escape
  tnz_exit_status 10; check "$what: Esc ends with status 0" test "$EXIT_STATUS" -eq 0
}

windowed_run "-window" -window
cfgdir="$E2E_WORK/home/.config/tonzeka"
mkdir -p "$cfgdir"
printf '[graphics]\nmode = window\n' >"$cfgdir/allegro.cfg"
windowed_run "[graphics] mode = window"
printf '[graphics]\nmode = fullscreen\n' >"$cfgdir/allegro.cfg"
windowed_run "-window over mode = fullscreen" -window

printf '[graphics]\nmode = window\n' >"$cfgdir/allegro.cfg"
tnz_start -fullscreen
# The intro's first picture lies at 160,120 of the centred 640 x 480 screen.
check "-fullscreen: intro picture centred on the screen" wait_pixel $((192 + 160)) $((144 + 120)) 10 10 60
check "-fullscreen: a window covers the whole screen" \
  grep -qE '^ +0x[0-9a-f]+ .*1024x768\+0\+0' <<<"$(xwininfo -root -children)"
key Return
check "-fullscreen: main form" wait_pixel $((192 + MAIN_READY_X)) $((144 + MAIN_READY_Y)) $MAIN_READY_RGB
key Escape
tnz_exit_status 10; check "-fullscreen: Esc ends with status 0" test "$EXIT_STATUS" -eq 0

e2e_finish
