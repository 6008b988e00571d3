#!/bin/sh
# Start-up to the first visible main window under Xvfb: vorn against a bare Qt window of the
# same shape, once with English texts and once with Chinese ones (which also loads a CJK font),
# and, for comparison only, against the Chinese one with the controls of a section window in its
# panes (what Qt itself takes for them, told apart from what vorn adds).
# Each run is timed from its start to the moment the X server has drawn its first frame (what
# the user waits for), and also to the end of the process (which adds closing down).
# Usage: bench/app/startup.sh [BUILD_DIR] [RUNS]   (a Release build gives the figures that count)
# With VORN_BENCH_PHASES=1 in the environment it also prints, for each program, the median time
# from its start to each step of its start-up and closing down (where the programs part).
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

now_us() { echo $(( $(date +%s%N) / 1000 )); }
times=$(mktemp -d)
# Prints "TO_VISIBLE TO_END" in microseconds; NAME's phases, if asked for, go to its own file.
run() {
    name=$1
    shift
    err=/dev/null
    [ -z "${VORN_BENCH_PHASES:-}" ] || err=$times/stderr
    start=$(now_us)
    visible=$(VORN_BENCH_T0=$start "$@" 2>"$err" | tail -n 1)
    end=$(now_us)
    echo "${visible:-0} $(( end - start ))"
    if [ -n "${VORN_BENCH_PHASES:-}" ]; then
        grep '^phase ' "$times/stderr" >>"$times/$name.phases" || true
        echo "phase end $(( end - start ))" >>"$times/$name.phases"
    fi
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Other work on the machine moves the figures by several per cent: the load is printed with them.
load_before=$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo '?')
# A warm-up run each, then the four take turns so that all see the same machine load.
run warmup "$vorn" >/dev/null
run warmup "$bare" >/dev/null
i=0
while [ "$i" -lt "$runs" ]; do
    run vorn "$vorn" >>"$times/vorn"
    run bare "$bare" >>"$times/bare"
    run chinese "$bare" --chinese >>"$times/chinese"
    run controls "$bare" --chinese --controls >>"$times/controls"
    i=$((i + 1))
done
for name in vorn bare chinese controls; do
    cut -d' ' -f1 "$times/$name" | median >"$times/$name.visible"
    cut -d' ' -f2 "$times/$name" | median >"$times/$name.end"
done
load_after=$(cut -d' ' -f1 /proc/loadavg 2>/dev/null || echo '?')
# vorn is to start within 5 % of the bare window with Chinese texts, to its first frame and as a
# whole process.
awk -v n="$runs" -v goal=1.05 -v load="$load_before to $load_after" \
    -v vv="$(cat "$times/vorn.visible")" -v bv="$(cat "$times/bare.visible")" -v cv="$(cat "$times/chinese.visible")" \
    -v ve="$(cat "$times/vorn.end")" -v be="$(cat "$times/bare.end")" -v ce="$(cat "$times/chinese.end")" \
    -v tv="$(cat "$times/controls.visible")" -v te="$(cat "$times/controls.end")" '
function verdict(ratio) {
    return sprintf("%.3f   (goal: at most %.2f)%s", ratio, goal, ratio > goal ? "  target missed" : "")
}
BEGIN {
    printf "start-up, median of %d runs (load average %s)\n", n, load
    printf "                                   to the visible frame   to the end of the process\n"
    printf "  bare Qt window, English texts:   %8.1f ms            %8.1f ms\n", bv / 1000, be / 1000
    printf "  bare Qt window, Chinese texts:   %8.1f ms            %8.1f ms\n", cv / 1000, ce / 1000
    printf "  vorn:                            %8.1f ms            %8.1f ms\n", vv / 1000, ve / 1000
    printf "  ratio to the English window:     %8.2f               %8.2f\n", vv / bv, ve / be
    printf "vorn against the bare window with Chinese texts:\n"
    printf "  to the visible frame:            %s\n", verdict(vv / cv)
    printf "  to the end of the process:       %s\n", verdict(ve / ce)
    printf "for comparison only, the bare Chinese window with a section window%ss controls:\n", "\047"
    printf "                                   %8.1f ms            %8.1f ms\n", tv / 1000, te / 1000
    printf "  vorn against it:                 %8.3f               %8.3f\n", vv / tv, ve / te
}'
if [ -n "${VORN_BENCH_PHASES:-}" ]; then
    printf 'median time from the start to each step, in ms (vorn, bare English, bare Chinese, with controls):\n'
    for phase in main application shown paint painted quit windows-deleted application-deleted end; do
        line=$(printf '  %-20s' "$phase")
        for name in vorn bare chinese controls; do
            figure=$(awk -v p="$phase" '$2 == p { print $3 }' "$times/$name.phases" | median)
            line="$line$(printf '%10s' "$(awk -v v="${figure:-}" 'BEGIN { if (v == "") print "-"; else printf "%.2f", v / 1000 }')")"
        done
        echo "$line"
    done
fi
rm -r "$times"
