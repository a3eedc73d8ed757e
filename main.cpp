/*
 * Exits with the command line's code when it yields one; otherwise loads fonts, connects the
 * display, starts the windows and runs the event loop.
 */
#include <QApplication>

#include "ui/start_up.h"
#include "ui/window_set.h"

int main(int argc, char* argv[]) {
    if (const auto exitCode = elcalc::ui::AnswerCommandLine(argc, argv)) return *exitCode;
    elcalc::ui::StartLoadingFonts();
    const auto app = elcalc::ui::ConnectToDisplay(argc, argv);
    elcalc::ui::WindowSet windows;
    elcalc::ui::StartProgram(*app, windows);
    return QApplication::exec();
}
