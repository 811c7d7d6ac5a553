#!/usr/bin/env bash
# Builds the Debian package build-package/varira_<version>_<arch>.deb (amd64 here): an optimised
# build (Release, -O3) installed under /usr, its library dependencies worked out by
# dpkg-shlibdeps. Installs only the Debian packages that build needs and builds nothing else (not
# build/, not the tests).
#
# --werror (scripts/test.sh asks for it) turns warnings into errors and builds the benchmarks in
# the same optimised build, so the release build of every source is checked once; the benchmarks
# have no install rule, so the package holds the same files either way.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
werror=OFF
[ "${1:-}" = "--werror" ] && werror=ON
if [ "$werror" = ON ]; then
  install_packages build package bench
else
  install_packages build package
fi
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVARIRA_TESTS=OFF -DVARIRA_BENCH="$werror" -DVARIRA_WERROR="$werror"
cmake --build build-package -j"$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
rm -f build-package/varira_*.deb
(cd build-package && cpack -G DEB)
echo "build-package/varira_${version}_$(dpkg --print-architecture).deb"
