#include "ui/entry_field.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QWindow>
#include <cmath>

#include "ui/edit_gate.h"
#include "ui/entry_context_menu.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/offer_cue.h"

namespace elcalc::ui {
namespace {

// The gap QLineEdit leaves between its text margins and the text itself.
constexpr int kQtLineMargin = 2;
// The mark that a written text goes on beyond the field.
constexpr char16_t kMark = u'…';

}  // namespace

EntryField::EntryField(const QString& text, EntryBehaviours behaviours, QWidget* parent)
    : QLineEdit(text, parent), behaviours_(behaviours), written_(text) {
    setCursorPosition(0);
    if (behaviours_.numericKeyFilter) gate_ = new EditGate(this);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (written_ && now != *written_) {
            // Changed, the text is the user's: shown as typed text is.
            written_.reset();
            overflowing_ = false;
            setFont(QFont());
            if (std::exchange(markShown_, false)) emit MarkShownChanged();
        }
        if (!gate_ || !gate_->Provisional()) emit AcceptedTextChanged(now);
    });
}

void EntryField::Write(const QString& text) {
    written_ = text;
    setText(text);
    FitWritten();
}

QRect EntryField::TextLine() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
}

int EntryField::TextLineWidth() const {
    // As QLineEdit lays out its line: the style's contents rectangle less
    // the text margins and two pixels each side.
    return TextLine().width() - 2 * kQtLineMargin;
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
    // The first boundary Qt finds at the line's left edge is the text's
    // start while no more than half its first character is scrolled away.
    return cursorPositionAt(QPoint(TextLine().left() + 2, height() / 2)) == 0;
}

void EntryField::SelectWhole() {
    if (overflowing_) {
        setSelection(int(text().size()), -int(text().size()));
    } else {
        selectAll();
    }
}

void EntryField::SetContextMenuExtension(ContextMenuExtension extension) {
    contextMenuExtension_ = std::move(extension);
}

bool EntryField::EditFromOutside(int start, int end, const QString& inserted) {
    // The keyboard and the mouse cannot reach a field while a message box
    // waits for its answer, and nothing else does either.
    if (MessageBoxOpen()) return false;
    if (gate_) return gate_->EditFromOutside(start, end, inserted);
    start = std::clamp(start, 0, int(text().size()));
    end = std::clamp(end, start, int(text().size()));
    setSelection(start, end - start);
    insert(inserted);
    return true;
}

bool EntryField::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Over the cue, the cue's own tooltip; elsewhere the field's.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (OnCue(help->pos())) {
            QToolTip::showText(help->globalPos(), OfferCue::Says(), this, OfferCue::Reach(*this));
            return true;
        }
    }
    if (!Filtered() || event->type() == QEvent::InputMethod) return QLineEdit::event(event);
    return gate_->Event(event, [this, event] { return QLineEdit::event(event); });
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
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        // The key that opens a combo box's list: it types nothing.
        event->accept();
        emit DetailsAsked();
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
        gate_->Type(event, typed.front(), [this, event] { QLineEdit::keyPressEvent(event); });
        return;
    }
    if (Filtered() && event->matches(QKeySequence::Paste)) {
        gate_->Paste([this, event] { QLineEdit::keyPressEvent(event); });
    } else if (Filtered() && (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))) {
        gate_->StepHistory([this, event] { QLineEdit::keyPressEvent(event); });
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void EntryField::inputMethodEvent(QInputMethodEvent* event) {
    focusingClick_ = false;
    if (!Filtered()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    if (gate_->InputMethod(event, [this](QInputMethodEvent* e) { QLineEdit::inputMethodEvent(e); })) {
        emit AcceptedTextChanged(text());
    }
}

void EntryField::focusInEvent(QFocusEvent* event) {
    focusingClick_ = false;
    const Qt::FocusReason reason = event->reason();
    // Focus coming back from a menu, a popup or another application is no
    // new visit to the field.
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
    if (gate_) gate_->FocusLost();
}

void EntryField::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) focusingClick_ = false;
    if (event->button() == Qt::LeftButton && OnCue(event->position().toPoint())) {
        event->accept();
        emit DetailsAsked();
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
    if (event->button() == Qt::MiddleButton && Filtered()) {
        // The X11 selection pasted where the press put the caret.
        gate_->Paste([this, event] { QLineEdit::mouseReleaseEvent(event); });
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EntryField::contextMenuEvent(QContextMenuEvent* event) {
    QPointer<QMenu> menu = new EntryContextMenu(this, gate_);
    if (contextMenuExtension_) contextMenuExtension_(menu);
    menu->exec(event->globalPos());
    delete menu;
}

void EntryField::SetCue(bool shown) {
    if (shown == cue_) return;
    cue_ = shown;
    // The cue's column is kept free of text.
    setTextMargins(0, 0, cue_ ? OfferCue::Room() : 0, 0);
    if (cue_) WatchWindow();
    FitWritten();
    update();
}

bool EntryField::OnCue(QPoint at) const { return cue_ && OfferCue::Hit(*this, at); }

void EntryField::WatchWindow() {
    if (window()->windowHandle()) window()->windowHandle()->installEventFilter(this);
}

void EntryField::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    if (cue_) WatchWindow();
}

bool EntryField::eventFilter(QObject* watched, QEvent* event) {
    // A press reaches the window before any widget in it, and Qt gives the
    // focus to the field under it before the field sees the press: a click
    // on the cue is taken here, so that the focus and the caret stay.
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && cue_ && isVisible() &&
        isEnabled() && qobject_cast<QWindow*>(watched)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && OnCue(mapFromGlobal(mouse->globalPosition().toPoint()))) {
            if (type == QEvent::MouseButtonPress) emit DetailsAsked();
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
    // Qt scrolls the text line while it draws it: only now is it known
    // whether the start is in view. Whoever shows more for the mark hears
    // of it after the drawing.
    const bool mark = overflowing_ && ViewAtStart();
    if (mark != markShown_) {
        markShown_ = mark;
        QMetaObject::invokeMethod(this, &EntryField::MarkShownChanged, Qt::QueuedConnection);
    }
    if (!mark && !cue_) return;
    QPainter painter(this);
    const QColor ink = ReadableOn(palette().color(QPalette::Text), palette().color(QPalette::Base));
    if (mark) PaintMark(painter, ink);
    if (cue_) OfferCue::Paint(painter, *this, ink);
}

void EntryField::PaintMark(QPainter& painter, const QColor& ink) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect line = TextLine();
    // As many whole characters as fit before the mark stay; the mark takes
    // the place of the rest, over the field's ground.
    const QFontMetricsF metrics(font());
    const QString shown = text();
    const qreal start = line.left() + kQtLineMargin;
    const qreal markWidth = metrics.horizontalAdvance(QString(QChar(kMark)));
    // On the first whole pixel after them, so that no edge of their ink is
    // painted over.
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

}  // namespace elcalc::ui
