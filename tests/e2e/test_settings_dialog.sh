#!/usr/bin/env bash
# The settings dialog opened from Parameter > Settings: where it shows, the
# length shown in seconds, and what Accept, Cancel and Esc leave in the record,
# seen on the main form's General Info panel and in saved parameter files.
# The program runs under a locale whose numbers have a decimal comma: the
# dialog still shows and reads a decimal point.
source "$(dirname "$0")/lib.sh"
e2e_comma_locale || { fail "a decimal-comma locale is built"; e2e_finish; }
e2e_start_x
tnz_start_main || { fail "main form shows"; e2e_finish; }

# Screen places of the form, which is centred 5 left of and 40 below its layout.
LENGTH=(385 230 48 13)
BITRATE="420 190"
SAMFREQ="390 210"
CANCEL="325 290"
ACCEPT="405 290"
GENERAL_PANEL=140x350+480+40
LENGTH_AREA=48x13+385+230

not() { ! "$@"; }
open_settings() { menu_entry $MENU_PARAMETER_X 0; sleep 0.5; }
# pick LIST KEYS...: opens a drop-down list and moves its choice with keys.
pick() { click $1; shift; key "$@" Return; }
type_length() { set_field $((LENGTH[0] + LENGTH[2] - 4)) $((LENGTH[1] + LENGTH[3] / 2)) "$1"; }
# length_shot NAME: the form with its length field drawn without the focus.
length_shot() { key Tab; shot "$1"; }
length_as() { same_area "$1" "$2" "$LENGTH_AREA"; }
# tnz_fields FILE: bitrate, frequency and length of a saved record.
tnz_fields() {
  python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(); print(*struct.unpack_from("<bxHI", d, 4))' \
    "$E2E_WORK/run/$1"
}
accept_and_save() { click $ACCEPT; sleep 1; tnz_save "$1"; }

check "a first save" tnz_save base.tnz
shot main0

# --- Where the form shows; 11025 samples at 11025 Hz read 1.0 seconds. --------
open_settings
shot open
check "form covers 185..455 x 160..320" test "$(changed_box main0 open 640x466+0+14)" = "270 160 185 160"
check "title bar at the form's top" pixel_is open 420 166 89 151 100

# Only the frequency changes: the seconds stay, the samples follow.
pick "$SAMFREQ" Down Down
check "44100 Hz accepted" accept_and_save f44100.tnz
shot main44100
check "the general panel follows" not same_area main44100 main0 "$GENERAL_PANEL"
check "1.0 s at 44100 Hz is 44100 samples" test "$(tnz_fields f44100.tnz)" = "8 44100 44100"

open_settings
shot reopened
check "the length field still shows 1.0" length_as reopened open
check "the frequency list shows the new entry" not same_area reopened open 100x20+345+200
type_length 2.5
pick "$SAMFREQ" Up
pick "$BITRATE" Down
check "2.5 s at 22050 Hz accepted" accept_and_save s2.5.tnz
check "2.5 s at 22050 Hz is 55125 samples, 16 bits" test "$(tnz_fields s2.5.tnz)" = "16 22050 55125"

open_settings
shot shows2.5
type_length 2.5
length_shot typed2.5
check "the length field shows 2.5" length_as shows2.5 typed2.5
check "... which differs from 1.0" not length_as shows2.5 open

# Too short and negative lengths end at a tenth of a second.
type_length 0.05
pick "$SAMFREQ" Up
check "0.05 s at 11025 Hz accepted" accept_and_save short.tnz
check "0.05 s at 11025 Hz is raised to 1102 samples" test "$(tnz_fields short.tnz)" = "16 11025 1102"
open_settings
type_length -3
pick "$SAMFREQ" Down Down
check "-3 s at 44100 Hz accepted" accept_and_save negative.tnz
check "-3 s at 44100 Hz is a tenth of a second" test "$(tnz_fields negative.tnz)" = "16 44100 4410"

# --- Cancel and Esc store nothing. ---------------------------------------------
shot before-cancel
open_settings
type_length 5.0
pick "$BITRATE" Up
pick "$SAMFREQ" Up
click $CANCEL
shot cancelled
check "Cancel closes the form and leaves the panels" same_area before-cancel cancelled 640x466+0+14
check "save after Cancel" tnz_save cancel.tnz
check "Cancel leaves the record byte for byte" cmp -s "$E2E_WORK/run/negative.tnz" "$E2E_WORK/run/cancel.tnz"

open_settings
type_length 9.9
pick "$SAMFREQ" Up
key Escape
sleep 0.5
shot escaped
check "Esc closes the form and leaves the panels" same_area before-cancel escaped 640x466+0+14
check "save after Esc" tnz_save escape.tnz
check "Esc leaves the record byte for byte" cmp -s "$E2E_WORK/run/negative.tnz" "$E2E_WORK/run/escape.tnz"

# --- 12000 samples at 11025 Hz show 1.1; an Accept with nothing edited keeps
# them, the same text typed again too; a change of frequency converts. ---------
python3 -c 'import struct, sys; d = bytearray(open(sys.argv[1], "rb").read()); struct.pack_into("<bxHI", d, 4, 8, 11025, 12000); open(sys.argv[2], "wb").write(d)' \
  "$E2E_WORK/run/base.tnz" "$E2E_WORK/run/n12000.tnz"
tnz_open n12000.tnz
open_settings
shot shows1.1
check "unchanged 1.1 s accepted" accept_and_save unchanged.tnz
check "12000 samples stay 12000" test "$(tnz_fields unchanged.tnz)" = "8 11025 12000"
open_settings
type_length 1.1
length_shot typed1.1
check "12000 samples at 11025 Hz show 1.1" length_as shows1.1 typed1.1
check "1.1 typed again accepted" accept_and_save retyped.tnz
check "... still 12000 samples" test "$(tnz_fields retyped.tnz)" = "8 11025 12000"
open_settings
pick "$SAMFREQ" Down
check "22050 Hz accepted" accept_and_save n22050.tnz
check "1.1 s at 22050 Hz is 24255 samples" test "$(tnz_fields n22050.tnz)" = "8 22050 24255"

tnz_exit_discarding # the dialogs' Accepts left unsaved changes
tnz_exit_status 10; check "Exit ends with status 0" test "$EXIT_STATUS" -eq 0
e2e_finish
