#!/bin/sh
# The folder search alone (`flugweg-convert --list`) on 20,000 small files in 2,000 folders,
# a tenth of them logs, against `find DIR -name '*.igc'` in the same hyperfine run.
#   bench/search_benchmark.sh [BUILD_DIR] [WORK_DIR]
# BUILD_DIR holds a Release build (default: build); WORK_DIR takes the generated tree (default:
# /tmp/flugweg-bench). Needs hyperfine.
set -eu
build=$(cd "${1:-build}" && pwd)
work=${2:-/tmp/flugweg-bench}
convert="$build/src/cli/flugweg-convert"
tree="$work/tree"
[ -d "$tree" ] || "$build/bench/generate_inputs" tree "$tree" 20000 2000
head -c 185 /dev/zero > "$work/template.ovl"
mkdir -p "$work/out"

hyperfine -N --warmup 3 --runs 30 \
    "$convert --list --quiet -t $work/template.ovl -o $work/out $tree" \
    "find $tree -name *.igc"
