# Shell helpers the scripts share; source it.

# Runs a command as root: directly when root already, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Commands run when the script exits, the one added last first: what a
# script starts is ended by it whichever way it exits, ended by a signal too
# (bash runs no EXIT trap then unless the signal is trapped).
exit_commands=()
at_exit() {
    exit_commands=("$1" "${exit_commands[@]}")
    trap run_exit_commands EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}
run_exit_commands() {
    local command
    for command in "${exit_commands[@]}"; do
        eval "$command" 2> /dev/null || true
    done
    exit_commands=()
}

# Runs a command every tenth of a second until it succeeds; gives up after
# $1 seconds, a guard against a hang that no normal run comes near.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# Starts Xvfb, with any extra Xvfb options, on a display number the server
# picks itself (-displayfd): it takes the first free one as it binds its
# socket, so that servers started side by side, by this project or anyone
# else, never share one. The server keeps its state when its last client
# leaves (-noreset), as a desktop's server does, rather than starting over
# between a check's short-lived clients. Returns once a client has been
# answered on it, with DISPLAY exported; the server ends when the calling
# script exits.
start_virtual_display() {
    local fifo log display=""
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/elcalc-display.XXXXXX")
    log=$(mktemp "${TMPDIR:-/tmp}/elcalc-xvfb.XXXXXX")
    mkfifo -m 600 "$fifo"
    # The server writes the number to the pipe once it is ready, then
    # closes it; one that fails closes it with nothing written.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3> "$fifo" > "$log" 2>&1 &
    virtual_display_pid=$!
    at_exit "kill $virtual_display_pid; rm -f '$log'"
    read -r -t 120 display < "$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$log" >&2
        return 1
    fi
    export DISPLAY=":$display"
    if ! wait_until 120 display_answers; then
        echo "Xvfb named display $DISPLAY but does not answer on it:" >&2
        cat "$log" >&2
        return 1
    fi
}
display_answers() {
    xprop -root -len 0 > /dev/null 2>&1
}

# Starts openbox on $DISPLAY and returns once it manages the screen (it has
# named itself on the root window), so that windows opened after it are
# placed, framed and given the focus by it.
start_window_manager() {
    openbox > /dev/null 2>&1 &
    window_manager_pid=$!
    at_exit "kill $window_manager_pid"
    if ! wait_until 120 window_manager_runs; then
        echo "openbox did not start on $DISPLAY" >&2
        return 1
    fi
}
window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'
}

# Gives the script and what it starts an XDG_RUNTIME_DIR of their own, as a
# desktop session does: a new directory that only its user may enter, with
# nobody's sockets in it. Removed when the script exits.
start_runtime_dir() {
    XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/elcalc-runtime.XXXXXX")
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    at_exit "rm -rf '$XDG_RUNTIME_DIR'"
}

# Starts a session bus of its own for the script and what it starts, as a
# desktop session has one, and exports its address; it ends when the script
# exits. Without one, every Qt program on an X display would have the bus
# library fork to start one (its X11 "autolaunch"), a fork that under
# AddressSanitizer can hang the program for good (see README, Tests).
start_session_bus() {
    local fifo address=""
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/elcalc-bus.XXXXXX")
    mkfifo -m 600 "$fifo"
    # Not forked off: the bus stays in the script's process tree, so that it
    # ends with the script even when the script is killed outright (a test
    # runner's timeout), which runs no exit command.
    dbus-daemon --session --nofork --print-address=3 3> "$fifo" 2> /dev/null &
    at_exit "kill $!"
    read -r -t 120 address < "$fifo" || true
    rm -f "$fifo"
    if [ -z "$address" ]; then
        echo "no session bus: dbus-daemon did not start" >&2
        return 1
    fi
    export DBUS_SESSION_BUS_ADDRESS=$address
}

# Whether a name is owned on the session bus: a service there has started.
bus_name_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2> /dev/null | grep -q 'boolean true'
}

# A desktop of its own for a check: a virtual X display, a runtime directory,
# a session bus and, with "window-manager", openbox managing the screen.
start_virtual_desktop() {
    start_virtual_display
    start_runtime_dir
    start_session_bus
    [ "${1:-}" != window-manager ] || start_window_manager
}

# Copies a program into a directory, beside a qt.conf whose plugin directory
# holds only Qt's X11 and SVG plugins: the copy finds no Wayland plugin, as
# on a system without qt6-wayland. The copy is DIR/elcalc.
copy_without_wayland_plugin() {
    local program=$1 dir=$2 plugins plugin
    plugins=$(dirname "$(dirname "$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)")")
    for plugin in platforms/libqxcb.so imageformats/libqsvg.so iconengines/libqsvgicon.so; do
        mkdir -p "$dir/plugins/$(dirname "$plugin")"
        ln -s "$plugins/$plugin" "$dir/plugins/$plugin"
    done
    printf '[Paths]\nPlugins=%s\n' "$dir/plugins" > "$dir/qt.conf"
    cp "$program" "$dir/elcalc"
}
