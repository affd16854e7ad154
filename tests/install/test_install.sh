#!/usr/bin/env bash
# `make install` under a staging root and an unusual prefix: every file in its
# place and nothing else, a valid menu entry, manual pages without warnings,
# an icon of the right size; the installed programs work from an empty folder
# (tnzrender renders, tonzeka finds its pictures); `make uninstall` removes it
# all and leaves other files alone.
source "$(dirname "$0")/../e2e/lib.sh"

stage="$E2E_WORK/stage"
prefix=/opt/tonzeka-test
root="$stage$prefix"
DESTDIR="$stage" cmake --install "$TNZ_BUILD" --prefix "$prefix" >"$E2E_WORK/install.log" ||
  { fail "cmake --install"; e2e_finish; }

FILES="bin/tnzrender
bin/tonzeka
include/tonzeka.h
lib/libtonzeka.a
lib/libtonzeka.so
lib/libtonzeka.so.1
lib/libtonzeka.so.1.0.0
lib/pkgconfig/tonzeka.pc
share/applications/tonzeka.desktop
share/doc/tonzeka/README.md
share/doc/tonzeka/library.md
share/doc/tonzeka/tnz-format.md
share/icons/hicolor/48x48/apps/tonzeka.png
share/man/man1/tnzrender.1
share/man/man1/tonzeka.1
share/tonzeka/tnzdata.dat"
installed=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
check "installed files are exactly the listed ones" test "$installed" = "$FILES"
check "everything lies under the prefix" test "$(find "$stage" -mindepth 1 -maxdepth 1)" = "$stage/opt"
for b in tonzeka tnzrender; do
  check "bin/$b is executable" test -x "$root/bin/$b"
  # A run path into the build tree would make the install depend on it.
  check "bin/$b has no run path" sh -c "! readelf -d '$root/bin/$b' | grep -qE 'RPATH|RUNPATH'"
done
check "datafile is the built one" cmp -s "$root/share/tonzeka/tnzdata.dat" "$TNZ_BUILD/data/tnzdata.dat"

icon="$root/share/icons/hicolor/48x48/apps/tonzeka.png"
check "icon is a 48 x 48 PNG with alpha" \
  test "$(identify -format '%m %w %h %[channels]' "$icon" 2>&1)" = "PNG 48 48 srgba"
check "icon corner is transparent" test "$(convert "$icon" -format '%[fx:p{0,0}.a]' info:)" = 0
check "icon centre is opaque" test "$(convert "$icon" -format '%[fx:p{24,24}.a]' info:)" = 1

desktop="$root/share/applications/tonzeka.desktop"
remarks=$(desktop-file-validate "$desktop" 2>&1); status=$?
check "desktop-file-validate passes without remarks${remarks:+: $remarks}" test "$status:$remarks" = "0:"
check "menu entry starts the program by name with its icon" \
  sh -c "grep -qx 'Exec=tonzeka -window' '$desktop' && grep -qx 'Icon=tonzeka' '$desktop'"

for page in tonzeka tnzrender; do
  src="$root/share/man/man1/$page.1"
  warnings=$(MANWIDTH=80 man --warnings -l "$src" 2>&1 >/dev/null)
  check "man -l $page.1 has no warnings${warnings:+: $warnings}" test -z "$warnings"
  text=$(MANWIDTH=80 man -l "$src" 2>/dev/null)
  for section in NAME SYNOPSIS OPTIONS FILES "EXIT STATUS" EXAMPLES; do
    check "$page.1 has $section" grep -q "^$section" <<<"$text"
  done
done

# --- The installed tnzrender renders the same bytes as the built one. -------
mkdir -p "$E2E_WORK/render"
python3 "$TNZ_SOURCE/tests/cli/tnz_fixture.py" "$E2E_WORK/render/boom.tnz" basewave=2
(cd "$E2E_WORK/render" && "$root/bin/tnzrender" -s 7 -o installed.wav boom.tnz &&
  "$TNZ_BUILD/cli/tnzrender" -s 7 -o built.wav boom.tnz) >"$E2E_WORK/render.log" 2>&1
check "installed tnzrender renders a WAV" test -s "$E2E_WORK/render/installed.wav"
check "the same bytes as the built one" cmp -s "$E2E_WORK/render/installed.wav" "$E2E_WORK/render/built.wav"
check "version" test "$("$root/bin/tnzrender" --version)" = "$("$TNZ_BUILD/cli/tnzrender" --version)"

# --- The installed tonzeka from an empty folder shows the intro's pictures,
# found in ../share/tonzeka beside its executable. ------------------------------
TONZEKA="$root/bin/tonzeka" E2E_NO_DATAFILE=1
e2e_start_x
tnz_start
check "game library picture" wait_pixel 160 120 10 10 60 20
check "dialog toolkit picture" wait_pixel 160 120 20 50 30 20
check "title picture" wait_pixel 160 80 89 151 100 20
key Return
check "main form" wait_pixel "$MAIN_READY_X" "$MAIN_READY_Y" $MAIN_READY_RGB 20
key Escape
tnz_exit_status 10; check "Esc ends with status 0" test "$EXIT_STATUS" -eq 0
check "nothing written into the folder it ran in" test -z "$(ls -A "$E2E_WORK/run")"

# --- make uninstall removes every installed file and the program's own
# folders, and keeps a file of another program. --------------------------------
echo keep >"$root/bin/other-program"
DESTDIR="$stage" bash "$TNZ_SOURCE/scripts/uninstall" "$TNZ_BUILD" "$prefix" >"$E2E_WORK/uninstall.log"
left=$(cd "$root" && find . -type f | sed 's|^\./||')
check "only the other program's file is left (left: $left)" test "$left" = "bin/other-program"
check "share/tonzeka and share/doc/tonzeka are gone" \
  test ! -e "$root/share/tonzeka" -a ! -e "$root/share/doc/tonzeka"

e2e_finish
