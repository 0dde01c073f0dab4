#!/usr/bin/env bash
# The hunt's goals side by side with the Godot peer (../shared/peers/godot-forest), the two run
# alternated (ours, theirs, ours, theirs ...) because the machine is shared and noisy:
#   - bench-hunt's median and 99th-percentile frame cost and peak memory against the peer's, as
#     ratios (goals: at most 0.10, 0.10 and 0.25). Its hunters do the peer's work: each follows
#     its path as if alone (NoObstacleAvoidance), as the peer's hunters have no avoidance;
#   - the same hunt with the game's avoidance (bench/bench_hunt_avoiding.nws: every hunter also
#     samples velocities round the others and the walls near it, as the forest's figure does),
#     beside the peer for scale only: the peer does less work, so it has no goal;
#   - bench-hunt against bench_hunt_floor, the same work on Detour, Bullet and the view volume
#     directly (goal: at most 1.2), both ways: hunters as the peer's, and with avoidance;
#   - start-up: process start to the title's first frame, and the forest's load (from the title,
#     through the loading screen, with its navigation mesh cached) to its first frame, headless
#     and in a window under Xvfb, with the sounds synthesised as with a sound device (goal: at
#     most 0.5 s each).
# Each figure is the median over the pairs.
#   bench/bench_hunt.sh [build-dir] [pairs]      (PEER=folder of godot-forest, default as above)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
PAIRS=${2:-3}
BIN="$BUILD/nightwood"
FLOOR="$BUILD/bench/bench_hunt_floor"
PEER=${PEER:-../shared/peers/godot-forest}
[ -x "$BIN" ] && [ -x "$FLOOR" ] || { echo "bench_hunt: build $BIN and $FLOOR first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench_hunt: needs /usr/bin/time (Debian package time)" >&2; exit 1; }

. bench/bench_common.sh

# The peer's folder is read-only and its run.sh bakes a navigation mesh beside itself.
peer=""
if [ -x "$PEER/run.sh" ]; then
  cp -r "$PEER" "$work/peer" && chmod -R u+w "$work/peer" && peer="$work/peer/run.sh"
else
  echo "bench_hunt: no peer at $PEER; our figures only" >&2
fi


ours() {
  /usr/bin/time -f 'peak_rss_kb=%M' -o "$work/time" "$BIN" --headless --scene bench-hunt --frames 3600 \
    --frame-report --prefs "$work/prefs.txt" --fresh-prefs 2>/dev/null | grep '^bench-hunt:' >"$work/line"
  echo "$(field 'median' <"$work/line") $(field 'p99' <"$work/line") $(field peak_rss_kb <"$work/time")" >>"$work/ours"
}
avoiding() {
  "$BIN" --headless --scene bench-hunt --script bench/bench_hunt_avoiding.nws --frame-report \
    --prefs "$work/prefs.txt" --fresh-prefs 2>/dev/null | grep '^bench-hunt:' >"$work/line"
  echo "$(field 'median' <"$work/line") $(field 'p99' <"$work/line")" >>"$work/avoiding"
}
floor() {
  "$FLOOR" | grep '^bench-hunt-floor:' >"$work/line"
  echo "$(field 'median' <"$work/line") $(field 'p99' <"$work/line")" >>"$work/floor"
  "$FLOOR" avoiding | grep '^bench-hunt-floor:' >"$work/line"
  echo "$(field 'median' <"$work/line") $(field 'p99' <"$work/line")" >>"$work/floor_avoiding"
}
theirs() {
  "$peer" 2>/dev/null >"$work/line" || { echo "bench_hunt: the peer failed" >&2; return; }
  echo "$(field median_frame_ms <"$work/line") $(field p99_frame_ms <"$work/line") $(field peak_rss_kb <"$work/line")" >>"$work/theirs"
}

# The peer bakes its mesh on its first run; that run is not counted.
[ -n "$peer" ] && "$peer" >/dev/null 2>&1 || true
# Our navigation mesh is cached by the first run too.
"$BIN" --headless --scene bench-hunt --frames 1 --prefs "$work/prefs.txt" --fresh-prefs >/dev/null 2>&1
for _ in $(seq "$PAIRS"); do
  ours
  [ -n "$peer" ] && theirs
  floor
  avoiding
