#!/usr/bin/env bash
# Configures and builds Kazaru into build/ (one build folder for everything).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
[ -f "$root/build/build.ninja" ] || [ -f "$root/build/Makefile" ] || cmake -S "$root" -B "$root/build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j2 "$@"
