#!/usr/bin/env bash
# Builds vorn and runs every test: the suite, the suite again under the address and
# undefined-behaviour sanitizers, the check of the Debian package made from the suite's build, the
# file reader's fuzzer for 60 seconds and the points and stations texts', the road's ground files'
# and the road file's fuzzers for 30 seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
vorn_install "${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}"

# Unity builds keep a CI run on two cores to a few minutes per build.
jobs=$(nproc)
# CI refuses a warning; a local run only shows it.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

echo "== test suite"
# Installed under /usr as the package is, so that the package check reuses this build.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DCMAKE_UNITY_BUILD=ON -DVORN_WERROR=$werror \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

echo "== test suite with sanitizers"
# Not a unity build, as tools/run.sh's is not: a source that leans on another's includes fails here.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DVORN_SANITIZE=ON -DCMAKE_UNITY_BUILD=OFF -DVORN_WERROR=$werror
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== the Debian package"
bash tools/packagecheck.sh build-test

echo "== fuzzing the file reader for 60 s"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_FUZZ=ON -DVORN_WERROR=$werror
cmake --build build-fuzz -j "$jobs" --target fuzz_vrn fuzz_points fuzz_stations fuzz_ground fuzz_vrd
corpus=$(mktemp -d)
cp fuzz/corpus/* "$corpus"/
./build-fuzz/fuzz/fuzz_vrn -max_total_time=60 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
rm -rf "$corpus"
for text in points stations ground; do
    echo "== fuzzing the $text text for 30 s"
    corpus=$(mktemp -d)
    ./build-fuzz/fuzz/fuzz_$text -max_total_time=30 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
    rm -rf "$corpus"
done
echo "== fuzzing the road file for 30 s"
corpus=$(mktemp -d)
cp fuzz/corpus/*.vrd "$corpus"/
./build-fuzz/fuzz/fuzz_vrd -max_total_time=30 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
rm -rf "$corpus"
echo "== all tests passed"
