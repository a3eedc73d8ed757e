#pragma once

#include "ui/designed_window.h"

namespace elcalc::ui {

// The menu the program opens with: one button per calculator, the formulas, and 退出.
class MainWindow : public DesignedWindow {
public:
    static const WindowDesign& Design();
    explicit MainWindow(WindowSet& windows) : DesignedWindow(Design(), windows) {}
};

}  // namespace elcalc::ui
