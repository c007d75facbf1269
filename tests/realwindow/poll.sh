# SPDX-License-Identifier: GPL-3.0-or-later
# The one way the real-window tests and scripts/with-display wait: for a condition, with a limit.

# poll SECONDS CONDITION [ARGUMENT...]: runs the condition until it succeeds and passes on what
# it printed then. After SECONDS without success it names the condition on stderr and returns 1.
# Each try runs in a subshell, so a condition may end with `fail`; only that try fails.
poll() {
    local seconds=$1 start output what argument
    shift
    start=${EPOCHREALTIME/./}
    while :; do
        if output=$("$@" 2>/dev/null); then
            [ -z "$output" ] || printf '%s\n' "$output"
            return 0
        fi
        if (((${EPOCHREALTIME/./} - start) >= seconds * 1000000)); then
            what=$1
            shift
            for argument in "$@"; do what+=" '$argument'"; done
            echo "poll: after $seconds s still waiting for: $what" >&2
            return 1
        fi
        sleep 0.1 # between two looks, not a wait for the thing itself
    done
}
