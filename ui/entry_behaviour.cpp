#include "ui/entry_behaviour.h"

#include <QAction>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWindow>
#include <QPointer>
#include <QStyleHints>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/look.h"
#include "ui/message_box.h"

namespace elcalc::ui {
namespace {

constexpr char16_t kBackspace = 8;
// The most a field holds, as Qt's own line edits do.
constexpr qsizetype kLongestText = 32767;
// The offer's cue, in device-independent pixels: a right triangle whose two
// short sides run along the field's top and right edges, this far inside.
constexpr int kCueSide = 7;
constexpr int kCueInset = 2;
// The column kept free of text between the text line and the cue.
constexpr int kCueGap = 2;
// How far beyond the triangle a click or the pointer still counts as on it.
constexpr int kCueReach = 3;
// What the cue says of itself, as its tooltip and in the field's description.
const char* const kCueSays = "标准值与更多（点击或 Alt+↓）";
// The gap QLineEdit leaves between its text margins and the text itself.
constexpr int kQtLineMargin = 2;
// The mark that a written text goes on beyond the field.
constexpr char16_t kMark = u'…';

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The character a key combination types: Ctrl with a letter types its
// control character (Ctrl+V is "\x16"), as keyboards do on the desktops the
// program runs on; other combinations in menus type nothing.
std::optional<QChar> TypedBy(QKeyCombination key) {
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::ShiftModifier;
    if (modifiers == Qt::ControlModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
        return QChar(char16_t(key.key() - Qt::Key_A + 1));
    }
    return std::nullopt;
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

// The one gate of a filtered field. QLineEdit asks its validator about every
// change of its text before the change is kept, whatever brought it, and
// takes back a change the validator calls invalid — text, caret and
// selection, and the change's steps in the undo history with them.
class EntryField::Gate final : public QValidator {
public:
    explicit Gate(EntryField* field) : QValidator(field), field_(field) {}

    State validate(QString& text, int&) const override {
        if (field_->takingBack_) return Invalid;
        if (!field_->Admits(text)) {
            field_->NoteRefusal();
            return Invalid;
        }
        field_->accepted_ = text;
        return Acceptable;
    }

private:
    EntryField* field_;
};

bool BroughtAllowed(const QString& brought, const QString& after) {
    if (!std::all_of(brought.begin(), brought.end(), [](QChar c) { return IsDigit(c) || c == u'.'; })) return false;
    return !brought.contains(u'.') || after.count(u'.') <= 1;
}

EntryField::EntryField(const QString& text, EntryBehaviours behaviours, QWidget* parent)
    : QLineEdit(text, parent), behaviours_(behaviours), accepted_(text), written_(text) {
    setCursorPosition(0);
    if (behaviours_.numericKeyFilter) {
        setMaxLength(std::numeric_limits<int>::max());
        setValidator(new Gate(this));
    }
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (written_ && now != *written_) {
            // Changed, the text is the user's: shown as typed text is.
            written_.reset();
            overflowing_ = false;
            setFont(QFont());
            SetToolTipPart(ToolTipPart::WholeText, {});
        }
        if (!composition_ && !restoring_) emit AcceptedTextChanged(now);
    });
}

void EntryField::Write(const QString& text) {
    written_ = text;
    setText(text);
    FitWritten();
}

int EntryField::TextLineWidth() const {
    // As QLineEdit lays out its line: the style's contents rectangle less
    // the text margins and two pixels each side.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins()).width() - 2 * kQtLineMargin;
}

bool EntryField::Fits(const QFont& font) const {
    return qRound(QFontMetricsF(font).horizontalAdvance(text())) + 1 <= TextLineWidth();
}

void EntryField::FitWritten() {
    if (!written_) return;
    setFont(QFont());
    overflowing_ = false;
    if (!Fits(font())) {
        QFont smaller = font();
        for (const int size : {11, 10, 9}) {
            smaller.setPixelSize(size);
            if (Fits(smaller)) break;
        }
        setFont(smaller);
        overflowing_ = !Fits(smaller);
        // With the caret at the start, Qt keeps the start in view.
        if (overflowing_ && !hasSelectedText()) setCursorPosition(0);
        if (overflowing_ && hasSelectedText() && selectedText() == text()) SelectWhole();
    }
    update();
}

bool EntryField::ViewAtStart() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // The first boundary Qt finds at the line's left edge is the text's
    // start while no more than half its first character is scrolled away.
    return cursorPositionAt(QPoint(contents.left() + 2, height() / 2)) == 0;
}

