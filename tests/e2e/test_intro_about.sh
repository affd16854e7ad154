#!/usr/bin/env bash
# The intro at start-up (pictures, fade, title screen that only the main Enter
# key ends) and the about box of Help, About. Each start costs the intro's
# 6.5 s or more, so one start serves several checks.
source "$(dirname "$0")/lib.sh"
e2e_start_x

# wait_for NAME TIMEOUT COMMAND...: polls screenshots into NAME until the
# command (which reads NAME) succeeds.
wait_for() {
  local name="$1" t="$2" i
  shift 2
  for i in $(seq $((t * 4))); do
    import -window root "$E2E_WORK/$name.png" 2>/dev/null && "$@" && return 0
    sleep 0.25
  done
  return 1
}
grey_in() { test "$(count_color "$1" "$2" "$3" "$4" "$5" 225 225 225)" -gt 0; }
black_in() { test "$(count_color "$1" "$2" "$3" "$4" "$5" 0 0 0 2)" -eq $(($4 * $5)); }
same_shots() { test "$(compare -metric AE "$E2E_WORK/$1.png" "$E2E_WORK/$2.png" null: 2>&1)" = 0; }
# The pictures' top-left corners: the game library's sky, the toolkit's
# backdrop, the title picture's green frame.
library_screen() { pixel_is library 160 120 10 10 60 && grey_in library 248 380 144 8; }
toolkit_screen() { pixel_is toolkit 160 120 20 50 30 && grey_in toolkit 0 380 240 8; }
title_screen() { pixel_is title 160 80 89 151 100 && grey_in title 0 470 640 8; }
bare_title() { grey_in bare 0 470 640 8; }

# --- With the datafile: the whole sequence, the title's keys, the about box. ---
mouse_park
tnz_start
check "first screen: the powered-by line" wait_for powered 10 grey_in powered 0 240 640 8
# Each screen is checked on a second shot, taken once its dissolve is over.
check "second screen: the game library's picture and caption" wait_for library 10 library_screen
sleep 0.5
shot library
check "second screen complete" library_screen
check "third screen: the toolkit's picture and a wider caption" wait_for toolkit 10 toolkit_screen
sleep 0.5
shot toolkit
check "third screen complete" toolkit_screen
# Blanks of the wider caption (x 116..523) lie over letters of the first one
# (x 248..391): black cells there show that it was hidden completely.
for x in 252 284 364 388; do
  check "toolkit caption hides the first caption at x $x" black_in toolkit "$x" 380 8 8
done
check "title screen" wait_for title 10 title_screen
# The fade to black before the title was complete: below the title picture,
# where the toolkit's picture and caption were, nothing is left.
check "nothing of the earlier screens under the title picture" black_in title 0 321 640 18
check "caption row cleared" black_in title 0 376 640 16
check "credit line" grey_in title 0 340 640 8
check "pointer to further information" grey_in title 0 430 640 18

key a space Escape KP_Enter F1 Tab
sleep 1
shot title-after-keys
check "other keys and keypad Enter leave the title screen up" same_shots title title-after-keys
key Return
check "main Enter opens the main form" wait_pixel "$MAIN_READY_X" "$MAIN_READY_Y" $MAIN_READY_RGB 20

sleep 0.5
shot form
click $MENU_HELP_X 5
click $((MENU_HELP_X + 15)) 22
shot about
# The box (window 170,90 280 x 190 centred: 180,145 to 459,334).
check "about box frame" pixel_is about 180 145 0 0 0
check "about box ground" pixel_is about 185 150 162 200 169
check "about box corner" pixel_is about 459 334 0 0 0
check "about box text" test "$(count_color about 185 150 270 180 0 0 0)" -gt 400
# Outside the box (and the menu bar, whose title stays lit while its entry
# runs) the form shows through unchanged: a pop-up, not a new screen.
for s in form about; do
  convert "$E2E_WORK/$s.png" -fill black -draw "rectangle 180,145 459,334" \
    -draw "rectangle 0,0 639,13" "$E2E_WORK/$s-outside.png"
done
check "the form shows around the box" same_shots form-outside about-outside
key Return space a
click 300 455
shot about-after-keys
check "only Esc closes the about box" same_shots about about-after-keys
key Escape
sleep 0.5
shot after-about
check "Esc restores the screen under the box pixel for pixel" same_shots form after-about
click 590 455
tnz_exit_status 10; check "Exit ends with status 0" test "$EXIT_STATUS" -eq 0

# --- No datafile; Enter typed early. ------------------------------------------
rm -f "$E2E_WORK/run/tnzdata.dat"  # left there by the first start
E2E_NO_DATAFILE=1 tnz_start
check "first screen without a datafile" wait_for powered2 10 grey_in powered2 0 240 640 8
key a KP_Enter Return
check "the intro runs on after an early Enter" wait_for library2 10 grey_in library2 248 380 144 8
sleep 0.5
shot library2
check "no picture without the datafile" black_in library2 160 120 320 240
check "the early Enter ends the intro once the title is up" \
  wait_pixel "$MAIN_READY_X" "$MAIN_READY_Y" $MAIN_READY_RGB 20
key Escape
tnz_exit_status 10; check "Esc ends with status 0" test "$EXIT_STATUS" -eq 0

e2e_finish
