#!/bin/sh
# SPDX-License-Identifier: Zlib
# Installs the Debian packages that building (and, with "test", testing;
# with "package", making the Debian package) needs and that are missing.
# Uses sudo when not run as root.
set -eu

# Message boxes draw their text with a TrueType font that fontconfig finds,
# through SDL_ttf: the build takes only their headers from the -dev
# packages, and the program loads the libraries themselves when it shows
# its first box, so their runtime packages are named on their own;
# the test harness for views, built and installed with the view, uses libpng;
# on Wayland the backend asks the compositor through libwayland-client.
# Tests of several monitors run an Xorg on the dummy driver (Xvfb has one
# output a screen), its outputs laid out with xrandr; the start-up
# benchmark compares the demo with a freeglut program.
build="cmake make g++ pkg-config libsdl2-dev libgl-dev libgl1-mesa-dri libglu1-mesa-dev libegl-mesa0
  libsdl2-ttf-dev libfontconfig-dev libsdl2-ttf-2.0-0 libfontconfig1 fonts-dejavu-core libpng-dev libwayland-dev"
test_tools="locales libglib2.0-dev libgtest-dev xvfb xauth libx11-dev libxtst-dev libxdo-dev valgrind clang-14 libclang-rt-14-dev weston libdecor-0-plugin-1-cairo openbox fluxbox twm
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils"
bench_tools="libbenchmark-dev libxdamage-dev freeglut3-dev"
# CPack's Debian generator finds the demo's runtime packages through
# dpkg-shlibdeps, and needs file(1) to tell which files are programs; the
# package's own test checks it with lintian.
package_tools="dpkg-dev file"
# Windows: the cross compiler (the posix thread model, whose C++ runtime
# has std::mutex), Windows' headers and import libraries; the tests run the
# programs under Wine.
windows_build="cmake make g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev"
windows_test="wine wine64"
# The browser: pages built with Debian's emscripten (its JavaScript tools
# run on the system's node, with their modules from node-acorn, which
# emscripten depends on), tested in Debian's chromium, driven from node
# through the DevTools protocol by the npm package in tests/web (its
# version pinned in package-lock.json; it downloads no browser).
web_build="cmake make emscripten nodejs"
web_test="chromium npm"
# The desktops the end-to-end tests run the demo under: window managers on
# Xvfb (kwin_x11 with its Breeze decoration, which draws a title bar), and
# Wayland compositors nested in it (xfwm4, kwin_x11,
# kwin_wayland and mutter in a D-Bus session of their own, which
# dbus-run-session starts); keyboard layouts are set with setxkbmap.
desktops="openbox fluxbox xfwm4 icewm twm awesome i3-wm weston sway mutter dbus
  kwin-x11 kwin-style-breeze kwin-wayland fvwm3 herbstluftwm ctwm dwm matchbox-window-manager spectrwm x11-xkb-utils"
test_tools="$test_tools $desktops"

group="${1:-build}"
case "$group" in
  build) wanted="$build" ;;
  test) wanted="$build $test_tools $package_tools lintian $windows_build $windows_test $web_build $web_test" ;;
  bench) wanted="$build $test_tools $windows_build $windows_test $bench_tools $web_build $web_test" ;;
  package) wanted="$build $package_tools" ;;
  windows) wanted="$windows_build" ;;
  web) wanted="$web_build" ;;
  *) echo "usage: $0 [build|test|bench|package|windows|web]" >&2; exit 2 ;;
esac

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

# Number formatting is tested under a locale whose decimal separator is a
# comma; Debian generates none until asked.
comma_locale() {
  case "$group" in test | bench) ;; *) return 0 ;; esac
  locale -a 2>/dev/null | grep -qx 'pl_PL.utf8' && return 0
  echo "Generating the pl_PL.UTF-8 locale for the tests"
  $sudo localedef -i pl_PL -f UTF-8 pl_PL.UTF-8
}

missing=""
for p in $wanted; do
  # A node that brings its own npm (NodeSource's nodejs package does, and
  # conflicts with Debian's npm) needs no other.
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $p" ;;
  esac
done
# The browser tests' client, from npm, as package-lock.json pins it;
# again only when its folder lacks it or the lock changed since.
browser_client() {
  case "$group" in test | bench) ;; *) return 0 ;; esac
  dir="$(dirname "$0")/../tests/web"
  if [ -f "$dir/node_modules/.package-lock.json" ] && ! [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    return 0
  fi
  echo "Installing the browser tests' npm client (tests/web)"
  (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts)
}

if [ -z "$missing" ]; then
  comma_locale
  browser_client
  exit 0
fi

echo "Installing missing Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing </dev/null
comma_locale
browser_client
