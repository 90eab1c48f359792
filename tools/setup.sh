# Shared by ./play, ./test and tools/fuzz: installs the Debian packages the game
# and its tests need (clang and its libFuzzer for the fuzz targets, llvm for their
# stack traces, rsvg-convert for the icon's sizes, the desktop's and AppStream's
# checkers for the install test), then configures and builds one CMake preset
# incrementally.
PACKAGES="cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev
  nlohmann-json3-dev libsqlite3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-color-emoji fonts-dejavu-core espeak-ng xvfb xauth xdotool clang-14 libclang-rt-14-dev llvm-14
  librsvg2-bin desktop-file-utils appstream"

tk_install_packages() {
  local missing=()
  for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null || {
      echo "apt-get could not install the packages above." >&2; exit 1; }
  else
    echo "TapKitchen needs some Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

tk_build() {
  local preset=$1; shift
  # Configuring again is cheap and mends a build folder whose first configure failed.
  local said
  said=$(cmake --preset "$preset" 2>&1) || { echo "$said" >&2; exit 1; }
  # A folder made with another compiler (asan was g++ before it was clang) has its
  # cache emptied by that configure, which then forgets the preset's settings, the
  # sanitizers among them; the next configure sets them.
  if grep -q "cache to be deleted" <<<"$said"; then cmake --preset "$preset" >/dev/null || exit 1; fi
  cmake --build --preset "$preset" -j "$(nproc)" "$@" || exit 1
}

source tools/web.sh
