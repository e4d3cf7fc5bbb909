#!/usr/bin/env bash
# Installs what Kazaru needs to build, run and test on Debian 12. Safe to run again:
# packages already present are skipped, so a second run costs a few dpkg queries.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n qt6-qpa-plugins
  libharfbuzz-dev libicu-dev libfontconfig-dev libemf2svg-dev libgl-dev libxkbcommon-dev libbenchmark-dev
  # Japanese and brush fonts the designs are written in
  fonts-ipaexfont-mincho fonts-ipaexfont-gothic fonts-ipafont-mincho fonts-ipafont-gothic
  fonts-noto-cjk fonts-kouzan-mouhitsu fonts-aoyagi-kouzan-t fonts-aoyagi-soseki
  # tests: a display, window control, PDF rendering, a private print server with a PDF queue
  xvfb xauth xdotool x11-utils poppler-utils cups cups-client cups-bsd printer-driver-cups-pdf
  # the package test: a clean Debian 12 root to install the package into
  debootstrap
  # benchmarks: start-up timing and peak memory (bench/startup.sh)
  hyperfine time
  # fuzzing the readers (fuzz/run.sh): clang with libFuzzer and the sanitizers
  clang libclang-rt-14-dev python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
