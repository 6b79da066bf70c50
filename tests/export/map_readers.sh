#!/usr/bin/env bash
# The KML and GPX files flugweg-convert writes for every test log at dZ 0 and 2 (or the dZ values
# given, blank-separated: the sanitizer build of scripts/test checks at 2), checked with the tools
# that read them: each validates against its schema (KML 2.2 with the gx:Track extension, GPX
# 1.1; xmllint without the network), GPSBabel reads back the same points per track (per segment),
# GDAL's ogrinfo opens both and lists their layers, the GPX's times never go back. Also a log
# whose name XML must escape, one whose name and task hold characters XML forbids, and a log
# without fixes.
#
# Usage: map_readers.sh CONVERTER SCHEMA_DIR LOG_DIR [DZ_VALUES]
set -uo pipefail
converter=$1
schemas=$2
logs=$3
dzValues=${4:-0 2}

for tool in xmllint gpsbabel ogrinfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (Debian: libxml2-utils, gpsbabel, gdal-bin)"
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems=0
files=0
valid=0
problem() {
    echo "$*"
    problems=$((problems + 1))
}

# Points per track segment of a GPX file, one count a line.
gpxSegments() {
    awk '/<trkseg>/ { n = 0; open = 1 } /<trkpt / && open { n++ } /<\/trkseg>/ { print n; open = 0 }' "$1"
}
# Points per track of a GPX file.
gpxTracks() {
    awk '/<trk>/ { n = 0; open = 1 } /<trkpt / && open { n++ } /<\/trk>/ { print n; open = 0 }' "$1"
}
# Points per line of a KML file as Flugweg writes it (a point a line): each LineString and the
# gx:Track, in file order.
kmlLines() {
    awk '/<coordinates>$/ { n = 0; open = 1; next }
         /<\/coordinates>/ && open { print n; open = 0 }
         open { n++ }
         /<gx:coord>/ { track++ }
         /<\/gx:Track>/ { print track; track = 0 }' "$1"
}

validate() { # FILE SCHEMA
    files=$((files + 1))
    if xmllint --noout --nonet --schema "$2" "$1" 2>"$work/xmllint.txt"; then
        valid=$((valid + 1))
    else
        problem "$1: not valid: $(head -3 "$work/xmllint.txt")"
    fi
}

