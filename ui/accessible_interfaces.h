#pragma once

namespace elcalc::ui {

// Teaches Qt's accessibility layer the program's own widgets: windows, the
// formula window read as text, pictures, frames, entry fields and the
// announcer. Installed once, before the first window is built.
void InstallAccessibleInterfaces();

}  // namespace elcalc::ui
