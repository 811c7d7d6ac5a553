#!/usr/bin/env bash
# Sets everything up and starts VarIra (on a virtual display when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a build/src/app/VarIra "$@"
fi
exec build/src/app/VarIra "$@"
