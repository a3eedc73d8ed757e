#pragma once

#include "ui/designed_window.h"

namespace elcalc::ui {

// Parallel resistors and the unloaded voltage divider, each with its diagram.
class ResistorWindow : public DesignedWindow {
public:
    static const WindowDesign& Design();
    explicit ResistorWindow(WindowSet& windows) : DesignedWindow(Design(), windows) {}
};

}  // namespace elcalc::ui
