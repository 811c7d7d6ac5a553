# "Rückgängig" and "Wiederherstellen" by their keys: an object created, undone, made again.
cp "$EXAMPLES"/sphere-on-plane-a4.json "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"
start_app sphere-on-plane-a4.json
keys ctrl+alt+k
wait_window ' \*$' >/dev/null
keys ctrl+z
wait_window 'sphere-on-plane-a4\.json$' >/dev/null  # back to the scene as saved: no "*"
keys ctrl+y
wait_window ' \*$' >/dev/null
keys ctrl+s
wait_window 'sphere-on-plane-a4\.json$' >/dev/null
count=$(scene_value sphere-on-plane-a4.json "sum(o['kind'] == 'cone' for o in s['objects'])")
[ "$count" = 1 ] || fail "after undo and redo the saved scene holds $count cones, not 1"
