#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, where missing.
# Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config                      # build
  libsdl2-dev                                    # output window of ray and lumet
  libstb-dev                                     # scaling of lumet's textures
  libgdk-pixbuf-2.0-dev                          # lumet's textures: PNG, JPEG, GIF, BMP, ICO; pinned pictures in tests
  libwmf-0.2-7-gtk gsfonts                       #   WMF (GdkPixbuf's loader, and its fonts)
  libemf2svg-dev librsvg2-dev                    #   EMF (to SVG, then drawn)
  libcurl4-openssl-dev                           #   textures at http and https addresses
  freeglut3-dev libgl-dev libglu1-mesa-dev       # corvel's window and drawing
  libgl1-mesa-dri                                # Mesa's software renderer, for corvel under Xvfb
  libgtest-dev libgmock-dev libbenchmark-dev     # tests and benchmarks
  xvfb xauth x11-apps imagemagick                # window tests: virtual display, screenshots
  clang libclang-rt-14-dev                       # fuzzers and sanitizer builds
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
