#pragma once

#include "calc/outcome.h"

class QObject;
class QWidget;

namespace elcalc::ui {

// Shows a modal message box over the window, with the prompt, the title, the
// icon and a single OK button, and returns once it has been closed. The
// program has at most one box open at a time: asked for another while one
// is open, it shows nothing and returns at once.
void ShowMessageBox(QWidget* over, const ShowMessage& message);

// Whether a message box is waiting for its answer. Until it has one, the
// windows act on nothing else: a box blocks the keyboard and the mouse, but
// assistive technology can still press buttons and edit fields, and such an
// action would otherwise run beside the box, or under it, in the box's own
// event loop.
bool MessageBoxOpen();

// Deletes the object once no message box is open: at once (on the next turn
// of the event loop) when none is, else after the last one has closed. A
// window deleted inside a box's event loop would take the box, and the
// handler that opened it, with it while both are still running.
void DeleteOutsideMessageBoxes(QObject* object);

}  // namespace elcalc::ui
