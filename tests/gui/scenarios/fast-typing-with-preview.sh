# A number typed quickly (10 ms per key) into the camera's form while "Vorschau" follows every key:
# no key is lost or reordered, and OK takes the number typed.
cp "$EXAMPLES"/sphere-on-plane-a4.json "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"
start_app sphere-on-plane-a4.json
# The camera, inside its cone of view half a unit from the eye (0, -8, 4), selected before other
# windows cover the view.
click_in_view 0 -7.5 3.8
draw_as_set >/dev/null  # "Vorschau" shows a drawing
xdotool windowactivate --sync "$MAIN_WINDOW"
keys F5
wait_window '^Vorschau$' >/dev/null
xdotool windowactivate --sync "$MAIN_WINDOW"
keys alt+Return
wait_active '^KameraOpt$'
keys Tab Tab  # "Augpunkt Z", its text selected
type_text "4,123456" 10
keys Return
wait_gone '^KameraOpt$'
# OK shows the preview in full quality; while that work runs, the other windows take no keys.
sleep 1
wait_gone '^Geschafft$'
xdotool windowactivate --sync "$MAIN_WINDOW"  # the keys go to the main window again
keys ctrl+s
wait_window 'sphere-on-plane-a4\.json$' >/dev/null  # saved: no "*"
z=$(scene_value sphere-on-plane-a4.json "s['objects'][0]['eye'][2]")
[ "$z" = 4.123456 ] || fail "typed 4,123456 into Augpunkt Z with Vorschau open, the scene took $z"
