/*
 * Places the offer cue's hit square and paints the cue as rows of whole device pixels.
 */
#include "ui/offer_cue.h"

#include <QPainter>
#include <QWidget>

namespace elcalc::ui {

QString OfferCue::Says() { return QStringLiteral("标准值与更多（点击或 Alt+↓）"); }

QRect OfferCue::Reach(const QWidget& field) {
    const int reach = kInset + kSide + kReach;
    // A square of 2 + 7 + 3 = 12 pixels at the field's top right.
    return QRect(field.width() - reach, 0, reach, reach);
}

void OfferCue::Paint(QPainter& painter, const QWidget& field, const QColor& ink) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const qreal ratio = field.devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const int side = qRound(kSide * ratio);
    const int right = qRound((field.width() - kInset) * ratio);
    const int top = qRound(kInset * ratio);
    // Row r starts r pixels further right and is side − r long, so every row ends at `right`.
    for (int row = 0; row < side; ++row) painter.fillRect(QRect(right - side + row, top + row, side - row, 1), ink);
    painter.restore();
}

}  // namespace elcalc::ui
