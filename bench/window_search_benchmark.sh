#!/bin/sh
# The window's search ("Suchen" in the window: search, filling the file list, keeping the window
# painting) on 20,000 small files in 2,000 folders, a tenth of them logs, against
# `find DIR -name '*.igc'` in the same hyperfine run, and the same program on an empty folder
# (the window's start and end alone). The tree is the one bench/search_benchmark.sh searches.
#   bench/window_search_benchmark.sh [BUILD_DIR] [WORK_DIR]
# BUILD_DIR holds a Release build with the window (default: build); WORK_DIR takes the
# generated tree (default: /tmp/flugweg-bench). Needs hyperfine.
set -eu
build=$(cd "${1:-build}" && pwd)
work=${2:-/tmp/flugweg-bench}
search="$build/bench/window_search_benchmark"
tree="$work/tree"
mkdir -p "$work"
[ -d "$tree" ] || "$build/bench/generate_inputs" tree "$tree" 20000 2000

mkdir -p "$work/empty"
export QT_QPA_PLATFORM=offscreen
for run in 1 2 3; do
    "$search" "$tree" >/dev/null # prints the handler's own time on standard error
done
hyperfine -N --warmup 3 --runs 30 \
    "$search $tree *.igc" \
    "find $tree -name *.igc" \
    "$search $work/empty *.igc"
