#!/bin/sh
# The window's preview of one long log (2,000,000 fixes, about 74 MB): time from the click on
# its entry to the first paint of the preview list, then the peak memory, beside the same
# program previewing a one-line log (what the window itself takes); then five clicks between the
# long log and a flight of the project's test logs, the long log's track picture, and the memory
# the window holds at each step.
#   bench/window_preview_benchmark.sh [BUILD_DIR] [WORK_DIR]
# BUILD_DIR holds a Release build with the window (default: build); WORK_DIR takes the
# generated log (default: /tmp/flugweg-bench). Needs /usr/bin/time.
set -eu
flight="$(cd "$(dirname "$0")/.." && pwd)/tests/data/igc/go-igc/2023-10-28-XNA-150420-01.igc"
build=$(cd "${1:-build}" && pwd)
work=${2:-/tmp/flugweg-bench}
preview="$build/bench/window_preview_benchmark"
mkdir -p "$work"
log="$work/long.igc"
[ -f "$log" ] || "$build/bench/generate_inputs" log "$log" 2000000
small="$work/one-line.igc"
printf 'HFDTE150701\r\n' > "$small"
export QT_QPA_PLATFORM=offscreen

echo "Click to first paint (file: $(stat -c %s "$log") bytes), five runs:"
for run in 1 2 3 4 5; do
    "$preview" "$log"
done
for file in "$small" "$log"; do
    echo "Peak memory, $(stat -c %s "$file") bytes:"
    /usr/bin/time -v "$preview" "$file" 2>&1 | grep -E 'lines:|Maximum resident'
done
echo "Five clicks, the picture and the memory held:"
"$preview" "$log" "$flight"
