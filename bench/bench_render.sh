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

. bench/bench_common.sh
use_display

run() {
  "$BIN" --scene bench-render --window 1280x720 --prefs "$work/prefs.txt" --fresh-prefs "$@" 2>/dev/null |
    grep '^bench-render:'
}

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
