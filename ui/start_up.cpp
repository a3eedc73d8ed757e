#include "ui/start_up.h"

#include <QApplication>
#include <QTimer>

#include "ui/look.h"
#include "ui/window_set.h"

namespace elcalc::ui {

void StartProgram(QApplication& app, WindowSet& windows) {
    // The program ends when a user action leaves no window open, which the
    // window set decides once the whole action has run.
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpLook(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.elcalc.elcalc"));

    QObject::connect(&windows, &WindowSet::programEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    windows.OpenWindow(QStringLiteral("主窗口"));
    QTimer::singleShot(0, &app, [&app] { SetUpLater(app); });
}

}  // namespace elcalc::ui
