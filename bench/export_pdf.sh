#!/usr/bin/env bash
# The command-line export as a whole process: `kazaru --export-pdf` of a full design (the
# mizuhiki, the inscription, five names, extra texts and pictures), from the start of the
# process to its end, with no display; median CPU time, wall time and peak memory.
#
#   bench/export_pdf.sh [RUNS]        (default 20 timed runs)
#
# The same page written by a bare Qt program (bench/bare_export.cpp: QPainter's own text, no
# design, no printers) is measured alike, as the yardstick.
#
# Build first: scripts/build.sh --target kazaru --target bench_bare_export. KAZARU_BUILD
# names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAZARU_BUILD:-$root/build}
runs=${1:-20}
exe=$build/src/kazaru
bare=$build/bench/bench_bare_export
memory_runs=5
[ -x "$exe" ] || { echo "missing $exe: scripts/build.sh --target kazaru" >&2; exit 1; }
[ -x "$bare" ] || { echo "missing $bare: scripts/build.sh --target bench_bare_export" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/bench/full_design.sh"

# One export first: it proves the design exports (a message means it did not) and makes the
# data folder, so the timed runs are ordinary ones.
errors=$(timeout 60 "$exe" --export-pdf "$work/out.pdf" "$design" 2>&1) && [ -z "$errors" ] \
  || { echo "the export failed: $errors" >&2; exit 1; }
# The bare program has no platform choice of its own.
bare_once() { QT_QPA_PLATFORM=offscreen "$bare" "$work/bare.pdf" "$root/resources"; }
bare_once || { echo "the bare program failed" >&2; exit 1; }

# Runs alternate, so a busy moment of the machine falls on both alike. Each run's CPU time
# (user + system, from the shell's own timing of the process) and its wall time.
TIMEFORMAT='%3R %3U %3S'
cpu_of() { { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%d %d", $1 * 1000000, ($2 + $3) * 1000000 }'; }
for ((i = 0; i < runs; ++i)); do
  echo "$(cpu_of "$exe" --export-pdf "$work/out.pdf" "$design") $(cpu_of env QT_QPA_PLATFORM=offscreen "$bare" "$work/bare.pdf" "$root/resources")"
done >"$work/times.us"
awk '{ print $1 / 1000 }' "$work/times.us" | median >"$work/export.ms"
awk '{ print $3 / 1000 }' "$work/times.us" | median >"$work/bare.ms"
awk '{ print $2 / 1000 }' "$work/times.us" | median >"$work/export.cpu"
awk '{ print $4 / 1000 }' "$work/times.us" | median >"$work/bare.cpu"
for ((i = 0; i < memory_runs; ++i)); do
  /usr/bin/time -f %M -o "$work/rss" "$exe" --export-pdf "$work/out.pdf" "$design"
  tail -n 1 "$work/rss"
done | median >"$work/export.kib"
for ((i = 0; i < memory_runs; ++i)); do
  QT_QPA_PLATFORM=offscreen /usr/bin/time -f %M -o "$work/rss" "$bare" "$work/bare.pdf" "$root/resources"
  tail -n 1 "$work/rss"
done | median >"$work/bare.kib"

awk -v runs="$runs" -v mruns="$memory_runs" -v cores="$(nproc)" -v ms="$(cat "$work/export.ms")" \
    -v bms="$(cat "$work/bare.ms")" -v cpu="$(cat "$work/export.cpu")" -v bcpu="$(cat "$work/bare.cpu")" \
    -v kib="$(cat "$work/export.kib")" -v bkib="$(cat "$work/bare.kib")" \
    -v bytes="$(stat -c %s "$work/out.pdf")" 'BEGIN {
  printf "kazaru --export-pdf of a full design (offscreen, %d cores), PDF of %d KiB, median of %d runs:\n", cores, bytes / 1024, runs
  printf "  CPU time (user + system) %7.1f ms   %.2f x the bare program   target <= 0.6 x  %s\n", cpu, cpu / bcpu, cpu / bcpu <= 0.6 ? "met" : "MISSED"
  printf "  wall time                %7.1f ms   %.2f x the bare program\n", ms, ms / bms
  printf "  peak memory (max RSS)    %7.1f MiB                           target <= 40 MiB %s (median of %d)\n", kib / 1024, kib / 1024 <= 40 ? "met" : "MISSED", mruns
  printf "a bare Qt program writing the same page with QPdfWriter (the yardstick):\n"
  printf "  CPU time %7.1f ms, wall time %7.1f ms, peak memory %5.1f MiB\n", bcpu, bms, bkib / 1024
}'
