#!/usr/bin/env bash
# Builds vorn and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
vorn_install "${build_packages[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build
exec ./build/app/vorn "$@"
