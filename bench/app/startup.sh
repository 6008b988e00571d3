#!/bin/sh
# Start-up to the first painted main window under Xvfb: vorn against a bare Qt window of the
# same shape, once with English texts and once with Chinese ones (which also loads a CJK font).
# Usage: bench/app/startup.sh [BUILD_DIR] [RUNS]   (a Release build gives the figures that count)
set -eu
build=${1:-build}
runs=${2:-20}
vorn=$build/bench/app/bench_startup_vorn
bare=$build/bench/app/bench_startup_bare
for program in "$vorn" "$bare"; do
    [ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }
done

if [ -z "${DISPLAY:-}" ]; then
    display=:$(( 90 + $$ % 100 ))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null' EXIT INT TERM
    export DISPLAY=$display
    sleep 1
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# The program's settings go to a scratch folder, not the user's.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME

run() {
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

times=$(mktemp -d)
# A warm-up run each, then the three take turns so that all see the same machine load.
run "$vorn" >/dev/null
run "$bare" >/dev/null
i=0
while [ "$i" -lt "$runs" ]; do
    run "$vorn" >>"$times/vorn"
    run "$bare" >>"$times/bare"
    run "$bare" --chinese >>"$times/chinese"
    i=$((i + 1))
done
vorn_us=$(median <"$times/vorn")
bare_us=$(median <"$times/bare")
chinese_us=$(median <"$times/chinese")
rm -r "$times"
awk -v v="$vorn_us" -v b="$bare_us" -v c="$chinese_us" -v n="$runs" 'BEGIN {
    printf "start-up to the first painted main window, median of %d runs\n", n
    printf "  bare Qt window, English texts: %6.1f ms\n", b / 1000
    printf "  bare Qt window, Chinese texts: %6.1f ms\n", c / 1000
    printf "  vorn:                          %6.1f ms\n", v / 1000
    printf "  ratio to the English window:   %6.2f\n", v / b
    printf "  ratio to the Chinese window:   %6.2f (goal: at most 1.20)\n", v / c
}'
