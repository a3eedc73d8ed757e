#pragma once

#include "ui/designed_window.h"

namespace elcalc::ui {

// The transistor current gain β from Icmax and Ib.
class TransistorWindow : public DesignedWindow {
public:
    static const WindowDesign& Design();
    explicit TransistorWindow(WindowSet& windows) : DesignedWindow(Design(), windows) {}
};

}  // namespace elcalc::ui
