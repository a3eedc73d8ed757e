#pragma once

#include "ui/designed_window.h"

namespace elcalc::ui {

// The RC time constant, and the capacitive reactance and the capacitance
// from it.
class CapacitorWindow : public DesignedWindow {
public:
    static const WindowDesign& Design();
    explicit CapacitorWindow(WindowSet& windows) : DesignedWindow(Design(), windows) {}
};

}  // namespace elcalc::ui
