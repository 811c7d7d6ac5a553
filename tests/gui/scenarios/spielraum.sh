# "Anamorphose → Spielraum ..." as a person opens it: Alt+A and the menu's letter. A limit typed
# into "Grenze (%)" with Enter, a refused one first; the window closed by its frame's button,
# opened again, and closed by "Datei → Neu".
cp "$EXAMPLES"/cylinder-mirror-a4.json "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"
start_app cylinder-mirror-a4.json

open_tolerance() {
  xdotool windowactivate --sync "$MAIN_WINDOW"
  wait_active 'cylinder-mirror-a4'
  open_menu alt+a
  keys r
  TOLERANCE=$(wait_window '^Spielraum$')
  wait_active '^Spielraum$'
}

open_tolerance
shoot_window "$TOLERANCE"
# The field has the focus with its text selected: typing replaces it.
type_text "50"
keys Return
wait_active '^VarIra$'  # "Grenze (%): '50' liegt nicht zwischen 0,5 und 20"
keys Return
wait_active '^Spielraum$'
keys ctrl+a
type_text "5"
keys Return
wait_active '^Spielraum$'
# Nothing refused it: no message box is shown.
if xdotool search --onlyvisible --name '^VarIra$' >/dev/null 2>&1; then fail "the limit 5 was refused"; fi
click_close_button "$TOLERANCE"
wait_gone '^Spielraum$'

open_tolerance
xdotool windowactivate --sync "$MAIN_WINDOW"
wait_active 'cylinder-mirror-a4'
open_menu alt+d
keys n  # "Neu": the scene is unchanged, no question
wait_window '^VarIra$' >/dev/null  # the new scene's caption
wait_gone '^Spielraum$'
