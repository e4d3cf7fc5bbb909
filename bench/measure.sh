# Shared by the benchmark scripts that run the real program: sourced, not run.
# Needs: $work (a scratch folder), $runs and $limit_seconds set by the script.

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: one line "NAME STATUS MS KIB MESSAGE" from $runs runs, the median
# time and peak memory, and the start of the last run's message on standard error.
measure() {
  local name=$1 status=0 i
  shift
  rm -f "$work/$name.usage"
  for ((i = 0; i < runs; ++i)); do
    status=0
    timeout -k 5 "$limit_seconds" /usr/bin/time -f "%e %M" -o "$work/usage" "$@" >/dev/null 2>"$work/message" || status=$?
    # time(1) writes its own line first when the command fails; the usage is the last line.
    tail -n 1 "$work/usage" | awk '{ print $1 * 1000, $2 }' >>"$work/$name.usage"
  done
  local message
  message=$( { grep -v '^Command ' "$work/message" || true; } | tr -d '\r' | paste -sd' ' | LC_ALL=C.UTF-8 sed -E 's/^(.{0,32}).*/\1/')
  [ "$status" -eq 124 ] && message="(no answer within $limit_seconds s)"
  echo "$name $status $(cut -d' ' -f1 "$work/$name.usage" | median) $(cut -d' ' -f2 "$work/$name.usage" | median) ${message:--}"
}
