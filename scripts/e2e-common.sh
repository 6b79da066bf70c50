# Helpers of the end-to-end runs (scripts/e2e-window, scripts/e2e-win32), sourced by both: waiting
# for windows on the virtual display, giving them the keyboard, clicking, and failing with what
# the screen showed. Before sourcing, a run sets:
#   e2e_name          its name in messages
#   e2e_error_titles  the titles of the message boxes that mean the run went wrong (a regex)
#   e2e_focus_settle  seconds to wait after giving a window the keyboard (0: none)
#   work              its folder of files; window.log there is the program's output
#   window_pid        the program's process id, once it runs (empty before)
# and may define e2e_failure_details, called first when the run fails.

step_timeout=30

fail() {
    echo "$e2e_name: FAILED: $*" >&2
    if declare -F e2e_failure_details >/dev/null; then
        e2e_failure_details
    fi
    if [ -s "$work/window.log" ]; then
        echo "$e2e_name: the program printed:" >&2
        tail -40 "$work/window.log" >&2
    fi
    exit 1
}

# The id of a shown window whose title matches, waiting for it to appear.
wait_window() {
    local title=$1 id
    for _ in $(seq $((step_timeout * 10))); do
        id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        if xdotool search --onlyvisible --name "$e2e_error_titles" >/dev/null 2>&1; then
            fail "an error message appeared while waiting for \"$title\""
        fi
        [ -n "$window_pid" ] && ! kill -0 "$window_pid" 2>/dev/null && fail "the program ended while waiting for \"$title\""
        sleep 0.1
    done
    fail "no window \"$title\" within ${step_timeout}s"
}

wait_gone() {
    local id=$1
    for _ in $(seq $((step_timeout * 10))); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    fail "window $id did not close"
}

# Gives a window the keyboard: there is no window manager to do it.
focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    if [ "$e2e_focus_settle" != 0 ]; then sleep "$e2e_focus_settle"; fi
}

# A click at x, y of a window's client area.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
