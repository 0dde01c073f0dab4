#!/usr/bin/env bash
# The real forest drawn as a player sees it: bench/bench_forest_walk.nws (a minute's run along
# the paths with the figure hunting) in a 1280x720 window with the default settings, under Xvfb
# with Mesa's software rasteriser when there is no display. Prints the frame report's median and
# 99th-percentile frame cost (goals: at most 16.7 and 25 ms), the process's CPU time and that
# time per frame drawn, the median over the runs. The walk lasts a minute of real time however fast
# the frames come, so a cheaper frame draws more of them in the same CPU time: compare the CPU
# time per frame. With BASE=another-build-dir the two builds run alternated (base, ours,
# base, ours ...) and the ratios are printed too, since the machine is shared and noisy.
#   bench/bench_forest.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
RUNS=${2:-3}
BIN="$BUILD/nightwood"
[ -x "$BIN" ] || { echo "bench_forest: build $BIN first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench_forest: needs /usr/bin/time (Debian package time)" >&2; exit 1; }
BASE_BIN=""
[ -n "${BASE:-}" ] && BASE_BIN="$BASE/nightwood"

. bench/bench_common.sh
use_display


# One walk: median and p99 frame cost (ms), the CPU seconds the whole run took and the CPU
# milliseconds per frame.
walk() {
  /usr/bin/time -f 'cpu_s=%U %S' -o "$work/time" "$1" --script bench/bench_forest_walk.nws --window 1280x720 \
    --frame-report --prefs "$work/prefs.txt" --fresh-prefs 2>/dev/null | grep '^forest:' >"$work/line" || true
  local cpu
  cpu=$(sed -n 's/cpu_s=\([0-9.]*\) \([0-9.]*\)/\1 \2/p' "$work/time" | awk '{printf "%.1f", $1 + $2}')
  local frames
  frames=$(sed -n 's/^forest: \([0-9]*\) frames.*/\1/p' "$work/line")
  echo "$(field median <"$work/line") $(field p99 <"$work/line") ${cpu:-nan} $(awk -v c="${cpu:-0}" -v f="${frames:-0}" 'BEGIN {if (f > 0) printf "%.1f", 1000 * c / f; else print "nan"}')" >>"$2"
}

# The navigation mesh is cached by a first run, which is not counted.
"$BIN" --headless --scene forest --frames 1 --prefs "$work/prefs.txt" --fresh-prefs >/dev/null 2>&1 || true
: >"$work/ours"
: >"$work/base"
for _ in $(seq "$RUNS"); do
  [ -n "$BASE_BIN" ] && walk "$BASE_BIN" "$work/base"
  walk "$BIN" "$work/ours"
done

o_med=$(column 1 "$work/ours"); o_p99=$(column 2 "$work/ours"); o_cpu=$(column 3 "$work/ours"); o_cpf=$(column 4 "$work/ours")
echo "the forest walk at 1280x720, default settings, $RUNS runs (medians of the runs):"
if [ -n "$BASE_BIN" ]; then
  b_med=$(column 1 "$work/base"); b_p99=$(column 2 "$work/base"); b_cpu=$(column 3 "$work/base"); b_cpf=$(column 4 "$work/base")
  printf '  %-22s %10s %10s %8s %s\n' "" ours base ratio goal
  printf '  %-22s %10s %10s %8s %s\n' "median frame (ms)" "$o_med" "$b_med" "$(ratio "$o_med" "$b_med")" "<= 16.7 ms"
  printf '  %-22s %10s %10s %8s %s\n' "p99 frame (ms)" "$o_p99" "$b_p99" "$(ratio "$o_p99" "$b_p99")" "<= 25 ms"
  printf '  %-22s %10s %10s %8s\n' "CPU time (s)" "$o_cpu" "$b_cpu" "$(ratio "$o_cpu" "$b_cpu")"
  printf '  %-22s %10s %10s %8s\n' "CPU per frame (ms)" "$o_cpf" "$b_cpf" "$(ratio "$o_cpf" "$b_cpf")"
  echo "  each run (median p99 cpu cpu/frame): ours $(tr '\n' ';' <"$work/ours") base $(tr '\n' ';' <"$work/base")"
else
  printf '  %-22s %10s %s\n' "" ours goal
  printf '  %-22s %10s %s\n' "median frame (ms)" "$o_med" "<= 16.7 ms"
  printf '  %-22s %10s %s\n' "p99 frame (ms)" "$o_p99" "<= 25 ms"
  printf '  %-22s %10s\n' "CPU time (s)" "$o_cpu"
  printf '  %-22s %10s\n' "CPU per frame (ms)" "$o_cpf"
fi
