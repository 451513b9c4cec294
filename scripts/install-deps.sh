#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing zanvik need.
# As root it runs apt-get itself; otherwise it prints the one command to run and fails.
set -euo pipefail

packages=(
  build-essential cmake clang-format
  qt6-base-dev qt6-base-private-dev qt6-qpa-plugins libgl-dev libxcb1-dev
  fonts-ipafont-gothic
  poppler-data  # most desktops have it: its links in the font folders must not trouble the tests
  xvfb xauth xdotool
  python3-xlib strace
  libbenchmark-dev
  libfmt-dev libfast-float-dev  # the trace's numbers, header-only on the desktop and in the browser
  time jq procps
  desktop-file-utils appstream dpkg-dev file
  emscripten chromium nodejs
  clang libclang-rt-14-dev  # make fuzz: clang, with libFuzzer and the sanitizers' runtimes
  clang g++-aarch64-linux-gnu qemu-user  # make determinism: the replay built by Clang and for arm64, run under QEMU
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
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
