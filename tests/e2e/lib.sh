#!/usr/bin/env bash
# Shared helpers for the end-to-end tests: a private Xvfb, the real program
# with its sound routed to a WAV file, simulated input and pixel checks.
# A test sources this file, calls e2e_start_x, then tnz_start, and ends
# through the program's own UI; e2e_cleanup (on EXIT) stops what is left.
set -uo pipefail

: "${TONZEKA:?TONZEKA must name the program binary}"
: "${TNZ_SOURCE:=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
: "${TNZ_BUILD:=$TNZ_SOURCE/build}"

E2E_WORK=$(mktemp -d /tmp/tnz-e2e.XXXXXX)
E2E_XPID=""
E2E_PID=""
E2E_FAILS=0

# A program whose X server went away can ignore SIGTERM: after a grace
# period it gets SIGKILL, so a failed test never hangs until ctest's timeout.
e2e_stop() {
  local pid="$1" i
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for i in $(seq 30); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null
}
e2e_cleanup() {
  e2e_stop "$E2E_PID"
  e2e_stop "$E2E_XPID"
  wait 2>/dev/null
  if [ "$E2E_FAILS" -eq 0 ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_WORK"; fi
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; E2E_FAILS=$((E2E_FAILS + 1)); }
ok() { echo "ok: $*"; }
# check DESCRIPTION COMMAND...: records a failure when the command fails.
check() { local d="$1"; shift; if "$@"; then ok "$d"; else fail "$d"; fi; }
e2e_finish() {
  if [ "$E2E_FAILS" -ne 0 ]; then echo "$E2E_FAILS check(s) failed; files kept in $E2E_WORK" >&2; exit 1; fi
  exit 0
}

# Starts Xvfb on the first free display and waits until it answers.
# E2E_SCREEN may give another size than the program's (WxHxDEPTH).
e2e_start_x() {
  local n=${E2E_DISPLAY_BASE:-90}
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${E2E_SCREEN:-640x480x24}" -nolisten tcp >"$E2E_WORK/xvfb.log" 2>&1 &
  E2E_XPID=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2; exit 1
}

# A private HOME whose ALSA default writes everything played to played.wav.
# Its .config is the program's configuration folder (XDG_CONFIG_HOME unset).
e2e_sound_home() {
  mkdir -p "$E2E_WORK/home"
  cat >"$E2E_WORK/home/.asoundrc" <<ASOUND
pcm.!default { type plug; slave { pcm "wavfile"; format S16_LE; rate 44100; channels 2 } }
pcm.wavfile { type file; slave.pcm "null"; file "$E2E_WORK/played.wav"; format "wav" }
ASOUND
}

# tnz_start [args...]: starts the program in $E2E_WORK/run (copying the picture
# datafile there unless E2E_NO_DATAFILE is set). E2E_PROGRAM_ENV may hold
# extra NAME=VALUE words (without blanks) for the program's environment.
tnz_start() {
  e2e_sound_home
  mkdir -p "$E2E_WORK/run"
  if [ -z "${E2E_NO_DATAFILE:-}" ] && [ -f "$TNZ_BUILD/data/tnzdata.dat" ]; then
    cp "$TNZ_BUILD/data/tnzdata.dat" "$E2E_WORK/run/"
  fi
  (cd "$E2E_WORK/run" && exec env -u XDG_CONFIG_HOME HOME="$E2E_WORK/home" ${E2E_PROGRAM_ENV:-} "$TONZEKA" "$@") \
    >"$E2E_WORK/program.log" 2>&1 &
  E2E_PID=$!
}

# e2e_comma_locale: a German locale, whose numbers have a decimal comma, built
# into the work folder with localedef; the program then starts under it as a
# user's desktop would start it.
e2e_comma_locale() {
  mkdir -p "$E2E_WORK/locale"
  localedef -i de_DE -f UTF-8 "$E2E_WORK/locale/de_DE.UTF-8" >/dev/null 2>&1
  [ "$(LOCPATH="$E2E_WORK/locale" LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" = "," ] ||
    return 1
  E2E_PROGRAM_ENV="LOCPATH=$E2E_WORK/locale LC_ALL=de_DE.UTF-8 ${E2E_PROGRAM_ENV:-}"
}

# Waits for the program to end; prints its exit status (124 on timeout).
tnz_wait_exit() {
  local t="${1:-10}" i
  for i in $(seq $((t * 10))); do
    if ! kill -0 "$E2E_PID" 2>/dev/null; then
      wait "$E2E_PID"; local rc=$?; E2E_PID=""; echo "$rc"; return 0
    fi
    sleep 0.1
  done
  echo 124
}

# tnz_exit_status [timeout_s]: tnz_wait_exit that sets EXIT_STATUS in the
# calling shell. Called inside $(...), tnz_wait_exit runs in a subshell that
# cannot wait for the program, and prints -1 when the program ends while it polls.
tnz_exit_status() {
  tnz_wait_exit "$@" >"$E2E_WORK/_status"
  EXIT_STATUS=$(cat "$E2E_WORK/_status")
}

# Where the menu bar's titles lie (x of a point on each; y 5), and the left
# edge of the menus they drop down (their entries lie 12 pixels apart from y 21).
MENU_FILE_X=20
MENU_EDIT_X=70
MENU_PARAMETER_X=128
MENU_CREATE_X=218
MENU_HELP_X=269
# menu_entry TITLE_X ROW: drops the menu down and clicks its entry ROW (0 first)
# once the menu shows, holding the button long enough for a busy program's
# menu loop to see it: a shorter or earlier click is lost under load.
menu_entry() {
  shot _menu_before
  click "$1" 5
  wait_change _menu_before "60x10+$(($1 - 5))+18" 10 || echo "menu at $1 did not drop down" >&2
  xdotool mousemove $(($1 + 10)) $((21 + 12 * $2)) sleep 0.2 mousedown 1 sleep 0.25 mouseup 1
  sleep 0.3
}

mouse_park() { xdotool mousemove 639 479; sleep 0.1; }
click() { xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.05 mouseup 1; sleep 0.3; }
key() { xdotool key "$@"; sleep 0.2; }
type_text() { xdotool type --delay 50 -- "$1"; sleep 0.2; }  # "--": texts may start with "-"

# shot NAME: screenshot of the root window into $E2E_WORK/NAME.png (pointer parked first).
shot() { mouse_park; import -window root "$E2E_WORK/$1.png"; }
# pixel NAME X Y: prints "R G B" of a screenshot pixel (0..255).
pixel() {
  convert "$E2E_WORK/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r+0.5)] %[fx:int(255*p{'"$2,$3"'}.g+0.5)] %[fx:int(255*p{'"$2,$3"'}.b+0.5)]' info:
}
# near "R G B" R G B [tol]: true when every channel is within tol (default 8).
near() {
  local got=($1) tol="${5:-8}"
  local d i  # i local: callers poll in loops of their own i
  for i in 0 1 2; do
    local want=$(( i == 0 ? $2 : (i == 1 ? $3 : $4) ))
    d=$(( got[i] - want )); [ $d -lt 0 ] && d=$(( -d ))
    [ $d -gt "$tol" ] && return 1
  done
  return 0
}
# pixel_is NAME X Y R G B [tol]
pixel_is() { near "$(pixel "$1" "$2" "$3")" "$4" "$5" "$6" "${7:-8}"; }
# count_color NAME X Y W H R G B [tol]: prints how many pixels of the W x H
# area at X,Y of a screenshot are within tol (default 8) of the colour.
count_color() {
  local tol="${9:-8}"
  convert "$E2E_WORK/$1.png" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -v r="$6" -v g="$7" -v b="$8" -v t="$tol" -F'[(),]' '
      NR > 1 { d1 = $3 - r; d2 = $4 - g; d3 = $5 - b
               if (d1 <= t && -d1 <= t && d2 <= t && -d2 <= t && d3 <= t && -d3 <= t) n++ }
      END { print n + 0 }'
}
# changed_box A B [WxH+X+Y]: "W H X Y" of the smallest box holding every pixel
# that differs between screenshots A and B, within the given area (default the
# whole screen); empty output when they are equal there.
changed_box() {
  local area="${3:-640x480+0+0}"
  # A black border makes the trim start from an unchanged corner.
  convert "$E2E_WORK/$1.png" "$E2E_WORK/$2.png" -compose difference -composite \
    -crop "$area" +repage -threshold 1% -bordercolor black -border 1 -format '%@' info: \
    2>/dev/null | tr 'x+' '  ' |
    awk -v a="$area" '$1 > 0 && $2 > 0 { split(a, g, /[x+]/); print $1, $2, $3 - 1 + g[3], $4 - 1 + g[4] }'
}
# same_area A B WxH+X+Y: true when the area is identical in screenshots A and B.
same_area() {
  test "$(compare -metric AE -extract "$3" "$E2E_WORK/$1.png" "$E2E_WORK/$2.png" null: 2>&1)" = 0
}

# wait_change NAME [WxH+X+Y] [timeout_s]: polls screenshots until the area
# differs from screenshot NAME (pointer parked first, as shot does); the last
# poll is kept as _change.png.
wait_change() {
  local area="${2:-640x480+0+0}" t="${3:-10}" i
  mouse_park
  for i in $(seq $((t * 4))); do
    import -window root "$E2E_WORK/_change.png" 2>/dev/null &&
      ! same_area "$1" _change "$area" && return 0
    sleep 0.25
  done
  return 1
}

# wait_still [timeout_s]: polls screenshots (pointer parked) until two in a
# row are equal, i.e. the program has finished drawing; kept as _still.png.
# The bottom rows are left out: the drawn pointer may show there or not.
wait_still() {
  local t="${1:-10}" i
  mouse_park
  import -window root "$E2E_WORK/_still.png" 2>/dev/null
  for i in $(seq $((t * 4))); do
    sleep 0.25
    import -window root "$E2E_WORK/_still2.png" 2>/dev/null || continue
    same_area _still _still2 640x470+0+0 && return 0
    mv "$E2E_WORK/_still2.png" "$E2E_WORK/_still.png"
  done
  return 1
}

# file_select_type NAME TEXT: waits until the file selector (400 x 300, centred)
# covers screenshot NAME, then types TEXT after the folder it shows and confirms.
file_select_type() {
  wait_change "$1" 300x40+120+90 30 || fail "file selector opens for $2"
  type_text "$2"
  key Return
}

# The sound capture (see e2e_sound_home): its size so far, and what sounded in
# it after a given byte once SECONDS (default 3) more of sound were written:
# "FRAMES PEAK HZ" of the left channel's sounding part, "0 0 0" for silence.
played_bytes() { stat -c %s "$E2E_WORK/played.wav" 2>/dev/null || echo 0; }
played_after() {
  local from="$1" want=$((${2:-3} * 176400)) i
  for i in $(seq 200); do
    [ $(($(played_bytes) - from)) -ge "$want" ] && break
    sleep 0.1
  done
  python3 "$TNZ_SOURCE/tests/e2e/sound_check.py" levels "$E2E_WORK/played.wav" "$from"
}

# wait_pixel X Y R G B [timeout_s]: polls screenshots until the pixel shows.
wait_pixel() {
  local t="${6:-20}" i
  for i in $(seq $((t * 4))); do
    import -window root "$E2E_WORK/_poll.png" 2>/dev/null &&
      pixel_is _poll "$1" "$2" "$3" "$4" "$5" && return 0
    sleep 0.25
  done
  return 1
}

# tnz_start_main [args...]: starts the program and waits until the main form
# shows, pressing the main Enter key now and then to leave the intro's title
# screen (an Enter typed during the intro ends it as soon as the title is up,
# so pressing early costs nothing). The ready pixel lies in the empty lower
# part of the General Info panel, whose paper colour no other screen shows there.
: "${MAIN_READY_X:=610}" "${MAIN_READY_Y:=380}"
: "${MAIN_READY_RGB:=255 225 225}"
tnz_start_main() {
  tnz_start "$@"
  local i
  for i in $(seq 60); do
    import -window root "$E2E_WORK/_poll.png" 2>/dev/null &&
      pixel_is _poll "$MAIN_READY_X" "$MAIN_READY_Y" $MAIN_READY_RGB && return 0
    # One early press normally does it; the later ones are a fallback, spaced
    # so that a spare Enter seldom reaches the main form.
    if [ $((i % 8)) -eq 4 ]; then xdotool key Return; fi
    sleep 0.5
  done
  echo "main form did not show" >&2
  return 1
}

# tnz_focus: gives the program's window the keyboard focus. The windowed
# driver (the "-setup" screen runs in one) gets keys only while focused.
tnz_focus() {
  local w="" i
  for i in $(seq 20); do
    w=$(xdotool search --limit 1 --class allegro 2>/dev/null | head -1)
    [ -n "$w" ] && break
    sleep 0.25
  done
  [ -n "$w" ] && timeout 5 xdotool windowfocus --sync "$w" 2>/dev/null
}

# diff_count A AX AY B BX BY W H: how many pixels of the W x H area at AX,AY
# of screenshot A differ from the same-sized area at BX,BY of screenshot B.
diff_count() {
  convert "$E2E_WORK/$1.png" -crop "$7x$8+$2+$3" +repage "$E2E_WORK/_a.png"
  convert "$E2E_WORK/$4.png" -crop "$7x$8+$5+$6" +repage "$E2E_WORK/_b.png"
  compare -metric AE -fuzz 3% "$E2E_WORK/_a.png" "$E2E_WORK/_b.png" null: 2>&1 | cut -d' ' -f1
}

# set_field X Y TEXT: clicks an edit field near its right end (the cursor
# goes there), empties it and types TEXT.
set_field() {
  click "$1" "$2"
  xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  sleep 0.2
  [ -n "$3" ] && type_text "$3"
  return 0
}

# tnz_exit_discarding: presses Exit; the question about unsaved changes, if
# it comes, is answered Discard. Then tnz_exit_status tells how it ended.
tnz_exit_discarding() {
  shot _before_exit
  click 590 455
  local i
  for i in $(seq 40); do
    kill -0 "$E2E_PID" 2>/dev/null || return 0
    if import -window root "$E2E_WORK/_exit_poll.png" 2>/dev/null &&
      ! same_area _before_exit _exit_poll 400x60+120+200; then
      key d
      return 0
    fi
    sleep 0.25
  done
}

# tnz_save NAME / tnz_open NAME: File > Save Tnz or Open Tnz of NAME in the
# program's folder. tnz_save is true once the file is there.
tnz_save() {
  rm -f "$E2E_WORK/run/$1"
  shot _before_select
  menu_entry $MENU_FILE_X 2
  file_select_type _before_select "$1"
  local i
  for i in $(seq 40); do [ -s "$E2E_WORK/run/$1" ] && { sleep 0.5; return 0; }; sleep 0.1; done
  return 1
}
tnz_open() {
  shot _before_select
  menu_entry $MENU_FILE_X 1
  file_select_type _before_select "$1"
  sleep 1
}
