/*
 * Builds the context menu for a QLineEdit, adding each entry through one local helper that sets
 * its caption, key name, icon, enabled state and action. Undo, redo and paste go through the
 * EditGate when the field has one and is not read-only; every other entry calls the field
 * directly. KeyNameFor leaves out a key name when the application or platform hides shortcuts, or
 * when that key would type a character NumericKeyFilter refuses in this field's current text.
 */
#include "ui/entry_context_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QStyleHints>
#include <optional>

#include "ui/edit_gate.h"

namespace elcalc::ui {
namespace {

// The character a key combination types: Ctrl with a letter types its
// control character (Ctrl+V is "\x16"), as keyboards do on the desktops the
// program runs on; other combinations in menus type nothing.
std::optional<QChar> TypedBy(QKeyCombination key) {
    // Shift is dropped so that, for example, Ctrl+Shift+Z still counts as Ctrl with a letter.
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::ShiftModifier;
    if (modifiers == Qt::ControlModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
        // Key_A maps to 1, so Ctrl+V gives Key_V − Key_A + 1 = 22, the character "\x16".
        return QChar(char16_t(key.key() - Qt::Key_A + 1));
    }
    return std::nullopt;
}

}  // namespace

EntryContextMenu::EntryContextMenu(QLineEdit* field, EditGate* gate) : QMenu(field), field_(field), gate_(gate) {
    setObjectName(QStringLiteral("qt_edit_menu"));
    // A read-only field, or one with no gate, runs the step as it is; otherwise history steps go
    // to StepHistory and the rest to Paste.
    const auto judged = [this](const std::function<void()>& step, bool history) {
        if (!gate_ || field_->isReadOnly()) return step();
        return history ? gate_->StepHistory(step) : gate_->Paste(step);
    };
    const auto add = [this](const char* caption, QKeySequence::StandardKey key, const char* icon, bool enabled,
                            std::function<void()> slot) {
        // Entries with no standard key, such as Delete, show no key name.
        const QString keyName = key == QKeySequence::UnknownKey ? QString() : KeyNameFor(key);
        QAction* action = addAction(QLineEdit::tr(caption) + keyName);
        action->setObjectName(QLatin1String(icon));
        action->setEnabled(enabled);
        const QIcon themed = QIcon::fromTheme(QLatin1String(icon));
        if (!themed.isNull()) action->setIcon(themed);
        connect(action, &QAction::triggered, field_, std::move(slot));
    };
    const bool editable = !field->isReadOnly();
    // Cut and copy need a selection and Normal echo mode.
    const bool copyable = field->hasSelectedText() && field->echoMode() == QLineEdit::Normal;
    if (editable) {
        add("&Undo", QKeySequence::Undo, "edit-undo", field->isUndoAvailable(),
            [field, judged] { judged([field] { field->undo(); }, true); });
        add("&Redo", QKeySequence::Redo, "edit-redo", field->isRedoAvailable(),
            [field, judged] { judged([field] { field->redo(); }, true); });
        addSeparator();
        add("Cu&t", QKeySequence::Cut, "edit-cut", copyable, [field] { field->cut(); });
    }
    add("&Copy", QKeySequence::Copy, "edit-copy", copyable, [field] { field->copy(); });
    if (editable) {
        add("&Paste", QKeySequence::Paste, "edit-paste", true,
            [field, judged] { judged([field] { field->paste(); }, false); });
        add("Delete", QKeySequence::UnknownKey, "edit-delete", field->hasSelectedText(), [field] { field->del(); });
    }
    addSeparator();
    add("Select All", QKeySequence::SelectAll, "select-all",
        !field->text().isEmpty() && field->selectedText() != field->text(), [field] { field->selectAll(); });
}

QString EntryContextMenu::KeyNameFor(QKeySequence::StandardKey key) const {
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        return {};
    }
    const QKeySequence keys(key);
    // A standard key with no binding on this platform gets no name.
    if (keys.isEmpty()) return {};
    // A key that types a character the gate refuses brings the message in
    // this field, not the entry's action.
    const std::optional<QChar> typed = TypedBy(keys[0]);
    // Ctrl+V types "\x16", which the filter refuses, so in an editable gated field Paste shows no
    // key name.
    if (gate_ && !field_->isReadOnly() && typed && NumericKeyFilter(field_->text(), *typed) == KeyVerdict::Refuse) {
        return {};
    }
    return u'\t' + keys.toString(QKeySequence::NativeText);
}

}  // namespace elcalc::ui
