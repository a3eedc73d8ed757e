#pragma once

#include <memory>
#include <optional>

class QApplication;

namespace elcalc::ui {

class WindowSet;

// Who the program is to the desktop: the application name, which Qt makes
// the X11 window class that the desktop entry's StartupWMClass names, the
// version, and the desktop entry that Wayland compositors match by app id.
// Needs no application object.
void SetUpIdentity();

// Answers --help and --version, and refuses unknown options and arguments,
// before any application object exists, so that no display is needed. Qt's
// own options (-platform, -style, -display …) are let through for the
// application to take. Returns the exit code when the program should end
// here, nothing when it should go on to its windows.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

// Creates the application, which connects to the display. When it reaches
// none, the program ends there with exit status 1 and one line on standard
// error that says so, rather than with Qt's abort; the messages Qt writes
// while it connects are passed on once it has connected. Left to Qt when a
// platform that needs no display, or one Qt does not know, is chosen
// (-platform, QT_QPA_PLATFORM): Qt's own messages tell what went wrong.
std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char* argv[]);

// Starts loading the desktop's font configuration on a second thread, to
// overlap with the application's connection to the display; StartProgram
// waits for it. Call before creating the application.
void StartLoadingFonts();

// Everything the program sets up between creating the application and
// running its event loop: the look, the desktop identity, the first window,
// and what can wait until that window has been painted (SetUpLater, on the
// event-loop turn after the menu's first paint, or half a second after the
// start if the menu is never exposed). The window set must outlive the event
// loop.
void StartProgram(QApplication& app, WindowSet& windows);

}  // namespace elcalc::ui
