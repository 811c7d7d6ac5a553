#!/usr/bin/env bash
# The real-window leg: runs VarIra under Xvfb with the openbox window manager and drives it with
# real key presses and clicks through the X server (xdotool), as a person would: popups, keyboard
# grabs, focus and the event queue behave there as on a desktop, which offscreen tests never see.
#
#   tests/gui/run.sh BUILD_DIR [SCENARIO ...]
#
# Each scenario (tests/gui/scenarios/NAME.sh) starts the program afresh in a folder of its own;
# a failing one leaves BUILD_DIR/gui/NAME.png, a screenshot of the screen as it failed, and the
# program's output beside it. The run fails when any scenario fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [SCENARIO ...]}" && pwd)
shift
app="$build/src/app/VarIra"
[ -x "$app" ] || { echo "no program $app" >&2; exit 2; }
out="$build/gui"
rm -rf "$out"
mkdir -p "$out"

# A display of our own: Xvfb names the first free one.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number || { echo "Xvfb did not start" >&2; cat "$out/xvfb.log" >&2; exit 2; }
export DISPLAY=":$number"
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
# The window manager is up once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

if [ $# -eq 0 ]; then
  set -- $(cd "$here/scenarios" && ls *.sh | sed 's/\.sh$//')
fi
failed=()
start=$(date +%s)
for name in "$@"; do
  work=$(mktemp -d)
  t0=$(date +%s.%N)
  status=0
  APP="$app" WORK="$work" EXAMPLES="$here/../../examples" \
    timeout 180 bash -c 'set -euo pipefail; source "$1"; source "$2"' _ "$here/lib.sh" \
    "$here/scenarios/$name.sh" >"$out/$name.log" 2>&1 || status=$?
  t1=$(date +%s.%N)
  if [ $status -ne 0 ]; then
    import -window root "$out/$name.png" 2>/dev/null || true
    failed+=("$name")
    printf 'FAIL %-28s %5.1f s  (%s, %s)\n' "$name" "$(echo "$t1 - $t0" | bc)" "$out/$name.log" "$out/$name.png"
    sed 's/^/    /' "$out/$name.log"
    [ -f "$work/app.log" ] && sed 's/^/    app: /' "$work/app.log"
  else
    printf 'ok   %-28s %5.1f s\n' "$name" "$(echo "$t1 - $t0" | bc)"
  fi
  [ -f "$work/app.pid" ] && kill "$(cat "$work/app.pid")" 2>/dev/null || true
  sleep 0.2
  rm -rf "$work"
done
echo "real-window scenarios: $(($# - ${#failed[@]})) of $# passed in $(($(date +%s) - start)) s"
[ ${#failed[@]} -eq 0 ]
