#!/usr/bin/python3
"""Returns once a program has handled every event the X server gave it
before: what a key or a click did, and what that set off, is then done.

It sends the program's window _NET_WM_PING (the window manager's "are you
still there?") and waits for the answer, twice. A Qt program answers a ping
as it reads the event, and delivers the keys and clicks it read with it to
its widgets right after, within the same turn of its event loop; the second
ping is read on a later turn, so its answer comes after those are handled,
and after anything they queued for the next turn, such as a message box.
While a message box waits, its own event loop answers.

Usage: x11_settled.py WINDOW [GUARD]
WINDOW is a top-level window of the program, as xdotool names it; GUARD the
seconds after which a program that does not answer is given up on (exit 1).
"""

import select
import sys
import time

from Xlib import X, display, error, protocol

window_id = int(sys.argv[1], 0)
guard = float(sys.argv[2]) if len(sys.argv) > 2 else 120.0

screen = display.Display()
root = screen.screen().root
# Answers go to the root window, for the window manager.
root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
protocols = screen.intern_atom("WM_PROTOCOLS")
ping = screen.intern_atom("_NET_WM_PING")
window = screen.create_resource_object("window", window_id)
end = time.monotonic() + guard

for token in (1, 2):
    try:
        window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                                       data=(32, [ping, token, window_id, 0, 0])))
        screen.sync()
    except error.XError as failure:
        sys.exit(f"no window {window_id:#x}: {failure}")
    answered = False
    while not answered:
        while screen.pending_events():
            event = screen.next_event()
            answered |= (event.type == X.ClientMessage and event.client_type == protocols
                         and event.data[1][0] == ping and event.data[1][1] == token)
        if answered:
            break
        left = end - time.monotonic()
        if left <= 0:
            sys.exit(f"window {window_id:#x} did not answer within {guard:g} s")
        select.select([screen.fileno()], [], [], left)
