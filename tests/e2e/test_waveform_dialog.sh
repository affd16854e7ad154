#!/usr/bin/env bash
# The waveform dialog opened from Parameter > Waveform: where it shows, what
# Preview makes of typed numbers (field, graph, one second of sound at the
# main volume), and what Accept, Cancel and Esc leave in the record, seen on
# the main form's panels and in the bytes of a saved parameter file.
source "$(dirname "$0")/lib.sh"
e2e_start_x
tnz_start_main || { fail "main form shows"; e2e_finish; }

# Screen places of the form, which is centred 10 pixels right of its layout.
DEFORMLEVEL=(266 188 32 16)
WCUTFREQ=(458 188 48 16)
AMPVARPROP=(266 280 32 13)
FREVARPROP=(474 280 32 13)
ZLINELEVEL=(474 348 32 13)
GRAPH=(120 60 200 100)
PREVIEW="160 420"
CANCEL="400 420"
ACCEPT="480 420"
ZEROLINE_BOX="130 322"
WAVE_PANEL=220x110+230+30      # the main form's waveform text panel
OTHER_PANELS=400x260+230+170   # envelope, pitch and general panels

open_waveform() { menu_entry $MENU_PARAMETER_X 1; sleep 0.5; }
# type_into FIELD TEXT: types into one of the fields above (near its right end).
type_into() { local -n f=$1; set_field $((f[0] + f[2] - 4)) $((f[1] + f[3] / 2)) "$2"; }
# field_as SHOT FIELD REF: the field looks in SHOT as it does in REF.
field_as() { local -n f=$2; same_area "$1" "$3" "${f[2]}x${f[3]}+${f[0]}+${f[1]}"; }
# preview: presses Preview; PLAYED is then "FRAMES PEAK HZ" of what it played.
preview() { local m; m=$(played_bytes); click $PREVIEW; sleep 1.5; PLAYED=$(played_after "$m"); }
# tnz_bytes FILE OFFSET COUNT: the bytes as unsigned decimals.
tnz_bytes() { od -An -tu1 -j "$2" -N "$3" "$E2E_WORK/run/$1" | xargs; }

not() { ! "$@"; }

check "a first save" tnz_save base.tnz
shot main0

# --- Where the form shows. ---------------------------------------------------
open_waveform
shot open
check "form covers 110..530 x 30..450" test "$(changed_box main0 open 640x466+0+14)" = "420 420 110 30"
check "title bar at the form's top" pixel_is open 400 36 89 151 100
check "form's graph shows the main form's waveform" \
  test "$(diff_count open "${GRAPH[0]}" "${GRAPH[1]}" main0 20 40 200 100)" = 0

# --- Preview: in-range texts come back as typed; they are the references. ---
type_into DEFORMLEVEL 100
type_into WCUTFREQ 30000
type_into AMPVARPROP -20
type_into FREVARPROP 0
type_into ZLINELEVEL 0
preview
shot ref
check "the level field changed from 0" not field_as ref DEFORMLEVEL open
check "the cut field changed from 0" not field_as ref WCUTFREQ open

# Out-of-range and non-numeric texts come back limited; a zero-line movement
# changes the graph; the sound lasts one second.
type_into DEFORMLEVEL 150
type_into WCUTFREQ 40000
type_into AMPVARPROP -20
type_into FREVARPROP ab
type_into ZLINELEVEL 50
preview
shot limited
check "150 in the level field shows 100" field_as limited DEFORMLEVEL ref
check "40000 in the cut frequency shows 30000" field_as limited WCUTFREQ ref
check "-20 in the minimum proportion stays" field_as limited AMPVARPROP ref
# Fields as wide as their limit show every character once they lose the focus.
check "the level field shows its third character" test "$(count_color limited 284 190 8 8 0 0 0)" -gt 5
check "the cut field shows its fifth character" test "$(count_color limited 492 190 8 8 0 0 0)" -gt 5
check "letters in the increment show 0" field_as limited FREVARPROP ref
check "50 in the zero-line level stays 50" not field_as limited ZLINELEVEL ref
check "the graph changed with the zero line" \
  test "$(diff_count limited "${GRAPH[0]}" "${GRAPH[1]}" ref "${GRAPH[0]}" "${GRAPH[1]}" 200 100)" -gt 200
read -r frames peak hz <<<"$PLAYED"
check "preview sound lasts about one second ($frames frames at 44100 Hz)" \
  test "$frames" -gt 41895 -a "$frames" -lt 46305
