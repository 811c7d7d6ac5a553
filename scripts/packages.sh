# shellcheck shell=bash disable=SC2034  # sourced; the lists are read through install_packages
# The Debian packages VarIra needs, in groups, and install_packages, which installs the missing ones
# of the groups it is given. Sourced by scripts/setup.sh (every group: build/ holds the program, the
# tests and the benchmarks) and scripts/package.sh (only what the Debian package's build needs).

# Compiling the model library, the forms and both programs.
packages_build=(g++ make cmake pkg-config qt6-base-dev libgl-dev nlohmann-json3-dev libpng-dev
                libjpeg62-turbo-dev libcairo2-dev libpolyclipping-dev)
# CPack's Debian package: dpkg-shlibdeps works out the libraries, file finds the programs to strip.
packages_package=(dpkg-dev file)
# The benchmarks (bench/).
packages_bench=(libbenchmark-dev)
# Running the window: Qt's German texts, a font, and a virtual display when there is none.
packages_run=(qt6-translations-l10n fonts-dejavu-core xvfb xauth)
# The tests and the checks of scripts/test.sh: GoogleTest, the compiler cache, clang for the fuzz
# targets, clang-format, the package's checks (desktop entry, manual page), the real-window leg
# (window manager, X input, screenshots) and bc.
packages_test=(libgtest-dev libgmock-dev googletest ccache clang-14 libclang-rt-14-dev clang-format
               desktop-file-utils man-db xdotool openbox x11-utils imagemagick bc)

# install_packages GROUP ... (build, package, bench, run, test): apt-get installs what is missing.
install_packages() {
  local group p
  local -a wanted=() missing=()
  for group in "$@"; do
    local -n list="packages_$group"
    wanted+=("${list[@]}")
    unset -n list
  done
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  local -a sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
