#!/usr/bin/env bash
# Lets the Orca screen reader tell what it says in elcalc. Orca, a session
# bus, the accessibility bus and speech-dispatcher (espeak-ng, playing into
# ALSA's null device) run on a virtual X display of their own with openbox;
# a fixed keyboard tour through all six windows is sent with xdotool, and for
# each step the script prints what Orca said, taken from the "SPEECH OUTPUT"
# lines of its debug log (a "say all" speaks past those: its lines are taken
# from what it sent to speech-dispatcher). Orca runs without braille, whose
# start-up waits for a braille display. ELCALC_DISPLAYS picks the display
# numbers to try (see scripts/common.sh); ELCALC_ORCA_LOG keeps Orca's whole
# debug log at that path.
# Usage: scripts/orca-check.sh [path/to/elcalc]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

program=${1:-build/release/elcalc}
if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh release)" >&2
    exit 2
fi
bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool dbus dbus-x11 at-spi2-core orca python3-pyatspi python3-speechd \
    speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libasound2 libasound2-data

work=$(mktemp -d)
start_virtual_display
trap 'kill "$virtual_display_pid" 2> /dev/null || true; rm -rf "$work"' EXIT
openbox > /dev/null 2>&1 &
sleep 1

# Everything Orca and speech-dispatcher keep stays in $work, so that no
# settings of this machine's user, and no other run, come into play.
mkdir -p "$work/runtime" "$work/config/speech-dispatcher" "$work/orca" "$work/data" "$work/cache"
chmod 700 "$work/runtime"
cat > "$work/config/speech-dispatcher/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogDir "$work/speechd-log"
EOF
ln -s /etc/speech-dispatcher/modules "$work/config/speech-dispatcher/modules"

export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" LANG="${LANG:-C.UTF-8}"
export SPEECHD_ADDRESS="unix_socket:$work/runtime/speechd.sock"
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    speech-dispatcher --run-single --timeout 0 --config-dir "$1/config/speech-dispatcher" \
        --communication-method unix_socket --socket-path "$1/runtime/speechd.sock" > /dev/null 2>&1 &
    speechd=$!
    sleep 1
    /usr/bin/python3 scripts/orca_check.py "$2" "$1"
    status=$?
    kill "$speechd" "$launcher" 2> /dev/null || true
    exit $status
' orca-check "$work" "$program"
