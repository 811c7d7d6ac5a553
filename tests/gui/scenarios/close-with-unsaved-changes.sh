# The main window's close button (Alt+F4 through the window manager) with unsaved changes: each
# answer of "Änderungen an … speichern?" does what it says.
cp "$EXAMPLES"/sphere-on-plane-a4.json "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"

# A change: a new sphere; the caption shows the "*".
changed_scene() {
  start_app sphere-on-plane-a4.json
  keys ctrl+alt+u
  wait_window ' \*$' >/dev/null
}

# "Abbrechen": the program stays, with its change.
changed_scene
keys alt+F4
wait_window 'VarIra' >/dev/null
wait_active '^VarIra$'
keys Escape
sleep 0.5
app_alive || fail "VarIra ended though the question was answered with Abbrechen"
wait_active ' \*$'

# "Nein": the program ends, the file unchanged.
keys alt+F4
wait_active '^VarIra$'
keys alt+n
wait_app_end
cmp -s sphere-on-plane-a4.json "$EXAMPLES"/sphere-on-plane-a4.json || fail "Nein changed the scene file"

# "Ja": the scene is saved under its name, then the program ends.
changed_scene
keys alt+F4
wait_active '^VarIra$'
keys alt+j
wait_app_end
count=$(scene_value sphere-on-plane-a4.json "sum(o['kind'] == 'sphere' for o in s['objects'])")
[ "$count" = 2 ] || fail "after Ja the scene file holds $count spheres, not 2"
