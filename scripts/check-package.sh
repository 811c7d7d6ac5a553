#!/usr/bin/env bash
# Checks the Debian package scripts/package.sh built: its fields and dependencies, its file list,
# and, unpacked into a temporary root, both programs, an example drawing, the desktop entry, the
# icon and the manual page. Fails at the first fault, saying what it is.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
arch=$(dpkg --print-architecture)
deb=build-package/varira_${version}_${arch}.deb
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}
[ -f "$deb" ] || fail "$deb is missing"

# The fields, and the libraries dpkg-shlibdeps found: without them apt would install a program
# that cannot start.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = varira ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libpng16-16 libjpeg62-turbo \
  libcairo2 libpolyclipping22; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done
# apt can resolve them (everything is present here, so this installs nothing).
apt-get install --simulate -qq "./$deb" >/dev/null || fail "apt-get cannot install $deb"

# The file list.
files=$(dpkg -c "$deb" | awk '{print $NF}')
expected=(./usr/bin/VarIra ./usr/bin/varira-render ./usr/share/applications/varira.desktop
          ./usr/share/icons/hicolor/scalable/apps/varira.svg ./usr/share/man/man1/varira-render.1.gz
          ./usr/share/varira/examples/picture.bmp ./usr/share/varira/Anleitung.md)
for scene in examples/*.json examples/*.obj; do expected+=("./usr/share/varira/examples/$(basename "$scene")"); done
for f in "${expected[@]}"; do
  grep -qxF "$f" <<<"$files" || fail "$f is not in the package"
done

dpkg -x "$deb" "$root"

# Both programs run from the unpacked root; VarIra answers without a display.
out=$("$root/usr/bin/varira-render" --version)
[ "$out" = "varira-render $version" ] || fail "varira-render --version: $out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/VarIra" --version)
[ "$out" = "VarIra $version" ] || fail "VarIra --version: $out"
"$root/usr/bin/varira-render" "$root/usr/share/varira/examples/cylinder-mirror.json" -o "$root/out.png" >/dev/null ||
  fail "the installed example cylinder-mirror.json does not render"
"$root/usr/bin/varira-render" "$root/usr/share/varira/examples/pyramid-mirror.json" -o "$root/out.png" >/dev/null ||
  fail "the installed example pyramid-mirror.json does not render with its mesh"

# The desktop entry without a word from desktop-file-validate, the icon an SVG picture.
out=$(desktop-file-validate "$root/usr/share/applications/varira.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'Exec=VarIra %f' "$root/usr/share/applications/varira.desktop" || fail "the desktop entry's Exec is not \"VarIra %f\""
type=$(file --brief --mime-type "$root/usr/share/icons/hicolor/scalable/apps/varira.svg")
[ "$type" = image/svg+xml ] || fail "the icon is $type"

# The manual page renders without a warning from man and groff, every placeholder filled in.
page=$root/usr/share/man/man1/varira-render.1.gz
if zgrep -q '@[A-Z_]*@' "$page"; then fail "a placeholder is left in the manual page"; fi
err=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man: $err"
[ -z "$err" ] || fail "man: $err"
text=$(MANWIDTH=80 man -l "$page")
grep -qF "VarIra $version" <<<"$text" || fail "the manual page does not name version $version"

echo "check-package: $deb is fine ($(du -k "$deb" | cut -f1) KB, $(wc -l <<<"$files") entries)"