done

o_med=$(column 1 "$work/ours"); o_p99=$(column 2 "$work/ours"); o_mem=$(column 3 "$work/ours")
f_med=$(column 1 "$work/floor"); f_p99=$(column 2 "$work/floor")
t_med=nan; t_p99=nan; t_mem=nan
if [ -s "$work/theirs" ]; then
  t_med=$(column 1 "$work/theirs"); t_p99=$(column 2 "$work/theirs"); t_mem=$(column 3 "$work/theirs")
fi
echo "bench-hunt against godot-forest, $PAIRS pairs alternated (medians of the runs), hunters as the peer's:"
printf '  %-22s %10s %10s %8s %s\n' "" ours godot ratio goal
printf '  %-22s %10s %10s %8s %s\n' "median frame (ms)" "$o_med" "$t_med" "$(ratio "$o_med" "$t_med")" "<= 0.10"
printf '  %-22s %10s %10s %8s %s\n' "p99 frame (ms)" "$o_p99" "$t_p99" "$(ratio "$o_p99" "$t_p99")" "<= 0.10"
printf '  %-22s %10s %10s %8s %s\n' "peak memory (KB)" "$o_mem" "$t_mem" "$(ratio "$o_mem" "$t_mem")" "<= 0.25"
a_med=$(column 1 "$work/avoiding"); a_p99=$(column 2 "$work/avoiding")
echo "bench-hunt with the game's avoidance (hunters steer round each other; the peer's do not):"
printf '  %-22s %10s %10s %8s %s\n' "" ours godot ratio goal
printf '  %-22s %10s %10s %8s %s\n' "median frame (ms)" "$a_med" "$t_med" "$(ratio "$a_med" "$t_med")" "none"
printf '  %-22s %10s %10s %8s %s\n' "p99 frame (ms)" "$a_p99" "$t_p99" "$(ratio "$a_p99" "$t_p99")" "none"
fa_med=$(column 1 "$work/floor_avoiding"); fa_p99=$(column 2 "$work/floor_avoiding")
echo "bench-hunt against bench_hunt_floor (the same work on the libraries directly), hunters as the peer's:"
printf '  %-22s %10s %10s %8s %s\n' "" ours floor ratio goal
printf '  %-22s %10s %10s %8s %s\n' "median frame (ms)" "$o_med" "$f_med" "$(ratio "$o_med" "$f_med")" "<= 1.2"
printf '  %-22s %10s %10s %8s %s\n' "p99 frame (ms)" "$o_p99" "$f_p99" "$(ratio "$o_p99" "$f_p99")" "<= 1.2"
echo "  and with the game's avoidance on both sides:"
printf '  %-22s %10s %10s %8s %s\n' "median frame (ms)" "$a_med" "$fa_med" "$(ratio "$a_med" "$fa_med")" "<= 1.2"
printf '  %-22s %10s %10s %8s %s\n' "p99 frame (ms)" "$a_p99" "$fa_p99" "$(ratio "$a_p99" "$fa_p99")" "<= 1.2"

# Start-up, from --start-report: the first line is the title's, the second the forest's.
start() {
  "$BIN" --start-report --script bench/bench_start.nws --prefs "$work/prefs.txt" --fresh-prefs \
    --capture-audio "$work/start.wav" "$@" 2>/dev/null | grep '^start:' >"$work/start"
  echo "$(sed -n '1s/.*, \([0-9]*\) ms after the process started.*/\1/p' "$work/start")" \
    "$(sed -n '2s/.*first frame \([0-9]*\) ms.*/\1/p' "$work/start")"
}
startup() {
  local label=$1
  shift
  : >"$work/starts"
  for _ in $(seq "$PAIRS"); do start "$@" >>"$work/starts"; done
  printf '  %-22s %10s %10s %s\n' "$label" "$(column 1 "$work/starts")" "$(column 2 "$work/starts")" "<= 500 each"
}
echo "start-up (ms, medians of $PAIRS runs; sounds synthesised as with a sound device):"
printf '  %-22s %10s %10s %s\n' "" title forest goal
startup headless --headless
use_display
startup "window (Xvfb)" --window 1280x720
