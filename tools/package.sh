#!/usr/bin/env bash
# Builds vorn for release and makes its Debian package, dist/vorn_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
vorn_install "${build_packages[@]}" "${package_packages[@]}"

build=build-package
# Debian's hardening flags (fortified functions, a read-only relocation table bound at start) on
# top of the release build's own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build" -j "$(nproc)"
source tools/makedeb.sh
vorn_make_deb "$build" dist
