#pragma once

class QString;
class QWidget;

namespace elcalc::ui {

// What a window asks of whatever keeps the program's windows: to open and
// close windows by name, and to be told when a user action is over.
class Navigator {
public:
    // Creates and shows the window unless it is open already; an open one is
    // brought to the front. Returns the window.
    virtual QWidget* OpenWindow(const QString& name) = 0;

    // Closes the window, if it is open.
    virtual void CloseWindow(const QString& name) = 0;

    // The open window of that name, or nullptr.
    virtual QWidget* Window(const QString& name) const = 0;

    // Called when a user action has run to its end.
    virtual void FinishAction() = 0;

protected:
    ~Navigator() = default;
};

}  // namespace elcalc::ui
