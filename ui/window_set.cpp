#include "ui/window_set.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/accessible_interfaces.h"
#include "ui/designed_window.h"
#include "ui/message_box.h"
#include "ui/window_designs.h"

namespace elcalc::ui {
WindowSet::WindowSet(QObject* parent) : QObject(parent) {
    // Before the first window is built: assistive technology keeps the first
    // interface it is given for an object.
    InstallAccessibleInterfaces();
}

WindowSet::~WindowSet() {
    for (auto& [name, window] : open_) delete window.data();
    for (const QPointer<QWidget>& window : closed_) delete window.data();
}

QWidget* WindowSet::OpenWindow(const QString& name) {
    if (QWidget* open = Window(name)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    const WindowDesign* design = WindowDesignNamed(name.toStdString());
    if (!design) return nullptr;
    auto* window = new DesignedWindow(*design, *this);
    open_[name] = window;
    if (window->Centred()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        window->move(area.center() - window->rect().center());
    }
    window->show();
    window->activateWindow();
    return window;
}

void WindowSet::CloseWindow(const QString& name) {
    const auto found = open_.find(name);
    if (found == open_.end()) return;
    QPointer<QWidget> window = found->second;
    open_.erase(found);
    if (!window) return;
    window->hide();
    // The window may be closing from inside one of its own handlers, or
    // while a message box over it waits for its answer (the desktop closes
    // every window as the session ends); it is gone from the set now and is
    // deleted once both are over. A window the program ends before that is
    // deleted with the set.
    closed_.removeAll(nullptr);
    closed_.append(window);
    DeleteOutsideMessageBoxes(window);
}

QWidget* WindowSet::Window(const QString& name) const {
    const auto found = open_.find(name);
    return found == open_.end() ? nullptr : found->second.data();
}

QStringList WindowSet::OpenWindows() const {
    QStringList names;
    for (const auto& [name, window] : open_) {
        if (window) names << name;
    }
    return names;
}

void WindowSet::FinishAction() {
    if (OpenWindows().isEmpty()) emit programEnded();
}

}  // namespace elcalc::ui
