#!/usr/bin/env bash
# Hostile files through the real program: `kazaru --export-pdf` of designs with a sheet no
# printer takes, a .kzrp or picture that is a FIFO, ten tiny metafiles declaring huge
# pictures, a phone photo of 8000 × 6000 pixels and 100,000 name lines; and, where a
# private print server can be started, `kazaru --print` while that server is stopped.
# Each case: its exit status, its message, its median time and peak memory, against the
# export of an ordinary design measured in the same run (the yardstick).
#
#   bench/hostile_files.sh [RUNS]        (default 3 runs of each case)
#
# Target: every case answers (a page or a message) within 25 × the ordinary export's time and
# 8 × its peak memory; today's yardstick makes that about 2 s and 300 MB. A stopped print
# server is given up after its 2-second answer limit: that case gets the limit plus 5 × the
# export's time.
#
# Build first: scripts/build.sh --target kazaru --target bench_make_hostile_files.
# KAZARU_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAZARU_BUILD:-$root/build}
runs=${1:-3}
exe=$build/src/kazaru
make_files=$build/bench/bench_make_hostile_files
limit_seconds=30
time_ratio=25
memory_ratio=8
for file in "$exe" "$make_files"; do
  [ -x "$file" ] || { echo "missing $file: scripts/build.sh --target kazaru --target bench_make_hostile_files" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 1; }

work=$(mktemp -d)
cups=$work/cups
cleanup() {
  [ -f "$cups/cupsd.pid" ] && kill -CONT "$(cat "$cups/cupsd.pid")" 2>/dev/null || true
  [ -d "$cups" ] && "$root/scripts/cups-test-server.sh" stop "$cups" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export QT_FONT_DPI=96 CUPS_SERVER=/nonexistent/kazaru-no-cups.sock

files=$work/files
mkdir -p "$files"
QT_QPA_PLATFORM=offscreen "$make_files" "$files" "$root/resources"
mkfifo "$files/fifo-sheet.kzrp" "$files/fifo.jpg"

source "$root/bench/measure.sh"

export_case() { measure "$1" "$exe" --export-pdf "$work/out.pdf" "$files/$1.kzru"; }

{
  export_case ordinary
  for case in huge-sheet tiny-sheet fifo-sheet fifo-picture metafiles phone-photo many-names; do
    export_case "$case"
  done
  # A print server that accepts connections and never answers.
  if server=$("$root/scripts/cups-test-server.sh" start "$cups" 2>/dev/null); then
    kill -STOP "$(cat "$cups/cupsd.pid")"
    CUPS_SERVER=$server measure stuck-server "$exe" --print "$files/stuck-server.kzru"
    kill -CONT "$(cat "$cups/cupsd.pid")"
  else
    echo "stuck-server - - - (no private print server: cupsd is missing)"
  fi
} >"$work/results"

awk -v tr="$time_ratio" -v mr="$memory_ratio" -v runs="$runs" -v server_ms=2000 '
  NR == 1 { ms = $3; kib = $4
            printf "kazaru --export-pdf of an ordinary design: %.0f ms, %.1f MiB (median of %d runs)\n", ms, kib / 1024, runs
            printf "target for each case: <= %d x its time (%.0f ms) and <= %d x its memory (%.0f MiB)\n\n", tr, ms * tr, mr, kib * mr / 1024
            printf "%-14s %6s %9s %7s %9s %7s  %s\n", "case", "exit", "ms", "x", "MiB", "x", "message"
            next }
  $3 == "-" { print; next }
  { message = $5; for (i = 6; i <= NF; ++i) message = message " " $i
    limit = $1 == "stuck-server" ? server_ms + 5 * ms : ms * tr
    met = ($3 <= limit && $4 <= kib * mr) ? "" : "  MISSED"
    printf "%-14s %6s %9.0f %7.1f %9.1f %7.1f  %s%s\n", $1, $2, $3, $3 / ms, $4 / 1024, $4 / kib, message, met }
' "$work/results"
