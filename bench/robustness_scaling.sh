#!/usr/bin/env bash
# Times flugweg-convert on inputs that could make it hang: a log of 2 million fixes, a single
# line of 50 MB, and --list over a tree of 100,000 files, each at half and at full size. Time
# that grows in proportion to the size shows up as a full/half ratio near 2.
#
#   bench/robustness_scaling.sh [FLUGWEG_CONVERT]     (default: build/src/cli/flugweg-convert)
set -euo pipefail
cd "$(dirname "$0")/.."

convert=$(realpath "${1:-build/src/cli/flugweg-convert}")
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A log of $1 fixes that climb and sink in turns, written to $2.
make_log() {
    awk -v n="$1" 'BEGIN {
        printf "AXXX001 scaling\r\nHFDTE010715\r\n"; alt = 1000
        for (i = 0; i < n; i++) {
            alt += (int(i / 5) % 2 == 0) ? 12 : -9
            printf "B%02d%02d%02d%07dN%08dEA%05d%05d\r\n", 10 + int(i / 3600) % 14, int(i / 60) % 60,
                   i % 60, 4700000 + i % 90000, 1100000 + i % 50000, alt, alt
        }
    }' >"$2"
}
# One line of $1 MB: a date, then fixes with no line end between them.
make_line() {
    local fix=B1101355206343N00006198WA0058700558
    { printf 'HFDTE010715'; yes "$fix" | tr -d '\n' | head -c $(($1 * 1024 * 1024)) || true; } >"$2"
}
# A tree of $1 small logs in folders of 1,000.
make_tree() {
    local root=$2 i
    for ((i = 0; i < $1; i++)); do
        ((i % 1000 == 0)) && mkdir -p "$root/d$((i / 1000))"
        printf 'HFDTE%02d0715\r\nB1101355206343N00006198WA0058700558\r\n' $((i % 28 + 1)) \
            >"$root/d$((i / 1000))/f$i.igc"
    done
}

# Best wall time of $runs runs, in seconds.
best_time() {
    local best='' t
    for ((r = 0; r < runs; r++)); do
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s.%N)
        t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
        if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
    done
    echo "$best"
}

head -c 185 /dev/zero | tr '\0' 'T' >"$work/template.ovl"
mkdir -p "$work/out"
report() { # name, half size, full size, half seconds, full seconds
    printf '%-26s %9s %8.3f s %9s %8.3f s   full/half %.2f\n' "$1" "$2" "$4" "$3" "$5" \
        "$(awk -v h="$4" -v f="$5" 'BEGIN { print f / h }')"
}
run_convert() { "$convert" -t "$work/template.ovl" -o "$work/out" --overwrite -q "$@"; }

echo "flugweg-convert: $convert (best of $runs runs)"
make_log 1000000 "$work/half.igc"
make_log 2000000 "$work/full.igc"
report "log, fixes" 1000000 2000000 "$(best_time run_convert "$work/half.igc")" \
    "$(best_time run_convert "$work/full.igc")"
rm -f "$work"/*.igc

make_line 25 "$work/half.igc"
make_line 50 "$work/full.igc"
report "single line, MB" 25 50 "$(best_time run_convert "$work/half.igc")" \
    "$(best_time run_convert "$work/full.igc")"
rm -f "$work"/*.igc

make_tree 50000 "$work/half"
make_tree 100000 "$work/full"
report "--list on a tree, files" 50000 100000 "$(best_time run_convert --list "$work/half")" \
    "$(best_time run_convert --list "$work/full")"
