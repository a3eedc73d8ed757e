# The checks that drive elcalc on a real X server, as its users and their
# assistive technology do; CTest reads this file as it starts, with
# ELCALC_PROGRAM, ELCALC_SCRIPTS and ELCALC_UNIT_SUITES set by
# tests/CMakeLists.txt. Each check is a script in scripts/ that starts its own
# virtual display and buses, waits for what it looks for rather than for a
# time, ends with "N passed, N failed" and exits non-zero on any failure.
#
# They run after the unit suites, which fail faster and say more, and one at a
# time: each keeps a window manager, a screen reader or an input method busy,
# and on two cores two of them would mostly wait for each other. The timeout
# only ends a check that hangs; a normal run takes a few minutes at most.
foreach(check IN ITEMS x11-entry-checks x11-clipboard-checks x11-standard-values x11-input-method-check
                       atspi-check orca-check)
    add_test(${check} bash ${ELCALC_SCRIPTS}/${check}.sh ${ELCALC_PROGRAM})
    set_tests_properties(${check} PROPERTIES
        DEPENDS "${ELCALC_UNIT_SUITES}"
        RESOURCE_LOCK desktop_checks
        TIMEOUT 1800
        # Never the desktop or the buses of whoever runs the tests.
        ENVIRONMENT_MODIFICATION
            "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;QT_QPA_PLATFORM=unset:;DBUS_SESSION_BUS_ADDRESS=unset:;XDG_RUNTIME_DIR=unset:")
endforeach()