check "preview sound is heard ($peak)" test "$peak" -gt 1000

for typed in 70000 -1; do
  type_into WCUTFREQ "$typed"
  preview
  shot "cut$typed"
  check "$typed in the cut frequency shows 30000" field_as "cut$typed" WCUTFREQ ref
done

# --- Cancel and Esc after a Preview store nothing; the record's own sound at
# volume 128 is the measure for the volume checks below. ----------------------------
click $CANCEL
shot cancelled
check "Cancel closes the form" pixel_is cancelled 400 36 255 225 225
check "Cancel leaves the panels" same_area cancelled main0 "$WAVE_PANEL"
check "save after Cancel" tnz_save cancel.tnz
check "Cancel leaves the record byte for byte" cmp -s "$E2E_WORK/run/base.tnz" "$E2E_WORK/run/cancel.tnz"

open_waveform
shot reopened
check "reopening shows the record, not the cancelled edits" field_as reopened DEFORMLEVEL open
preview
read -r frames peak128 hz <<<"$PLAYED"
type_into DEFORMLEVEL 55
key Escape
sleep 0.5
shot escaped
check "Esc closes the form" pixel_is escaped 400 36 255 225 225
check "Esc leaves the panels" same_area escaped main0 "$WAVE_PANEL"
check "save after Esc" tnz_save escape.tnz
check "Esc leaves the record byte for byte" cmp -s "$E2E_WORK/run/base.tnz" "$E2E_WORK/run/escape.tnz"
# A preview draws into the graph the main form shares; with nothing saved in
# between, the reopened form shows the record's graph again.
for close in Escape Cancel; do
  open_waveform
  type_into ZLINELEVEL 50
  preview
  if [ "$close" = Escape ]; then key Escape; else click $CANCEL; fi
  sleep 0.5
  open_waveform
  shot "reopened-after-$close"
  check "after a preview and $close the graph shows the record again" \
    test "$(diff_count "reopened-after-$close" "${GRAPH[0]}" "${GRAPH[1]}" open "${GRAPH[0]}" "${GRAPH[1]}" 200 100)" = 0
  click $CANCEL
done

# --- The preview plays at the main volume: silent at 0, twice as loud at 255. -
click 560 412
key Home
open_waveform
preview
read -r frames peak0 hz <<<"$PLAYED"
check "volume 0: the preview is silent ($peak0)" test "$peak0" -eq 0
click $CANCEL
click 560 412
key End
open_waveform
preview
read -r frames peak255 hz <<<"$PLAYED"
check "volume 255: twice the volume 128 ($peak255 vs $peak128)" \
  awk -v a="$peak255" -v b="$peak128" 'BEGIN { exit !(a > 1.8 * b && a < 2.2 * b) }'
click $CANCEL
shot main255

# --- Accept stores, validates and refreshes the main form. --------------------
open_waveform
type_into DEFORMLEVEL 150
type_into WCUTFREQ 40000
type_into AMPVARPROP -20
type_into FREVARPROP ab
type_into ZLINELEVEL 50
click $ZEROLINE_BOX
click $ACCEPT
sleep 1
shot accepted
check "Accept closes the form" pixel_is accepted 400 36 255 225 225
check "Accept rewrites the waveform panel" not same_area accepted main0 "$WAVE_PANEL"
check "Accept leaves the other panels" same_area accepted main255 "$OTHER_PANELS"
check "save after Accept" tnz_save accept.tnz
# deformlevel 100; wcutfreq 30000 cut to 10000 by validation; ampvarprop -20;
# ampvarzline -1; frevarprop 0; zlinelevel 50.
check "stored waveform block" test "$(tnz_bytes accept.tnz 15 1) $(tnz_bytes accept.tnz 18 2) \
$(tnz_bytes accept.tnz 23 2) $(tnz_bytes accept.tnz 26 1) $(tnz_bytes accept.tnz 28 1)" = \
  "100 16 39 236 255 0 50"
check "outside the block nothing changed" \
  test "$(tnz_bytes accept.tnz 0 12) $(tnz_bytes accept.tnz 30 82)" = \
  "$(tnz_bytes base.tnz 0 12) $(tnz_bytes base.tnz 30 82)"

tnz_exit_discarding # the dialogs' Accepts left unsaved changes
tnz_exit_status 10; check "Exit ends with status 0" test "$EXIT_STATUS" -eq 0
e2e_finish
