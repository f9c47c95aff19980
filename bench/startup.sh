#!/usr/bin/env bash
# Start-up against a bare Qt window, side by side in one run: the time until the program's main
# window has painted its first frame with a record opened by /open, and the peak memory, each
# the median of RUNS alternating runs; the program once with an empty art cache (a first start)
# and once with the cache filled. Headless on Qt's offscreen platform unless QT_QPA_PLATFORM
# says otherwise.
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

# One run: milliseconds to the first frame, then the peak memory in KB.
measure() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$scratch/rss" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000000 )) $(cat "$scratch/rss")"
}
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

declare -a bare_ms bare_kb cold_ms cold_kb warm_ms warm_kb
export XDG_CACHE_HOME="$scratch/cache-warm"
measure "$program" /open "$record" >/dev/null  # fills the cache of the warm runs
for ((i = 0; i < runs; i++)); do
    read -r ms kb < <(XDG_CACHE_HOME="$scratch/cold-$i" measure "$bare")
    bare_ms+=("$ms"); bare_kb+=("$kb")
    read -r ms kb < <(XDG_CACHE_HOME="$scratch/cold-$i" measure "$program" /open "$record")
    cold_ms+=("$ms"); cold_kb+=("$kb")
    read -r ms kb < <(measure "$program" /open "$record")
    warm_ms+=("$ms"); warm_kb+=("$kb")
done

b_ms=$(printf '%s\n' "${bare_ms[@]}" | median); b_kb=$(printf '%s\n' "${bare_kb[@]}" | median)
c_ms=$(printf '%s\n' "${cold_ms[@]}" | median); c_kb=$(printf '%s\n' "${cold_kb[@]}" | median)
w_ms=$(printf '%s\n' "${warm_ms[@]}" | median); w_kb=$(printf '%s\n' "${warm_kb[@]}" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }
printf 'start-up, median of %d runs on %s\n' "$runs" "$QT_QPA_PLATFORM"
printf '  bare Qt window          %5s ms  %7s KB\n' "$b_ms" "$b_kb"
printf '  program, art cached     %5s ms  %7s KB   time %sx  memory %sx\n' \
    "$w_ms" "$w_kb" "$(ratio "$w_ms" "$b_ms")" "$(ratio "$w_kb" "$b_kb")"
printf '  program, first start    %5s ms  %7s KB   time %sx  memory %sx\n' \
    "$c_ms" "$c_kb" "$(ratio "$c_ms" "$b_ms")" "$(ratio "$c_kb" "$b_kb")"
