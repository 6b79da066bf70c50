#!/usr/bin/env bash
# Checks that the one file users download stays under a megabyte (1,048,576 bytes), as the README
# promises.   Usage: under_a_megabyte.sh PROGRAM.exe
set -euo pipefail
size=$(stat -c %s "$1")
echo "$1: $size bytes, $((1048576 - size)) below a megabyte"
[ "$size" -lt 1048576 ]
