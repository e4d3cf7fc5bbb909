#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Needs no display and
# no running services: tests that need a display start Xvfb themselves, and the printing
# tests get a private CUPS server (build/cups), stopped again however the tests end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --test
"$root/scripts/build.sh"
# The fuzz targets still build (build-fuzz/, clang) and every seed, each once a finding or a
# sample of its format, still reads cleanly.
"$root/fuzz/run.sh" --smoke
cups_dir="$root/build/cups"
trap '"$root/scripts/cups-test-server.sh" stop "$cups_dir" || true' EXIT
# Only the printing tests read this; every other test keeps CUPS_SERVER on a dead socket.
KAZARU_TEST_CUPS_SERVER=$("$root/scripts/cups-test-server.sh" start "$cups_dir")
export KAZARU_TEST_CUPS_SERVER
cd "$root/build"
ctest --output-on-failure --timeout 300 -j2 "$@"
