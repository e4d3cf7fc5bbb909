#!/usr/bin/env bash
# Installs what is missing, builds and starts Kazaru. Arguments go to the program
# (a design file to open).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target kazaru
exec "$root/build/src/kazaru" "$@"
