#pragma once

#include <QObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>

#include "ui/navigator.h"

namespace elcalc::ui {

// The program's six windows, each open at most once. A window is created
// fresh from its design whenever it opens and destroyed when it closes, so
// nothing typed into it survives.
class WindowSet : public QObject, public Navigator {
    Q_OBJECT

public:
    explicit WindowSet(QObject* parent = nullptr);
    ~WindowSet() override;

    // Creates and shows the window unless it is open already; an open one is
    // brought to the front. Returns the window.
    QWidget* OpenWindow(const QString& name) override;

    // Destroys the window at once, if it is open.
    void CloseWindow(const QString& name) override;

    // The open window of that name, or nullptr.
    QWidget* Window(const QString& name) const override;
    QStringList OpenWindows() const;

    // Called when a user action has run to its end: with no window left
    // open, the program ends. Deciding only here lets "返回" close its window
    // and open the menu without the program ending in between.
    void FinishAction() override;

signals:
    void programEnded();

private:
    std::map<QString, QPointer<QWidget>> open_;
    QList<QPointer<QWidget>> closed_;
};

}  // namespace elcalc::ui
