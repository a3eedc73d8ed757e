#pragma once

#include <QChar>
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace elcalc::ui {

// What NumericKeyFilter does with one typed character.
enum class KeyVerdict { Pass, DropSilently, Refuse };

// Digits and backspace pass; "." passes only while the whole current text
// has none (else it is dropped without a word); everything else is refused.
KeyVerdict NumericKeyFilter(const QString& currentText, QChar typed);

// Whether an edit that turns a filtered field's text `before` into `after`
// is let in: what it puts in — the characters between the longest beginning
// and end the two texts share — holds only digits and ".", and a "." it puts
// in leaves the field with at most one. The characters already there are
// never judged, so the program's own "1,128.00" stays editable.
bool EditAllowed(const QString& before, const QString& after);

// The one gate of a filtered field. Each typed character is judged before it
// takes effect. Every other change of the text that the program does not
// write itself (with setText) — the paste key bindings, the context menu,
// the middle button, drag and drop, an input method, assistive technology,
// undo and redo, and whatever other path Qt or the desktop adds — passes
// the gate before it is kept, and is refused whole with the same message
// when it puts in anything that could not have been typed. A refused edit
// leaves the text, the caret and the selection as they were before it
// began; an input method's composition that took the place of a selection
// gives it back.
//
// QLineEdit asks its validator about every change of its text before the
// change is kept, whatever brought it, and takes back a change the
// validator calls invalid — text, caret and selection, and the change's
// steps in the undo history with them. The field hands the gate the paths
// it knows (typing, pasting, dropping, composing, undoing) so that the gate
// judges what each brings.
class EditGate final : public QValidator {
public:
    // Becomes the field's validator.
    explicit EditGate(QLineEdit* field);

    State validate(QString& text, int& position) const override;

    // Whether the field's text is not yet one that stands: an input
    // method's composition is under way, or a refused edit is being given
    // back.
    bool Provisional() const { return composition_.has_value() || restoring_; }

    // A typed character: passed on by `pass`, dropped, or refused with the
    // message.
    void Type(QKeyEvent* event, QChar typed, const std::function<void()>& pass);
    // Runs a paste, which brings the clipboard's or the selection's text in
    // place of the field's selection, so that the gate judges that text.
    void Paste(const std::function<void()>& paste);
    // Runs an undo or a redo, which alone may return the field to a text it
    // held before.
    void StepHistory(const std::function<void()>& step);
    // Any other event, handled by `handle`: a drop is judged by what it
    // brings, and whatever the event changes the gate refuses is given back.
    bool Event(QEvent* event, const std::function<bool()>& handle);
    // An input method's event, handled by `handle`. Returns whether the
    // field's text now stands changed from what the composition began with.
    bool InputMethod(QInputMethodEvent* event, const std::function<void(QInputMethodEvent*)>& handle);
    // A composition the input method neither committed nor gave up by the
    // time the focus left is given up.
    void FocusLost();
    // Puts text in place of the characters from start to end as an edit of
    // the user's, as assistive technology asks. Returns whether it was let
    // in.
    bool EditFromOutside(int start, int end, const QString& text);

private:
    // What a refused edit gives back.
    struct Snapshot {
        QString text;
        int anchor;
        int caret;
    };

    Snapshot Now() const;
    void Restore(const Snapshot& snapshot);
    // Whether the gate lets in the change that leaves `after`.
    bool Admits(const QString& after) const;
    // What the edit under way brings into the field, where its path is known.
    std::optional<QString> Brought(const QString& after) const;
    // Takes the last step of the undo history back, and off the redo list.
    void TakeBackLastStep();
    void Refuse();
    // Counts an edit the gate refused and shows the message once control is
    // back in the event loop.
    void NoteRefusal() const;

    QLineEdit* field_;
    // Edits the gate has refused so far: an event during which the count
    // grows gives the field back as it was when the event came.
    mutable int refusals_ = 0;
    mutable bool messageWaiting_ = false;
    // The text the field last let in or was given.
    mutable QString accepted_;
    // The state an input method's composition began from, while one is in
    // progress.
    std::optional<Snapshot> composition_;
    // The state a drag found the field in, until it drops.
    std::optional<Snapshot> dragStart_;
    // A refused edit's state is being given back.
    bool restoring_ = false;
    bool takingBack_ = false;
    bool steppingHistory_ = false;
    // What an edit of a known path brings: the text a drop, an input method
    // or assistive technology puts in, or the state a paste replaces part of.
    std::optional<QString> brought_;
    std::optional<Snapshot> pastingOver_;
};

}  // namespace elcalc::ui
