#include "ui/entry_behaviour.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include "ui/outcome_runner.h"

namespace elcalc::ui {
namespace {

constexpr char16_t kBackspace = 8;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

void RefuseTyping(QLineEdit* field) {
    ShowMessageBox(field->window(), ShowMessage{"请输入有效数字", MessageIcon::Information, "提示"});
}

// Types one character into the field as a key press would, after judging it.
void TypeJudged(QLineEdit* field, QChar c) {
    switch (NumericKeyFilter(field->text(), c)) {
    case KeyVerdict::Pass:
        if (c == QChar(kBackspace)) {
            field->backspace();
        } else {
            field->insert(QString(c));
        }
        break;
    case KeyVerdict::DropSilently:
        break;
    case KeyVerdict::Refuse:
        RefuseTyping(field);
        break;
    }
}

// The standard menu's paste entry, known by the shortcut it names, since its
// caption is translated.
bool IsPasteAction(const QAction* action) {
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    return action->text().endsWith(u'\t' + shortcut);
}

void PasteJudged(QLineEdit* field, QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty()) return;
    if (!PasteAllowed(field->text(), pasted)) {
        RefuseTyping(field);
        return;
    }
    field->insert(pasted);
}

class NumericKeyFilterObject : public QObject {
public:
    explicit NumericKeyFilterObject(QLineEdit* field) : QObject(field), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return OnKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return OnInputMethod(static_cast<QInputMethodEvent*>(event));
        case QEvent::ContextMenu:
            OnContextMenu(static_cast<QContextMenuEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
                // X11's middle-button paste of the selection is judged like any paste.
                if (QGuiApplication::clipboard()->supportsSelection()) {
                    PasteJudged(field_, QClipboard::Selection);
                }
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    bool OnKeyPress(QKeyEvent* key) {
        // Keys that move the focus or the cursor type no character.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete) {
            return false;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false;
        if (text.size() == 1) {
            const KeyVerdict verdict = NumericKeyFilter(field_->text(), text.front());
            if (verdict == KeyVerdict::Pass) return false;
            if (verdict == KeyVerdict::Refuse) RefuseTyping(field_);
            return true;
        }
        // A key that types several characters at once: each is judged.
        QPointer<QLineEdit> field(field_);
        for (const QChar c : text) {
            if (!field) break;
            TypeJudged(field, c);
        }
        return true;
    }

    bool OnInputMethod(QInputMethodEvent* im) {
        const QString committed = im->commitString();
        if (committed.isEmpty() && im->replacementLength() == 0) return false;

        // Let the field show the composition still in progress, then type the
        // committed text one judged character at a time.
        QInputMethodEvent preeditOnly(im->preeditString(), im->attributes());
        field_->removeEventFilter(this);
        QCoreApplication::sendEvent(field_, &preeditOnly);
        field_->installEventFilter(this);

        QPointer<QLineEdit> field(field_);
        for (const QChar c : committed) {
            if (!field) break;
            TypeJudged(field, c);
        }
        return true;
    }

    void OnContextMenu(QContextMenuEvent* event) {
        QPointer<QMenu> menu = field_->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            if (IsPasteAction(action)) {
                action->disconnect();
                connect(action, &QAction::triggered, field_,
                        [field = field_] { PasteJudged(field, QClipboard::Clipboard); });
            }
        }
        menu->exec(event->globalPos());
        delete menu;
    }

    QLineEdit* field_;
};

}  // namespace

KeyVerdict NumericKeyFilter(const QString& currentText, QChar typed) {
    if (IsDigit(typed) || typed == QChar(kBackspace)) return KeyVerdict::Pass;
    if (typed == u'.') return currentText.contains(u'.') ? KeyVerdict::DropSilently : KeyVerdict::Pass;
    return KeyVerdict::Refuse;
}

bool PasteAllowed(const QString& currentText, const QString& pasted) {
    for (const QChar c : pasted) {
        if (!IsDigit(c) && c != u'.') return false;
    }
    const auto points = pasted.count(u'.');
    return points == 0 || (points == 1 && !currentText.contains(u'.'));
}

void AttachNumericKeyFilter(QLineEdit* field) {
    field->installEventFilter(new NumericKeyFilterObject(field));
    field->setAcceptDrops(false);
}

EntryField::EntryField(const QString& text, bool selectAllOnFocus, QWidget* parent)
    : QLineEdit(text, parent), selectAllOnFocus_(selectAllOnFocus) {
    setCursorPosition(0);
}

void EntryField::focusInEvent(QFocusEvent* event) {
    const int caret = cursorPosition();
    QLineEdit::focusInEvent(event);
    // Focus coming back from a menu or from another application is no new
    // visit to the field.
    const bool returning =
        event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    if (selectAllOnFocus_ && !returning) {
        selectAll();
        // A mouse press that brought the focus goes on to place the caret and
        // would undo the selection: select again once it has been handled.
        QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
               event->reason() == Qt::ShortcutFocusReason) {
        // Qt selects a field's text when the Tab key brings the focus; these
        // fields keep their caret instead.
        deselect();
        setCursorPosition(caret);
    }
}

}  // namespace elcalc::ui
