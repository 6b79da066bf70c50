#!/bin/sh
# The window's preview of one long log (2,000,000 fixes, about 74 MB): time from the click on
# its entry to the first paint of the preview list, then the peak memory, beside the same
# program previewing a one-line log (what the window itself takes).
#   bench/window_preview_benchmark.sh [BUILD_DIR] [WORK_DIR]
# BUILD_DIR holds a Release build with the window (default: build); WORK_DIR takes the
# generated log (default: /tmp/flugweg-bench). Needs /usr/bin/time.
set -eu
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
