#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it holds and what it asks
# for (skipped, exit 77, without dpkg-deb).
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
command -v dpkg-deb > /dev/null || { echo "skipped: dpkg-deb is not installed (not a Debian system)"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$tmp" > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; exit 1; }
deb=$(find "$tmp" -maxdepth 1 -name 'nightwood_*.deb' | head -1)
[ -n "$deb" ] || { cat "$tmp/cpack.log" >&2; echo "package: no nightwood_*.deb made" >&2; exit 1; }

fail() { echo "package $(basename "$deb"): $*" >&2; exit 1; }
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$tmp/files"
expected=(
  /usr/bin/nightwood
  /usr/share/nightwood/project.json
  /usr/share/nightwood/input/bindings.json
  /usr/share/nightwood/input/gamecontrollerdb.txt
  /usr/share/applications/org.nightwood.Nightwood.desktop
  /usr/share/metainfo/org.nightwood.Nightwood.metainfo.xml
)
for s in 16 22 24 32 48 64 128 256 512; do expected+=("/usr/share/icons/hicolor/${s}x${s}/apps/nightwood.png"); done
for f in "${expected[@]}"; do grep -qxF "$f" "$tmp/files" || fail "does not hold $f"; done
# Every scene of the source tree's game folder ships.
for scene in "$(dirname "$0")"/../../game/scenes/*.json; do
  f=/usr/share/nightwood/scenes/$(basename "$scene")
  grep -qxF "$f" "$tmp/files" || fail "does not hold $f"
done
# Only the binary, data and desktop files: no sources, no tests, no build leftovers.
extra=$(grep -v '/$' "$tmp/files" | grep -vE '^/usr/bin/nightwood$|^/usr/share/(nightwood|applications|metainfo|icons)/' || true)
[ -z "$extra" ] || fail "holds files beyond the game's: $(echo "$extra" | head -5 | tr '\n' ' ')"
grep -E '\.(cpp|h)$' "$tmp/files" && fail "holds C++ sources"

depends=$(dpkg-deb -f "$deb" Depends)
# Linked (found by dpkg-shlibdeps) and opened at run time (named by the build).
for needed in libsdl2 libopenal libepoxy libpng libcurl libavformat libavcodec fonts-noto-core fonts-noto-cjk; do
  echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = nightwood ] || fail "is not named nightwood"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "is not in the games section"
echo "package: $(basename "$deb") holds $(grep -vc '/$' "$tmp/files") files; Depends: $depends"
