# Helpers of the real-window scenarios: VarIra under the X server that run.sh started, driven by
# real key presses and clicks through it (xdotool's XTEST input, as from a keyboard and a mouse).
# A scenario is a bash script run with `set -euo pipefail` and these variables:
#   APP     the program          WORK   an empty folder of the scenario's own
#   EXAMPLES the examples' folder
# It fails with `fail "what went wrong"`; run.sh keeps a screenshot of the screen then.

# Window titles are matched by byte: write ".*" for a letter outside ASCII ("ffnen$" for "Öffnen").

# Waits up to 20 s for a visible window whose title matches the pattern; prints its id.
wait_window() {
  local pattern=$1 id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    app_alive || fail "VarIra ended while waiting for the window „$pattern“"
    sleep 0.1
  done
  fail "no window „$pattern“ within 20 s"
}

# Waits up to 20 s until no visible window's title matches the pattern.
wait_gone() {
  local pattern=$1
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window „$pattern“ is still open after 20 s"
}

# Waits up to 20 s until the active window's title matches the pattern (the keys go there).
wait_active() {
  local pattern=$1 name=""
  for _ in $(seq 200); do
    name=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
    if [[ "$name" =~ $pattern ]]; then return 0; fi
    sleep 0.1
  done
  fail "the active window is „$name“, not „$pattern“, after 20 s"
}

# Waits up to 20 s for a file to exist with content.
wait_file() {
  for _ in $(seq 200); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "no file $1 within 20 s"
}

# Real key presses: `keys ctrl+o`, `keys Tab Tab Return`.
keys() { xdotool key --delay 30 "$@"; }

# Opens a menu by its keys (`open_menu alt+a`) and waits up to 20 s until it shows, so that the
# letter typed next goes to the menu and not to the window beneath.
open_menu() {
  local before after
  before=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l || true)
  keys "$1"
  for _ in $(seq 200); do
    after=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l || true)
    [ "$after" -gt "$before" ] && return 0
    sleep 0.1
  done
  fail "no menu showed within 20 s after $1"
}

# When SCREENSHOT names a file (scripts/screenshot.sh), saves the window's picture there.
shoot_window() {
  [ -n "${SCREENSHOT:-}" ] || return 0
  sleep 0.5  # the window painted after its last change
  import -window "$1" "$SCREENSHOT"
}
# Types text key by key, ms milliseconds apart (default 30).
type_text() { xdotool type --delay "${2:-30}" -- "$1"; }
# Clicks at screen position x y with the left button (or the button given third).
click_at() {
  xdotool mousemove --sync "$1" "$2"
  xdotool click "${3:-1}"
}

# Clicks at (x, y) in the window's client area: a button or field where the form lays it out.
click_in() {
  xdotool mousemove --window "$1" --sync "$2" "$3"
  xdotool click 1
}

# Clicks the close button in the title bar that the window manager draws around the window.
click_close_button() {
  local window=$1 x y width top
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
  top=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //' | cut -d, -f3 | tr -d ' ')
  click_at $((x + width - 10)) $((y - top / 2))
}

# Clicks the scene point (x, y, z) in the main window's view as it stands at the start: y to the
# right and z upwards, 20 pixels per unit around the centre of the image below the menu bar (19
# pixels high in this style).
click_in_view() {
  local y=$2 z=$3 width height menu=19
  width=$(xwininfo -id "$MAIN_WINDOW" | awk '/Width:/ {print $2}')
  height=$(xwininfo -id "$MAIN_WINDOW" | awk '/Height:/ {print $2}')
  local px py
  px=$(python3 -c "print(round($width // 2 + 20 * $y))")
  py=$(python3 -c "print(round($menu + ($height - $menu) // 2 - 20 * $z))")
  xdotool mousemove --window "$MAIN_WINDOW" --sync "$px" "$py"
  xdotool click 1
}

# The screen position of the scene point (x, y, z) in the main window's view, as click_in_view
# finds it: "X Y".
view_point() {
  local y=$2 z=$3 width height menu=19 left top
  width=$(xwininfo -id "$MAIN_WINDOW" | awk '/Width:/ {print $2}')
  height=$(xwininfo -id "$MAIN_WINDOW" | awk '/Height:/ {print $2}')
  left=$(xwininfo -id "$MAIN_WINDOW" | awk '/Absolute upper-left X/ {print $4}')
  top=$(xwininfo -id "$MAIN_WINDOW" | awk '/Absolute upper-left Y/ {print $4}')
  python3 -c "print(round($left + $width // 2 + 20 * $y), round($top + $menu + ($height - $menu) // 2 - 20 * $z))"
}

# Starts VarIra with the arguments given, German, with settings of its own; waits for its window.
start_app() {
  export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
  mkdir -p "$XDG_CONFIG_HOME"
  LANG=de_DE.UTF-8 LC_ALL= "$APP" "$@" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  echo "$APP_PID" >"$WORK/app.pid"
  MAIN_WINDOW=$(wait_window '^VarIra')
  xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
  wait_active 'VarIra'
}

app_alive() { [ -n "${APP_PID:-}" ] && kill -0 "$APP_PID" 2>/dev/null; }

# Waits up to 20 s for the program to end; its exit code in APP_EXIT.
wait_app_end() {
  for _ in $(seq 200); do
    if ! app_alive; then
      wait "$APP_PID" && APP_EXIT=0 || APP_EXIT=$?
      APP_PID=
      return 0
    fi
    sleep 0.1
  done
  fail "VarIra is still running 20 s after it was asked to end"
}

# Ends the program whatever state it is in (after a scenario).
kill_app() {
  if app_alive; then kill "$APP_PID" 2>/dev/null || true; fi
  APP_PID=
}

# "Zeichnen" with the options as they stand: Ctrl+D, OK, the size message answered; prints the
# output window's id.
draw_as_set() {
  keys ctrl+d
  wait_active '^ZeichnenOpt$'
  keys Return
  wait_active '^VarIra$'  # the drawing's size
  keys Return
  wait_window '^Ausgabe$'
}

# Opens a file dialog's name field and types a path into it, then Enter: the way a person types a
# name, the completion list opening on the way.
type_into_file_dialog() {
  local title=$1 path=$2  # title: a pattern
  wait_window "$title" >/dev/null
  wait_active "$title"
  type_text "$path" 20
  keys Return
  wait_gone "$title"
}

# The text of a scene file's value, read with python's JSON reader: `scene_value FILE EXPR`, EXPR
# a python expression over `s` (the scene).
scene_value() {
  python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$1" "$2"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
