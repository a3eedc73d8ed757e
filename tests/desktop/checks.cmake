# The checks that drive elcalc on a real X server and on Wayland compositors,
# as its users and their assistive technology do; CTest reads this file as it
# starts, with ELCALC_PROGRAM, ELCALC_SCRIPTS, ELCALC_TEST_TREE and
# ELCALC_UNIT_SUITES set by tests/CMakeLists.txt. Each check is a script in
# scripts/ that starts its own virtual display and buses, waits for what it
# looks for rather than for a time, ends with "N passed, N failed" and exits
# non-zero on any failure.
#
# They run after the unit suites, which fail faster and say more, and one at a
# time: each keeps a window manager, a compositor, a screen reader or an input
# method busy, and on two cores two of them would mostly wait for each other.
# The timeout only ends a check that hangs; a normal run takes a few minutes
# at most.
set(desktop_checks x11-entry-checks x11-clipboard-checks x11-standard-values x11-account-panel
                   x11-input-method-check atspi-check orca-check wayland-check)
foreach(check IN LISTS desktop_checks)
    add_test(${check} bash ${ELCALC_SCRIPTS}/${check}.sh ${ELCALC_PROGRAM})
    set_tests_properties(${check} PROPERTIES
        DEPENDS "${ELCALC_UNIT_SUITES}"
        RESOURCE_LOCK desktop_checks
        TIMEOUT 1800
        # Never the desktop or the buses of whoever runs the tests; marked
        # as this build's, as every test is.
        ENVIRONMENT_MODIFICATION
            "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;QT_QPA_PLATFORM=unset:;DBUS_SESSION_BUS_ADDRESS=unset:;XDG_RUNTIME_DIR=unset:;ELCALC_TEST_TREE=set:${ELCALC_TEST_TREE}")
endforeach()

# Last of all: nothing that a test started is still running.
add_test(leftover_processes bash ${ELCALC_SCRIPTS}/leftover-processes.sh ${ELCALC_TEST_TREE})
set_tests_properties(leftover_processes PROPERTIES
    DEPENDS "${ELCALC_UNIT_SUITES};${desktop_checks}"
    RESOURCE_LOCK desktop_checks
    TIMEOUT 600)
