#!/usr/bin/env bash
# Converts every log of the log folders with the Linux flugweg-convert and with
# flugweg-convert.exe under Wine (the same template, the same search of the folders, dZ 0 and 5)
# and checks that both write the same files, in the same order, byte for byte.
#
# Usage: compare_corpus.sh LINUX_CONVERT WINDOWS_CONVERT_EXE WINE_RUN WORK_DIR LOG_DIR [LOG_DIR...]
set -euo pipefail

linux=$1
windows=$2
wineRun=$3
work=$4
shift 4
folders=()
for folder in "$@"; do
    [ -n "$folder" ] && folders+=("$(realpath "$folder")")
done

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

# Wine sees the build machine's "/" as drive Z:.
windowsPath() {
    local path=${1//\//\\}
    echo "Z:$path"
}

# The written files' names, in the order written, whichever separator the program uses.
writtenNames() {
    tr -d '\r' <"$1" | sed 's|.*[/\\]||'
}

# A template with bytes of every value.
template=$work/template.ovl
for ((i = 0; i < 300; i++)); do
    printf "\\$(printf '%03o' $(((i * 37 + 11) % 256)))"
done >"$template"

windowsFolders=()
for folder in "${folders[@]}"; do
    windowsFolders+=("$(windowsPath "$folder")")
done
# At least one overlay per log of the first folder (the project's logs all have fixes).
logs=$(find "${folders[0]}" -type f -iname '*.igc' | wc -l)

failures=0
for dz in 0 5; do
    linuxOut=$work/linux-dz$dz
    windowsOut=$work/windows-dz$dz
    mkdir -p "$linuxOut" "$windowsOut"
    linuxStatus=0
    "$linux" -t "$template" --dz "$dz" -o "$linuxOut" "${folders[@]}" \
        >"$linuxOut.stdout" 2>"$linuxOut.stderr" || linuxStatus=$?
    windowsStatus=0
    "$wineRun" "$windows" -t "$(windowsPath "$template")" --dz "$dz" \
        -o "$(windowsPath "$windowsOut")" "${windowsFolders[@]}" \
        >"$windowsOut.stdout" 2>"$windowsOut.stderr" || windowsStatus=$?

    problems=()
    [ "$linuxStatus" = "$windowsStatus" ] ||
        problems+=("exit status $linuxStatus on Linux, $windowsStatus on Windows")
    [ "$(tail -n 1 "$linuxOut.stderr")" = "$(tail -n 1 "$windowsOut.stderr" | tr -d '\r')" ] ||
        problems+=("summaries differ: $(tail -n 1 "$linuxOut.stderr") / $(tail -n 1 "$windowsOut.stderr")")
    if ! diff <(writtenNames "$linuxOut.stdout") <(writtenNames "$windowsOut.stdout") \
        >"$work/order-dz$dz.diff"; then
        problems+=("written names or their order differ (see $work/order-dz$dz.diff)")
    fi
    if ! diff -r "$linuxOut" "$windowsOut" >"$work/bytes-dz$dz.diff"; then
        problems+=("file contents differ (see $work/bytes-dz$dz.diff)")
    fi
    count=$(find "$linuxOut" -type f | wc -l)
    ((count >= logs && logs > 0)) || problems+=("$count overlays written, ${folders[0]} has $logs logs")

    if ((${#problems[@]})); then
        failures=$((failures + 1))
        for problem in "${problems[@]}"; do
            echo "dZ $dz: $problem"
        done
    else
        echo "dZ $dz: $count overlays, byte-identical, written in the same order ($(tail -n 1 "$linuxOut.stderr"))"
    fi
done
exit $((failures > 0))
