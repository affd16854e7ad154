#!/usr/bin/env bash
# libtonzeka as another program uses it: installed into a temporary prefix,
# examples/render.c built through pkg-config (shared and static) as strict
# C, and its WAV files byte for byte tnzrender's with the same seed. The
# shared library needs nothing beyond libc and libm.
source "$(dirname "$0")/lib.sh"

prefix="$CLI_WORK/prefix"
cmake --install "$TNZ_BUILD" --prefix "$prefix" --component library >install.log ||
  { fail "cmake --install --component library"; finish; }
pc=$(find "$prefix" -name tonzeka.pc)
check "tonzeka.pc is installed" [ -n "$pc" ]
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$pc")
check "the header is installed" [ -f "$prefix/include/tonzeka.h" ]
libdir=$(pkg-config --variable=libdir tonzeka)
expect "pkg-config's libdir lies in the prefix" \
  '[[ "$(realpath "$libdir")" == "$(realpath "$prefix")"/* && -f "$libdir/libtonzeka.so" ]]'
needed=$(readelf -d "$libdir/libtonzeka.so" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
check "the shared library needs only libc and libm ($needed)" [ "$needed" = "libc.so.6 libm.so.6 " ]

CFLAGS="-std=c99 -pedantic -Wall -Wextra -Werror"
# shellcheck disable=SC2046,SC2086
cc $CFLAGS "$TNZ_SOURCE/examples/render.c" $(pkg-config --cflags --libs tonzeka) -o render 2>cc.txt
check "render.c builds against the shared library" [ -x render ]
# shellcheck disable=SC2046,SC2086
cc $CFLAGS -static "$TNZ_SOURCE/examples/render.c" $(pkg-config --static --cflags --libs tonzeka) \
  -o render_static 2>>cc.txt
check "render.c builds against the static library" [ -x render_static ]
check "the example links the installed library" sh -c "LD_LIBRARY_PATH='$libdir' ldd render | grep -q '$libdir/libtonzeka.so.1'"

tnz default.tnz
tnz wide.tnz bitrate=16 frequency=44100 length=30000 basewave=2 function=14 filter=8
tnz busy.tnz bitrate=16 frequency=22050 length=20000 basewave=1 deformlevel=20 deformspeed=8 \
  deformtype=2 wcutfreq=9 wcutlength=120 wavecuttype=5 ampvarprop=20 ampvartype=1 frevarprop=12 \
  zlinelevel=25 envelope.varfreq=9 envelope.varprop=70 envelope.varvartype=5 pitch.varfreq=4 \
  pitch.varprop=40 pitch.varvartype=5
tnz damaged.tnz bitrate=3 frequency=0 length=4000000000 basewave=200 deformspeed=0 zlinelevel=-128
for f in default wide busy damaged; do
  for seed in 1 4294967295; do
    "$TNZRENDER" -s "$seed" -o "want.wav" "$f.tnz"
    LD_LIBRARY_PATH="$libdir" ./render "$f.tnz" "got.wav" "$seed"
    check "$f.tnz seed $seed: render writes tnzrender's bytes" cmp -s got.wav want.wav
    ./render_static "$f.tnz" "got_static.wav" "$seed"
    check "$f.tnz seed $seed: so does the static build" cmp -s got_static.wav want.wav
  done
done
check "the files are WAV files" wav_is got.wav 11025 8 110250

tnz other.tnz signature=TNZ2
LD_LIBRARY_PATH="$libdir" ./render other.tnz out.wav 1 2>err.txt
rc=$?
check "a refused input fails with the library's words" \
  sh -c "[ $rc -eq 1 ] && grep -q '^render: other.tnz: not a TNZ1 parameter file' err.txt"
LD_LIBRARY_PATH="$libdir" ./render default.tnz /nonexistent/out.wav 1 2>err.txt
rc=$?
check "an unwritable output fails with the system's words" \
  sh -c "[ $rc -eq 1 ] && grep -q 'No such file or directory' err.txt"
finish
