# Helpers for driving elcalc's windows on an X server with xdotool and xclip;
# source it after scripts/common.sh. Nothing here waits for a time: a step
# waits for what it is after (a window shown or gone, the program done with
# what it was sent, a selection served), under a guard that only ends a wait
# for something that never comes.

passed=0
failures=0
pass() { echo "ok:   $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

guard=120  # seconds

# Window positions of the controls, from their designs (twips, 15 to a
# logical pixel), in the pixels of the X server: logical ones times the
# program's scale, a whole QT_SCALE_FACTOR where one is set.
px() { echo $((($1 + 7) / 15)); }
scale() {
    case ${QT_SCALE_FACTOR:-1} in
        *[!0-9]* | 0) echo "QT_SCALE_FACTOR=$QT_SCALE_FACTOR: these checks place the pointer at whole factors only" >&2
              return 1 ;;
        *) echo "${QT_SCALE_FACTOR:-1}" ;;
    esac
}
centre() {  # frame left, frame top, control left, top, width, height
    echo "$((($(px "$1") + $(px "$3") + $(px "$5") / 2) * $(scale))) $((($(px "$2") + $(px "$4") + $(px "$6") / 2) * $(scale)))"
}

# The program's window with exactly this title, while it exists (a message
# box's window lives exactly as long as the box), and once it shows.
window_of() { xdotool search --all --pid "$app" --name "^$1\$" 2> /dev/null | head -1 || true; }
shown_window_of() { xdotool search --all --onlyvisible --pid "$app" --name "^$1\$" 2> /dev/null | head -1 || true; }
has_window() { [ -n "$(window_of "$1")" ]; }
has_no_window() { [ -z "$(window_of "$1")" ]; }
shows_window() { [ -n "$(shown_window_of "$1")" ]; }

# Waits until the window titled $1 shows and has the keyboard; prints its id.
wait_window() {
    local id
    if ! wait_until "$guard" shows_window "$1"; then
        echo "no window $1 within $guard s" >&2
        return 1
    fi
    id=$(shown_window_of "$1")
    activate "$id"
    echo "$id"
}

# Gives the window the keyboard, as a click on it does, once the window
# manager has done so.
activate() { timeout "$guard" xdotool windowactivate --sync "$1" > /dev/null 2>&1; }

# Returns once the program has handled everything it was sent before, and
# what that queued, such as a message box (scripts/x11_settled.py); $1 is
# any window of the program.
settled() {
    /usr/bin/python3 scripts/x11_settled.py "$1" "$guard" ||
        { echo "the program does not answer the X server" >&2; return 1; }
}

# Keys, typing and clicks into the window $1, each returning once the
# program is done with them.
keys() {
    local window=$1
    shift
    xdotool key "$@"
    settled "$window"
}
typed() {
    xdotool type "$2"
    settled "$1"
}
click() {  # window, x, y, [button]
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
    settled "$1"
}

# Puts text on the clipboard or the X11 selection ($1: clipboard, primary).
# xclip stays behind to serve it; it must not hold this script's output open.
# Returns once the X server names xclip as the owner, so that a paste right
# after it gets the new text.
serves() { [ "$(xclip -o -selection "$1" 2> /dev/null)" = "$2" ]; }
put_on() {
    printf '%s' "$2" | xclip -selection "$1" > /dev/null 2>&1
    wait_until "$guard" serves "$1" "$2"
}

# The text of the focused field of window $1: selected from its end to its
# start, which puts it on the X11 selection; an empty field gives nothing.
# Typing shortcuts for copying are refused in filtered fields; selecting with
# Shift+Home types nothing.
focused_field_text() {
    local marker="(nothing selected)" text
    put_on primary "$marker"
    keys "$1" End shift+Home
    text=$(xclip -o -selection primary)
    # An empty field selects nothing and leaves the marker.
    [ "$text" = "$marker" ] || echo "$text"
}

# Answers the message box titled $1 with Enter once it shows, and returns
# once it has gone and the window $2 has the keyboard again; fails when no
# such box is open.
answer_box() {
    local box
    has_window "$1" || return 1
    box=$(wait_window "$1") || return 1
    xdotool key Return
    wait_until "$guard" has_no_window "$1" || { echo "the box $1 would not close" >&2; return 1; }
    activate "$2"
}

# Clicks into a field, which selects its whole text, and types over it.
enter() {  # window, x, y, text
    click "$1" "$2" "$3"
    typed "$1" "$4"
}

# The program's shown window other than 电阻计算 ($resistor): a tooltip, a
# menu, a popup.
other_window() { xdotool search --onlyvisible --pid "$app" 2> /dev/null | grep -vx "$resistor" | head -1 || true; }
shows_other() { [ -n "$(other_window)" ]; }
shows_no_other() { [ -z "$(other_window)" ]; }

# Starts $program and opens 电阻计算 from its menu; $resistor is that window.
start_in_resistor_window() {
    local menu x y
    QT_QPA_PLATFORM=xcb "$program" > /dev/null 2>&1 &
    app=$!
    at_exit "kill $app"
    menu=$(wait_window "主窗口") || { echo "no menu window of $program on $DISPLAY" >&2; exit 2; }
    read -r x y <<< "$(centre 0 0 480 240 1335 735)"
    xdotool mousemove --window "$menu" "$x" "$y" click 1
    resistor=$(wait_window "电阻计算") || { echo "the menu did not open 电阻计算" >&2; exit 2; }
}

# Ends the checks with "N passed, N failed" on a line of its own, and the
# status: 1 when any failed. A script that stops before its end says so.
finished=
finish() {
    finished=1
    echo "$passed passed, $failures failed"
    [ "$failures" = 0 ]
}
at_exit '[ -n "$finished" ] || { fail "the checks stopped before their end"; echo "$passed passed, $failures failed"; }'
