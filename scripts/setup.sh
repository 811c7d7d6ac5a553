#!/usr/bin/env bash
# Installs the Debian packages VarIra needs (only those missing) and builds it into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ make cmake pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev googletest
          libbenchmark-dev nlohmann-json3-dev xvfb xauth fonts-dejavu-core clang-14 libclang-rt-14-dev clang-format ccache
          libpng-dev libjpeg62-turbo-dev libcairo2-dev libpolyclipping-dev qt6-translations-l10n
          dpkg-dev desktop-file-utils man-db file xdotool openbox x11-utils imagemagick bc)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# VARIRA_WERROR=ON turns warnings into errors (scripts/run.sh and scripts/test.sh leave it off).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARIRA_WERROR="${VARIRA_WERROR:-OFF}"
cmake --build build -j"$(nproc)"
