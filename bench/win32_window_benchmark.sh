#!/bin/sh
# flugweg.exe with a long log (2,000,000 fixes, about 74 MB) beside a flight of the project's
# test logs, under Wine on a virtual display: five clicks between them, each timed to the
# preview's first paint of the log's lines, a double-click timed to the track picture with the
# longest time the window did not answer, and the memory held at rest, after the clicks, with
# the picture and after the other log was picked.
#   bench/win32_window_benchmark.sh [WINDOWS_BUILD] [LINUX_BUILD] [WORK_DIR]
# WINDOWS_BUILD is a cross build with the benchmarks (-DFLUGWEG_BENCH=ON; default build-win64),
# LINUX_BUILD a native Release build holding bench/generate_inputs (default build), WORK_DIR
# takes the generated log (default /tmp/flugweg-bench). Needs xvfb-run and Wine.
set -eu
cd "$(dirname "$0")/.."
windows=$(cd "${1:-build-win64}" && pwd)
linux=$(cd "${2:-build}" && pwd)
work=${3:-/tmp/flugweg-bench}
mkdir -p "$work"
log="$work/long.igc"
[ -f "$log" ] || "$linux/bench/generate_inputs" log "$log" 2000000
small="$work/small.igc"
cp tests/data/igc/go-igc/2023-10-28-XNA-150420-01.igc "$small"
# Under Wine the build machine's / is drive Z:.
winpath() { echo "Z:$1" | tr / '\\'; }

xvfb-run -a -s "-screen 0 1280x1024x24" \
    cmake/wine-run "$windows/bench/win32_window_benchmark.exe" "$(winpath "$log")" "$(winpath "$small")"
