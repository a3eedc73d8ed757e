# Helpers for driving elcalc's windows on an X server with xdotool and xclip;
# source it.

failures=0
pass() { echo "ok:   $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Window positions of the controls, from their designs (twips, 15 to a pixel).
px() { echo $((($1 + 7) / 15)); }
centre() {  # frame left, frame top, control left, top, width, height
    echo "$(($(px "$1") + $(px "$3") + $(px "$5") / 2)) $(($(px "$2") + $(px "$4") + $(px "$6") / 2))"
}

# The id of the visible window with exactly this title, waiting up to 3 s.
wait_window() {
    local id
    for _ in $(seq 30); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

no_window() { ! wait_window "$1" > /dev/null 2>&1; }

click() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; sleep 0.2; }

# Puts text on the clipboard or the X11 selection ($1: clipboard, primary).
# xclip stays behind to serve it; it must not hold this script's output open.
# Waits, up to a second, until the X server names xclip as the owner, so
# that a paste right after it gets the new text.
put_on() {
    printf '%s' "$2" | xclip -selection "$1" > /dev/null 2>&1
    for _ in $(seq 20); do
        [ "$(xclip -o -selection "$1" 2> /dev/null)" = "$2" ] && return 0
        sleep 0.05
    done
}

# The text of the focused field: selected from its end to its start, which
# puts it on the X11 selection; an empty field gives nothing. Typing
# shortcuts for copying are refused in filtered fields; selecting with
# Shift+Home types nothing.
focused_field_text() {
    local marker="(nothing selected)" text
    put_on primary "$marker"
    xdotool key End shift+Home
    sleep 0.2
    text=$(xclip -o -selection primary)
    # An empty field selects nothing and leaves the marker.
    [ "$text" = "$marker" ] || echo "$text"
}

# Ends the program and a virtual display the script started. A script that
# starts more redefines it after sourcing this file.
stop_started() {
    kill "${app:-}" 2> /dev/null || true
    kill "${virtual_display_pid:-}" 2> /dev/null || true
}

# Starts $program and opens 电阻计算 from its menu; $resistor is that window.
# stop_started runs when the script ends.
start_in_resistor_window() {
    local menu x y
    QT_QPA_PLATFORM=xcb "$program" > /dev/null 2>&1 &
    app=$!
    trap stop_started EXIT
    menu=$(wait_window "主窗口") || { echo "no menu window of $program on $DISPLAY" >&2; exit 2; }
    read -r x y <<< "$(centre 0 0 480 240 1335 735)"
    click "$menu" "$x" "$y"
    resistor=$(wait_window "电阻计算") || { echo "the menu did not open 电阻计算" >&2; exit 2; }
}
