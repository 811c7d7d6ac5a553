# "Neues Bild laden ..." and "Erzeugen" → "Netz ...": the names typed into the file dialogs.
cp "$EXAMPLES"/sphere-on-plane-a4.json "$EXAMPLES"/picture.bmp "$EXAMPLES"/pyramid.obj "$WORK"/
cp "$EXAMPLES"/picture.bmp "$WORK"/portrait.bmp
cd "$WORK"
start_app sphere-on-plane-a4.json
wait_window 'sphere-on-plane-a4' >/dev/null
keys ctrl+l
type_into_file_dialog '^.*ffnen$' 'portrait.bmp'
keys ctrl+alt+n
type_into_file_dialog '^.*ffnen$' 'pyramid.obj'
keys ctrl+shift+s
type_into_file_dialog '^Speichern unter$' 'loaded'
wait_file "$WORK/loaded.json"
grep -q 'pyramid.obj' "$WORK/loaded.json" || fail "the saved scene holds no mesh from pyramid.obj"
kinds=$(scene_value "$WORK/loaded.json" "[o['kind'] for o in s['objects']]")
[[ "$kinds" == *mesh* ]] || fail "the saved scene's objects are $kinds, without the mesh"
picture=$(scene_value "$WORK/loaded.json" "[o['picture'] for o in s['objects'] if o['kind'] == 'anamorphosis'][0]")
[ "$picture" = portrait.bmp ] || fail "the saved scene's picture is $picture, not portrait.bmp"
