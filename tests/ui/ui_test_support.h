#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QWindow>
#include <QTest>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <tuple>
#include <utility>

#include "ui/window_set.h"

// How long a test waits for what must come (a message box, a deferred
// set-up) before it takes the program to hang: a guard far above the slowest
// normal run, which takes milliseconds, so that a loaded machine never fails
// a test by chance.
constexpr int kHangGuard = 60000;

// What a message box showed, and what the probe saw when it appeared.
struct SeenMessage {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QString probe;
};

// While it lives, answers every modal message box with OK and records it.
// The probe, if given, is read at the moment each box is up, so a test can
// tell what a field held between two effects.
class MessageBoxAnswerer : public QObject {
public:
    explicit MessageBoxAnswerer(std::function<QString()> probe = {}) : probe_(std::move(probe)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
        timer_.start(2);
    }

    QList<SeenMessage> seen;

private:
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        seen.append({box->text(), box->windowTitle(), box->icon(), probe_ ? probe_() : QString()});
        box->button(QMessageBox::Ok)->click();
    }

    std::function<QString()> probe_;
    QTimer timer_;
};

template <class T = QWidget>
T* Control(QWidget* window, const QString& name) {
    return window ? window->findChild<T*>(name) : nullptr;
}

inline QLineEdit* Field(QWidget* window, const QString& name) { return Control<QLineEdit>(window, name); }
inline QAbstractButton* Button(QWidget* window, const QString& name) {
    return Control<QAbstractButton>(window, name);
}

// Types text as key presses, one character each; unlike QTest::keyClicks it
// also types characters that no key of a US keyboard gives.
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// Runs `open`, which shows a popup menu, and hands the menu to `use` while
// it is shown; the menu is closed afterwards unless `use` has done with it.
// Returns whether a menu was shown.
inline bool WithMenu(const std::function<void()>& open, const std::function<void(QMenu*)>& use) {
    bool shown = false;
    QTimer::singleShot(0, [&shown, &use] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        shown = true;
        use(menu);
        if (menu->isVisible()) menu->close();
    });
    open();
    return shown;
}

// Opens the field's context menu as a mouse user does.
inline void RightClick(QLineEdit* field) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(field, &event);
}

// Picks from the field's context menu the entry whose caption, without its
// key, is the given one in the language Qt speaks (QLineEdit::tr("&Paste"),
// say). Returns whether the entry was there to pick.
inline bool PickFromContextMenu(QLineEdit* field, const QString& entry) {
    bool picked = false;
    WithMenu([field] { RightClick(field); },
             [&picked, &entry](QMenu* menu) {
                 for (QAction* action : menu->actions()) {
                     if (action->text().section(u'\t', 0, 0) == entry && action->isEnabled()) {
                         menu->setActiveAction(action);
                         QTest::keyClick(menu, Qt::Key_Return);
                         picked = true;
                         return;
                     }
                 }
             });
    return picked;
}

// Pastes the clipboard into the field through its context menu.
inline bool PasteThroughContextMenu(QLineEdit* field) { return PickFromContextMenu(field, QLineEdit::tr("&Paste")); }

// The text a key combination types on a desktop: Ctrl with a letter, Shift
// or not, types its control character (Ctrl+V is "\x16", Ctrl+Shift+Z
// "\x1a"); other bindings type nothing.
inline QString TextOfKey(QKeyCombination key) {
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::ShiftModifier;
    if (modifiers == Qt::ControlModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
        return QString(QChar(key.key() - Qt::Key_A + 1));
    }
    return {};
}

// Presses and releases a key combination in the widget as a keyboard would,
// with the text it types and the shortcut override that comes first.
inline void PressKey(QWidget* widget, QKeyCombination key) {
    QTest::sendKeyEvent(QTest::Click, widget, key.key(), TextOfKey(key), key.keyboardModifiers());
}

// The colour most of an image shows: its ground.
inline QColor GroundIn(const QImage& image) {
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        if (it.value() > most) std::tie(ground, most) = std::pair(it.key(), it.value());
    }
    return QColor(ground);
}

// The control as its window draws it, with whatever lies beneath it.
inline QImage AsDrawn(QWidget* control) {
    QWidget* window = control->window();
    return window->grab(QRect(control->mapTo(window, QPoint(0, 0)), control->size())).toImage();
}

// Lets windows that closed during an action be destroyed.
inline void DestroyClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens a window and makes it the active one, so that focus changes reach
// its fields as they would on a desktop.
inline QWidget* OpenActive(elcalc::ui::WindowSet& set, const QString& name) {
    QWidget* w = set.OpenWindow(name);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) qWarning("window %s not active", qPrintable(name));
    return w;
}

// Opens a window, sets fields to the texts typed (name, text, name, text…)
// and presses a button, answering any message box.
inline QWidget* Computed(elcalc::ui::WindowSet& set, const QString& window, const QStringList& typed,
                         const QString& button) {
    QWidget* w = OpenActive(set, window);
    for (int i = 0; i + 1 < typed.size(); i += 2) Field(w, typed[i])->setText(typed[i + 1]);
    MessageBoxAnswerer answerer;
    Button(w, button)->click();
    return w;
}

// Clicks the cue in the field's top right corner, through the window as the
// window system delivers a click.
inline void ClickCue(QLineEdit* field) {
    QWidget* window = field->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, field->mapTo(window, QPoint(field->width() - 4, 4)));
}

// A point inside the field, right of its text, in the coordinates of its window.
inline QPoint RightOfText(QLineEdit* field) {
    return field->mapTo(field->window(), QPoint(field->width() - 4, field->height() / 2));
}

// Drags text from another program and drops it right of the field's text,
// through the window as the desktop delivers a drop.
inline void DropOnto(QLineEdit* field, const QString& text) {
    QWindow* window = field->window()->windowHandle();
    const QPoint at = RightOfText(field);
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

