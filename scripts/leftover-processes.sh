#!/usr/bin/env bash
# Fails when a process that a test of this build started still runs: every
# test carries ELCALC_TEST_TREE, naming the build it belongs to, in its
# environment, and so does everything it starts (a session bus, Xvfb, a
# compositor, openbox, the program). Run as the last test of the suite, when
# nothing a test started should be left; names each process it finds, and
# waits a while first for any that is ending (a killed program may take a
# moment to go), never for one that stays.
# Usage: scripts/leftover-processes.sh build-directory
set -euo pipefail
source "$(dirname "$0")/common.sh"
tree=${1:?usage: $0 build-directory}

# Processes with the mark of this build, other than this script and what it
# runs; a zombie, already ended, shows no environment and is not counted.
marked() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" != $$ ] && [ "$pid" != "$BASHPID" ] || continue
        if { tr '\0' '\n' < "$environ"; } 2> /dev/null | grep -qxF "ELCALC_TEST_TREE=$tree"; then
            echo "$pid"
        fi
    done
}
none_marked() { [ -z "$(marked)" ]; }

if wait_until 30 none_marked; then
    echo "ok: no process that a test started still runs"
    exit 0
fi
echo "FAIL: processes that tests started still run:"
for pid in $(marked); do
    echo "  $(ps -o pid=,user=,etime=,args= -p "$pid" 2> /dev/null || echo "$pid (gone)")"
done
exit 1
