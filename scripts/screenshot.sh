#!/usr/bin/env bash
# A picture of a window for the docs, taken where a real-window scenario shows it (its
# `shoot_window` step) under Xvfb with the window manager, so it can be taken again after a change:
#
#   scripts/screenshot.sh BUILD_DIR SCENARIO OUT.png
#
# e.g. `scripts/screenshot.sh build spielraum docs/prints/spielraum.png` (needs the VarIra target).
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: screenshot.sh BUILD_DIR SCENARIO OUT.png" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "$3")
rm -f "$out"
SCREENSHOT="$out" "$here/../tests/gui/run.sh" "$1" "$2"
[ -s "$out" ] || { echo "the scenario $2 took no picture" >&2; exit 1; }
echo "$out"
