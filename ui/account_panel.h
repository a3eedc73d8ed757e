#pragma once

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QListWidget;
class QMenu;
class QToolButton;

namespace elcalc::ui {

// One line of a result's account, as the details panel lists it.
struct AccountLine {
    QString text;                  // the line as shown
    QString copied;                // what copying the line gives; empty: the text itself
    std::function<void()> choose;  // what choosing the line does; empty: the line cannot be chosen
    QImage picture;                // a picture (device pixel ratio set) drawn in place of the text;
                                   // the text then names it for screen readers
};

// The whole account of a field's result, in a popup below the field: a list
// of whole lines, wrapped to the panel's width, that the keyboard moves
// through. Enter or a click on a line that can be chosen closes the panel and
// then chooses it; Ctrl+C or 复制 in a line's context menu copies it. Esc or a
// click outside closes it, and the field gets its focus back with its caret
// and selection as they were.
//
// Choosing may end in the panel's own deletion, as long as it is deleted with
// deleteLater: nothing of the panel is touched after a line's `choose` runs.
class AccountPanel : public QFrame {  // a Qt::Popup window, parented to the field
    Q_OBJECT  // for its class name, by which tests and the field find it

public:
    explicit AccountPanel(QWidget* field);

    // Fills the list; called again while the panel is open (a re-offer), it
    // rebuilds the list, fits the panel to it, and keeps the current row on
    // the line with the same text if there still is one, else on the same
    // index clamped.
    void SetLines(std::vector<AccountLine> lines);

    // An entry at the panel's foot with this caption, which pops up a menu
    // filled by `fill` each time it opens. An empty caption: no such entry.
    void SetSeriesEntry(const QString& caption, std::function<void(QMenu*)> fill);

    // Shows the panel below the field, or above it where there is no room
    // below, within the available geometry of the field's screen less
    // kScreenMargin on each side, scrolling inside when taller. The list takes
    // the keyboard; the first line is current.
    void Open();

    // The room kept free between the panel and each edge of the screen's
    // available area, in logical pixels.
    static constexpr int kScreenMargin = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Fill();
    void Place();
    void Choose(int row);
    void Copy(int row);
    void ShowLineMenu(int row, const QPoint& globalPos);
    void FillSeriesMenu();
    bool Choosable(int row) const;

    QWidget* field_;
    // Where the focus was when the panel opened, to give it back there.
    QPointer<QWidget> returnTo_;
    std::vector<AccountLine> lines_;
    QListWidget* list_;
    QWidget* foot_;
    QToolButton* series_;
    QMenu* seriesMenu_;
    std::function<void(QMenu*)> fillSeries_;
};

}  // namespace elcalc::ui