# check LOG DZ: converts and checks one log; a case fails when any of its checks does.
cases=0
failedCases=0
check() {
    local before=$problems
    cases=$((cases + 1))
    checkFiles "$@"
    if [ "$problems" -ne "$before" ]; then
        failedCases=$((failedCases + 1))
    fi
}
checkFiles() {
    local log=$1 dz=$2
    local out="$work/out"
    rm -rf "$out"
    mkdir "$out"
    if ! "$converter" -q --format kml,gpx --dz "$dz" --output-dir "$out" "$log" 2>"$work/stderr.txt"; then
        problem "$log dZ $dz: flugweg-convert failed: $(cat "$work/stderr.txt")"
        return
    fi
    local kml gpx
    kml=$(find "$out" -name '*.kml')
    gpx=$(find "$out" -name '*.gpx')
    if [ -z "$kml" ] || [ -z "$gpx" ]; then
        problem "$log dZ $dz: no KML or GPX written"
        return
    fi
    # Plain names for the readers, which take a file name as UTF-8.
    mv "$kml" "$out/check.kml"
    mv "$gpx" "$out/check.gpx"
    kml="$out/check.kml"
    gpx="$out/check.gpx"
    validate "$kml" "$schemas/kml22gx-track.xsd"
    validate "$gpx" "$schemas/gpx11.xsd"

    local segments kmlTracks
    segments=$(gpxSegments "$gpx")
    kmlTracks=$(kmlLines "$kml")
    local fixes
    fixes=$(grep -c '<gx:coord>' "$kml")
    # The KML's segment lines (climbs, then glides) hold the GPX's segments (in the order
    # flown), point for point.
    if [ "$(printf '%s\n' "$kmlTracks" | head -n "$(printf '%s\n' "$segments" | grep -c .)" | sort -n)" != "$(printf '%s\n' "$segments" | sort -n)" ]; then
        problem "$log dZ $dz: KML and GPX segments differ"
    fi
    # In the order flown: each segment starts no earlier than the one before, and its times
    # never go back (a climb the overlay makes of a single rising fix inside a glide starts
    # within that glide).
    if ! awk '/<trkseg>/ { first = 1; last = "" }
              /<time>/ { match($0, /<time>[^<]*<\/time>/); t = substr($0, RSTART, RLENGTH)
                         if (first && t < start) exit 1
                         if (first) start = t
                         if (t < last) exit 1
                         first = 0; last = t }' "$gpx"; then
        problem "$log dZ $dz: the GPX's times go back"
    fi
    local babelGpx babelKml
    if ! babelGpx=$(gpsbabel -i gpx -f "$gpx" -o gpx -F - 2>"$work/babel.txt"); then
        problem "$log dZ $dz: GPSBabel cannot read the GPX: $(cat "$work/babel.txt")"
    elif [ "$(gpxSegments <(printf '%s\n' "$babelGpx"))" != "$segments" ]; then
        problem "$log dZ $dz: GPSBabel reads other points per segment from the GPX"
    fi
    if ! babelKml=$(gpsbabel -i kml -f "$kml" -o gpx -F - 2>"$work/babel.txt"); then
        problem "$log dZ $dz: GPSBabel cannot read the KML: $(cat "$work/babel.txt")"
    elif [ "$(gpxTracks <(printf '%s\n' "$babelKml"))" != "$kmlTracks" ]; then
        problem "$log dZ $dz: GPSBabel reads other points per track from the KML"
    fi
    if [ "$fixes" -gt 0 ] && ! grep -q '<when>' "$kml"; then
        problem "$log dZ $dz: a gx:Track without times"
    fi
    local layers
    layers=$(ogrinfo -ro -q "$kml" 2>&1)
    if ! grep -q ': Steigen' <<<"$layers" || ! grep -q ': Gleiten' <<<"$layers"; then
        problem "$log dZ $dz: ogrinfo lists no Steigen and Gleiten layers in the KML: $layers"
    fi
    layers=$(ogrinfo -ro -q "$gpx" 2>&1)
    if ! grep -q ': tracks ' <<<"$layers"; then
        problem "$log dZ $dz: ogrinfo lists no tracks layer in the GPX: $layers"
    fi
}

count=0
while IFS= read -r -d '' log; do
    count=$((count + 1))
    for dz in $dzValues; do
        check "$log" "$dz"
    done
done < <(find "$logs" -type f -iname '*.igc' -print0 | sort -z)
if [ "$count" -lt 48 ]; then
    problem "only $count logs under $logs"
fi

# A name with everything XML must escape, and Latin-1 bytes; no date line, so the name shows.
odd="$work/odd"
mkdir -p "$odd"
name=$'a&b<c>"d\'e\xe9\xfc.igc'
grep -v '^HFDTE' "$logs/aerofiles/example.igc" >"$odd/$name"
check "$odd/$name" 2

# U+FFFF and U+FFFE (allowed in UTF-8, not in XML) in the log's name and its task's names.
name=$'ziel\xef\xbf\xbf\xef\xbf\xbe.igc'
sed $'s/^\\(C[0-9]\\{7\\}[NS][0-9]\\{8\\}[EW]\\)/\\1\xef\xbf\xbf/' "$logs/opensoar/aat_outlanding_outside_sector.igc" >"$odd/$name"
grep -q $'\xef\xbf\xbf' "$odd/$name" || problem "no U+FFFF in the odd log's task"
check "$odd/$name" 2

# A log without fixes: a valid document without a track, and a note that says so.
printf 'AXXX001\r\nHFDTE010715\r\n' >"$odd/empty.igc"
check "$odd/empty.igc" 0
"$converter" --format kml,gpx --overwrite --output-dir "$work" "$odd/empty.igc" \
    >/dev/null 2>"$work/stderr.txt"
cases=$((cases + 1))
if ! grep -q 'no fix with a position' "$work/stderr.txt"; then
    problem "empty log: no note"
    failedCases=$((failedCases + 1))
fi

echo "$count logs at dZ ${dzValues// / and } and 3 odd logs: $valid of $files map files valid"
echo "$((cases - failedCases)) passed, $failedCases failed"
[ "$problems" -eq 0 ]
