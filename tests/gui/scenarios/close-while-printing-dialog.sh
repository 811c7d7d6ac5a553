# The main window's close button while the print dialog is open: the program ends (the scene is
# unchanged, so it asks nothing), as it does while any other dialog is open.
cp "$EXAMPLES"/cylinder-mirror.json "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"
start_app cylinder-mirror.json
output=$(draw_as_set)
xdotool windowactivate --sync "$output"
keys ctrl+p
wait_active '^Drucken$'
click_close_button "$MAIN_WINDOW"
wait_app_end
[ "$APP_EXIT" = 0 ] || fail "VarIra ended with exit code $APP_EXIT"
