# A drag of the camera's eye with "Vorschau" open, moved faster than the live view follows: the
# release ends the drag where it was let go, and the pointer moved on afterwards drags nothing.
cp "$EXAMPLES"/sphere-on-plane-a4.json "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"
start_app sphere-on-plane-a4.json
click_in_view 0 -7.5 3.8  # the camera, inside its cone of view
draw_as_set >/dev/null
xdotool windowactivate --sync "$MAIN_WINDOW"
keys F5
wait_window '^Vorschau$' >/dev/null
xdotool windowactivate --sync "$MAIN_WINDOW"

# The eye's handle from (0, -8, 4) to (0, -6, 4) in twenty quick moves, let go there, then the
# pointer on to (0, -4, 4) with no button held.
read -r x0 y0 < <(view_point 0 -8 4)
read -r x1 y1 < <(view_point 0 -6 4)
read -r x2 y2 < <(view_point 0 -4 4)
xdotool mousemove --sync "$x0" "$y0" mousedown 1
for i in $(seq 1 20); do xdotool mousemove $((x0 + (x1 - x0) * i / 20)) "$y0"; done
xdotool mouseup 1
for i in $(seq 1 10); do xdotool mousemove $((x1 + (x2 - x1) * i / 10)) "$y0"; done
sleep 1
wait_gone '^Geschafft$'  # the release's preview in full quality
xdotool windowactivate --sync "$MAIN_WINDOW"
keys ctrl+s
wait_window 'sphere-on-plane-a4\.json$' >/dev/null
eye=$(scene_value sphere-on-plane-a4.json "s['objects'][0]['eye']")
[ "$eye" = "[0.0, -6.0, 4.0]" ] || fail "the eye let go at (0, -6, 4) is at $eye"
