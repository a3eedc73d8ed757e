#!/usr/bin/python3
"""An X client that owns the CLIPBOARD and PRIMARY selections and never
answers a request for their contents, as a hung program would.

Prints one line once the X server names it the owner of both, then waits
for events and leaves every SelectionRequest unanswered until it is ended
or another client takes a selection over (it then says so and exits 1).
"""

import sys

from Xlib import X, display

screen = display.Display()
window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)

# The time of a property change on its own window: a real timestamp to own
# the selections from.
window.change_property(screen.intern_atom("WM_NAME"), screen.intern_atom("STRING"), 8, b"silent clipboard owner")
while True:
    event = screen.next_event()
    if event.type == X.PropertyNotify:
        now = event.time
        break

selections = [screen.intern_atom(name) for name in ("CLIPBOARD", "PRIMARY")]
for selection in selections:
    window.set_selection_owner(selection, now)
if any(screen.get_selection_owner(s) != window for s in selections):
    sys.exit("could not own CLIPBOARD and PRIMARY")
print("owning CLIPBOARD and PRIMARY, answering nothing", flush=True)

requests = 0
while True:
    event = screen.next_event()
    if event.type == X.SelectionRequest:
        requests += 1
        print(f"request {requests} for {screen.get_atom_name(event.target)}, left unanswered", flush=True)
    elif event.type == X.SelectionClear:
        print(f"{screen.get_atom_name(event.atom)} taken over by another client", flush=True)
        sys.exit(1)
