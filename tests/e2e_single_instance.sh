#!/usr/bin/env bash
# Starts the real program twice on a virtual display: the second start must hand over to
# the first and end without a window of its own. Then the first is killed as in a crash,
# and the next start must not be blocked by the lock it left behind.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'kill -9 ${pids[@]:-} 2>/dev/null || true; rm -rf "$work"' EXIT
pids=()
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

windows() { xdotool search --onlyvisible --name '^Kazaru$' 2>/dev/null | wc -l; }
wait_for_windows() {  # count, seconds
  for _ in $(seq $(( $2 * 10 ))); do [ "$(windows)" -eq "$1" ] && return 0; sleep 0.1; done
  echo "expected $1 Kazaru window(s), found $(windows); the visible windows:"
  xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null || true
  for log in "$work"/*.log; do echo "== $log"; cat "$log"; done
  return 1
}

"$exe" 2>"$work/first.log" & pids+=($!)
wait_for_windows 1 40

# The second start hands over and ends by itself, quickly, with exit status 0.
status=0
timeout 20 "$exe" 2>"$work/second.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the second start did not hand over (status $status)"; cat "$work/first.log" "$work/second.log"; exit 1
fi
wait_for_windows 1 2
kill -0 "${pids[0]}"

# A crash leaves the lock file behind; the next start takes it over.
kill -9 "${pids[0]}"; wait "${pids[0]}" 2>/dev/null || true
ls "$XDG_RUNTIME_DIR"/*.lock >/dev/null
"$exe" 2>"$work/third.log" & pids+=($!)
wait_for_windows 1 40
kill -0 "${pids[1]}"
echo "single instance: ok"
