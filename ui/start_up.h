#pragma once

class QApplication;

namespace elcalc::ui {

class WindowSet;

// Everything the program sets up between creating the application and
// running its event loop: the look, the desktop identity, the first window,
// and what can wait until that window is on screen. The window set must
// outlive the event loop.
void StartProgram(QApplication& app, WindowSet& windows);

}  // namespace elcalc::ui
