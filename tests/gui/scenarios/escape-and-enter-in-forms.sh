# Every properties form answers Enter with OK and Escape with "Abbrechen"; so do the setup dialog,
# the drawing options and "Über VarIra".
cp "$EXAMPLES"/sphere-on-plane-a4.json "$EXAMPLES"/picture.bmp "$WORK"/
cd "$WORK"
start_app

# Each kind: created (selected), its form opened with Alt+Return, Escape, again, Enter.
for kind in m:KameraOpt u:KugelOpt z:ZylOpt k:KegelOpt e:EllipsOpt b:EbenenOpt; do
  keys "ctrl+alt+${kind%%:*}"
  form=${kind#*:}
  keys alt+Return
  wait_active "^$form\$"
  keys Escape
  wait_gone "^$form\$"
  keys alt+Return
  wait_active "^$form\$"
  keys Return
  wait_gone "^$form\$"
done

keys ctrl+alt+a
wait_active '^AnaOpt$'
keys Escape
wait_gone '^AnaOpt$'

keys ctrl+F1
wait_active '^.*ber VarIra$'
keys Escape
wait_gone '^.*ber VarIra$'
keys ctrl+F1
wait_active '^.*ber VarIra$'
keys Return
wait_gone '^.*ber VarIra$'

# The drawing options of a scene with an anamorphosis.
keys ctrl+o
wait_active '^VarIra$'
keys alt+n  # no, the new objects are not kept
type_into_file_dialog '^.*ffnen$' 'sphere-on-plane-a4.json'
wait_window 'sphere-on-plane-a4' >/dev/null
keys ctrl+d
wait_active '^ZeichnenOpt$'
keys Escape
wait_gone '^ZeichnenOpt$'
