#!/usr/bin/env bash
# Installs what Kazaru needs on Debian 12. Safe to run again: packages already present are
# skipped, so a second run costs a few dpkg queries.
#   scripts/install-deps.sh          what building and running Kazaru needs (scripts/run.sh)
#   scripts/install-deps.sh --test   that, and what the tests, benchmarks and fuzzers use
#   scripts/install-deps.sh --list [--test]   prints the packages instead of installing them
set -euo pipefail

run_packages=(
  # build
  cmake ninja-build g++ pkg-config gzip
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n qt6-qpa-plugins
  libharfbuzz-dev libicu-dev libfontconfig-dev libemf2svg-dev libgl-dev libxkbcommon-dev libcairo2-dev librsvg2-dev libcups2-dev libcairo2 librsvg2-2 libcups2
  # Japanese and brush fonts the designs are written in
  fonts-ipaexfont-mincho fonts-ipaexfont-gothic fonts-ipafont-mincho fonts-ipafont-gothic
  fonts-noto-cjk fonts-kouzan-mouhitsu fonts-aoyagi-kouzan-t fonts-aoyagi-soseki
)
test_packages=(
  # tests: a display, window control, PDF rendering, a private print server with a PDF queue
  xvfb xauth xdotool x11-utils poppler-utils cups cups-client cups-bsd printer-driver-cups-pdf
  # the package test: a clean Debian 12 root to install the package into, and the checks a
  # distribution runs on a package
  debootstrap lintian appstream desktop-file-utils man-db
  # benchmarks: Google Benchmark, start-up timing and peak memory (bench/)
  libbenchmark-dev hyperfine time
  # fuzzing the readers (fuzz/run.sh): clang with libFuzzer and the sanitizers
  clang libclang-rt-14-dev python3
)

list=false
packages=("${run_packages[@]}")
for argument in "$@"; do
  case "$argument" in
    --test) packages+=("${test_packages[@]}") ;;
    --list) list=true ;;
    *) echo "usage: $0 [--test] [--list]" >&2; exit 2 ;;
  esac
done
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
