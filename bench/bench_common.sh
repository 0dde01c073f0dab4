# Shared by the bench scripts (sourced, not run): a scratch folder removed at exit with the Xvfb
# started for it, and the small number helpers their tables are made of.

work=$(mktemp -d)
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# Without a display, a private Xvfb drawn by Mesa's software rasteriser; with one, that display.
# Sound goes nowhere either way.
use_display() {
  if [ -z "${DISPLAY:-}" ]; then
    local n=$(( 400 + $$ % 2000 ))
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
    export DISPLAY=":$n" LIBGL_ALWAYS_SOFTWARE=1
  fi
  export SDL_AUDIODRIVER=dummy
}

field() { sed -n "s/.*$1[ =]\([0-9.]*\).*/\1/p" | head -1; }  # "median 35.2" or "median_frame_ms=35.2"
median() { sort -g | awk '{v[NR]=$1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.3f", a / b; else print "n/a"}'; }
column() { awk -v c="$1" '{print $c}' "$2" | median; }  # the median of a file's column
