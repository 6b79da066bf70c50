#!/usr/bin/env bash
# Checks that a Windows program needs no DLL beside it: every DLL it imports is one that each
# Windows has in its system folder.   Usage: system_dlls_only.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1
program=$2
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|msimg32|msvcrt|advapi32|shell32|ole32|shlwapi|ws2_32)\.dll$'
dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
echo "$program imports:" $dlls
status=0
for dll in $dlls; do
    if ! grep -qiE "$system_dlls" <<<"$dll"; then
        echo "not a system DLL: $dll" >&2
        status=1
    fi
done
exit $status
