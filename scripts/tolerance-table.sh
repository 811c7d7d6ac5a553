#!/usr/bin/env bash
# The tolerance of every example as a Markdown table, as README.md and docs/tolerance.md show it:
# varira-render --tolerance over each example's own drawing (its sheet, resolution and painter),
# at the default limit of 2 % of the picture's width.
#
#   scripts/tolerance-table.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: tolerance-table.sh BUILD_DIR}" && pwd)
cd "$(dirname "$0")/../examples"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for scene in *.json; do
  "$build/src/cli/varira-render" "$scene" -o "$out/drawing.bmp" --tolerance >"$out/${scene%.json}.report"
done
python3 - "$out" <<'PY'
import json, pathlib, sys

def interval(bounds, digits):
    low, high = bounds
    text = lambda v: f"{v:+.{digits}f}".replace("-", "−")
    return f"{text(low)} … {text(high)}"

print("| example | sideways (cm) | height (cm) | distance (cm) | both eyes: residual / vertical | mirror sideways / towards (mm) | mirror size (%) |")
print("|---|---|---|---|---|---|---|")
for report in sorted(pathlib.Path(sys.argv[1]).glob("*.report")):
    t = json.loads(report.read_text())["tolerance"]
    shift = t.get("mirror_shift_mm")
    size = t.get("mirror_size_percent")
    moves = f"{interval(shift['sideways'], 1)} / {interval(shift['towards'], 1)}" if shift else "–"
    print(f"| {report.stem} | {interval(t['sideways_cm'], 1)} | {interval(t['height_cm'], 1)} "
          f"| {interval(t['distance_cm'], 1)} "
          f"| {t['eyes']['residual_arcmin']:.0f}′ / {t['eyes']['vertical_arcmin']:.0f}′ "
          f"| {moves} "
          f"| {interval(size, 1) if size else '–'} |")
PY
