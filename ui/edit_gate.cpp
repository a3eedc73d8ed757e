#include "ui/edit_gate.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <algorithm>

#include "ui/message_box.h"

namespace elcalc::ui {
namespace {

constexpr char16_t kBackspace = 8;
// The most a field holds, as Qt's own line edits do.
constexpr qsizetype kLongestText = 32767;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool BroughtAllowed(const QString& brought, const QString& after) {
    if (!std::all_of(brought.begin(), brought.end(), [](QChar c) { return IsDigit(c) || c == u'.'; })) return false;
    return !brought.contains(u'.') || after.count(u'.') <= 1;
}

}  // namespace

KeyVerdict NumericKeyFilter(const QString& currentText, QChar typed) {
    if (IsDigit(typed) || typed == QChar(kBackspace)) return KeyVerdict::Pass;
    if (typed == u'.') return currentText.contains(u'.') ? KeyVerdict::DropSilently : KeyVerdict::Pass;
    return KeyVerdict::Refuse;
}

bool EditAllowed(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    const QStringView inserted = QStringView(after).sliced(head, after.size() - head - tail);
    if (!std::all_of(inserted.begin(), inserted.end(), [](QChar c) { return IsDigit(c) || c == u'.'; })) {
        return false;
    }
    return !inserted.contains(u'.') || after.count(u'.') <= 1;
}

EditGate::EditGate(QLineEdit* field) : QValidator(field), field_(field), accepted_(field->text()) {
    // The length limit is the gate's (see Admits).
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setValidator(this);
}

QValidator::State EditGate::validate(QString& text, int&) const {
    if (takingBack_) return Invalid;
    if (!Admits(text)) {
        NoteRefusal();
        return Invalid;
    }
    accepted_ = text;
    return Acceptable;
}

EditGate::Snapshot EditGate::Now() const {
    const int caret = field_->cursorPosition();
    int anchor = caret;
    if (field_->hasSelectedText()) {
        anchor = caret == field_->selectionStart() ? field_->selectionEnd() : field_->selectionStart();
    }
    return {field_->text(), anchor, caret};
}

bool EditGate::Admits(const QString& after) const {
    // Qt empties the undo history when the text is set whole, which only the
    // program does; an edit's steps are in the history before it is judged.
    // Undo and redo alone return to texts the field held before.
    if (restoring_ || steppingHistory_ || !field_->isUndoAvailable()) return true;
    // The field's length limit is kept here rather than by Qt, which cuts
    // what an edit brings to fit before the gate sees it: a pasted "77…7x"
    // would lose the "x" and be let in, and a number cut short has another
    // value.
    if (after.size() > kLongestText) return false;
    if (const std::optional<QString> brought = Brought(after)) return BroughtAllowed(*brought, after);
    return EditAllowed(accepted_, after);
}

std::optional<QString> EditGate::Brought(const QString& after) const {
    if (brought_) return brought_;
    if (!pastingOver_) return std::nullopt;
    // A paste puts its text in place of the selection, or at the caret.
    const Snapshot& before = *pastingOver_;
    const int start = std::min(before.anchor, before.caret);
    const int removed = std::abs(before.anchor - before.caret);
    const qsizetype added = after.size() - (before.text.size() - removed);
    const QStringView head = QStringView(before.text).left(start);
    const QStringView tail = QStringView(before.text).sliced(start + removed);
    if (added < 0 || !after.startsWith(head) || !QStringView(after).sliced(start + added).startsWith(tail)) {
        return std::nullopt;
    }
    return after.sliced(start, added);
}

void EditGate::Paste(const std::function<void()>& paste) {
    pastingOver_ = Now();
    paste();
    pastingOver_.reset();
}

void EditGate::StepHistory(const std::function<void()>& step) {
    steppingHistory_ = true;
    step();
    steppingHistory_ = false;
}

void EditGate::TakeBackLastStep() {
    // Undo gives back what the last step took away, the selection with it;
    // the empty edit that follows, which the gate turns down, makes Qt's
    // line control drop the redo steps with it, so that redo cannot make
    // the step again.
    field_->undo();
    takingBack_ = true;
    field_->insert(QString());
    takingBack_ = false;
}

void EditGate::Restore(const Snapshot& snapshot) {
    restoring_ = true;
    // The edit a composition began with, taking the selection away, is the
    // last step of the history.
    if (field_->text() != snapshot.text && field_->isUndoAvailable()) TakeBackLastStep();
    if (field_->text() != snapshot.text) field_->setText(snapshot.text);
    restoring_ = false;
    if (snapshot.anchor != snapshot.caret) {
        field_->setSelection(snapshot.anchor, snapshot.caret - snapshot.anchor);
    } else {
        field_->deselect();
        field_->setCursorPosition(snapshot.caret);
    }
}

void EditGate::Refuse() {
    ShowMessageBox(field_->window(), ShowMessage{"请输入有效数字", MessageIcon::Information, "提示"});
}

void EditGate::NoteRefusal() const {
    ++refusals_;
    // The edit is still being taken back when the gate says no, often inside
    // another event (a drop, a call from assistive technology that waits for
    // its answer): the message comes once the program is back in its event
    // loop, once however many edits were refused meanwhile.
    if (messageWaiting_) return;
    messageWaiting_ = true;
    auto* gate = const_cast<EditGate*>(this);
    QMetaObject::invokeMethod(
        gate,
        [gate] {
            gate->messageWaiting_ = false;
            gate->Refuse();
        },
        Qt::QueuedConnection);
}

void EditGate::Type(QKeyEvent* event, QChar typed, const std::function<void()>& pass) {
    switch (NumericKeyFilter(field_->text(), typed)) {
    case KeyVerdict::Pass:
        pass();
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

bool EditGate::Event(QEvent* event, const std::function<bool()>& handle) {
    // A drag that passes over the field moves its caret before the drop.
    if (event->type() == QEvent::DragEnter) dragStart_ = Now();
    const Snapshot before = event->type() == QEvent::Drop && dragStart_ ? *dragStart_ : Now();
    const int refusals = refusals_;
    if (event->type() == QEvent::Drop) {
        const QMimeData* dropped = static_cast<QDropEvent*>(event)->mimeData();
        brought_ = dropped ? dropped->text() : QString();
    }
    const bool handled = handle();
    brought_.reset();
    if (refusals_ != refusals) Restore(before);
    if (event->type() == QEvent::Drop || event->type() == QEvent::DragLeave) dragStart_.reset();
    return handled;
}

bool EditGate::InputMethod(QInputMethodEvent* event, const std::function<void(QInputMethodEvent*)>& handle) {
    const QString committed = event->commitString();
    const bool input = !committed.isEmpty() || !event->preeditString().isEmpty() || event->replacementLength() > 0;
    if (!composition_ && !input) {
        handle(event);
        return false;
    }
    // Qt takes the selection away as soon as a composition begins, and
    // reports that at once: the state to give back is the one before it.
    if (!composition_) composition_ = Now();
    const int refusals = refusals_;
    bool dropped = false;
    if (committed.size() == 1 && event->replacementLength() == 0) {
        // One character committed is that character typed, into the field
        // as it was before the composition.
        const KeyVerdict verdict = NumericKeyFilter(composition_->text, committed.front());
        dropped = verdict != KeyVerdict::Pass;
        if (verdict == KeyVerdict::Refuse) NoteRefusal();
    }
    if (dropped) {
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        handle(&withoutCommit);
    } else {
        if (!committed.isEmpty()) brought_ = committed;
        handle(event);
        brought_.reset();
    }
    const bool refused = dropped || refusals_ != refusals;
    const bool ended = event->preeditString().isEmpty();
    if (!ended && !refused) return false;
    // A refused commit, or a composition given up without one, leaves the
    // field as the composition found it.
    const Snapshot start = *composition_;
    if (refused || committed.isEmpty()) Restore(start);
    composition_.reset();
    if (!ended) composition_ = Now();
    return field_->text() != start.text;
}

void EditGate::FocusLost() {
    if (!composition_) return;
    const Snapshot start = *composition_;
    composition_.reset();
    Restore(start);
}

bool EditGate::EditFromOutside(int start, int end, const QString& inserted) {
    const Snapshot before = Now();
    const int refusals = refusals_;
    start = std::clamp(start, 0, int(field_->text().size()));
    end = std::clamp(end, start, int(field_->text().size()));
    field_->setSelection(start, end - start);
    brought_ = inserted;
    field_->insert(inserted);
    brought_.reset();
    if (refusals_ == refusals) return true;
    Restore(before);
    return false;
}

}  // namespace elcalc::ui
