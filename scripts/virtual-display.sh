#!/usr/bin/env bash
# Runs a command as a desktop session would start it, on a virtual X display
# of its own (Xvfb, on a display number the server picks itself): with an
# XDG_RUNTIME_DIR of its own, a new directory only its user may enter, and a
# session bus of its own; with --window-manager, openbox manages the screen
# before the command starts. Everything started for it ends with it; exits
# with the command's status.
# Usage: scripts/virtual-display.sh [--window-manager] command [argument…]
set -euo pipefail
source "$(dirname "$0")/common.sh"

window_manager=
if [ "${1:-}" = --window-manager ]; then
    window_manager=1
    shift
fi
if [ $# -eq 0 ]; then
    echo "usage: $0 [--window-manager] command [argument…]" >&2
    exit 2
fi

unset WAYLAND_DISPLAY
start_virtual_desktop ${window_manager:+window-manager}
status=0
"$@" || status=$?
exit "$status"
