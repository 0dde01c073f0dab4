#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game from another folder:
# the files land where a desktop looks for them, and the game reads the installed data, not the
# source tree it was built from.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" > "$tmp/install.log"

fail() { echo "install: $*" >&2; exit 1; }
for f in bin/nightwood share/nightwood/project.json share/nightwood/input/bindings.json \
         share/applications/org.nightwood.Nightwood.desktop share/metainfo/org.nightwood.Nightwood.metainfo.xml; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
for s in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${s}x${s}/apps/nightwood.png
  [ -f "$icon" ] || fail "missing the ${s}px icon"
  # A PNG's header holds its width and height as 4-byte big-endian numbers at bytes 16 and 20.
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$size" = "${s}x${s}" ] || fail "the ${s}px icon is $size"
done
if find "$prefix/share/nightwood" -name '*.cpp' -o -name '*.h' | grep -q .; then
  fail "C++ sources were installed with the data"
fi

# From a folder that has nothing of the game, with a home of its own.
elsewhere=$tmp/elsewhere
mkdir -p "$elsewhere" "$tmp/home"
cd "$elsewhere"
run() { env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/config" XDG_CACHE_HOME="$tmp/home/cache" "$prefix/bin/nightwood" "$@"; }
out=$(run --check) || fail "--check failed: $out"
echo "$out" | tail -1 | grep -q '^0 problems in' || fail "--check: $out"
run --headless --frames 30 --prefs "$tmp/prefs.txt" --fresh-prefs > "$tmp/run.log" 2>&1 ||
  { cat "$tmp/run.log" >&2; fail "the installed game did not run"; }

# The installed data is what it reads: a broken installed project stops it.
echo 'not json' > "$prefix/share/nightwood/project.json"
if run --headless --frames 1 --prefs "$tmp/prefs.txt" > "$tmp/broken.log" 2>&1; then
  fail "the installed game ran with its installed project.json broken: it read other data"
fi
grep -q "$prefix/share/nightwood" "$tmp/broken.log" || { cat "$tmp/broken.log" >&2; fail "the problem does not name the installed data"; }
echo "install: the installed game runs from $elsewhere on $prefix/share/nightwood"
