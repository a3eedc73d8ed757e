/*
 * Finds a window's design by exact name among the six tables.
 */
#include "ui/window_designs.h"

namespace elcalc::ui {

const WindowDesign* WindowDesignNamed(std::string_view name) {
    for (const WindowDesign* design : {&MainWindowDesign(), &FormulaWindowDesign(), &ResistorWindowDesign(),
                                       &TransistorWindowDesign(), &ResonanceWindowDesign(), &CapacitorWindowDesign()}) {
        if (name == design->name) return design;
    }
    // No table has that name.
    return nullptr;
}

}  // namespace elcalc::ui
