#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QPoint;
class QScreen;
class QWidget;

namespace elcalc::ui {

// What a field's tooltip tells, in this order.
struct ToolTipContent {
    QString wholeText;        // the whole written text while its mark shows; empty otherwise
    QStringList explanation;  // the explanation's lines ("读作：…", "C1 = 4.70 nF", "由此可知：", …)
    QImage picture;           // below the explanation; may be null
    QStringList standard;     // "标准值：" and one line per choice (a line may hold "\n　　±20%…": a
                              // continuation, indented)
    bool Empty() const;
};

// The whole tooltip, as the field's toolTip property holds it: the lines
// joined by '\n' when there is no picture (plain text), rich text with the
// picture below the explanation otherwise. Empty for empty content.
QString WholeToolTip(const ToolTipContent& content);

// The tooltip as shown: rich text within `maxHeight` logical px when
// QToolTip shows it in QToolTip::font() on `screen`. What does not fit — the
// picture first, then standard-value lines from the end (a choice with its
// continuation goes whole; "标准值：" goes when no choice stays), then, only
// when even the explanation is too tall, its lines and the whole text from
// the end — is left out and replaced by one last line
// "……（Alt+↓ 或点击右上角的三角：全部）". A line wrapped in the tooltip is
// indented under its start. Empty for empty content.
QString BoundedToolTip(const ToolTipContent& content, int maxHeight, const QScreen* screen);

// Shows the account's tooltip for `field` as the pointer at `globalPos`
// asks: bounded to 40% of the available height of the screen at globalPos,
// placed by QToolTip, which opens it below the pointer, or above where
// there is no room; so bounded, it never opens over the pointer (a tooltip
// under the pointer would be hidden by Qt at once). Empty content hides
// any tooltip shown.
void ShowAccountToolTip(QWidget* field, const QPoint& globalPos, const ToolTipContent& content);

}  // namespace elcalc::ui
