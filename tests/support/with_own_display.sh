#!/bin/sh
# with_own_display.sh WxHxD COMMAND [ARG...]: runs COMMAND on an Xvfb server of its own,
# one screen of WxHxD, stopped when COMMAND ends; exits with COMMAND's status.
# Xvfb picks a free display number itself and says which (-displayfd), so any number of
# these can start at once (ctest -j, several build trees) without two taking the same
# number, which xvfb-run -a's look for a free one cannot rule out.
set -u
screen=$1
shift
work=$(mktemp -d)
server=
stop() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkfifo "$work/display"
# -noreset: a server that resets when its last client leaves can refuse the next
# connection while it does ("x11 not available"), and a test may open several windows.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" </dev/null >"$work/log" 2>&1 &
server=$!
# The read ends at the number's line, or empty when Xvfb exits without writing one.
display=
read -r display <"$work/display"
if [ -z "$display" ]; then
    echo "with_own_display.sh: Xvfb did not start on a screen of $screen:" >&2
    cat "$work/log" >&2
    exit 2
fi
DISPLAY=":$display" "$@"
