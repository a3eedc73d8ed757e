#pragma once

#include "calc/outcome.h"

class QWidget;

namespace elcalc::ui {

// Carries out a calculation's effects on the window that ran it, strictly in
// order: each message box is closed before the next effect takes place.
void CarryOut(QWidget* window, const CalcOutcome& outcome);

}  // namespace elcalc::ui
