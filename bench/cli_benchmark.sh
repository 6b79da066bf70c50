#!/bin/sh
# flugweg-convert end to end on one long log (2,000,000 fixes, about 74 MB), against `wc -l`
# reading the same file in the same hyperfine run, then its peak memory.
#   bench/cli_benchmark.sh [BUILD_DIR] [WORK_DIR]
# BUILD_DIR holds a Release build (default: build); WORK_DIR takes the generated log and the
# output (default: /tmp/flugweg-bench). Needs hyperfine and /usr/bin/time.
set -eu
build=$(cd "${1:-build}" && pwd)
work=${2:-/tmp/flugweg-bench}
convert="$build/src/cli/flugweg-convert"
mkdir -p "$work/out"
log="$work/long.igc"
[ -f "$log" ] || "$build/bench/generate_inputs" log "$log" 2000000
# Any 185 bytes make a template as far as speed goes.
head -c 185 /dev/zero > "$work/template.ovl"

# Each run writes a new file, as a real run would; removing the last run's output (which takes
# the file system a while for 33 MB) is left out of the timing.
hyperfine -N --warmup 2 --runs 10 --prepare "rm -f $work/out/010715.ovl" \
    "$convert --quiet -t $work/template.ovl -o $work/out $log" \
    "wc -l $log"

echo "Peak memory (file: $(stat -c %s "$log") bytes):"
rm -f "$work/out/010715.ovl"
/usr/bin/time -v "$convert" --quiet -t "$work/template.ovl" -o "$work/out" "$log" 2>&1 |
    grep -E 'Maximum resident|Elapsed'
