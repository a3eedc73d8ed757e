#include "ui/entry_behaviour.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

#include "ui/outcome_runner.h"

namespace elcalc::ui {
namespace {

constexpr char16_t kBackspace = 8;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

KeyVerdict NumericKeyFilter(const QString& currentText, QChar typed) {
    if (IsDigit(typed) || typed == QChar(kBackspace)) return KeyVerdict::Pass;
    if (typed == u'.') return currentText.contains(u'.') ? KeyVerdict::DropSilently : KeyVerdict::Pass;
    return KeyVerdict::Refuse;
}

bool InsertionAllowed(const QString& keptText, const QString& inserted) {
    for (const QChar c : inserted) {
        if (!IsDigit(c) && c != u'.') return false;
    }
    return keptText.count(u'.') + inserted.count(u'.') <= 1;
}

EntryField::EntryField(const QString& text, EntryBehaviours behaviours, QWidget* parent)
    : QLineEdit(text, parent), behaviours_(behaviours) {
    setCursorPosition(0);
}

void EntryField::SetContextMenuExtension(ContextMenuExtension extension) {
    contextMenuExtension_ = std::move(extension);
}

void EntryField::Refuse() {
    ShowMessageBox(window(), ShowMessage{"请输入有效数字", MessageIcon::Information, "提示"});
}

void EntryField::TypeJudged(QKeyEvent* event, QChar typed) {
    switch (NumericKeyFilter(text(), typed)) {
    case KeyVerdict::Pass:
        QLineEdit::keyPressEvent(event);
        break;
    case KeyVerdict::DropSilently:
        event->accept();
        break;
    case KeyVerdict::Refuse:
        event->accept();
        Refuse();
        break;
    }
}

void EntryField::InsertJudged(const QString& inserted) {
    QString kept = text();
    if (hasSelectedText()) kept.remove(selectionStart(), selectionLength());
    if (!InsertionAllowed(kept, inserted)) {
        Refuse();
        return;
    }
    // Like Qt's own paste: the text replaces the selection; an empty one
    // only removes it.
    insert(inserted);
}

void EntryField::keyPressEvent(QKeyEvent* event) {
    // A key pressed while the focusing click is held is typed, and stays.
    focusingClick_ = false;
    if (!Filtered()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const int key = event->key();
    // Keys that move the focus or delete type no character, whatever text a
    // platform gives them (X11 gives Delete "\x7f").
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
    } else if (typed.size() == 1) {
        // Ctrl+V arrives here as the control character "\x16", refused as
        // typed like every other character that is not a digit or ".".
        TypeJudged(event, typed.front());
    } else if (!typed.isEmpty()) {
        // A key that types several characters at once types no one character.
        event->accept();
        InsertJudged(typed);
    } else if (event->matches(QKeySequence::Paste)) {
        // The paste bindings that type nothing: Shift+Insert, F18, the Paste
        // key, Ctrl+Shift+Insert. Qt pastes the X11 selection for the last,
        // a binding only its X11 key scheme has, and the clipboard for the
        // rest; the text judged is the text put in.
        const bool selection =
            event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Insert;
        event->accept();
        InsertJudged(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void EntryField::inputMethodEvent(QInputMethodEvent* event) {
    focusingClick_ = false;
    const QString committed = event->commitString();
    if (!Filtered() || committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The committed text takes the place of the selection and of the range
    // the input method asks to replace, next to the caret.
    QString kept = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        kept.remove(caret, selectionLength());
    }
    if (event->replacementLength() > 0) {
        const qsizetype from = std::clamp<qsizetype>(caret + event->replacementStart(), 0, kept.size());
        kept.remove(from, event->replacementLength());
    }
    if (InsertionAllowed(kept, committed)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition still in progress goes on showing; the committed text
    // is refused.
    QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preeditOnly);
    Refuse();
}

void EntryField::focusInEvent(QFocusEvent* event) {
    const int caret = cursorPosition();
    QLineEdit::focusInEvent(event);
    focusingClick_ = false;
    // Focus coming back from a menu or from another application is no new
    // visit to the field.
    const bool returning =
        event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    if (behaviours_.selectAllOnFocus && !returning) {
        // Selected now, while the focus changes, so that keys already queued
        // behind the change replace the old text and stay.
        selectAll();
        // A mouse press that brought the focus goes on to place the caret:
        // the click keeps the whole text selected until it ends.
        focusingClick_ = event->reason() == Qt::MouseFocusReason;
    } else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
               event->reason() == Qt::ShortcutFocusReason) {
        // Qt selects a field's text when the Tab key brings the focus; these
        // fields keep their caret instead.
        deselect();
        setCursorPosition(caret);
    }
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    focusingClick_ = false;
    QLineEdit::focusOutEvent(event);
}

void EntryField::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) focusingClick_ = false;
    QLineEdit::mousePressEvent(event);
    if (focusingClick_) selectAll();
}

void EntryField::mouseMoveEvent(QMouseEvent* event) {
    // Dragging during the focusing click would select only part of the text.
    if (focusingClick_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void EntryField::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && Filtered() && clipboard->supportsSelection()) {
        // X11's middle-button paste of the selection, as Qt does it: at the
        // caret the press placed, leaving the rest of the text in place.
        event->accept();
        const QString pasted = clipboard->text(QClipboard::Selection);
        if (!InsertionAllowed(text(), pasted)) {
            Refuse();
            return;
        }
        deselect();
        insert(pasted);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (focusingClick_ && event->button() == Qt::LeftButton) {
        selectAll();
        focusingClick_ = false;
    }
}

void EntryField::dropEvent(QDropEvent* event) {
    // Qt drops the text at the pointer, replacing nothing.
    const QString dropped = event->mimeData()->text();
    if (!Filtered() || dropped.isNull() || InsertionAllowed(text(), dropped)) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->ignore();
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);  // takes the drop caret away
    // The message waits until the drop is over: a modal box inside it would
    // hold up the program the text was dragged from.
    QMetaObject::invokeMethod(this, [this] { Refuse(); }, Qt::QueuedConnection);
}

void EntryField::JudgeStandardPaste(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            // Qt's submenu of Unicode control characters would insert them
            // unjudged.
            menu->removeAction(action);
        } else if (QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
                   QObject::disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
            // The entry Qt wired to QLineEdit::paste (by name in Qt 6.4, by
            // member pointer in later versions) is the paste entry, whatever
            // its caption says in whatever language.
            connect(action, &QAction::triggered, this,
                    [this] { InsertJudged(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
        }
    }
}

void EntryField::contextMenuEvent(QContextMenuEvent* event) {
    QPointer<QMenu> menu = createStandardContextMenu();
    if (Filtered()) JudgeStandardPaste(menu);
    if (contextMenuExtension_) contextMenuExtension_(menu);
    menu->exec(event->globalPos());
    delete menu;
}

}  // namespace elcalc::ui
