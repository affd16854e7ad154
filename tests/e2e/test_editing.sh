#!/usr/bin/env bash
# Editing comfort on one program start: a change, Undo and Redo from the keys
# and the Edit menu (greyed when there is nothing to take back); the file
# shortcuts and the window title; Play, Generate with Space and Export from
# the keys; the point editor's ten-unit keys and a mouse drag; Esc with
# unsaved changes asks, Cancel stays, Discard leaves. Then two short starts:
# Esc with no change leaves at once; Exit with changes and Save writes the file.
source "$(dirname "$0")/lib.sh"
e2e_start_x

RUN="$E2E_WORK/run"
mkdir -p "$RUN"
python3 "$TNZ_SOURCE/tests/cli/tnz_fixture.py" "$RUN/fx.TNZ" basewave=1 filter=1

SCREEN=640x470+0+0
FORM=640x456+0+14 # below the menu bar
CENTRE=400x60+120+200 # where an alert shows
title() { xdotool search --limit 1 --class allegro getwindowname 2>/dev/null; }
# title_is TEXT: polls the window title for a few seconds.
title_is() {
  local i
  for i in $(seq 20); do [ "$(title)" = "$1" ] && return 0; sleep 0.2; done
  echo "title is '$(title)', not '$1'" >&2
  return 1
}
settled() { wait_still 30 || fail "$1: the screen settles"; shot "$1"; }
# A change: the settings dialog's length field to SECONDS, then Accept.
set_length() {
  menu_entry $MENU_PARAMETER_X 0
  sleep 0.5
  set_field 429 236 "$1"
  click 405 290
}
# select_into NAME BEFORE: types NAME into a file selector opened over BEFORE.
select_into() { file_select_type "$2" "$1"; }
# tnz_field FILE OFFSET FORMAT: a value of a saved record (struct format).
tnz_field() {
  python3 -c 'import struct, sys; print(*struct.unpack_from(sys.argv[3], open(sys.argv[1], "rb").read(), int(sys.argv[2])))' \
    "$RUN/$1" "$2" "$3"
}
wait_file() { local i; for i in $(seq 50); do [ -s "$RUN/$1" ] && { sleep 0.3; return 0; }; sleep 0.2; done; return 1; }
# edit_menu NAME: the Edit menu dropped down, shot; Undo and Redo rows as
# "UNDO_BLACK REDO_BLACK" counts of black text pixels (0 when greyed).
edit_menu() {
  shot "$1-before"
  click $MENU_EDIT_X 5
  wait_change "$1-before" 60x10+65+18 10 || echo "the Edit menu did not drop down" >&2
  shot "$1"
  echo "$(count_color "$1" 57 17 130 10 0 0 0) $(count_color "$1" 57 29 130 10 0 0 0)"
  key Escape
}

tnz_start_main || { fail "main form shows"; e2e_finish; }
settled default
check "the title before any file is Tonzeka" title_is "Tonzeka"
read -r undo redo <<<"$(edit_menu menu-start)"
check "at start Undo and Redo are greyed" test "$undo" -eq 0 -a "$redo" -eq 0
check "greyed entries are drawn in the mid colour" test "$(count_color menu-start 57 17 130 22 89 151 100)" -gt 40

# --- A change, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z. ----------------------------------
set_length 2
settled changed
check "the change shows in the General Info panel" test -n "$(changed_box default changed 140x350+480+40)"
read -r undo redo <<<"$(edit_menu menu-changed)"
check "after a change Undo can be chosen, Redo not" test "$undo" -gt 0 -a "$redo" -eq 0
key ctrl+z
settled undone
check "Ctrl+Z restores the panels and graphs pixel for pixel" same_area default undone "$FORM"
read -r undo redo <<<"$(edit_menu menu-undone)"
check "after Undo, Redo can be chosen and Undo not" test "$undo" -eq 0 -a "$redo" -gt 0
key ctrl+y
settled redone
check "Ctrl+Y brings the change back" same_area changed redone "$FORM"
key ctrl+z
settled undone2
check "Ctrl+Z again" same_area default undone2 "$FORM"
key ctrl+shift+z
settled redone2
check "Ctrl+Shift+Z redoes too" same_area changed redone2 "$FORM"
menu_entry $MENU_EDIT_X 0 # Undo from the menu
settled undone3
check "Edit > Undo undoes" same_area default undone3 "$FORM"
menu_entry $MENU_EDIT_X 1
settled redone3
check "Edit > Redo redoes" same_area changed redone3 "$FORM"

