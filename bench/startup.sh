#!/usr/bin/env bash
# Start-up against a bare Qt window, side by side in one run: the time until the program's main
# window has painted its first frame with a record opened by /open, and the peak memory, each
# the median of RUNS alternating runs; the program once with an empty art cache (a first start)
# and once with the cache filled. Headless on Qt's offscreen platform unless QT_QPA_PLATFORM
# says otherwise. The time runs from the start of the process to the moment its first frame
# has been painted, as each program writes it down (XQ_FIRST_FRAME_LOG); the whole run, to the
# end of the process with what it does after that frame and at its exit, is shown beside it.
#   bench/startup.sh [BUILD_DIR] [RECORD]
set -euo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")/.." && pwd)"
record="${2:-$here/samples/pfm01中炮过河车对屏风马.xqr}"
runs="${RUNS:-8}"
program="$build/bin/xiangqi"
bare="$build/bin/bare_window"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" XQ_QUIT_WHEN_SHOWN=1
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The program's settings and caches stay out of the user's own.
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"

# One run: milliseconds to the first frame, the peak memory in KB, milliseconds to the end.
measure() {
    local start end frame
    rm -f "$scratch/frame"
    start=$(date +%s%N)
    XQ_FIRST_FRAME_LOG="$scratch/frame" /usr/bin/time -f "%M" -o "$scratch/rss" "$@" \
        >/dev/null 2>&1
    end=$(date +%s%N)
    frame=$(cut -d' ' -f1 "$scratch/frame" 2>/dev/null || echo "$end")
    awk -v s="$start" -v f="$frame" -v e="$end" -v kb="$(cat "$scratch/rss")" \
        'BEGIN { printf "%.1f %s %.1f\n", (f - s) / 1e6, kb, (e - s) / 1e6 }'
}
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

declare -a bare_ms bare_kb bare_end cold_ms cold_kb cold_end warm_ms warm_kb warm_end
export XDG_CACHE_HOME="$scratch/cache-warm"
measure "$program" /open "$record" >/dev/null  # fills the cache of the warm runs
measure "$program" /open "$record" >/dev/null  # and with what a first start leaves for later
for ((i = 0; i < runs; i++)); do
    read -r ms kb end < <(XDG_CACHE_HOME="$scratch/cold-$i" measure "$bare")
    bare_ms+=("$ms"); bare_kb+=("$kb"); bare_end+=("$end")
    read -r ms kb end < <(XDG_CACHE_HOME="$scratch/cold-$i" measure "$program" /open "$record")
    cold_ms+=("$ms"); cold_kb+=("$kb"); cold_end+=("$end")
    read -r ms kb end < <(measure "$program" /open "$record")
    warm_ms+=("$ms"); warm_kb+=("$kb"); warm_end+=("$end")
done

m() { printf '%s\n' "$@" | median; }
b_ms=$(m "${bare_ms[@]}"); b_kb=$(m "${bare_kb[@]}"); b_end=$(m "${bare_end[@]}")
c_ms=$(m "${cold_ms[@]}"); c_kb=$(m "${cold_kb[@]}"); c_end=$(m "${cold_end[@]}")
w_ms=$(m "${warm_ms[@]}"); w_kb=$(m "${warm_kb[@]}"); w_end=$(m "${warm_end[@]}")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }
printf 'start-up, median of %d runs on %s: first frame, peak memory, whole run\n' \
    "$runs" "$QT_QPA_PLATFORM"
printf '  bare Qt window        %6.1f ms  %7s KB                       %6.1f ms\n' \
    "$b_ms" "$b_kb" "$b_end"
printf '  program, art cached   %6.1f ms  %7s KB  time %sx  memory %sx  %6.1f ms\n' \
    "$w_ms" "$w_kb" "$(ratio "$w_ms" "$b_ms")" "$(ratio "$w_kb" "$b_kb")" "$w_end"
printf '  program, first start  %6.1f ms  %7s KB  time %sx  memory %sx  %6.1f ms\n' \
    "$c_ms" "$c_kb" "$(ratio "$c_ms" "$b_ms")" "$(ratio "$c_kb" "$b_kb")" "$c_end"
