#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12 (run as root, or with sudo).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  ca-certificates git cmake ninja-build g++ clang clang-format clang-tidy libclang-rt-14-dev \
  googletest libgtest-dev libgmock-dev libbenchmark-dev \
  qt6-base-dev libqt6svg6 libxcb1-dev libx11-dev libgl-dev pkg-config \
  xvfb xauth openbox fluxbox icewm twm xdotool xclip x11-utils imagemagick \
  dbus dbus-x11 at-spi2-core python3 python3-pyatspi python3-xlib python3-pytest \
  fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 locales \
  xdg-utils fonts-wqy-microhei fonts-freefont-ttf qt6-translations-l10n lintian \
  appstream desktop-file-utils librsvg2-bin dpkg-dev file binutils man-db diffoscope \
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64 python3-pefile \
  wixl msitools gir1.2-libmsi-1.0 python3-gi \
  clang-19 clang-tidy-19 lld-19 llvm-19 wasi-libc libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 \
  libclang-rt-19-dev-wasm32 nodejs binaryen chromium chromium-driver python3-selenium
