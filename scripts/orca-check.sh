#!/usr/bin/env bash
# Checks what the Orca screen reader says in elcalc. Orca, a session bus, the
# accessibility bus and speech-dispatcher (espeak-ng, playing into ALSA's null device) run on a
# virtual X display of their own with openbox; a fixed keyboard tour through
# all six windows is sent with xdotool, and each step waits until Orca has
# said what it must (scripts/orca_check.py): each field's name with its unit,
# the pictures as images, the result of one calculation button in each
# calculator window, the formula lines in order, the lines of the divider's R1
# in its details panel. Orca's speech is read from
# the "SPEECH OUTPUT" lines of its debug log (a "say all" speaks past those:
# its lines are taken from what it sends to speech-dispatcher). Orca runs in
# English, so that it names the roles it speaks in English, and without
# braille, whose start-up waits for a braille display. ELCALC_ORCA_LOG keeps
# Orca's whole debug log at that path; a run with a failed step keeps it in
# $TMPDIR (/tmp) and says where. Ends with "N passed, N failed", and
# exits with 1 when a step failed.
# Usage: scripts/orca-check.sh [path/to/elcalc]
set -euo pipefail
program=$(realpath -m "${1:-build/release/elcalc}")
cd "$(dirname "$0")/.."
source scripts/common.sh

if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh release)" >&2
    exit 2
fi
bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool dbus-daemon at-spi2-core orca python3-pyatspi \
    python3-speechd speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libasound2 libasound2-data procps

# Orca refuses to start while another Orca of the same user runs anywhere on
# the machine: checks run side by side, from other clones too, take turns,
# and this one waits for any Orca still running to end.
exec {turn}>> "${TMPDIR:-/tmp}/elcalc-orca-check-$(id -u).lock"
if ! flock -w 3600 "$turn"; then
    echo "another Orca check held the machine for an hour" >&2
    exit 2
fi
no_other_orca() { ! pgrep -u "$(id -u)" -x orca > /dev/null; }
if ! wait_until 600 no_other_orca; then
    echo "Orca runs already for this user ($(pgrep -u "$(id -u)" -x orca | xargs)): the check needs its own" >&2
    exit 2
fi

work=$(mktemp -d)
at_exit "rm -rf '$work'"
start_virtual_desktop window-manager

# Everything Orca and speech-dispatcher keep stays in $work, so that no
# settings of this machine's user, and no other run, come into play.
mkdir -p "$work/config/speech-dispatcher" "$work/orca" "$work/data" "$work/cache"
cat > "$work/config/speech-dispatcher/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogDir "$work/speechd-log"
EOF
ln -s /etc/speech-dispatcher/modules "$work/config/speech-dispatcher/modules"

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export LANG=C.UTF-8
unset LANGUAGE LC_ALL
# The accessibility bus, started as a desktop session starts it, before the
# screen reader asks for it.
/usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
at_exit "kill $!"
if ! wait_until 120 bus_name_owned org.a11y.Bus; then
    echo "the accessibility bus did not start" >&2
    exit 2
fi

socket="$XDG_RUNTIME_DIR/speechd.sock"
export SPEECHD_ADDRESS="unix_socket:$socket"
speech-dispatcher --run-single --timeout 0 --config-dir "$work/config/speech-dispatcher" \
    --communication-method unix_socket --socket-path "$socket" > /dev/null 2>&1 &
at_exit "kill $!"
if ! wait_until 120 test -S "$socket"; then
    echo "speech-dispatcher did not start" >&2
    exit 2
fi

/usr/bin/python3 scripts/orca_check.py "$program" "$work"
