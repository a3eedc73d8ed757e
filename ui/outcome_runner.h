#pragma once

#include "calc/outcome.h"

class QWidget;

namespace elcalc::ui {

// Shows a modal message box over the window, with the prompt, the title, the
// icon and a single OK button, and returns once it has been closed.
void ShowMessageBox(QWidget* over, const ShowMessage& message);

// Carries out a calculation's effects on the window that ran it, strictly in
// order: each message box is closed before the next effect takes place.
void CarryOut(QWidget* window, const CalcOutcome& outcome);

}  // namespace elcalc::ui
