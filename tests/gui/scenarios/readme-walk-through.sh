# The README's first anamorphosis, step by step as a person does it: the objects created from the
# menu keys and typed into their forms, the setup dialog's roles picked by clicks in the view, the
# picture's name typed, drawn with "Rechteck", 72 DPI on "A4 hoch", and saved as an A4 PDF.
cp "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"
start_app

# 1 and 2: the objects and their numbers.
keys ctrl+alt+m alt+Return
wait_active '^KameraOpt$'
type_text "0"; keys Tab; type_text "-8"; keys Tab; type_text "4"; keys Tab
type_text "0"; keys Tab; type_text "1"; keys Tab; type_text "-0,4"; keys Return
wait_gone '^KameraOpt$'
keys ctrl+alt+u alt+Return
wait_active '^KugelOpt$'
type_text "0"; keys Tab; type_text "0"; keys Tab; type_text "1"; keys Tab; type_text "1"; keys Return
wait_gone '^KugelOpt$'
keys ctrl+alt+b alt+Return
wait_active '^EbenenOpt$'
type_text "0"; keys Tab; type_text "0"; keys Tab; type_text "0"; keys Tab
type_text "0"; keys Tab; type_text "0"; keys Tab; type_text "1"; keys Return
wait_gone '^EbenenOpt$'

# 3: the setup dialog. Each object picked in the view, then its role's button.
keys ctrl+alt+a
setup=$(wait_window '^AnaOpt$')
click_in_view 0 -7.5 3.8  # inside the camera's cone of view
click_in "$setup" 50 28   # "Kamera"
click_in_view 0 0 1       # the sphere's centre
click_in "$setup" 50 60   # "Spiegel"
click_in_view 0 6 0       # the plane, away from the sphere
click_in "$setup" 50 92   # "Papier"
click_in "$setup" 120 164 # "Bild laden ..."
type_into_file_dialog '^.*ffnen$' 'picture.bmp'
click_in "$setup" 185 218 # "AnaTyp"'s list
type_text "Reflexion"     # the list finds the entry as it is typed
keys Return
click_in "$setup" 70 300  # OK
wait_gone '^AnaOpt$'

# 4: drawing.
xdotool windowactivate --sync "$MAIN_WINDOW"
keys ctrl+d
options=$(wait_window '^ZeichnenOpt$')
click_in "$options" 153 26  # "Zeichen-Algorithmus"'s list
type_text "Rechteck"
keys Return
click_in "$options" 150 102 # "Blatt"'s list
type_text "A4 hoch"
keys Return Return          # the entry, then OK
wait_active '^VarIra$'      # the paper size
keys Return
output=$(wait_window '^Ausgabe$')

# 5: saving as PDF.
xdotool windowactivate --sync "$output"
keys ctrl+s
type_into_file_dialog '^Speichern unter$' 'walk-through.pdf'
wait_file "$WORK/walk-through.pdf"
head -c 5 walk-through.pdf | grep -q '%PDF-' || fail "walk-through.pdf is no PDF file"
# One A4 page: 595 × 842 points.
grep -aq 'MediaBox \[ *0 0 595\.2[0-9]* 841\.8[0-9]* *\]' walk-through.pdf ||
  fail "walk-through.pdf is not one A4 page: $(grep -ao 'MediaBox[^]]*]' walk-through.pdf | head -3)"
