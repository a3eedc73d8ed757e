#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

class QMenu;

namespace elcalc::ui {

class EditGate;

// Which of the entry behaviours a field has.
struct EntryBehaviours {
    bool numericKeyFilter = false;
    bool selectAllOnFocus = false;
};

// A single-line entry field.
//
// With NumericKeyFilter, every change of its text but the program's own
// passes its EditGate, which refuses whatever could not have been typed.
//
// With SelectAllOnFocus its whole text is selected each time it gains the
// focus, by keyboard or by mouse, but not when the focus comes back from a
// menu, a popup or another application; that selection is not the user's
// and never becomes the X11 primary selection. Without it, gaining the focus
// leaves the caret where it was and selects nothing.
//
// The program's own texts are fitted to the field (Write). While an
// account of its value stands, the window's AccountPresenter shows the cue
// in its corner (SetCue) and answers when the user asks for the account.
class EntryField : public QLineEdit {
    Q_OBJECT  // for its class name, by which its accessible interface is found

public:
    EntryField(const QString& text, EntryBehaviours behaviours, QWidget* parent);

    // Adds a window's own entries to the field's context menu. It is called
    // with the menu each time it is about to be shown, after the field's
    // standard entries. Text that an added entry writes is the program's own
    // and is not judged.
    using ContextMenuExtension = std::function<void(QMenu* menu)>;
    void SetContextMenuExtension(ContextMenuExtension extension);

    // Writes a text of the program's own — a result, a chosen standard
    // value, the worked example — shown from its first character. Too wide
    // for the field's text line in the field's font, it is drawn in the
    // largest of the pixel sizes 11, 10 and 9 in which it fits; wider still,
    // in size 9 from its first character: as many whole characters as fit,
    // then the mark "…" that the number goes on, while the start is in view.
    // The text itself is exactly the one written. The smaller size stays
    // until the text changes.
    void Write(const QString& text);

    // Whether the text written is too wide for the field even in the
    // smallest size.
    bool CutOff() const { return overflowing_; }
    // Whether the mark that a written text goes on was shown when the field
    // was last drawn.
    bool MarkShown() const { return markShown_; }

    // Shows or withdraws the cue (OfferCue), whose column is kept free of
    // text. Over it the field's tooltip is the cue's own.
    void SetCue(bool shown);
    bool CueShown() const { return cue_; }
    // Whether `at`, in the field's coordinates, is on the cue standing.
    bool OnCue(QPoint at) const;

    // Puts text in place of the characters from start to end as an edit of
    // the user's, as assistive technology asks: judged like every other, the
    // message shown only once the caller has returned. Returns whether it
    // was let in.
    bool EditFromOutside(int start, int end, const QString& text);

signals:
    // The text changed and the change stands: a change the field accepted,
    // or the program's own text. The provisional texts of an input method's
    // composition are not reported, only the text it leaves.
    void AcceptedTextChanged(const QString& text);
    // The mark came or went; told once the drawing that found it is over.
    void MarkShownChanged();
    // The user asks for the whole account of the value: a click on the cue,
    // without moving the focus or the caret, or Alt+↓ in the field.
    void DetailsAsked();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Filtered() const { return gate_ && !isReadOnly(); }
    // The width Qt lays the text out in: the field less its frame, its
    // margins and the cue.
    int TextLineWidth() const;
    // The text line, as QLineEdit lays it out.
    QRect TextLine() const;
    bool Fits(const QFont& font) const;
    void FitWritten();
    // Whether the view begins at the text's first character.
    bool ViewAtStart();
    // Selects the whole text; a text written too wide for the field keeps
    // its start in view, with the caret there.
    void SelectWhole();
    void PaintMark(QPainter& painter, const QColor& ink);
    // Watches the window for presses on the cue.
    void WatchWindow();

    EntryBehaviours behaviours_;
    EditGate* gate_ = nullptr;
    ContextMenuExtension contextMenuExtension_;
    // The left-button click that brought the focus is still held: the whole
    // text stays selected until it ends, unless a key comes first.
    bool focusingClick_ = false;

    // The text the program last wrote, while the field still holds it.
    std::optional<QString> written_;
    // The written text is too wide for the field even in the smallest size.
    bool overflowing_ = false;
    bool markShown_ = false;
    bool cue_ = false;
};

}  // namespace elcalc::ui
