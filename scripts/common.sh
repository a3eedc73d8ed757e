# Shell helpers the scripts share; source it.

# Runs a command as root: directly when root already, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Starts Xvfb on a free display, with any extra Xvfb options, exports DISPLAY
# and stops the server when the calling script exits. ELCALC_DISPLAYS, a list
# of display numbers, says which to try (default 90 to 189).
start_virtual_display() {
    local display
    for display in ${ELCALC_DISPLAYS:-$(seq 90 189)}; do
        [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp "$@" > /dev/null 2>&1 &
    virtual_display_pid=$!
    trap 'kill "$virtual_display_pid" 2> /dev/null || true' EXIT
    export DISPLAY=":$display"
    sleep 1
}
