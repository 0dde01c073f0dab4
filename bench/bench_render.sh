#!/usr/bin/env bash
# The drawing benchmark: bench-render in a 1280x720 window with the default rendering settings,
# alternated with the Godot peer drawing the same night forest (../shared/peers/godot-forest-render)
# because the machine is shared and noisy: ours, theirs, ours, theirs ... Prints our median frame
# time, the peer's from the same run and the ratio (goal: at most 0.5), each the median over the
# pairs; then one run with every setting at its lowest. Without a display it starts its own Xvfb
# and uses Mesa's software rasteriser (llvmpipe); the peer starts its own.
#   bench/bench_render.sh [build-dir] [pairs]      (PEER=folder of godot-forest-render)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
PAIRS=${2:-3}
BIN="$BUILD/nightwood"
PEER=${PEER:-../shared/peers/godot-forest-render}
[ -x "$BIN" ] || { echo "bench_render: build $BIN first" >&2; exit 1; }

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"; }
work=$(mktemp -d)
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  n=$(( 400 + $$ % 2000 ))
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  export DISPLAY=":$n" LIBGL_ALWAYS_SOFTWARE=1
fi
export SDL_AUDIODRIVER=dummy

run() {
  "$BIN" --scene bench-render --window 1280x720 --prefs "$work/prefs.txt" --fresh-prefs "$@" 2>/dev/null |
    grep '^bench-render:'
}
field() { sed -n "s/.*$1[ =]\([0-9.]*\).*/\1/p" | head -1; }  # "median 35.2" or "median_frame_ms=35.2"
median() { sort -g | awk '{v[NR]=$1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.3f", a / b; else print "n/a"}'; }

# The peer's folder is read-only and its run.sh writes its screenshot beside itself.
peer=""
if [ -x "$PEER/run.sh" ] && command -v godot3 >/dev/null; then
  cp -r "$PEER" "$work/peer" && chmod -R u+w "$work/peer" && peer="$work/peer/run.sh"
else
  echo "bench_render: no peer at $PEER (or no godot3); our figures only" >&2
fi
: >"$work/ours"
: >"$work/theirs"
for _ in $(seq "$PAIRS"); do
  run --frames 660 | field median >>"$work/ours"
  # The peer runs under its own xvfb-run.
  [ -n "$peer" ] && { env -u DISPLAY "$peer" 2>/dev/null | field median_frame_ms >>"$work/theirs" || true; }
done
o_med=$(median <"$work/ours")
t_med=$(median <"$work/theirs")
echo "bench-render against godot-forest-render at 1280x720, $PAIRS pairs alternated (medians of the runs):"
printf '  %-22s %10s %10s %8s %s\n' "" ours godot ratio goal
printf '  %-22s %10s %10s %8s %s\n' "median frame (ms)" "$o_med" "$t_med" "$(ratio "$o_med" "$t_med")" "<= 0.5"
echo "  each pair (ms): ours $(tr '\n' ' ' <"$work/ours")/ godot $(tr '\n' ' ' <"$work/theirs")"
echo "lowest settings:   $(run --script bench/bench_render_lowest.nws)"
