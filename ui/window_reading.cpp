#include "ui/window_reading.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "ui/assistive_text.h"

namespace elcalc::ui {
namespace {

constexpr char kHidden[] = "elcalcHiddenFromAssistiveTechnology";
constexpr char kReadAsText[] = "elcalcReadAsText";
constexpr char kReadingLine[] = "elcalcReadingLine";

bool Hidden(const QObject* object) { return object->property(kHidden).toBool(); }

// A window read as text: its labels from top to bottom (left to right on one
// height), each giving a line; every line but the last ends in a line feed.
class Reading {
public:
    explicit Reading(const QWidget* window) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!Hidden(label) && label->isVisibleTo(window)) labels_.append(label);
        }
        const auto place = [window](const QLabel* label) {
            const QPoint at = label->mapTo(window, QPoint(0, 0));
            return std::pair(at.y(), at.x());
        };
        std::stable_sort(labels_.begin(), labels_.end(),
                         [&](const QLabel* a, const QLabel* b) { return place(a) < place(b); });
        for (const QLabel* label : labels_) {
            starts_.append(static_cast<int>(text_.size()));
            if (!text_.isEmpty()) {
                text_ += u'\n';
                ++starts_.last();
            }
            // A wrapping label holds rich text; its accessible name is its plain text.
            text_ += label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        }
    }

    const QString& Text() const { return text_; }
    int Lines() const { return static_cast<int>(labels_.size()); }
    int Start(int line) const { return line >= 0 && line < Lines() ? starts_.at(line) : 0; }
    // The line an offset lies in; the line feed that ends a line is part of it.
    int LineAt(int offset) const {
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
        return std::max(0, static_cast<int>(after - starts_.begin()) - 1);
    }
    std::pair<int, int> Unit(int offset, QAccessible::TextBoundaryType kind, int shift) const {
        return TextUnit(text_, starts_, offset, kind, shift);
    }
    // Where a line is drawn: all of its label, in screen coordinates.
    QRect Drawn(int line) const {
        if (line < 0 || line >= Lines()) return {};
        const QLabel* label = labels_.at(line);
        return QRect(label->mapToGlobal(QPoint(0, 0)), label->size());
    }

private:
    QList<QLabel*> labels_;
    QList<int> starts_;
    QString text_;
};

// Keeps a window's reading, made the first time it is asked for and made
// again only once the window's controls change: a screen reader asks for the
// text a character at a time, and Qt's bridge asks for a range's extents one
// offset at a time, however far the range reaches.
class ReadingKeeper : public QObject {
    Q_OBJECT  // for findChild

public:
    explicit ReadingKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    static ReadingKeeper* Of(QWidget* window) {
        auto* keeper = window->findChild<ReadingKeeper*>(QString(), Qt::FindDirectChildrenOnly);
        return keeper ? keeper : new ReadingKeeper(window);
    }

    const Reading& Get() {
        if (!reading_) reading_.emplace(window_);
        return *reading_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ChildAdded || type == QEvent::ChildRemoved || type == QEvent::Show) reading_.reset();
        return false;
    }

private:
    QWidget* window_;
    std::optional<Reading> reading_;
};

int ReadingLine(const QWidget* window) { return window->property(kReadingLine).toInt(); }

// Moves the reading position to the start of a line and tells assistive
// technology, also when a screen reader moved it itself, as a say-all does:
// a screen reader takes a move to where it last knew the position to be for
// no move at all.
void SetReadingLine(QWidget* window, const Reading& reading, int line) {
    if (line == ReadingLine(window)) return;
    window->setProperty(kReadingLine, line);
    QAccessibleTextCursorEvent moved(window, reading.Start(line));
    QAccessible::updateAccessibility(&moved);
}

// The window's labels are read in its text and are not offered beside it,
// so that a screen reader that reviews the screen finds every line once.
class TextWindowAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextWindowAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window), keeper_(ReadingKeeper::Of(window)) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // Nothing in it can be selected.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    int cursorPosition() const override { return Read().Start(ReadingLine(widget())); }
    void setCursorPosition(int position) override {
        const Reading& reading = Read();
        SetReadingLine(widget(), reading, reading.LineAt(position));
    }
    QString text(int start, int end) const override {
        const QString& text = Read().Text();
        start = std::clamp(start, 0, int(text.size()));
        end = std::clamp(end, start, int(text.size()));
        return text.mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
        return UnitText(offset, kind, -1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
        return UnitText(offset, kind, 0, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
        return UnitText(offset, kind, 1, start, end);
    }
    int characterCount() const override { return static_cast<int>(Read().Text().size()); }
    QRect characterRect(int offset) const override {
        const Reading& reading = Read();
        return offset >= 0 && offset < reading.Text().size() ? reading.Drawn(reading.LineAt(offset)) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        const Reading& reading = Read();
        for (int line = 0; line < reading.Lines(); ++line) {
            if (reading.Drawn(line).contains(point)) return reading.Start(line);
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        WholeTextRun(offset, characterCount(), start, end);
        return {};
    }

private:
    const Reading& Read() const { return keeper_->Get(); }
    QString UnitText(int offset, QAccessible::TextBoundaryType kind, int shift, int* start, int* end) const {
        const Reading& reading = Read();
        std::tie(*start, *end) = reading.Unit(offset, kind, shift);
        return *start < 0 ? QString() : reading.Text().mid(*start, *end - *start);
    }

    ReadingKeeper* keeper_;
};

// A frame as assistive technology sees it: a group named by its caption,
// holding the controls a user can see.
}  // namespace

void HideFromAssistiveTechnology(QWidget* control) {
    control->setProperty(kHidden, true);
    // A label with a name of its own sends no notice when its text changes,
    // so the values a holder keeps are not announced either.
    control->setAccessibleName(control->objectName());
}

bool HiddenFromAssistiveTechnology(const QWidget* control) { return Hidden(control); }

void ReadAsText(QWidget* window) { window->setProperty(kReadAsText, true); }

bool ReadsAsText(const QWidget* window) { return window->property(kReadAsText).toBool(); }

bool MoveReadingPosition(QWidget* window, const QKeyEvent* event) {
    if (!window->property(kReadAsText).toBool()) return false;
    const Reading& reading = ReadingKeeper::Of(window)->Get();
    if (reading.Lines() == 0) return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int line = ReadingLine(window);
    int to = line;
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Up) {
        to = std::max(line - 1, 0);
    } else if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Down) {
        to = std::min(line + 1, reading.Lines() - 1);
    } else if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Home) {
        to = 0;
    } else if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_End) {
        to = reading.Lines() - 1;
    } else {
        return false;
    }
    SetReadingLine(window, reading, to);
    return true;
}

QAccessibleInterface* MakeTextWindowAccessible(QWidget* window) { return new TextWindowAccessible(window); }

}  // namespace elcalc::ui

#include "window_reading.moc"
