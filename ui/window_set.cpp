#include "ui/window_set.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/capacitor_window.h"
#include "ui/formula_window.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/resistor_window.h"
#include "ui/resonance_window.h"
#include "ui/transistor_window.h"

namespace elcalc::ui {
namespace {

DesignedWindow* Create(const QString& name, WindowSet& windows) {
    if (name == u"主窗口") return new MainWindow(windows);
    if (name == u"电阻计算") return new ResistorWindow(windows);
    if (name == u"三极管计算") return new TransistorWindow(windows);
    if (name == u"振荡频率") return new ResonanceWindow(windows);
    if (name == u"电容相关") return new CapacitorWindow(windows);
    if (name == u"公式") return new FormulaWindow(windows);
    return nullptr;
}

}  // namespace

WindowSet::WindowSet(QObject* parent) : QObject(parent) {}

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
    DesignedWindow* window = Create(name, *this);
    if (!window) return nullptr;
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
