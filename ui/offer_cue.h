#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QColor;
class QPainter;
class QWidget;

namespace elcalc::ui {

// The cue in an entry field's top right corner that says an account stands
// beside its value: a right triangle whose two short sides run along the
// field's top and right edges. It is drawn on whole device pixels and hit
// with a little room to spare; it keeps a column of the field free of text.
class OfferCue {
public:
    // In device-independent pixels: the triangle's short sides, how far
    // inside the field's edges it stands, the column kept free between the
    // text line and the cue, and how far beyond the triangle a click or the
    // pointer still counts as on it.
    static constexpr int kSide = 7;
    static constexpr int kInset = 2;
    static constexpr int kGap = 2;
    static constexpr int kReach = 3;

    // What the cue says of itself, as its tooltip and in the field's
    // description: "标准值与更多（点击或 Alt+↓）".
    static QString Says();
    // The width kept free of text at the field's right while the cue stands.
    static int Room() { return kSide + kGap; }
    // Where a click or the pointer counts as on the cue, in the field's
    // coordinates.
    static QRect Reach(const QWidget& field);
    static bool Hit(const QWidget& field, QPoint at) { return Reach(field).contains(at); }
    // Draws the cue in `ink`, row by row on whole device pixels, its top row
    // longest, so that its edges stay sharp at every scale.
    static void Paint(QPainter& painter, const QWidget& field, const QColor& ink);
};

}  // namespace elcalc::ui
