#!/usr/bin/env bash
# Start-up benchmark: Kazaru against a bare Qt window, from the start of the process to its
# exit after the first paint of its maximised main window, on a virtual X display; and the
# peak memory of both. A third program, the bare window with a hundred plain controls in
# Japanese (bench/labelled_window.cpp), shows what any window with that much text costs.
#
#   bench/startup.sh [RUNS]        (default 20 timed runs of each program)
#
# Build first: scripts/build.sh --target kazaru --target bench_bare_window --target bench_labelled_window
# KAZARU_BUILD names another build folder; KAZARU_BENCH_LOOP=1 times with a shell loop even
# where hyperfine is installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAZARU_BUILD:-$root/build}
runs=${1:-20}
kazaru_cmd=("$build/src/kazaru" --quit-after-paint)
bare_cmd=("$build/bench/bench_bare_window")
labelled_cmd=("$build/bench/bench_labelled_window")
memory_runs=5
rounds=5

for exe in "${kazaru_cmd[0]}" "${bare_cmd[0]}" "${labelled_cmd[0]}"; do
  [ -x "$exe" ] || { echo "missing $exe: scripts/build.sh --target kazaru --target bench_bare_window --target bench_labelled_window" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 1; }

# Everything below runs inside one virtual display, the same one for both programs.
if [ -z "${KAZARU_BENCH_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)" >&2; exit 1; }
  KAZARU_BENCH_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi

# A private data folder (never the user's) and runtime folder (the single-instance lock and
# socket of a running Kazaru do not turn our starts into hand-overs).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

start() {  # bare | labelled | kazaru
  case $1 in
    bare) "${bare_cmd[@]}" ;;
    labelled) "${labelled_cmd[@]}" ;;
    *) "${kazaru_cmd[@]}" ;;
  esac >/dev/null 2>&1
}

# One start of each under a time limit: it proves both quit after their first paint (a hung
# print server would otherwise hang the benchmark), makes Kazaru's data folder, so the timed
# starts are ordinary ones, and warms the file cache.
for cmd in kazaru_cmd bare_cmd labelled_cmd; do
  declare -n c=$cmd
  timeout 60 "${c[@]}" >/dev/null 2>&1 || { echo "${c[0]} did not quit after its first paint" >&2; exit 1; }
  unset -n c
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Other builds and tests on a small machine come and go: the two programs take turns (in
# rounds with hyperfine, run by run in the loop), so a busy spell slows both alike.
# Each writes one time per run, in milliseconds, to $work/<name>.ms, and CPU times (user +
# system, all threads) to $work/<name>.cpu: hyperfine gives one mean a round, the loop one
# time a run.
time_with_hyperfine() {
  local per=$(( (runs + rounds - 1) / rounds )) round
  (( per >= 2 )) || per=2
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round of $rounds: $per runs of each" >&2
    hyperfine --style none -N --warmup $(( round == 1 ? 3 : 1 )) --runs "$per" --export-json "$work/round.json" \
      "$(printf '%q ' "${bare_cmd[@]}")" "$(printf '%q ' "${labelled_cmd[@]}")" "$(printf '%q ' "${kazaru_cmd[@]}")"
    # The results keep the order of the commands; each lists its runs under "times".
    awk -v dir="$work" '
      /"command":/ { ++n; name = n == 1 ? "bare" : n == 2 ? "labelled" : "kazaru"; file = dir "/" name ".ms" }
      /"user":/ { gsub(/[ ,]/, "", $2); user = $2 }
      /"system":/ { gsub(/[ ,]/, "", $2); print (user + $2) * 1000 >> (dir "/" name ".cpu") }
      /"times": \[/ { inside = 1; next }
      inside && /\]/ { inside = 0 }
      inside { gsub(/[ ,]/, ""); print $0 * 1000 >> file }' "$work/round.json"
  done
}

time_with_loop() {
  local i name
  for i in 1 2 3; do start bare; start labelled; start kazaru; done
  local TIMEFORMAT='%3R %3U %3S'
  for ((i = 0; i < runs; ++i)); do
    for name in bare labelled kazaru; do
      { time start "$name"; } 2>&1 | awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' >>"$work/$name.times"
    done
  done
  for name in bare labelled kazaru; do
    awk '{ print $1 }' "$work/$name.times" >"$work/$name.ms"
    awk '{ print $2 }' "$work/$name.times" >"$work/$name.cpu"
  done
}

# Median peak resident set of a command, in KiB.
peak_memory() {
  local i
  for ((i = 0; i < memory_runs; ++i)); do
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1
    tail -n 1 "$work/rss"
  done | median
}

if command -v hyperfine >/dev/null && [ -z "${KAZARU_BENCH_LOOP:-}" ]; then
  timer="hyperfine, $rounds rounds"
  time_with_hyperfine
else
  timer="shell loop, bash time"
  time_with_loop
fi

awk -v runs="$(wc -l <"$work/kazaru.ms")" -v timer="$timer" -v mruns="$memory_runs" -v cores="$(nproc)" \
    -v bms="$(median <"$work/bare.ms")" -v kms="$(median <"$work/kazaru.ms")" \
    -v bcpu="$(median <"$work/bare.cpu")" -v kcpu="$(median <"$work/kazaru.cpu")" \
    -v lcpu="$(median <"$work/labelled.cpu")" \
    -v bkib="$(peak_memory "${bare_cmd[@]}")" -v kkib="$(peak_memory "${kazaru_cmd[@]}")" 'BEGIN {
  ratio = kms / bms; kmib = kkib / 1024
  printf "Start to first paint (process start to exit), median of %d runs each\n", runs
  printf "(%s; Xvfb, xcb, %d cores):\n", timer, cores
  printf "  bare Qt window  %8.1f ms\n", bms
  printf "  Kazaru          %8.1f ms\n", kms
  printf "  ratio           %8.2f x    target <= 2 x     %s\n", ratio, ratio <= 2 ? "met" : "MISSED"
  cratio = kcpu / bcpu
  printf "CPU time (user + system, all threads), median of %s:\n", timer ~ /hyperfine/ ? "the round means" : "the runs"
  printf "  bare Qt window  %8.1f ms\n", bcpu
  printf "  Kazaru          %8.1f ms\n", kcpu
  printf "  ratio           %8.2f x    target <= 1.3 x   %s\n", cratio, cratio <= 1.3 ? "met" : "MISSED"
  printf "  the bare window with 100 plain controls in Japanese %.1f ms, %.2f x the bare window;\n", lcpu, lcpu / bcpu
  printf "  Kazaru is %.2f x that\n", kcpu / lcpu
  printf "Peak memory (max RSS), median of %d runs:\n", mruns
  printf "  bare Qt window  %8.1f MiB\n", bkib / 1024
  printf "  Kazaru          %8.1f MiB   target <= 45 MiB  %s\n", kmib, kmib <= 45 ? "met" : "MISSED"
}'
