# "Öffnen" and "Speichern unter": the names typed into the file dialogs, their first letters
# matching entries of the folder so that the name field's completion list opens on the way.
cp "$EXAMPLES"/*.json "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"
start_app
keys ctrl+o
type_into_file_dialog '^.*ffnen$' 'sphere-on-plane-a4.json'
wait_window 'sphere-on-plane-a4' >/dev/null
keys ctrl+shift+s
type_into_file_dialog '^Speichern unter$' 'saved'
wait_file "$WORK/saved.json"
radius=$(scene_value "$WORK/saved.json" "s['objects'][1]['radius']")
[ "$radius" = 1.0 ] || fail "the saved scene's sphere has radius $radius, not 1"
wait_window ' saved\.json$' >/dev/null
