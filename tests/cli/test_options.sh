#!/usr/bin/env bash
# tnzrender's command line: usage errors exit 2 with the usage line and
# render nothing; --help, --version; --info prints the main form's panels.
source "$(dirname "$0")/lib.sh"
tnz default.tnz

# --- Usage errors ---------------------------------------------------------------
usage_errors=(
  "-x default.tnz" "--bogus default.tnz" "-ix default.tnz" "--info=yes default.tnz"
  "default.tnz -o" "default.tnz --seed" "-b 12 default.tnz" "-b x default.tnz"
  "-r 8000 default.tnz" "-r 0x5622 default.tnz" "-s -1 default.tnz" "-s 4294967296 default.tnz"
  "-s 12a default.tnz" "-l -1 default.tnz" "-l 1e3 default.tnz" "-l . default.tnz"
  "-l 1.2.3 default.tnz" "--output= default.tnz" "" "-s 5"
  "-o notafolder.wav default.tnz default.tnz"
)
for args in "${usage_errors[@]}"; do
  # shellcheck disable=SC2086  # the cases are word lists
  run $args
  check "usage error exits 2: '$args'" [ "$rc" -eq 2 ]
  check "usage line shown: '$args'" grep -qx 'usage: tnzrender \[options\] FILE.tnz...' err.txt
done
check "no usage error rendered anything" [ -z "$(ls ./*.wav 2>/dev/null)" ]

run -h
expect "-h prints the options and exits 0" '[ "$rc" -eq 0 ] && grep -q -- "--seconds S" out.txt'
run --version
expect "--version exits 0" '[ "$rc" -eq 0 ] && grep -q "^tnzrender " out.txt'
# A write error on standard output is a failure, not a silent success.
for args in "--help" "--version" "--info default.tnz"; do
  # shellcheck disable=SC2086  # the cases are word lists
  "$TNZRENDER" $args >/dev/full 2>err.txt
  rc=$?
  expect "'$args' into a full disk exits 1 with its reason" \
    '[ "$rc" -eq 1 ] && grep -qx "tnzrender: cannot write standard output: No space left on device" err.txt'
done
cp default.tnz ./-dash.tnz
run -s7 --output=dash.wav -- -dash.tnz
expect "attached values, '=' values and '--' before a dashed name" '[ "$rc" -eq 0 ] && wav_is dash.wav 11025 8 11026'

# --- --info ---------------------------------------------------------------------
run --info default.tnz
expect "--info exits 0 and renders nothing" '[ "$rc" -eq 0 ] && [ ! -e default.wav ]'
cat >expected.txt <<'TEXT'
default.tnz
General Info
Bit Rate
           8 Bits
Mono

Frequency
         11025 Hz
Length
            11025
      1.0 Seconds
      11025 Bytes
Wave Form
Base     Sine
Function None
Filter   None
Deformation :     0% None  
                Stable
Cutting :     0 Hz     0
                Stable
Ampl. Var.:  0% No Variation
   Don't bust Zero line
Freq. Var.:  0  Random
ZLine Move:  0% Random
Sound Envelope
Mode : Slope
Variation :     0 Hz   0%
            Soft
            Stable
Pitch Gradient
Mode : Slope
Variation :     0 Hz   0%
            Soft
            Stable
TEXT
check "--info prints the default record's panels" cmp -s out.txt expected.txt

tnz set.tnz bitrate=16 frequency=22050 length=44100 basewave=22 function=14 filter=9 \
  deformlevel=-5 deformspeed=16 deformtype=2 wcutfreq=12 wcutlength=345 wavecuttype=4 \
  ampvarprop=-20 ampvarzline=-1 ampvartype=4 frevarprop=7 frevartype=1 zlinelevel=120 \
  zlinetype=2 envelope.pointformtype=3 envelope.varfreq=12 envelope.varprop=34 \
  envelope.vartype=3 envelope.varvartype=4 pitch.pointformtype=1 pitch.vartype=1
# A record as a damaged file may hold it is shown as stored, without reading
# outside a list: an unknown row prints "?" and its value, as on the main form.
tnz odd.tnz basewave=200 function=23 filter=10 deformspeed=3 deformlevel=10 deformtype=3 \
  wavecuttype=6 ampvartype=5 ampvarzline=1 frevartype=-1 zlinetype=-128 frequency=0 \
  envelope.vartype=255 envelope.varvartype=6 pitch.pointformtype=4 pitch.varprop=-7
run -i set.tnz odd.tnz missing.tnz
expect "--info with a missing input exits 1" '[ "$rc" -eq 1 ] && grep -q "^tnzrender: missing.tnz:" err.txt'
expect_line() { check "--info shows '$1'" grep -qxF -- "$1" out.txt; }
for line in "          16 Bits" "         22050 Hz" "            44100" "      2.0 Seconds" \
  "      88200 Bytes" "Base     Round Integer" "Function Multiply by Random" "Filter   Border" \
  "Deformation :    -5% Low   " "                Random" "Cutting :    12 Hz   345" \
  "                Crevace" "Ampl. Var.:-20% Max-Min" "   Bust the Zero line" \
  "Freq. Var.:  7  Raise-Lower" "ZLine Move:120% Max-Min" "Mode : Rev. Sawtooth" \
  "Variation :    12 Hz  34%" "            Rev. Sawtooth" "            Crevace" "Mode : Platform" \
  "            Hard" \
  "odd.tnz" "Base     ? (200)" "Function ? (23)" "Filter   ? (10)" "Deformation :    10% None  " \
  "                ? (3)" "        ? Seconds" "                ? (6)" "Ampl. Var.:  0% ? (5)" \
  "   Don't bust Zero line" "Freq. Var.:  0  ? (-1)" "ZLine Move:  0% ? (-128)" \
  "            ? (255)" "Mode : ? (4)" "Variation :     0 Hz  -7%"; do
  expect_line "$line"
done
expect "two records, blank line between" '[ "$(grep -c "^General Info$" out.txt)" -eq 2 ] && [ "$(sed -n 35p out.txt)" = "" ] && [ "$(sed -n 36p out.txt)" = "odd.tnz" ]'
# Overrides are validated before --info shows them.
run -i -b 16 odd.tnz
expect "an overridden record is shown validated" 'grep -qx "Base     Sine" out.txt && grep -qx "         11025 Hz" out.txt && grep -qx "          16 Bits" out.txt'

finish
