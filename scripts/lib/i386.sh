# How this machine runs 32-bit (i386) Linux programs, such as Debian's 32-bit Wine: natively, by
# an emulator registered in binfmt_misc, or not at all; and qemu-i386 registered for the length
# of one script where the kernel cannot run them. Sourced by scripts/test-win32 and
# scripts/test-package; needs bash.

binfmt=/proc/sys/fs/binfmt_misc
# The name under which this script registers qemu-i386: one per run, so that a run removes its
# own entry and no other.
i386Entry=flugweg-i386-$$
i386Registered=

# i386_probe DIR: runs a 95-byte static i386 Linux program (ELF header, one program header, then
# "xor ebx,ebx; mov bl,42; mov eax,1; int 0x80", i.e. exit(42)), written into DIR as /tmp may
# forbid running programs. Succeeds when it ran; i386Status holds its exit status, i386Error
# the shell's complaint.
i386_probe() {
    local probe=$1/i386-probe
    mkdir -p "$1"
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5f\x00\x00\x00\x5f\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\x31\xdb\xb3\x2a\xb8\x01\x00\x00\x00\xcd\x80' >"$probe"
    chmod +x "$probe"
    i386Status=0
    i386Error=$("$probe" 2>&1) || i386Status=$?
    i386Error=${i386Error##*: }
    [ "$i386Status" = 42 ]
}

# The enabled binfmt_misc entries that hand i386 programs to qemu-i386, one name a line.
i386_emulators() {
    local entry
    for entry in "$binfmt"/*; do
        [ -f "$entry" ] && [ "${entry##*/}" != register ] && [ "${entry##*/}" != status ] || continue
        if grep -qx enabled "$entry" 2>/dev/null && grep -q '^interpreter .*qemu-i386' "$entry" 2>/dev/null; then
            echo "${entry##*/}"
        fi
    done
}

# i386_native DIR: succeeds when the kernel itself runs i386 programs: the probe runs and no
# emulator is registered for them.
i386_native() {
    i386_probe "$1" && [ -z "$(i386_emulators)" ]
}

# i386_emulate: registers qemu-i386 for i386 programs under this run's own name (with the F flag:
# the kernel opens the emulator now, so it serves in every mount namespace), after checking that
# the machine lets us: root or sudo, binfmt_misc mounted or mountable, qemu-user installed or
# installable. Fails with the reason in i386Why. Uses an emulator another package registered
# for the whole machine as it is; refuses while another run of these scripts has its own
# registered, as that run removes it when it ends.
i386_emulate() {
    local root=() others
    if [ "$(id -u)" -ne 0 ]; then
        if ! sudo -n true 2>/dev/null; then
            i386Why="neither root nor sudo without a password, which registering an emulator needs"
            return 1
        fi
        root=(sudo)
    fi
    others=$(i386_emulators)
    if grep -q '^flugweg-i386-' <<<"$others"; then
        i386Why="another run registered its own ($(grep '^flugweg-i386-' <<<"$others" | paste -sd ' ')) and removes it when it ends"
        return 1
    fi
    if [ -n "$others" ]; then
        i386Qemu="qemu-i386 (binfmt entry $(head -n 1 <<<"$others") of this machine)"
        return 0
    fi
    if [ ! -e "$binfmt/register" ] &&
        ! "${root[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
        i386Why="binfmt_misc is not mounted and cannot be mounted here"
        return 1
    fi
    if [ ! -x /usr/bin/qemu-i386 ]; then
        export DEBIAN_FRONTEND=noninteractive
        "${root[@]}" apt-get install -y -q --no-install-recommends qemu-user >/dev/null ||
            { "${root[@]}" apt-get update -q >/dev/null &&
              "${root[@]}" apt-get install -y -q --no-install-recommends qemu-user >/dev/null; } ||
            { i386Why="qemu-user cannot be installed"; return 1; }
    fi
    # The i386 ELF header (class 32-bit, little-endian, executable or shared object, machine 3).
    if ! printf '%s' ":$i386Entry:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:/usr/bin/qemu-i386:F" |
        "${root[@]}" tee "$binfmt/register" >/dev/null 2>&1; then
        i386Why="the kernel refused to register qemu-i386 in binfmt_misc"
        return 1
    fi
    i386Registered=$i386Entry
    i386Qemu="qemu-i386 ($(qemu-i386 --version | head -n 1 | grep -o 'version [0-9.]*'))"
}

# i386_unemulate: removes the entry this run registered, and only that one.
i386_unemulate() {
    if [ -n "$i386Registered" ] && [ -e "$binfmt/$i386Registered" ]; then
        if [ "$(id -u)" -ne 0 ]; then
            echo -1 | sudo tee "$binfmt/$i386Registered" >/dev/null
        else
            echo -1 >"$binfmt/$i386Registered"
        fi
    fi
    i386Registered=
}