void EntryField::SelectWhole() {
    if (overflowing_) {
        setSelection(int(text().size()), -int(text().size()));
    } else {
        selectAll();
    }
}

void EntryField::KeepOwnTips() {
    ownToolTip_ = toolTip();
    ownDescription_ = accessibleDescription();
}

void EntryField::SetToolTipPart(ToolTipPart part, const QString& text, const QImage& picture) {
    if (!Dressed() && text.isEmpty()) return;
    if (!Dressed()) KeepOwnTips();
    if (text.isEmpty()) {
        toolTipParts_.erase(part);
    } else {
        toolTipParts_[part] = {text, picture};
    }
    UpdateToolTip();
}

void EntryField::UpdateToolTip() {
    QStringList lines;
    QStringList rich;
    QStringList described;
    bool pictured = false;
    // While the cue stands, the description says what it is, as its tooltip
    // does, before the standard values it opens.
    const QString cue = offer_ ? QString::fromUtf8(kCueSays) : QString();
    for (const auto& [part, shown] : toolTipParts_) {
        if (part == ToolTipPart::StandardValues && !cue.isEmpty()) described << cue;
        if (part != ToolTipPart::WholeText) described << shown.text;
        // The whole text leads only while the mark says that it goes on.
        if (part == ToolTipPart::WholeText && !markShown_) continue;
        lines << shown.text;
        QString html = shown.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        if (!shown.picture.isNull()) {
            pictured = true;
            QByteArray png;
            QBuffer buffer(&png);
            shown.picture.save(&buffer, "PNG");
            const QSize size = shown.picture.deviceIndependentSize().toSize();
            html += QStringLiteral("<br><img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\">")
                        .arg(QString::fromLatin1(png.toBase64()))
                        .arg(size.width())
                        .arg(size.height());
        }
        rich << html;
    }
    // A picture needs a rich-text tooltip, in which the lines keep their
    // breaks only as <br>.
    const QString composed = pictured ? QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(rich.join(QStringLiteral("<br>")))
                                      : lines.join(u'\n');
    setToolTip(lines.isEmpty() ? ownToolTip_ : composed);
    if (described.isEmpty() && !ownDescription_.isEmpty()) described << ownDescription_;
    if (!cue.isEmpty() && !described.contains(cue)) described << cue;
    setAccessibleDescription(described.join(u'\n'));
    if (!Dressed()) {
        ownToolTip_.clear();
        ownDescription_.clear();
    }
}

void EntryField::SetContextMenuExtension(ContextMenuExtension extension) {
    contextMenuExtension_ = std::move(extension);
}

EntryField::State EntryField::Now() const {
    const int caret = cursorPosition();
    int anchor = caret;
    if (hasSelectedText()) anchor = caret == selectionStart() ? selectionEnd() : selectionStart();
    return {text(), anchor, caret};
}

bool EntryField::Admits(const QString& after) const {
    // Qt empties the undo history when the text is set whole, which only the
    // program does; an edit's steps are in the history before it is judged.
    // Undo and redo alone return to texts the field held before.
    if (restoring_ || steppingHistory_ || !isUndoAvailable()) return true;
    // The field's length limit is kept here rather than by Qt, which cuts
    // what an edit brings to fit before the gate sees it: a pasted "77…7x"
    // would lose the "x" and be let in, and a number cut short has another
    // value.
    if (after.size() > kLongestText) return false;
    if (const std::optional<QString> brought = Brought(after)) return BroughtAllowed(*brought, after);
    return EditAllowed(accepted_, after);
}

std::optional<QString> EntryField::Brought(const QString& after) const {
    if (brought_) return brought_;
    if (!pastingOver_) return std::nullopt;
    // A paste puts its text in place of the selection, or at the caret.
    const State& before = *pastingOver_;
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

void EntryField::PasteJudged(const std::function<void()>& paste) {
    pastingOver_ = Now();
    paste();
    pastingOver_.reset();
}

void EntryField::StepHistory(const std::function<void()>& step) {
    steppingHistory_ = true;
    step();
    steppingHistory_ = false;
}

void EntryField::TakeBackLastStep() {
    // Undo gives back what the last step took away, the selection with it;
    // the empty edit that follows, which the gate turns down, makes Qt's
    // line control drop the redo steps with it, so that redo cannot make
    // the step again.
    undo();
    takingBack_ = true;
    insert(QString());
    takingBack_ = false;
}

void EntryField::Restore(const State& state) {
    restoring_ = true;
    // The edit a composition began with, taking the selection away, is the
    // last step of the history.
    if (text() != state.text && isUndoAvailable()) TakeBackLastStep();
    if (text() != state.text) setText(state.text);
    restoring_ = false;
    if (state.anchor != state.caret) {
        setSelection(state.anchor, state.caret - state.anchor);
    } else {
        deselect();
        setCursorPosition(state.caret);
    }
}

void EntryField::Refuse() {
    ShowMessageBox(window(), ShowMessage{"请输入有效数字", MessageIcon::Information, "提示"});
}

void EntryField::NoteRefusal() {
    ++refusals_;
    // The edit is still being taken back when the gate says no, often inside
    // another event (a drop, a call from assistive technology that waits for
    // its answer): the message comes once the program is back in its event
    // loop, once however many edits were refused meanwhile.
    if (messageWaiting_) return;
    messageWaiting_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            messageWaiting_ = false;
            Refuse();
        },
        Qt::QueuedConnection);
}

