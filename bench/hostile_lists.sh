#!/usr/bin/env bash
# Hostile name lists through the real program: `kazaru --export-pdf DESIGN --names LIST` with
# lists that stay under the 16 MB file limit but no shop ever writes (7.3 million one-letter
# lines, 15 MB of commas, one 9 MB cell, a quote never closed, 10,001 rows, 10,000 columns,
# rows of 8,000 characters) and one over it. Each: its exit status, its message, its median
# time and peak memory, against an ordinary 200-row list exported in the same run (the
# yardstick: 200 pages written).
#
#   bench/hostile_lists.sh [RUNS]        (default 3 runs of each case)
#
# Target: every hostile list is refused with a message naming the file, the row and the limit,
# before any page is made, within 5 × the ordinary list's time and 4 × its peak memory
# (the list is read whole, 16 MB at most, and decoded once; about 0.7 s and 110 MB on these
# machines, well inside the 2 s and 300 MB a counter can wait).
#
# Build first: scripts/build.sh --target kazaru --target bench_make_hostile_files.
# KAZARU_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAZARU_BUILD:-$root/build}
runs=${1:-3}
exe=$build/src/kazaru
make_files=$build/bench/bench_make_hostile_files
limit_seconds=60
time_ratio=5
memory_ratio=4
for file in "$exe" "$make_files"; do
  [ -x "$file" ] || { echo "missing $file: scripts/build.sh --target kazaru --target bench_make_hostile_files" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export QT_FONT_DPI=96 CUPS_SERVER=/nonexistent/kazaru-no-cups.sock LC_ALL=C.UTF-8

files=$work/files
mkdir -p "$files"
QT_QPA_PLATFORM=offscreen "$make_files" "$files" "$root/resources"

lists=$work/lists
mkdir -p "$lists"
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }
{
  echo "氏名,部数"
  for family in 山田 佐藤 鈴木 高橋 田中 伊藤 渡辺 中村 小林 加藤 吉田 山本 斎藤 松本 井上 木村 林 清水 山崎 森; do
    for given in 太郎 花子 一郎 次郎 美咲 健一 裕子 大輔 直美 翔太; do echo "$family$given,1"; done
  done
} >"$lists/ordinary.csv"
repeat 'a' 7300000 | sed 's/a/a\n/g' | head -c 14600000 >"$lists/million-lines.csv"
repeat ',' 15000000 >"$lists/commas.csv"
{ echo "氏名"; repeat 'a' 9000000; echo; } >"$lists/huge-cell.csv"
{ echo '"氏名'; for _ in $(seq 100000); do echo "まだ閉じない引用の中の行"; done; } >"$lists/quote-never-closed.csv"
{ echo "氏名"; for i in $(seq 10001); do echo "名前$i"; done; } >"$lists/10001-rows.csv"
{ seq -s, 10000; echo; echo "山田太郎"; } >"$lists/10000-columns.csv"
cell=$(printf 'あ%.0s' $(seq 199))
row=$(printf "$cell,%.0s" $(seq 40))
{ echo "氏名"; for _ in $(seq 20); do echo "$row"; done; } >"$lists/long-rows.csv"
repeat 'a' 17000000 >"$lists/over-16mb.csv"

source "$root/bench/measure.sh"

list_case() { measure "$1" "$exe" --export-pdf "$work/out.pdf" "$files/ordinary.kzru" --names "$lists/$1.csv"; }

{
  list_case ordinary
  for case in million-lines commas huge-cell quote-never-closed 10001-rows 10000-columns long-rows over-16mb; do
    list_case "$case"
  done
} >"$work/results"

awk -v tr="$time_ratio" -v mr="$memory_ratio" -v runs="$runs" '
  NR == 1 { ms = $3; kib = $4
            printf "kazaru --export-pdf with an ordinary 200-row list: %.0f ms, %.1f MiB (median of %d runs)\n", ms, kib / 1024, runs
            printf "target for each case: <= %s x its time (%.0f ms) and <= %s x its memory (%.0f MiB)\n\n", tr, ms * tr, mr, kib * mr / 1024
            printf "%-20s %6s %9s %7s %9s %7s  %s\n", "case", "exit", "ms", "x", "MiB", "x", "message"
            next }
  { message = $5; for (i = 6; i <= NF; ++i) message = message " " $i
    met = ($3 <= ms * tr && $4 <= kib * mr && $2 != 0) ? "" : "  MISSED"
    printf "%-20s %6s %9.0f %7.2f %9.1f %7.2f  %s%s\n", $1, $2, $3, $3 / ms, $4 / 1024, $4 / kib, message, met }
' "$work/results"
