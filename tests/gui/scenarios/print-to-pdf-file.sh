# "Drucken ..." in the output window: the print dialog's file printer, its name typed in.
cp "$EXAMPLES"/cylinder-mirror.json "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"
start_app cylinder-mirror.json
output=$(draw_as_set)
xdotool windowactivate --sync "$output"
keys ctrl+p
wait_active '^Drucken$'
keys alt+d ctrl+a  # "Ausgabedatei"
type_text "$WORK/printed.pdf" 10
keys Return
wait_gone '^Drucken$'
wait_file "$WORK/printed.pdf"
head -c 5 "$WORK/printed.pdf" | grep -q '%PDF-' || fail "printed.pdf is no PDF file"