# --- Ctrl+S, Ctrl+N, Ctrl+O and the title. ----------------------------------
shot before-save
key ctrl+s
select_into one before-save
check "Ctrl+S writes the file" wait_file one.TNZ
check "the saved record is the changed one: 22050 samples" test "$(tnz_field one.TNZ 8 '<I')" = 22050
check "the title names the saved file" title_is "Tonzeka - one.TNZ"
key ctrl+n
settled new
check "Ctrl+N shows the defaults" same_area default new "$FORM"
check "after New the title has no file" title_is "Tonzeka"
key ctrl+z
settled new-undone
check "New can be undone" same_area changed new-undone "$FORM"
shot before-open
key ctrl+o
select_into fx.TNZ before-open # the selector starts in the folder of one.TNZ
settled opened
check "Ctrl+O opens the file" test -n "$(changed_box new-undone opened 220x110+230+30)"
check "the title names the opened file" title_is "Tonzeka - fx.TNZ"
set_length 3
check "a change marks the title" title_is "Tonzeka - fx.TNZ*"
key ctrl+z
check "undone back to the file, the mark goes" title_is "Tonzeka - fx.TNZ"
settled fx

# --- Ctrl+P plays, F5 opens the sample window where Space plays, Ctrl+E exports.
from=$(played_bytes)
key ctrl+p
read -r frames peak hz <<<"$(played_after "$from" 1)"
check "Ctrl+P plays the sound ($frames frames, peak $peak)" test "${frames:-0}" -gt 10000 -a "${peak:-0}" -gt 1000
settled after-play
check "Ctrl+P opens no window" same_area fx after-play "$FORM"
key F5
check "F5 opens the generated-sample window" wait_pixel 320 58 89 151 100 20
from=$(played_bytes)
key space
read -r frames peak hz <<<"$(played_after "$from" 1)"
check "Space plays in that window ($frames frames)" test "${frames:-0}" -gt 10000
key Escape
settled after-generate
check "Esc closes it" same_area fx after-generate "$FORM"
key ctrl+e
select_into snd after-generate
check "Ctrl+E exports a WAV file" wait_file snd.WAV
# 11025 samples and the pad byte that evens the data chunk, at 11025 Hz.
check "the WAV file holds the sound" \
  test "$(soxi -s "$RUN/snd.WAV" 2>/dev/null) $(soxi -r "$RUN/snd.WAV" 2>/dev/null)" = "11026 11025"

# --- The point editor: ten-unit keys and a mouse drag. ----------------------
# The envelope picture lies at 145,130; point C's button at 391,174.
menu_entry $MENU_PARAMETER_X 2
sleep 0.5
click 391 174 # C at (28, 50)
key shift+Left
key Next
key shift+Down
key Prior
key Return # C at (18, 40)
# E at (57, 50) sits on column 114: pressed there, dragged to column 130, row 20.
xdotool mousemove 260 140 sleep 0.2 mousedown 1 sleep 0.3 mousemove 268 145 sleep 0.3 \
  mousemove 275 150 sleep 0.5 mouseup 1
sleep 0.3
click 455 350 # Accept
settled points
shot before-points
key ctrl+s
select_into pts before-points
check "the record with the moved points is saved" wait_file pts.TNZ
check "Shift+Left, Page Down, Shift+Down, Page Up moved C to (18, 40)" \
  test "$(tnz_field pts.TNZ 38 '<hh')" = "18 40"
check "the drag moved E to (65, 30)" test "$(tnz_field pts.TNZ 46 '<hh')" = "65 30"
check "the other points stayed" test "$(tnz_field pts.TNZ 30 '<hhhhhhhh')" = "0 50 14 50 18 40 43 50"

# --- Esc with unsaved changes asks. -------------------------------------------
set_length 4
settled unsaved
key Escape
check "Esc with unsaved changes shows the alert" wait_change unsaved "$CENTRE" 10
shot alert
check "the program keeps running" kill -0 "$E2E_PID"
key c
settled cancelled
check "Cancel returns to the form as it was" same_area unsaved cancelled $SCREEN
check "after Cancel the program runs on" kill -0 "$E2E_PID"
key Escape
wait_change unsaved "$CENTRE" 10 || fail "the alert shows again"
key d
tnz_exit_status 10
check "Discard leaves with status 0" test "$EXIT_STATUS" -eq 0

# --- Esc with no change leaves at once. ---------------------------------------
tnz_start_main || fail "second start"
key Escape
tnz_exit_status 5
check "Esc with no change leaves at once, status 0" test "$EXIT_STATUS" -eq 0

# --- Exit with a change, Save: the file is written, then the program leaves. --
tnz_start_main || fail "third start"
rm -f "$RUN/kept.TNZ"
set_length 2
settled exit-before
click 590 455
check "Exit with unsaved changes shows the alert" wait_change exit-before "$CENTRE" 10
shot exit-alert
key s
select_into kept exit-alert
tnz_exit_status 10
check "Save leaves with status 0" test "$EXIT_STATUS" -eq 0
check "Save wrote the file first" test "$(tnz_field kept.TNZ 8 '<I')" = 22050

e2e_finish
