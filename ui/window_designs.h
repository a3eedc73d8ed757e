#pragma once

#include <string_view>

#include "ui/design.h"

namespace elcalc::ui {

// The design tables of the program's six windows, each in a file of its own
// that reads like the table it was drawn from.
const WindowDesign& MainWindowDesign();
const WindowDesign& FormulaWindowDesign();
const WindowDesign& ResistorWindowDesign();
const WindowDesign& TransistorWindowDesign();
const WindowDesign& ResonanceWindowDesign();
const WindowDesign& CapacitorWindowDesign();

// The design of the window of that name, or nullptr.
const WindowDesign* WindowDesignNamed(std::string_view name);

}  // namespace elcalc::ui
