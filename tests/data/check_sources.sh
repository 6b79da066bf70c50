#!/usr/bin/env bash
# Every log under igc/ has its row in SOURCES.md with its size in bytes, and every row names a
# log that is there: the logs and their sources stay together.
#
# Usage: check_sources.sh DATA_DIR   (the folder of SOURCES.md and igc/)
set -euo pipefail
data=$1

declare -A listed
while IFS=$'\t' read -r log bytes; do
    listed[$log]=$bytes
done < <(awk -F'|' '/^\| `/ { name = $2; size = $3
                                 gsub(/^ *`|` *$/, "", name); gsub(/[ ,]/, "", size)
                                 print name "\t" size }' "$data/SOURCES.md")

problems=0
found=0
while IFS=$'\t' read -r log bytes; do
    found=$((found + 1))
    if [ -z "${listed[$log]+x}" ]; then
        echo "$log: no row in SOURCES.md"
        problems=$((problems + 1))
    elif [ "${listed[$log]}" != "$bytes" ]; then
        echo "$log: $bytes bytes, SOURCES.md says ${listed[$log]}"
        problems=$((problems + 1))
    fi
    unset "listed[$log]"
done < <(cd "$data/igc" && find . -type f -printf '%P\t%s\n' | sort)
for log in "${!listed[@]}"; do
    echo "$log: in SOURCES.md, not under igc/"
    problems=$((problems + 1))
done
echo "$found logs, $problems problems"
((found > 0 && problems == 0))
