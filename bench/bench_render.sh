#!/usr/bin/env bash
# The drawing benchmark: bench-render in a 1280x720 window, once with the default rendering
# settings and once with every setting at its lowest, each printing the median frame time, the
# mean frame rate and the draw calls per frame. Without a display it starts its own Xvfb and
# uses Mesa's software rasteriser (llvmpipe).
#   bench/bench_render.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
BIN="$BUILD/nightwood"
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
echo "default settings:  $(run --frames 660)"
echo "lowest settings:   $(run --script bench/bench_render_lowest.nws)"
