#pragma once

#include "ui/designed_window.h"

namespace elcalc::ui {

// LC series and RLC parallel resonance, side by side, each frame keeping its
// unscaled frequency in a hidden holder beneath its output field.
class ResonanceWindow : public DesignedWindow {
public:
    static const WindowDesign& Design();
    explicit ResonanceWindow(WindowSet& windows) : DesignedWindow(Design(), windows) {}
};

}  // namespace elcalc::ui