bool EntryField::EditFromOutside(int start, int end, const QString& inserted) {
    // The keyboard and the mouse cannot reach a field while a message box
    // waits for its answer, and nothing else does either.
    if (MessageBoxOpen()) return false;
    const State before = Now();
    const int refusals = refusals_;
    start = std::clamp(start, 0, int(text().size()));
    end = std::clamp(end, start, int(text().size()));
    setSelection(start, end - start);
    brought_ = inserted;
    insert(inserted);
    brought_.reset();
    if (refusals_ == refusals) return true;
    Restore(before);
    return false;
}

bool EntryField::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && offer_) {
        // Over the cue, the cue's own tooltip; elsewhere the field's.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (CueRect().contains(help->pos())) {
            QToolTip::showText(help->globalPos(), QString::fromUtf8(kCueSays), this, CueRect());
            return true;
        }
    }
    if (!Filtered() || event->type() == QEvent::InputMethod) return QLineEdit::event(event);
    // A drag that passes over the field moves its caret before the drop.
    if (event->type() == QEvent::DragEnter) dragStart_ = Now();
    const State before = event->type() == QEvent::Drop && dragStart_ ? *dragStart_ : Now();
    const int refusals = refusals_;
    if (event->type() == QEvent::Drop) {
        const QMimeData* dropped = static_cast<QDropEvent*>(event)->mimeData();
        brought_ = dropped ? dropped->text() : QString();
    }
    const bool handled = QLineEdit::event(event);
    brought_.reset();
    if (refusals_ != refusals) Restore(before);
    if (event->type() == QEvent::Drop || event->type() == QEvent::DragLeave) dragStart_.reset();
    return handled;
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

void EntryField::keyPressEvent(QKeyEvent* event) {
    // A key pressed while the focusing click is held is typed, and stays.
    focusingClick_ = false;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // The desktops' other key for a context menu, beside the Menu key.
        event->accept();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, cursorRect().center(),
                               mapToGlobal(cursorRect().center()));
        QCoreApplication::sendEvent(this, &menu);
        return;
    }
    const QString typed = event->text();
    const int key = event->key();
    // Keys that move the focus or delete type no character, whatever text a
    // platform gives them (X11 gives Delete "\x7f"). Keys that type several
    // characters at once, and the paste bindings, which type none, go to the
    // gate whole.
    if (Filtered() && typed.size() == 1 && key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Delete) {
        // Ctrl+V arrives here as the control character "\x16", refused as
        // typed like every other character that is not a digit or ".".
        TypeJudged(event, typed.front());
        return;
    }
    if (Filtered() && event->matches(QKeySequence::Paste)) {
        PasteJudged([this, event] { QLineEdit::keyPressEvent(event); });
    } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        StepHistory([this, event] { QLineEdit::keyPressEvent(event); });
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void EntryField::inputMethodEvent(QInputMethodEvent* event) {
    focusingClick_ = false;
    const QString committed = event->commitString();
    const bool input = !committed.isEmpty() || !event->preeditString().isEmpty() || event->replacementLength() > 0;
    if (!Filtered() || (!composition_ && !input)) {
        QLineEdit::inputMethodEvent(event);
        return;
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
        QLineEdit::inputMethodEvent(&withoutCommit);
    } else {
        if (!committed.isEmpty()) brought_ = committed;
        QLineEdit::inputMethodEvent(event);
        brought_.reset();
    }
    const bool refused = dropped || refusals_ != refusals;
    const bool ended = event->preeditString().isEmpty();
    if (!ended && !refused) return;
    // A refused commit, or a composition given up without one, leaves the
    // field as the composition found it.
    const State start = *composition_;
    if (refused || committed.isEmpty()) Restore(start);
    composition_.reset();
    if (!ended) composition_ = Now();
    if (text() != start.text) emit AcceptedTextChanged(text());
}

