#!/usr/bin/env bash
# Printing from a name list, as a whole process: `kazaru --export-pdf --names` of the full
# design for lists of 200 and 2000 rows (one page each, one PDF), against one export of the
# design alone in the same run; median CPU time and peak memory.
#
#   bench/export_names.sh [RUNS]      (default 5 timed runs of each)
#
# Targets: 200 rows within 3 × one export + 2 ms per row (the design, fonts and pictures are
# prepared once), and a peak memory flat in the number of rows (≤ 60 MiB for 200 and 2000).
# Build first: scripts/build.sh --target kazaru. KAZARU_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAZARU_BUILD:-$root/build}
runs=${1:-5}
exe=$build/src/kazaru
[ -x "$exe" ] || { echo "missing $exe: scripts/build.sh --target kazaru" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/bench/full_design.sh"

# Lists with a header, two names per row (連名) and an inscription on every tenth row.
for rows in 200 2000; do
  {
    printf '氏名,連名,表書き\r\n'
    for ((i = 1; i <= rows; ++i)); do
      printf '山田%d太郎,花子,%s\r\n' "$i" "$( ((i % 10 == 0)) && echo 内祝 )"
    done
  } >"$work/list$rows.csv"
done

errors=$(timeout 120 "$exe" --export-pdf "$work/out.pdf" "$design" --names "$work/list200.csv" 2>&1) \
  && [ -z "$errors" ] || { echo "the export failed: $errors" >&2; exit 1; }

TIMEFORMAT='%3U %3S'
cpu_ms() { { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%d", ($1 + $2) * 1000 }'; }
peak_kib() { /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1; tail -n 1 "$work/rss"; }
for ((i = 0; i < runs; ++i)); do
  echo "$(cpu_ms "$exe" --export-pdf "$work/one.pdf" "$design") \
$(cpu_ms "$exe" --export-pdf "$work/200.pdf" "$design" --names "$work/list200.csv") \
$(peak_kib "$exe" --export-pdf "$work/200.pdf" "$design" --names "$work/list200.csv") \
$(peak_kib "$exe" --export-pdf "$work/2000.pdf" "$design" --names "$work/list2000.csv")"
done >"$work/results"

one=$(awk '{ print $1 }' "$work/results" | median)
list=$(awk '{ print $2 }' "$work/results" | median)
rss200=$(awk '{ print $3 }' "$work/results" | median)
rss2000=$(awk '{ print $4 }' "$work/results" | median)
awk -v runs="$runs" -v one="$one" -v list="$list" -v r200="$rss200" -v r2000="$rss2000" \
    -v bytes="$(stat -c %s "$work/200.pdf")" 'BEGIN {
  limit = 3 * one + 2 * 200
  printf "kazaru --export-pdf --names, the full design, median of %d runs (CPU time, user + system):\n", runs
  printf "  one page, no list          %7.1f ms\n", one
  printf "  200 rows (%d KiB PDF)   %7.1f ms   target <= 3 x one + 2 ms a row = %.0f ms  %s\n", bytes / 1024, list, limit, list <= limit ? "met" : "MISSED"
  printf "  peak memory, 200 rows      %7.1f MiB  target <= 60 MiB  %s\n", r200 / 1024, r200 / 1024 <= 60 ? "met" : "MISSED"
  printf "  peak memory, 2000 rows     %7.1f MiB  target <= 60 MiB  %s\n", r2000 / 1024, r2000 / 1024 <= 60 ? "met" : "MISSED"
}'
