#!/usr/bin/env bash
# The envelope and pitch dialogs on one program start: the point editor's
# diamond and coordinates follow the arrows, Esc and the keypad Enter do
# nothing inside it, the main Enter ends it; Cancel and Esc leave the sound as
# it was; Preview draws the rendered bars and plays one second; Accept brings
# the main form's graph and panel up to date.
source "$(dirname "$0")/lib.sh"
e2e_start_x

# Both dialogs land with their picture at 145,130 (200 x 100) and the button
# bar's Preview, Cancel and Accept centred on row 350.
PIC_X=145 PIC_Y=130
PREVIEW="185 350" CANCEL="375 350" ACCEPT="455 350"
# Point buttons A..D: their column and the row of each.
COL_AD=391
ENV_ROWS=(126 150 174 198) PIT_ROWS=(124 148 172 196)
# The "Frequency" edit fields.
ENV_FREQ="287 284" PIT_FREQ="279 282"

open_envelope() { menu_entry $MENU_PARAMETER_X 2; sleep 0.3; }
open_pitch() { menu_entry $MENU_PARAMETER_X 3; sleep 0.3; }
arrows() {  # KEY COUNT
  local i
  for i in $(seq "$2"); do xdotool key "$1"; sleep 0.03; done
  sleep 0.3
}
set_field() {  # X Y TEXT: replaces the field's text
  click "$1" "$2"
  key End BackSpace BackSpace BackSpace BackSpace
  type_text "$3"
}
# crop NAME X Y W H: the area as text, for comparing two screenshots.
crop() { convert "$E2E_WORK/$1.png" -crop "$4x$5+$2+$3" +repage -depth 8 rgb:- | md5sum; }
picture() { crop "$1" $PIC_X $PIC_Y 200 100; }
# diamond NAME X Y: white pixels in the 5 x 5 core around picture pixel X,Y
# (25 where the editor's filled diamond is; a curve line gives far fewer).
diamond() { count_color "$1" $((PIC_X + $2 - 2)) $((PIC_Y + $3 - 2)) 5 5 255 255 255; }
# coords NAME: light grey pixels of the editor's coordinates line (rows 92..99).
coords() { count_color "$1" $PIC_X $((PIC_Y + 92)) 200 8 225 225 225; }
same() { test "$1" = "$2"; }
differ() { test "$1" != "$2"; }

tnz_start_main || { fail "main form shows"; e2e_finish; }
shot main0

# --- Envelope: the point editor. ----------------------------------------------
open_envelope
shot env0
check "envelope picture shows the main form's envelope graph" \
  same "$(picture env0)" "$(crop main0 20 180 200 100)"
click $COL_AD "${ENV_ROWS[1]}"  # Point B, at (14, 50)
shot edit-b0
check "editing B prints its coordinates" test "$(coords edit-b0)" -gt 20
arrows Down 10
shot edit-b1
check "Down moves B's diamond to row 10" test "$(diamond edit-b1 28 10)" -eq 25
check "the coordinates change with the point" differ "$(crop edit-b0 $PIC_X 222 200 8)" \
  "$(crop edit-b1 $PIC_X 222 200 8)"
arrows Right 3
shot edit-b2
check "Right moves the diamond to column 34" test "$(diamond edit-b2 34 10)" -eq 25
check "the diamond left column 28" test "$(diamond edit-b2 28 10)" -lt 25
arrows Left 3
shot edit-b3
check "back at (14,40): the same picture and coordinates" same "$(picture edit-b1)" "$(picture edit-b3)"
key Escape
key KP_Enter
shot edit-b4
check "Esc and keypad Enter change nothing and close nothing" same "$(picture edit-b3)" \
  "$(picture edit-b4)"
arrows Up 1
shot edit-b5
check "the editor still owns the arrows after Esc" test "$(diamond edit-b5 28 9)" -eq 25
key Return
shot edit-b6
check "main Enter ends the editor: no coordinates" test "$(coords edit-b6)" -eq 0
check "main Enter ends the editor: no diamond" test "$(diamond edit-b6 28 9)" -lt 25

# Esc closes the dialog without storing; reopened, B is where wparam has it.
key Escape
shot env-esc
check "Esc closes the dialog and restores the screen" same "$(crop env-esc 0 0 640 480)" \
  "$(crop main0 0 0 640 480)"
open_envelope
click $COL_AD "${ENV_ROWS[1]}"
shot env-reopen
check "after Esc, B shows the stored point again" same "$(picture env-reopen)" "$(picture edit-b0)"
arrows Down 5
key Return
click $CANCEL
open_envelope
click $COL_AD "${ENV_ROWS[1]}"
shot env-cancel
check "after Cancel, B shows the stored point again" same "$(picture env-cancel)" \
  "$(picture edit-b0)"
key Return

# --- Envelope: Preview and Accept. ----------------------------------------------
click $COL_AD "${ENV_ROWS[3]}"  # Point D, at (43, 50): down to 30
arrows Down 20
key Return
# With the point form on "Platform" the editor still draws straight lines:
# C (56,0) to D (86,20) passes through (71,10).
click 455 220
click 440 242
click $COL_AD "${ENV_ROWS[2]}"
shot edit-c-platform
check "the editor draws straight segments whatever the point form" \
  pixel_is edit-c-platform $((PIC_X + 71)) $((PIC_Y + 10)) 255 255 255