void EntryField::focusInEvent(QFocusEvent* event) {
    focusingClick_ = false;
    const Qt::FocusReason reason = event->reason();
    // Focus coming back from a menu or from another application is no new
    // visit to the field.
    const bool returning = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    const bool selectAllNow = behaviours_.selectAllOnFocus && !returning;
    if (!selectAllNow &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)) {
        // Qt selects a field's text when these keys bring the focus; these
        // fields keep their caret. Told of the focus as such, Qt moves
        // neither caret nor selection, so a screen reader hears the field
        // named before anything moves in it.
        QFocusEvent keepCaret(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&keepCaret);
        return;
    }
    QLineEdit::focusInEvent(event);
    if (selectAllNow) {
        // Selected now, while the focus changes, so that keys already queued
        // behind the change replace the old text and stay.
        SelectWhole();
        // A mouse press that brought the focus goes on to place the caret:
        // the click keeps the whole text selected until it ends.
        focusingClick_ = reason == Qt::MouseFocusReason;
    }
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    focusingClick_ = false;
    QLineEdit::focusOutEvent(event);
    // A composition the input method neither committed nor gave up by the
    // time the focus left is given up.
    if (composition_) {
        const State start = *composition_;
        composition_.reset();
        Restore(start);
    }
}

void EntryField::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) focusingClick_ = false;
    if (event->button() == Qt::LeftButton && offer_ && CueRect().contains(event->position().toPoint())) {
        event->accept();
        PopUpOffer();
        return;
    }
    QLineEdit::mousePressEvent(event);
    if (focusingClick_) SelectWhole();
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
    if (focusingClick_ && event->button() == Qt::LeftButton) {
        focusingClick_ = false;
        // Qt hands the selection a left click ends with to X11 as the
        // primary selection; this one is the focus's, not the user's.
        deselect();
        QLineEdit::mouseReleaseEvent(event);
        SelectWhole();
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        // The X11 selection pasted where the press put the caret.
        PasteJudged([this, event] { QLineEdit::mouseReleaseEvent(event); });
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

QString EntryField::KeyNameFor(QKeySequence::StandardKey key) const {
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        return {};
    }
    const QKeySequence keys(key);
    if (keys.isEmpty()) return {};
    // A key that types a character the filter refuses brings the message in
    // this field, not the entry's action.
    const std::optional<QChar> typed = TypedBy(keys[0]);
    if (Filtered() && typed && NumericKeyFilter(text(), *typed) == KeyVerdict::Refuse) return {};
    return u'\t' + keys.toString(QKeySequence::NativeText);
}

QMenu* EntryField::MakeContextMenu() {
    // Qt's own menu asks the clipboard's owner whether it has text before it
    // opens, and an owner that never answers holds every window of the
    // program for seconds. Paste is offered whenever the field takes text,
    // and what it brings is judged when it is chosen. The entries, their
    // captions and their order are Qt's own; Qt's submenu of Unicode control
    // characters, which only writes characters no number holds, is left out.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto add = [this, menu](const char* caption, QKeySequence::StandardKey key, const char* icon,
                                  bool enabled, auto slot) {
        const QString keyName = key == QKeySequence::UnknownKey ? QString() : KeyNameFor(key);
        QAction* action = menu->addAction(QLineEdit::tr(caption) + keyName);
        action->setObjectName(QLatin1String(icon));
        action->setEnabled(enabled);
        const QIcon themed = QIcon::fromTheme(QLatin1String(icon));
        if (!themed.isNull()) action->setIcon(themed);
        connect(action, &QAction::triggered, this, slot);
    };
    const bool editable = !isReadOnly();
    const bool copyable = hasSelectedText() && echoMode() == QLineEdit::Normal;
    if (editable) {
        add("&Undo", QKeySequence::Undo, "edit-undo", isUndoAvailable(), [this] { StepHistory([this] { undo(); }); });
        add("&Redo", QKeySequence::Redo, "edit-redo", isRedoAvailable(), [this] { StepHistory([this] { redo(); }); });
        menu->addSeparator();
        add("Cu&t", QKeySequence::Cut, "edit-cut", copyable, [this] { cut(); });
    }
    add("&Copy", QKeySequence::Copy, "edit-copy", copyable, [this] { copy(); });
    if (editable) {
        add("&Paste", QKeySequence::Paste, "edit-paste", true, [this] { PasteJudged([this] { paste(); }); });
        add("Delete", QKeySequence::UnknownKey, "edit-delete", hasSelectedText(), [this] { del(); });
    }
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, "select-all", !text().isEmpty() && selectedText() != text(),
        [this] { selectAll(); });
    return menu;
}

