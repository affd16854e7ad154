#!/usr/bin/env bash
# `make deb`: the package built by CPack carries the installed files under
# /usr, the program's version, and a dependency on the package of every
# shared library the two binaries load (found by dpkg-shlibdeps, checked here
# against dpkg's own record of which package owns each library).
source "$(dirname "$0")/../e2e/lib.sh"

pkgdir="$E2E_WORK/package"
(cd "$TNZ_BUILD" && cpack -G DEB -B "$pkgdir") >"$E2E_WORK/cpack.log" 2>&1 ||
  { fail "cpack (see $E2E_WORK/cpack.log)"; e2e_finish; }
version=$("$TNZ_BUILD/cli/tnzrender" --version | awk '{ sub(/,$/, "", $2); print $2 }')
arch=$(dpkg --print-architecture)
deb="$pkgdir/tonzeka_${version}_${arch}.deb"
check "package file tonzeka_${version}_${arch}.deb" test -f "$deb"
[ -f "$deb" ] || e2e_finish

dpkg-deb -I "$deb" >"$E2E_WORK/info.txt"
field() { dpkg-deb -f "$deb" "$1"; }
check "Package: tonzeka" test "$(field Package)" = tonzeka
check "Version: $version (tnzrender --version)" test "$(field Version)" = "$version"
check "Architecture: $arch" test "$(field Architecture)" = "$arch"
check "Section: sound" test "$(field Section)" = sound
check "a maintainer" test -n "$(field Maintainer)"
check "a description" grep -q '^ Description: design short sound effects' "$E2E_WORK/info.txt"

depends=$(field Depends)
echo "Depends: $depends"
depend_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
# Every library either binary names (NEEDED), by the package that owns it.
libs=$(for b in src/app/tonzeka cli/tnzrender; do
  bin="$TNZ_BUILD/$b"
  for name in $(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    ldd "$bin" | awk -v n="$name" '$1 == n && $2 == "=>" { print $3 }'
  done
done | sort -u)
check "the binaries name shared libraries" test -n "$libs"
for lib in $libs; do
  owner=$(dpkg -S "$lib" 2>/dev/null || dpkg -S "$(readlink -f "$lib")" 2>/dev/null)
  owner=${owner%%:*}
  check "depends on ${owner:-?} (for $(basename "$lib"))" grep -qxF "${owner:-?}" <<<"$depend_names"
done
for p in liballegro4.4 libc6 libstdc++6; do
  check "depends on $p with a version" grep -qF ", $p (>= " <<<", $depends"
done

# The file list: the same files as an install under /usr, as ./usr/...
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
want="./usr/bin/tnzrender
./usr/bin/tonzeka
./usr/include/tonzeka.h
./usr/lib/libtonzeka.a
./usr/lib/libtonzeka.so
./usr/lib/libtonzeka.so.1
./usr/lib/libtonzeka.so.1.0.0
./usr/lib/pkgconfig/tonzeka.pc
./usr/share/applications/tonzeka.desktop
./usr/share/doc/tonzeka/README.md
./usr/share/doc/tonzeka/library.md
./usr/share/doc/tonzeka/tnz-format.md
./usr/share/icons/hicolor/48x48/apps/tonzeka.png
./usr/share/man/man1/tnzrender.1
./usr/share/man/man1/tonzeka.1
./usr/share/tonzeka/tnzdata.dat"
check "package holds exactly the installed files" test "$listed" = "$want"
check "binaries are executable by all" \
  test "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $6 ~ /^\.\/usr\/bin\// { print $1 }' | sort -u)" = "-rwxr-xr-x"
check "files belong to root" \
  test "$(dpkg-deb -c "$deb" | awk '{ print $2 }' | sort -u)" = "root/root"

# The unpacked binaries run: tnzrender renders a file.
dpkg-deb -x "$deb" "$E2E_WORK/unpacked"
python3 "$TNZ_SOURCE/tests/cli/tnz_fixture.py" "$E2E_WORK/boom.tnz"
check "the packaged tnzrender renders" \
  "$E2E_WORK/unpacked/usr/bin/tnzrender" -s 1 -o "$E2E_WORK/boom.wav" "$E2E_WORK/boom.tnz"
check "packaged datafile is the built one" \
  cmp -s "$E2E_WORK/unpacked/usr/share/tonzeka/tnzdata.dat" "$TNZ_BUILD/data/tnzdata.dat"

e2e_finish
