#!/bin/sh
# flugweg-convert end to end:
#  1. one long log (2,000,000 fixes, about 74 MB) written to a RAM disk, against `wc -l` reading
#     the same file in the same hyperfine run: the ratio of their throughputs;
#  2. the same log written to WORK_DIR's disk, with the data sync before the rename;
#  3. its peak memory against the size of the file;
#  4. the same flight as a phone app logs it (no pressure altitude, read with its GNSS altitude)
#     against the log with one, in one hyperfine run, and its peak memory;
#  5. a season of logs, one flugweg-convert against GPSBabel converting each log to GPX, in one
#     hyperfine run.
#   bench/cli_benchmark.sh [BUILD_DIR] [WORK_DIR] [LOG_FOLDER]
# BUILD_DIR holds a Release build (default: build); WORK_DIR takes the generated logs and the
# outputs on the disk (default: /tmp/flugweg-bench). LOG_FOLDER is a season of real logs; without
# it the season is 165 generated logs of 8,500 fixes. Needs hyperfine, GPSBabel and
# /usr/bin/time (installed when missing).
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
work=${2:-/tmp/flugweg-bench}
season=${3:-}
convert="$build/src/cli/flugweg-convert"
missing=
command -v hyperfine >/dev/null || missing="$missing hyperfine"
command -v gpsbabel >/dev/null || missing="$missing gpsbabel"
[ -x /usr/bin/time ] || missing="$missing time"
# shellcheck disable=SC2086 # one word per package
[ -z "$missing" ] || "$repo/scripts/install-deps" $missing

mkdir -p "$work/out"
log="$work/long.igc"
[ -f "$log" ] || "$build/bench/generate_inputs" log "$log" 2000000
size=$(stat -c %s "$log")
# Any 185 bytes make a template as far as speed goes.
head -c 185 /dev/zero > "$work/template.ovl"
ram=/dev/shm/flugweg-bench-$$
[ -d /dev/shm ] || ram="$work/ram" # no RAM disk: the figures then include the disk
mkdir -p "$ram"
trap 'rm -rf "$ram"' EXIT
echo "Load: $(uptime)"

# Each run writes a new file, as a real run would; removing the last run's output is left out of
# the timing.
echo "== $size bytes, output on a RAM disk, against wc -l"
hyperfine -N --warmup 3 --runs 20 --export-csv "$work/ram.csv" \
    --prepare "rm -f $ram/010715.ovl" \
    "$convert --quiet -t $work/template.ovl -o $ram $log" \
    "wc -l $log"
# Throughput ratio = wc's time / the converter's time (mean and best run).
awk -F, 'NR == 2 { c = $2; cmin = $7 } NR == 3 { w = $2; wmin = $7 }
    END { printf "Throughput against wc -l: %.2fx (mean), %.2fx (best runs)\n", w / c, wmin / cmin }' \
    "$work/ram.csv"

echo "== Output on the disk of $work, synced before the rename"
hyperfine -N --warmup 2 --runs 10 --prepare "rm -f $work/out/010715.ovl" \
    "$convert --quiet -t $work/template.ovl -o $work/out $log"

rm -f "$ram/010715.ovl"
peak=$(/usr/bin/time -f %M "$convert" --quiet -t "$work/template.ovl" -o "$ram" "$log" 2>&1 >/dev/null |
    tail -n 1)
awk -v kb="$peak" -v bytes="$size" \
    'BEGIN { printf "Peak memory: %d KB, %.2fx the file\n", kb, kb * 1024 / bytes }'

gnss="$work/long-gnss.igc"
[ -f "$gnss" ] || "$build/bench/generate_inputs" gnss-log "$gnss" 2000000
echo "== The same flight without pressure altitude, against the log with one, output on a RAM disk"
hyperfine -N --warmup 3 --runs 20 --prepare "rm -f $ram/010715.ovl" \
    "$convert --quiet -t $work/template.ovl -o $ram $gnss" \
    "$convert --quiet -t $work/template.ovl -o $ram $log"
rm -f "$ram/010715.ovl"
peak=$(/usr/bin/time -f %M "$convert" --quiet -t "$work/template.ovl" -o "$ram" "$gnss" 2>&1 \
    >/dev/null | tail -n 1)
awk -v kb="$peak" -v bytes="$(stat -c %s "$gnss")" \
    'BEGIN { printf "Peak memory without pressure altitude: %d KB, %.2fx the file\n", kb, kb * 1024 / bytes }'
rm -f "$ram/010715.ovl"

if [ -z "$season" ]; then
    season="$work/season"
    [ -d "$season" ] || "$build/bench/generate_inputs" collection "$season" 165 8500
fi
count=$(find "$season" -iname '*.igc' -type f | wc -l)
bytes=$(find "$season" -iname '*.igc' -type f -exec cat {} + | wc -c)
echo "== A season: $count logs, $bytes bytes, against GPSBabel turning each into GPX"
find "$season" -iname '*.igc' -type f | sort > "$work/season.list"
# A log GPSBabel refuses (some damaged or unusual ones) costs its time all the same.
cat > "$work/gpsbabel-season.sh" <<EOF
#!/bin/sh
while read -r log; do
    gpsbabel -i igc -f "\$log" -o gpx -F "$ram/gpx/\$(basename "\$log").gpx" 2>/dev/null || :
done < "$work/season.list"
EOF
chmod +x "$work/gpsbabel-season.sh"
mkdir -p "$ram/gpx"
written=$(sh "$work/gpsbabel-season.sh" >/dev/null 2>&1; find "$ram/gpx" -name '*.gpx' | wc -l)
echo "GPSBabel wrote $written GPX files for $count logs"
hyperfine --warmup 1 --runs 3 --export-csv "$work/season.csv" \
    --prepare "rm -rf $ram/season $ram/gpx; mkdir -p $ram/season $ram/gpx" \
    "$convert --quiet -t $work/template.ovl -o $ram/season $season" \
    "$work/gpsbabel-season.sh"
awk -F, 'NR == 2 { c = $2 } NR == 3 { g = $2 }
    END { printf "flugweg-convert against GPSBabel: %.0fx faster\n", g / c }' "$work/season.csv"
