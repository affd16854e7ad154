#!/usr/bin/env bash
# The File menu on one program start: Open of a parameter file shows it, Save
# writes it back byte for byte, New shows the defaults, Open of the saved file
# gives back the panels; files that are not TNZ1 files are refused with the
# load alert and change nothing; a save that cannot be made shows the save
# alert; the file selector starts in the current folder, then in the folder
# of the file last opened or saved.
source "$(dirname "$0")/lib.sh"
e2e_start_x

RUN="$E2E_WORK/run"
mkdir -p "$RUN/sub"
fixture() { python3 "$TNZ_SOURCE/tests/cli/tnz_fixture.py" "$@"; }
# A sound unlike the default in every panel, without random parts (its graphs
# are drawn the same every time), with filler bytes that only a byte-exact
# save keeps.
fixture "$RUN/a.TNZ" basewave=1 filter=1 bitrate=16 frequency=22050 length=33075 \
  filler0=5 filler1=7 envelope.varfreq=4 envelope.varprop=20 envelope.vartype=1 \
  pitch.pointformtype=1
cp "$RUN/a.TNZ" "$RUN/version.TNZ"
printf 'TNZ2' | dd of="$RUN/version.TNZ" conv=notrunc status=none
head -c 2 "$RUN/a.TNZ" >"$RUN/tiny.TNZ"
head -c 60 "$RUN/a.TNZ" >"$RUN/short.TNZ"

PAPER="255 225 225" # the General Info panel's empty lower part, under the selector
file_menu() {       # ROW: 0 New, 1 Open Tnz, 2 Save Tnz
  menu_entry $MENU_FILE_X "$1"
}
# selected NAME: after the file selector closed, waits for the program to
# finish drawing (an alert stays until answered) and shoots NAME.
selected() {
  wait_pixel 505 375 $PAPER 30 || fail "$1: the file selector closes"
  wait_still 30 || fail "$1: the screen settles"
  shot "$1"
}
# open_file NAME TEXT / save_file NAME TEXT: the menu entry, TEXT typed into
# the selector; NAME-before is the screen before, NAME the one after.
open_file() {
  shot "$1-before"
  file_menu 1
  file_select_type "$1-before" "$2"
  selected "$1"
}
save_file() {
  shot "$1-before"
  file_menu 2
  file_select_type "$1-before" "$2"
  selected "$1"
}
# alert_shown NAME LONGEST: the alert over NAME-before is centred and as wide
# as its longest line (8 pixels a character, 32 of margin); C closes it and
# leaves the screen as it was.
alert_shown() {
  read -r w h x y <<<"$(changed_box "$1-before" "$1" 640x422+0+14)"
  check "$1: the alert is as wide as its longest line, $2 characters" test "${w:-0}" -eq $((8 * $2 + 32))
  check "$1: the alert is centred" test "${x:-0}" -eq $(((640 - ${w:-0}) / 2))
  key c
  wait_still 30
  shot "$1-closed"
  check "$1: C closes it; the screen is as before" same_area "$1-before" "$1-closed" $SCREEN
}
# The drawn pointer may show in the corner where shots park it: areas leave
# out the bottom rows.
SCREEN=640x470+0+0
FORM=640x456+0+14 # below the menu bar

tnz_start_main || { fail "main form shows"; e2e_finish; }
shot default

# --- Open, Save, New, Open the saved file. -----------------------------------
open_file opened a # the extension is added: a.TNZ
for area in "200x100+20+40 waveform graph" "220x110+230+30 waveform panel" \
  "220x110+230+170 envelope panel" "220x110+230+310 pitch panel" "140x350+480+40 General Info panel"; do
  check "Open a.TNZ changes the ${area#* }" test -n "$(changed_box default opened "${area%% *}")"
done

save_file saved saved
check "Save writes saved.TNZ, 112 bytes" test "$(stat -c %s "$RUN/saved.TNZ" 2>/dev/null)" = 112
check "Save gives back every byte of the file opened, filler bytes included" \
  cmp -s "$RUN/a.TNZ" "$RUN/saved.TNZ"
check "after Save the form shows the same sound" same_area opened saved "$FORM"

shot new-before
file_menu 0
wait_still 30
shot new
check "New shows the defaults at once" same_area default new "$FORM"

open_file reopened saved.TNZ
check "Open of the saved file gives back the panels and graphs" same_area opened reopened "$FORM"

# --- Files that are not TNZ1 files change nothing. ---------------------------
for name in version.TNZ tiny.TNZ short.TNZ absent.TNZ; do
  open_file "load-$name" "$name"
  path="$RUN/$name"
  alert_shown "load-$name" $((${#path} + 15)) # "Error loading :" and the path
done
save_file kept kept
check "after the refused files the record is the one opened" cmp -s "$RUN/a.TNZ" "$RUN/kept.TNZ"

# --- A save that cannot be made. ---------------------------------------------
save_file save-fails no-such-folder/sound
path="$RUN/no-such-folder/sound.TNZ"
alert_shown save-fails ${#path}
check "nothing was written" test ! -e "$RUN/no-such-folder"

# --- The selector starts in the folder of the last file; Esc cancels. --------
save_file in-sub sub/inner
check "a save into a subfolder lands there" test -f "$RUN/sub/inner.TNZ"
save_file in-run outer
check "the next selector starts in the folder of the file last saved" \
  test -f "$RUN/sub/outer.TNZ" -a ! -e "$RUN/outer.TNZ"
shot cancel-before
file_menu 1
wait_change cancel-before 300x40+120+90 30 || fail "the selector opens"
key Escape
selected cancelled
check "Esc in the selector changes nothing" same_area cancel-before cancelled $SCREEN

click 590 455
tnz_exit_status 20
check "Exit ends with status 0" test "$EXIT_STATUS" -eq 0

e2e_finish
