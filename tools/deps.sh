#!/usr/bin/env bash
# Installs the Debian packages vorn needs to build, run and test; does nothing when all are there.
set -euo pipefail

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n qt6-tools-dev qt6-l10n-tools libx11-dev libpng-dev libqpdf-dev libfontconfig-dev fonts-arphic-uming)
# Making the Debian package and checking it: dpkg-shlibdeps finds its libraries, the others check
# the package, the software centre's metadata, the desktop entry and the manual page.
package_packages=(dpkg-dev file gzip lintian desktop-file-utils appstream groff-base man-db shared-mime-info libglib2.0-bin bsdextrautils)
test_packages=(qpdf clang libclang-rt-14-dev xvfb xauth xdotool imagemagick poppler-utils python3-ezdxf)

vorn_install() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
