#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh) and builds the Debian package
# build-package/varira_<version>_<arch>.deb (amd64 here): an optimised build installed under /usr,
# its library dependencies worked out by dpkg-shlibdeps. --werror turns warnings into errors
# (scripts/test.sh asks for it).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${1:-}" = "--werror" ] && werror=ON
scripts/setup.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVARIRA_TESTS=OFF -DVARIRA_BENCH=OFF -DVARIRA_WERROR="$werror"
cmake --build build-package -j"$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
rm -f build-package/varira_*.deb
(cd build-package && cpack -G DEB)
echo "build-package/varira_${version}_$(dpkg --print-architecture).deb"
