#include "ui/entry_field_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QVariant>
#include <algorithm>
#include <tuple>

#include "ui/assistive_text.h"
#include "ui/entry_field.h"

namespace elcalc::ui {
namespace {

class EntryFieldAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit EntryFieldAccessible(EntryField* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !Field()->isReadOnly()) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Field()->isReadOnly();
        state.readOnly = Field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Field()->text() : QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        } else if (!Field()->isReadOnly()) {
            Field()->EditFromOutside(0, characterCount(), text);
        }
    }

    // Reading: as Qt's own interface for line edits answers.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0) return;
        // -1 and -1 with nothing selected, as Qt's own interface answers.
        *start = Field()->selectionStart();
        *end = *start + int(Field()->selectedText().size());
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Field()->deselect();
    }
    // Offsets from outside are held to the text before the field sees them:
    // Qt's line control takes a selection's length unchecked, and a caret
    // put before the text made it crash on the next key.
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        start = InText(start);
        end = InText(end);
        Field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(InText(position)); }
    QString text(int start, int end) const override {
        start = InText(start);
        end = InText(end);
        return start > end ? QString() : Field()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(Field()->text().size()); }
    // An offset of -2 stands for the caret's.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
        return UnitText(offset, kind, -1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
        return UnitText(offset, kind, 0, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
        return UnitText(offset, kind, 1, start, end);
    }

    // Where a character is drawn, measured from the caret, whose place is
    // the only one Qt makes public. Qt's bridge asks for a range's extents
    // one offset at a time, however far past the text the range reaches:
    // each answer costs no more than a look-up.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset > characterCount()) return {};
        const QList<qreal>& edges = Edges();
        const QRect caret = Field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.center().x() + qRound(edges.at(offset)) - qRound(edges.at(Field()->cursorPosition()));
        const int width = offset < characterCount() ? qRound(edges.at(offset + 1)) - qRound(edges.at(offset)) : 0;
        return {Field()->mapToGlobal(QPoint(x, caret.top())), QSize(width, caret.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        Field()->setCursorPosition(InText(end));
        Field()->setCursorPosition(InText(start));
    }
    QString attributes(int offset, int* start, int* end) const override {
        WholeTextRun(offset, characterCount(), start, end);
        return {};
    }

    // Editing: each call is one edit of the user's.
    void deleteText(int start, int end) override { Field()->EditFromOutside(start, end, QString()); }
    void insertText(int offset, const QString& text) override { Field()->EditFromOutside(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        Field()->EditFromOutside(start, end, text);
    }

private:
    EntryField* Field() const { return static_cast<EntryField*>(widget()); }
    int InText(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // How far each character boundary of the text lies from its start, as
    // drawn in the field's font; worked out again only when either changes,
    // in time that grows with the text's length, not with its square.
    const QList<qreal>& Edges() const {
        const QString text = Field()->text();
        const QFont font = Field()->font();
        if (text != edgesText_ || font != edgesFont_ || edges_.isEmpty()) {
            const QFontMetricsF metrics(font);
            edges_ = {0};
            for (const QChar c : text) edges_.append(edges_.last() + metrics.horizontalAdvance(c));
            edgesText_ = text;
            edgesFont_ = font;
        }
        return edges_;
    }

    mutable QString edgesText_;
    mutable QFont edgesFont_;
    mutable QList<qreal> edges_;
    QString UnitText(int offset, QAccessible::TextBoundaryType kind, int shift, int* start, int* end) const {
        const QString text = Field()->text();
        if (offset == -2) offset = Field()->cursorPosition();
        std::tie(*start, *end) = TextUnit(text, {0}, offset, kind, shift);
        return *start < 0 ? QString() : text.mid(*start, *end - *start);
    }
};

}  // namespace

QAccessibleInterface* MakeEntryFieldAccessible(EntryField* field) { return new EntryFieldAccessible(field); }

}  // namespace elcalc::ui
