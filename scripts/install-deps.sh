#!/usr/bin/env bash
# Installs the Debian packages that one of zanvik's commands needs, and no more:
#   install-deps.sh run      build and play the game, install it (make run, make install)
#   install-deps.sh package  the same, and make the Debian package (make package)
#   install-deps.sh web      the game, and build the browser's page (make web)
#   install-deps.sh test     everything the test suite uses (make test)
#   install-deps.sh bench    the game, the page and the measurements (make bench)
# As root it runs apt-get itself; otherwise it prints the one command to run and fails.
set -euo pipefail

# Building the game and playing it: Qt (its libqt6gui6 carries the xcb
# platform plugin), the X library the window paints through, SDL for pads,
# the trace's number libraries (the game's tools are built beside it) and the
# Japanese font of every caption.
run=(
  build-essential cmake
  qt6-base-dev libxcb1-dev libsdl2-dev
  libfmt-dev libfast-float-dev
  fonts-ipafont-gothic
)
# CPack reads the binary's libraries with file and dpkg-shlibdeps (dpkg-dev).
package=(dpkg-dev file)
# emscripten compiles the game for the page; node runs its tools.
web=(emscripten nodejs)
# The suite: the page tests in chromium and firefox-esr, driven through
# npm's puppeteer-core, and in WebKitGTK through its WebDriver (its
# MiniBrowser, on Xvfb); the installed game on Xvfb with real input, its clipboard
# and traced system calls; the menu entry, metainfo and package checkers; the layout of
# the code; the private Qt headers the message box test reaches into.
test=(
  chromium firefox-esr webkit2gtk-driver npm
  xvfb xdotool xclip python3-xlib strace
  desktop-file-utils appstream lintian
  clang-format
  qt6-base-private-dev
  poppler-data # most desktops have it: its links in the font folders must not trouble the tests
)
# The suite's other compilers and machines: the game built by Clang and for
# arm64, 32-bit x86 and big-endian s390x, run under QEMU (make determinism),
# and Clang's libFuzzer with the sanitizers' runtimes (make fuzz); lld links
# the test programs. Not g++-multilib for 32-bit x86: apt removes the other
# cross compilers for it.
test_builds=(
  clang libclang-rt-14-dev lld
  g++-aarch64-linux-gnu g++-i686-linux-gnu g++-s390x-linux-gnu qemu-user
)
# The measurements: Google Benchmark, the real game under Xvfb driven by
# xdotool, the page's CPU in chromium, and the table read with jq.
bench=(libbenchmark-dev xvfb xdotool chromium npm jq)

case ${1:-} in
run) packages=("${run[@]}") ;;
package) packages=("${run[@]}" "${package[@]}") ;;
web) packages=("${run[@]}" "${web[@]}") ;;
test) packages=("${run[@]}" "${package[@]}" "${web[@]}" "${test[@]}" "${test_builds[@]}") ;;
bench) packages=("${run[@]}" "${web[@]}" "${bench[@]}") ;;
*)
  echo "usage: $0 run|package|web|test|bench" >&2
  exit 2
  ;;
esac

# A package counts as there when it is installed or an installed package
# provides it: a Node.js from outside Debian carries its own npm, and asking
# apt for Debian's npm would take that Node.js away.
there=$(dpkg-query -W -f='${db:Status-Status} ${Package}, ${Provides}\n' |
  awk '$1 == "installed" { sub(/^installed /, ""); gsub(/\([^)]*\)/, ""); gsub(/,/, " "); print }' |
  tr -s ' ' '\n')
missing=()
for p in "${packages[@]}"; do
  grep -qxF -- "$p" <<<"$there" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "zanvik needs these packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists yet.
if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
