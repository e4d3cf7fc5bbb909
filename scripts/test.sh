#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Needs no display and
# no running services: tests that need a display start Xvfb themselves.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --timeout 300 -j2 "$@"
