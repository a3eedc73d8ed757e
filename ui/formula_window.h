#pragma once

#include "ui/designed_window.h"

namespace elcalc::ui {

// The formulas the calculators use, for reference. Its close box is its only way out.
class FormulaWindow : public DesignedWindow {
public:
    static const WindowDesign& Design();
    explicit FormulaWindow(WindowSet& windows) : DesignedWindow(Design(), windows) {}
};

}  // namespace elcalc::ui
