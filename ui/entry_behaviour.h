#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <functional>

class QMenu;

namespace elcalc::ui {

// What NumericKeyFilter does with one typed character.
enum class KeyVerdict { Pass, DropSilently, Refuse };

// Digits and backspace pass; "." passes only while the whole current text
// has none (else it is dropped without a word); everything else is refused.
KeyVerdict NumericKeyFilter(const QString& currentText, QChar typed);

// Whether text put into a filtered field other than by typing one character
// goes in: only digits and ".", and at most one "." in what the field would
// then hold (keptText, the part of the field's text the insertion does not
// replace, together with the inserted text).
bool InsertionAllowed(const QString& keptText, const QString& inserted);

// Which of the entry behaviours a field has.
struct EntryBehaviours {
    bool numericKeyFilter = false;
    bool selectAllOnFocus = false;
};

// A single-line entry field.
//
// With NumericKeyFilter, each typed character is judged before it takes
// effect, and every other way of putting text in — the paste key bindings,
// the context menu's paste, the middle button, drag and drop, text committed
// by an input method — puts its text in whole or is refused whole with the
// same message.
//
// With SelectAllOnFocus its whole text is selected each time it gains the
// focus, by keyboard or by mouse, but not when the focus comes back from a
// menu or another application; without it, gaining the focus leaves the
// caret where it was and selects nothing.
class EntryField : public QLineEdit {
public:
    EntryField(const QString& text, EntryBehaviours behaviours, QWidget* parent);

    // Adds a window's own entries to the field's context menu. It is called
    // with the menu each time it is about to be shown, after Qt's standard
    // entries (their paste already judged in a filtered field). Text that an
    // added entry writes is the program's own and is not judged.
    using ContextMenuExtension = std::function<void(QMenu* menu)>;
    void SetContextMenuExtension(ContextMenuExtension extension);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool Filtered() const { return behaviours_.numericKeyFilter && !isReadOnly(); }
    void TypeJudged(QKeyEvent* event, QChar typed);
    void InsertJudged(const QString& text);
    void JudgeStandardPaste(QMenu* menu);
    void Refuse();

    EntryBehaviours behaviours_;
    ContextMenuExtension contextMenuExtension_;
    // The left-button click that brought the focus is still held: the whole
    // text stays selected until it ends, unless a key comes first.
    bool focusingClick_ = false;
};

}  // namespace elcalc::ui
