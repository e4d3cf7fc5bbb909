#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each one.
#   fuzz/run.sh [SECONDS]   each target for SECONDS (default 60), growing build-fuzz/corpus/
#   fuzz/run.sh --smoke     each target once over its seeds only (what CI does)
# A finding stops its target and leaves crash-*/leak-*/oom-* files in build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-fuzz
seconds=60
smoke=false
case "${1:-}" in
  --smoke) smoke=true ;;
  "") ;;
  *) seconds=$1 ;;
esac

gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
if [ ! -f "$out/build.ninja" ] && [ ! -f "$out/Makefile" ]; then
  cmake -S "$root" -B "$out" "${gen[@]}" -DKAZARU_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
fi
cmake --build "$out" -j2 --target fuzz_all

export QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 LANG=C.UTF-8 CUPS_SERVER=/nonexistent/kazaru-no-cups.sock
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp
mkdir -p "$out/findings"
for target in fuzz_design fuzz_printersettings fuzz_settings fuzz_picture fuzz_namelist fuzz_tables fuzz_offsets \
              fuzz_fontchoices fuzz_handover; do
  name=${target#fuzz_}
  seeds=$root/fuzz/seeds/$name
  corpus=$out/corpus/$name
  mkdir -p "$corpus"
  args=(-rss_limit_mb=1024 -malloc_limit_mb=1024 -timeout=20 "-dict=$root/fuzz/kazaru.dict"
        "-artifact_prefix=$out/findings/$name-")
  if $smoke; then
    echo "== $target: its seeds"
    "$out/fuzz/$target" "${args[@]}" -runs=0 "$seeds"
  else
    echo "== $target: $seconds s"
    "$out/fuzz/$target" "${args[@]}" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$seeds"
  fi
done
echo "fuzz: no findings"
