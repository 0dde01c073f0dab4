#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass Debian's validators (skipped, exit 77, when
# a validator is not installed: scripts/setup installs both).
#   validate_test.sh desktop FILE | metainfo FILE
set -euo pipefail
kind=$1 file=$2
case $kind in
  desktop)
    command -v desktop-file-validate > /dev/null || { echo "skipped: desktop-file-validate is not installed (desktop-file-utils)"; exit 77; }
    out=$(desktop-file-validate "$file" 2>&1) || { echo "$out"; exit 1; }
    # It also prints hints that are not failures; any output is treated as one.
    [ -z "$out" ] || { echo "$out"; exit 1; } ;;
  metainfo)
    command -v appstreamcli > /dev/null || { echo "skipped: appstreamcli is not installed (appstream)"; exit 77; }
    appstreamcli validate --no-net --pedantic "$file" ;;
  *) echo "validate_test.sh: unknown kind $kind" >&2; exit 2 ;;
esac
