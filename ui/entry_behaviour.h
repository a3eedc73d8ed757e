#pragma once

#include <QChar>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <map>
#include <optional>

class QMenu;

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

// Which of the entry behaviours a field has.
struct EntryBehaviours {
    bool numericKeyFilter = false;
    bool selectAllOnFocus = false;
};

// A single-line entry field.
//
// With NumericKeyFilter, each typed character is judged before it takes
// effect. Every other change of the text that the program does not write
// itself (with setText) — the paste key bindings, the context menu, the
// middle button, drag and drop, an input method, assistive technology, undo
// and redo, and whatever other path Qt or the desktop adds — passes one gate
// before it is kept, and is refused whole with the same message when it puts
// in anything that could not have been typed. A refused edit leaves the text,
// the caret and the selection as they were before it began; an input
// method's composition that took the place of a selection gives it back.
//
// With SelectAllOnFocus its whole text is selected each time it gains the
// focus, by keyboard or by mouse, but not when the focus comes back from a
// menu or another application; that selection is not the user's and never
// becomes the X11 primary selection. Without it, gaining the focus leaves the
// caret where it was and selects nothing.
class EntryField : public QLineEdit {
    Q_OBJECT  // for its class name, by which its accessible interface is found

public:
    EntryField(const QString& text, EntryBehaviours behaviours, QWidget* parent);

    // Adds a window's own entries to the field's context menu. It is called
    // with the menu each time it is about to be shown, after Qt's standard
    // entries. Text that an added entry writes is the program's own and is
    // not judged.
    using ContextMenuExtension = std::function<void(QMenu* menu)>;
    void SetContextMenuExtension(ContextMenuExtension extension);

    // Writes a text of the program's own — a result, a chosen standard
    // value, the worked example — shown from its first character. Too wide
    // for the field's text line in the field's font, it is drawn in the
    // largest of the pixel sizes 11, 10 and 9 in which it fits; wider still,
    // in size 9 from its first character: as many whole characters as fit,
    // then the mark "…" that the number goes on, and the tooltip begins
    // with the whole text, while the start is in view. The text itself is
    // exactly the one written. The smaller size stays until the text
    // changes.
    void Write(const QString& text);

    // The parts of the field's tooltip, which shows those that stand in this
    // order, a line or more each, a part's picture below its lines; with
    // none, the field's own tooltip. The field's accessible description
    // carries the same lines but the whole text, which is the field's own.
    enum class ToolTipPart { WholeText, Explanation, StandardValues };
    void SetToolTipPart(ToolTipPart part, const QString& text, const QImage& picture = {});

    // While an offer stands beside the field's value, a small triangle in
    // its top right corner says so, and a click on it pops up the offer's
    // menu, filled by `fill`, without moving the focus or the caret. The
    // cue has its own tooltip, "标准值与更多（点击或 Alt+↓）", which the
    // field's accessible description holds too while the cue stands, before
    // the standard values. An empty function withdraws the cue.
    using OfferMenu = std::function<void(QMenu* menu)>;
    void SetOffer(OfferMenu fill);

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
    class Gate;

    // What a refused edit gives back.
    struct State {
        QString text;
        int anchor;
        int caret;
    };

    bool Filtered() const { return behaviours_.numericKeyFilter && !isReadOnly(); }
    // The width Qt lays the text out in: the field less its frame, its
    // margins and the cue.
    int TextLineWidth() const;
    bool Fits(const QFont& font) const;
    void FitWritten();
    // Whether the view begins at the text's first character.
    bool ViewAtStart();
    // Selects the whole text; a text written too wide for the field keeps
    // its start in view, with the caret there.
    void SelectWhole();
    void UpdateToolTip();
    // Whether anything of the program's stands in the tooltip or the
    // description, in place of the field's own.
    bool Dressed() const { return !toolTipParts_.empty() || bool(offer_); }
    // Keeps the field's own tooltip and description, to give them back.
    void KeepOwnTips();
    QRect CueRect() const;
    void PopUpOffer();
    State Now() const;
    void Restore(const State& state);
    // Whether the gate lets in the change that leaves `after`.
    bool Admits(const QString& after) const;
    // What the edit under way brings into the field, where its path is known.
    std::optional<QString> Brought(const QString& after) const;
    // Runs a paste, which brings the clipboard's or the selection's text in
    // place of the field's selection, so that the gate judges that text.
    void PasteJudged(const std::function<void()>& paste);
    // Runs an undo or a redo, which alone may return the field to a text it
    // held before.
    void StepHistory(const std::function<void()>& step);
    // Takes the last step of the undo history back, and off the redo list.
    void TakeBackLastStep();
    void TypeJudged(QKeyEvent* event, QChar typed);
    // The message a refused character or edit brings.
    void Refuse();
    // Counts an edit the gate refused and shows the message once control is
    // back in the event loop.
    void NoteRefusal();
    // The name of the key for a context-menu entry, after a tab, as Qt
    // writes it; none where the platform shows none, or where the key types
    // a character the filter refuses.
    QString KeyNameFor(QKeySequence::StandardKey key) const;
    QMenu* MakeContextMenu();

    EntryBehaviours behaviours_;
    ContextMenuExtension contextMenuExtension_;
    // Edits the gate has refused so far: an event during which the count
    // grows gives the field back as it was when the event came.
    int refusals_ = 0;
    bool messageWaiting_ = false;
    // The state an input method's composition began from, while one is in
    // progress.
    std::optional<State> composition_;
    // The state a drag found the field in, until it drops.
    std::optional<State> dragStart_;
    // A refused edit's state is being given back.
    bool restoring_ = false;
    bool takingBack_ = false;
    bool steppingHistory_ = false;
    // The text the field last let in or was given.
    QString accepted_;
    // What an edit of a known path brings: the text a drop, an input method
    // or assistive technology puts in, or the state a paste replaces part of.
    std::optional<QString> brought_;
    std::optional<State> pastingOver_;
    // The left-button click that brought the focus is still held: the whole
    // text stays selected until it ends, unless a key comes first.
    bool focusingClick_ = false;

    // The text the program last wrote, while the field still holds it.
    std::optional<QString> written_;
    // The written text is too wide for the field even in the smallest size.
    bool overflowing_ = false;
    // The mark that the number goes on was painted last time.
    bool markShown_ = false;
    OfferMenu offer_;
    struct Part {
        QString text;
        QImage picture;
    };
    QString ownToolTip_;
    QString ownDescription_;
    std::map<ToolTipPart, Part> toolTipParts_;
};

}  // namespace elcalc::ui
