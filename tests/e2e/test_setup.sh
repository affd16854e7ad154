#!/usr/bin/env bash
# "-setup": the sound setup screen lists Allegro's drivers, plays a test
# sound through the chosen digital driver, saves the choice into the user's
# configuration folder (created by Save) when the current folder has no
# allegro.cfg, and shows a saved choice when opened again.
source "$(dirname "$0")/lib.sh"
e2e_start_x

# The window's title bar (dialog mid-ground green) at the top-left corner.
setup_shows() {
  local i
  for i in $(seq 40); do
    import -window root "$E2E_WORK/_setup.png" 2>/dev/null &&
      pixel_is _setup 100 8 89 151 100 && return 0
    sleep 0.25
  done
  return 1
}
# The digital driver list's box, as a cropped image for comparing.
crop_list() { convert "$E2E_WORK/$1.png" -crop 288x16+16+40 +repage "$E2E_WORK/$2.png"; }

tnz_start -setup
check "setup screen shows" setup_shows
tnz_focus
shot start
check "title bar carries a caption" test "$(count_color start 2 2 316 12 225 250 225)" -gt 20
check "no main form" test "$(count_color start 0 0 640 480 255 225 225)" -eq 0

# Keyboard only: the digital list has the focus. Its rows are "Autodetect",
# the drivers Allegro offers, then "None"; Debian's Allegro offers ALSA alone.
key Return
shot digi-open
check "Enter opens the digital list" test "$(compare -metric AE "$E2E_WORK/start.png" \
  "$E2E_WORK/digi-open.png" null: 2>&1)" -gt 500
key Down Return
shot digi-chosen
crop_list digi-chosen digi-chosen-list
# MIDI list: End picks its last row, "None".
key Tab Return End Return
# Test: the sound goes through ALSA into the capture file of the private HOME.
key Tab Return
sleep 1.5
shot tested
# A failed start would show an alert over the empty band under the MIDI list.
check "test leaves no alert (the driver started)" \
  test "$(count_color tested 20 100 280 8 162 200 169)" -eq 2240
key Tab Return
tnz_exit_status 10; check "Save ends setup with status 0" test "$EXIT_STATUS" -eq 0

cfg="$E2E_WORK/home/.config/tonzeka/allegro.cfg"
check "allegro.cfg written in ~/.config/tonzeka, made by Save" test -f "$cfg"
check "none written in the current folder" test ! -e "$E2E_WORK/run/allegro.cfg"
check "digital driver saved" grep -qx 'digi_card = ALSA' "$cfg"
check "MIDI driver saved as none" grep -qx 'midi_card = 0' "$cfg"
check "under the [sound] section" grep -qx '\[sound\]' "$cfg"
max=$(sox "$E2E_WORK/played.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
check "test sound was played (peak $max)" awk -v m="${max:-0}" 'BEGIN { exit !(m > 0.2) }'

# --- Again: the saved choice is shown; Esc leaves and changes nothing. -------
cp "$cfg" "$E2E_WORK/saved.cfg"
tnz_start -setup
check "setup screen shows again" setup_shows
tnz_focus
shot again
crop_list again again-list
check "the saved digital driver is preselected" test "$(compare -metric AE \
  "$E2E_WORK/digi-chosen-list.png" "$E2E_WORK/again-list.png" null: 2>&1)" = 0
key Escape
tnz_exit_status 10; check "Esc ends setup with status 0" test "$EXIT_STATUS" -eq 0
check "Esc saves nothing" cmp -s "$cfg" "$E2E_WORK/saved.cfg"

# --- The program uses the allegro.cfg of the folder it starts in before the
# user's: with no digital driver chosen there, nothing reaches the capture
# device although the user's file names ALSA. ------------------------------
printf '[sound]\ndigi_card = 0\nmidi_card = 0\n' >"$E2E_WORK/run/allegro.cfg"
rm -f "$E2E_WORK/played.wav"
tnz_start -setup
check "setup screen shows with no digital driver" setup_shows
sleep 1
check "the folder's allegro.cfg is used (no sound device opened)" test ! -s "$E2E_WORK/played.wav"
tnz_focus
key Escape
tnz_exit_status 10; check "Esc ends setup with status 0" test "$EXIT_STATUS" -eq 0

e2e_finish
