#!/usr/bin/env bash
# What an install puts on disk, file by file, and whether the menu entry it
# leaves starts the game with its icon.
#
#   check-package.sh deb BUILD_DIR SCRATCH EXPECTED
#     builds the Debian package with CPack, as a packager who gives their
#     address does, and unpacks it into a scratch root; EXPECTED lists its
#     files by absolute path. Its Depends must name the Qt runtime (with the
#     xcb platform plugin in libqt6gui6), SDL and the Japanese font, and lintian
#     must find no error and no warning in it.
#   check-package.sh install BUILD_DIR SCRATCH EXPECTED PREFIX
#     installs the build into a scratch root, as `make install` does;
#     EXPECTED lists its files by path under PREFIX.
set -euo pipefail
mode=$1 build=$2 scratch=$3 expected=$4 prefix=${5:-}
root=$scratch/root
status=0
fail() {
  echo "$*" >&2
  status=1
}

rm -rf "$scratch"
mkdir -p "$root"
case $mode in
deb)
  if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" \
    -D "CPACK_PACKAGE_CONTACT=Zanvik Packager <packager@example.org>" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    exit 1
  fi
  debs=("$scratch"/out/*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "cpack should make one .deb, made: ${debs[*]}" >&2
    exit 1
  fi
  deb=${debs[0]}
  echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
  dpkg-deb -x "$deb" "$root"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for p in libqt6core6 libqt6gui6 libqt6widgets6 libsdl2-2.0-0 fonts-ipafont-gothic; do
    grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends does not name $p"
  done
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree failed"
  # The copyright file in Debian's machine-readable form, naming the licence.
  copyright=$root/usr/share/doc/zanvik/copyright
  [ "$(head -n 1 "$copyright" 2>/dev/null)" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "$copyright is not in Debian's machine-readable format"
  grep -qx 'License: MIT' "$copyright" 2>/dev/null || fail "$copyright does not name the MIT licence"
  # The changelog's newest entry is the package's version: a new version
  # without its entry fails here.
  version=$(dpkg-deb -f "$deb" Version)
  newest=$(gzip -dc "$root/usr/share/doc/zanvik/changelog.Debian.gz" 2>/dev/null | sed -n '1s/^zanvik (\([^)]*\)).*/\1/p')
  [ "$newest" = "$version" ] || fail "the changelog's newest entry is '$newest', but the package is $version"
  # Debian's own checker. Its info and pedantic tags are shown, not failed
  # on; lintian.md says why those that remain do.
  lintian --fail-on error,warning --display-info --pedantic "$deb" || fail "lintian reports errors or warnings"
  ;;
install)
  DESTDIR=$root cmake --install "$build" >"$scratch/install.log"
  ;;
*)
  echo "mode is deb or install, not '$mode'" >&2
  exit 2
  ;;
esac

# Files outside the prefix keep their absolute path, and so fail the match.
find "$root" \( -type f -o -type l \) -printf '/%P\n' | sed "s|^${prefix:+$prefix/}||" | LC_ALL=C sort >"$scratch/files.txt"
diff -u <(LC_ALL=C sort "$expected") "$scratch/files.txt" || fail "the files differ from $expected"

# Every menu entry runs a program that is there and shows an icon that is there.
entries=$(find "$root" -path '*/share/applications/*.desktop')
[ -n "$entries" ] || fail "no menu entry"
for entry in $entries; do
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [[ $program == /* && -f $root$program && -x $root$program ]] ||
    fail "$(basename "$entry"): Exec=$program is not a program in the install"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  icons=$(find "$(dirname "$(dirname "$entry")")/icons/hicolor" -path "*/apps/$icon.png" 2>/dev/null)
  [ -n "$icons" ] || fail "$(basename "$entry"): Icon=$icon has no picture in hicolor"
done
exit $status
