#include <QApplication>
#include <QTimer>

#include "ui/look.h"
#include "ui/window_set.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The program ends when a user action leaves no window open, which the
    // window set decides once the whole action has run.
    QApplication::setQuitOnLastWindowClosed(false);
    elcalc::ui::SetUpLook(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.elcalc.elcalc"));

    elcalc::ui::WindowSet windows;
    QObject::connect(&windows, &elcalc::ui::WindowSet::programEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    windows.OpenWindow(QStringLiteral("主窗口"));
    QTimer::singleShot(0, &app, [&app] { elcalc::ui::SetUpLater(app); });
    return QApplication::exec();
}