void EntryField::contextMenuEvent(QContextMenuEvent* event) {
    QPointer<QMenu> menu = MakeContextMenu();
    if (contextMenuExtension_) contextMenuExtension_(menu);
    menu->exec(event->globalPos());
    delete menu;
}

void EntryField::SetOffer(OfferMenu fill) {
    const bool dressed = Dressed();
    if (!dressed && fill) KeepOwnTips();
    offer_ = std::move(fill);
    // The cue's column is kept free of text.
    setTextMargins(0, 0, offer_ ? kCueSide + kCueGap : 0, 0);
    if (offer_ && window()->windowHandle()) window()->windowHandle()->installEventFilter(this);
    FitWritten();
    if (dressed || offer_) UpdateToolTip();
    update();
}

QRect EntryField::CueRect() const {
    // Inside the frame, in the top right corner, a little larger than the
    // triangle so that a click need not be exact.
    const int reach = kCueInset + kCueSide + kCueReach;
    return QRect(width() - reach, 0, reach, reach);
}

void EntryField::PopUpOffer() {
    QPointer<QMenu> menu = new QMenu(this);
    offer_(menu);
    if (!menu->isEmpty()) menu->exec(mapToGlobal(QPoint(width() - kCueInset - kCueSide, kCueInset + kCueSide)));
    delete menu;
}

void EntryField::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    if (offer_ && window()->windowHandle()) window()->windowHandle()->installEventFilter(this);
}

bool EntryField::eventFilter(QObject* watched, QEvent* event) {
    // A press reaches the window before any widget in it, and Qt gives the
    // focus to the field under it before the field sees the press: a click
    // on the cue is taken here, so that the focus and the caret stay.
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && offer_ && isVisible() &&
        isEnabled() && qobject_cast<QWindow*>(watched)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && CueRect().contains(mapFromGlobal(mouse->globalPosition().toPoint()))) {
            if (type == QEvent::MouseButtonPress) PopUpOffer();
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void EntryField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    FitWritten();
}

void EntryField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    const bool mark = overflowing_ && ViewAtStart();
    if (mark != markShown_) {
        markShown_ = mark;
        SetToolTipPart(ToolTipPart::WholeText, overflowing_ ? text() : QString());
    }
    if (!mark && !offer_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = ReadableOn(palette().color(QPalette::Text), palette().color(QPalette::Base));
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect line =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    if (mark) {
        // As many whole characters as fit before the mark stay; the mark
        // takes the place of the rest, over the field's ground.
        const QFontMetricsF metrics(font());
        const QString shown = text();
        const qreal start = line.left() + kQtLineMargin;
        const qreal markWidth = metrics.horizontalAdvance(QString(QChar(kMark)));
        // On the first whole pixel after them, so that no edge of their ink
        // is painted over.
        const auto after = [&](qsizetype n) { return std::ceil(start + metrics.horizontalAdvance(shown.left(n))); };
        qsizetype whole = shown.size();
        while (whole > 0 && after(whole) + markWidth > line.right() + 1) --whole;
        const qreal at = after(whole);
        const bool selected = hasFocus() && hasSelectedText() && selectionStart() <= whole &&
                              whole < selectionStart() + selectedText().size();
        const QRectF rest(QPointF(at, line.top()), QPointF(line.right() + 1, line.bottom() + 1));
        painter.fillRect(rest, palette().color(selected ? QPalette::Highlight : QPalette::Base));
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : ink);
        const QFontMetrics lineMetrics(font());
        const int baseline = line.top() + (line.height() - lineMetrics.height() + 1) / 2 + lineMetrics.ascent();
        painter.drawText(QPointF(at, baseline), QString(QChar(kMark)));
    }
    if (offer_) {
        // Drawn row by row on whole device pixels, its top row longest, so
        // that its edges stay sharp at every scale.
        painter.setRenderHint(QPainter::Antialiasing, false);
        const qreal ratio = devicePixelRatioF();
        painter.scale(1 / ratio, 1 / ratio);
        const int side = qRound(kCueSide * ratio);
        const int right = qRound((width() - kCueInset) * ratio);
        const int top = qRound(kCueInset * ratio);
        for (int row = 0; row < side; ++row) painter.fillRect(QRect(right - side + row, top + row, side - row, 1), ink);
    }
}

}  // namespace elcalc::ui