key Return
set_field $ENV_FREQ 150  # no variation while the proportion is 0
shot env-typed
click $PREVIEW
sleep 1.5
shot env-preview
# Bars: row r in (3e, 3e, e + 200) with e = |r - 50|; D's level 30 reaches row 21.
check "Preview draws the bars: full height away from D" \
  pixel_is env-preview $((PIC_X + 10)) $((PIC_Y + 10)) 120 120 240
check "Preview draws the bars: lower at D" pixel_is env-preview $((PIC_X + 86)) $((PIC_Y + 10)) 0 0 0
check "Preview draws the bars: D's bar from row 21" \
  pixel_is env-preview $((PIC_X + 86)) $((PIC_Y + 22)) 84 84 228
check "Preview draws held levels: C's full bar runs on to D" \
  pixel_is env-preview $((PIC_X + 71)) $((PIC_Y + 10)) 120 120 240
check "Preview draws held levels: the line stays on row 0 up to D" \
  pixel_is env-preview $((PIC_X + 71)) $PIC_Y 255 255 255
check "Preview shows the stored frequency (100 for 150)" \
  differ "$(crop env-typed 271 276 32 16)" "$(crop env-preview 271 276 32 16)"
click $ACCEPT
sleep 0.5
shot env-accept
check "Accept closes the dialog" same "$(crop env-accept 415 330 80 40)" "$(crop main0 415 330 80 40)"
check "Accept redraws the envelope graph: D's mark on row 20" \
  pixel_is env-accept $((20 + 85)) $((180 + 20)) 255 255 255
check "Accept stores the point form: D's level held on row 20 up to E" \
  pixel_is env-accept $((20 + 100)) $((180 + 20)) 255 255 255
check "Accept stores the point form: nothing on row 0 between D and E" \
  pixel_is env-accept $((20 + 100)) 180 0 0 0
check "Accept reprints the envelope panel" differ "$(crop env-accept 230 170 220 110)" \
  "$(crop main0 230 170 220 110)"

# --- Pitch: the point editor, Esc, Preview and Accept. ---------------------------
open_pitch
shot pit0
check "pitch picture shows the main form's pitch graph" \
  same "$(picture pit0)" "$(crop env-accept 20 320 200 100)"
click $COL_AD "${PIT_ROWS[2]}"  # Point C, at (28, 50): row 75
shot pit-c0
check "editing C: the diamond on row 75" test "$(diamond pit-c0 56 75)" -eq 25
arrows Up 10
shot pit-c1
check "Up moves the diamond by half rows: row 70" test "$(diamond pit-c1 56 70)" -eq 25
check "the coordinates change with the point" differ "$(crop pit-c0 $PIC_X 222 200 8)" \
  "$(crop pit-c1 $PIC_X 222 200 8)"
key KP_Enter
key Escape
shot pit-c2
check "Esc and keypad Enter change nothing and close nothing" same "$(picture pit-c1)" \
  "$(picture pit-c2)"
key Return
shot pit-c3
check "main Enter ends the editor" test "$(coords pit-c3)" -eq 0
key Escape
shot pit-esc
check "Esc closes the pitch dialog and restores the screen" \
  same "$(crop pit-esc 0 0 640 480)" "$(crop env-accept 0 0 640 480)"

open_pitch
click $COL_AD "${PIT_ROWS[2]}"
shot pit-reopen
check "after Esc, C shows the stored point again" same "$(picture pit-reopen)" "$(picture pit-c0)"
arrows Up 40  # to 90: row 55
key Return
set_field $PIT_FREQ 7
click $PREVIEW
sleep 1.5
shot pit-preview
check "Preview draws the bars: higher at C" test "$(count_color pit-preview $((PIC_X + 56)) \
  $((PIC_Y + 60)) 1 1 0 0 0)" -eq 0
check "Preview draws the bars: from row 75 elsewhere" \
  pixel_is pit-preview $((PIC_X + 10)) $((PIC_Y + 60)) 0 0 0
check "Preview draws the bars: red at the bottom" \
  pixel_is pit-preview $((PIC_X + 10)) $((PIC_Y + 99)) 150 50 50
click $ACCEPT
sleep 0.5
shot pit-accept
check "Accept redraws the pitch graph: C's mark on row 55" \
  pixel_is pit-accept $((20 + 55)) $((320 + 55)) 255 255 255
check "Accept redraws the pitch graph: the curve leaves row 75" \
  test "$(count_color pit-accept 20 395 200 1 255 255 255)" -lt 150
check "Accept reprints the pitch panel" differ "$(crop pit-accept 230 310 220 110)" \
  "$(crop main0 230 310 220 110)"

tnz_exit_discarding # the dialogs' Accepts left unsaved changes
tnz_exit_status 10; check "Exit ends with status 0" test "$EXIT_STATUS" -eq 0

# --- What was played: two previews of about one second each. ---------------------
# Silences longer than a tenth of a second are cut out; what stays is sound.
if sox "$E2E_WORK/played.wav" "$E2E_WORK/sounded.wav" silence 1 0.01 1% -1 0.1 1% 2>/dev/null; then
  secs=$(soxi -D "$E2E_WORK/sounded.wav")
  check "two previews sounded about 2 s in all (got $secs)" \
    awk -v s="$secs" 'BEGIN { exit !(s > 1.9 && s < 2.2) }'
else
  fail "played.wav is readable"
fi

e2e_finish
