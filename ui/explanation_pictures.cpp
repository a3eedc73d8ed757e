/*
 * Draws the two explanation pictures into fresh images. Each starts from a Canvas that Prepare
 * fills with the tooltip's ground, then gets axes, a curve joined from up to 201 sampled points,
 * dashed guide lines and labels in a 9-pixel window font. Every position is worked out in the 200
 * × 100 device-independent size, and the image's device pixel ratio scales it to real pixels. The
 * charging curve plots 1 − e^−t over five time constants. The impedance curve samples
 * RelativeImpedance along a logarithmic frequency axis and breaks wherever a sample is not finite.
 */
#include "ui/explanation_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <utility>

#include "numeric/told_value.h"
#include "ui/look.h"

namespace elcalc::ui {
namespace {

// Multiplied by the pixel ratio to give the image's real size: at ratio 2 the image is 400 × 200
// pixels, while drawing still uses 200 × 100 coordinates.
constexpr QSize kSize(200, 100);
// The plot inside the picture, leaving room for the labels below and left.
const QRectF kPlot(24, 6, 168, 74);

// The image being drawn and its two colours: ink for the axes, curves, dots and labels, and faint
// (ink at 45% opacity) for the dashed guides.
struct Canvas {
    QImage image;
    QColor ink;
    QColor faint;
};

// The ink is the tooltip's text colour passed through ReadableOn with the ground, so both colours
// follow the palette handed in.
Canvas Prepare(const QPalette& colours, qreal pixelRatio) {
    Canvas canvas;
    canvas.image = QImage(kSize * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    canvas.image.setDevicePixelRatio(pixelRatio);
    const QColor ground = colours.color(QPalette::ToolTipBase);
    canvas.image.fill(ground);
    canvas.ink = ReadableOn(colours.color(QPalette::ToolTipText), ground);
    canvas.faint = canvas.ink;
    canvas.faint.setAlphaF(0.45);
    return canvas;
}

// Both axes meet at the plot's bottom-left corner, which is the origin of both curves.
void DrawAxes(QPainter& painter, const Canvas& canvas) {
    painter.setPen(QPen(canvas.ink, 1));
    painter.drawLine(kPlot.bottomLeft(), kPlot.bottomRight());
    painter.drawLine(kPlot.bottomLeft(), kPlot.topLeft());
}

// The text is centred in an 80 × 14 box around `at` unless AlignLeft or AlignRight moves the box's
// left or right edge onto at.x(). It is always vertically centred on at.y(). For example, at (30,
// 50) with AlignLeft gives a box from x 30 to 110 and y 43 to 57.
void Label(QPainter& painter, QPointF at, const QString& text, Qt::Alignment align) {
    const QRectF box(at.x() - 40, at.y() - 7, 80, 14);
    QRectF placed = box;
    if (align & Qt::AlignLeft) placed.moveLeft(at.x());
    if (align & Qt::AlignRight) placed.moveRight(at.x());
    // A long label goes on past its box rather than lose its first digits.
    painter.drawText(placed, int(align | Qt::AlignVCenter | Qt::TextDontClip), text);
}

QFont LabelFont() {
    QFont font = WindowFont();
    font.setPixelSize(9);
    return font;
}

}  // namespace

QImage ChargingPicture(const ChargingCurve& curve, const QPalette& colours, qreal pixelRatio) {
    Canvas canvas = Prepare(colours, pixelRatio);
    QPainter painter(&canvas.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(LabelFont());
    DrawAxes(painter, canvas);
    // Maps t in [0, 5] across the plot's width and v in [0, 1] up its height. For example, t = 1
    // and v = 0 lands at x = 24 + 168/5 ≈ 57.6 on the bottom edge, y = 80.
    const auto at = [](double t, double v) {  // t in time constants, v from 0 to 1
        return QPointF(kPlot.left() + kPlot.width() * t / 5, kPlot.bottom() - kPlot.height() * v);
    };
    // The marks: where the voltage reaches 50%, 63.2%, 90% and 99%.
    const struct {
        double t;
        const char* label;
    } marks[] = {{0.693, "50%"}, {1, "63.2%"}, {2.303, "90%"}, {4.605, "99%"}};
    painter.setPen(QPen(canvas.faint, 1, Qt::DashLine));
    for (const auto& mark : marks) {
        const QPointF point = at(mark.t, 1 - std::exp(-mark.t));
        painter.drawLine(QPointF(point.x(), kPlot.bottom()), point);
    }
    // Two hundred straight segments from t = 0 to t = 5, each 0.025 time constants wide.
    QPainterPath path(at(0, 0));
    for (int i = 1; i <= 200; ++i) {
        const double t = 5.0 * i / 200;
        path.lineTo(at(t, 1 - std::exp(-t)));
    }
    painter.setPen(QPen(canvas.ink, 1.5));
    painter.drawPath(path);
    painter.setPen(canvas.ink);
    for (const auto& mark : marks) {
        const QPointF point = at(mark.t, 1 - std::exp(-mark.t));
        painter.drawEllipse(point, 1.5, 1.5);
        // The offset of 3 right and 7 down puts each label below and to the right of its dot,
        // clear of the curve.
        Label(painter, point + QPointF(3, 7), QString::fromUtf8(mark.label), Qt::AlignLeft);
    }
    Label(painter, QPointF(kPlot.left() - 3, kPlot.top() + 4), QStringLiteral("V"), Qt::AlignRight);
    Label(painter, QPointF(kPlot.left(), kPlot.bottom() + 9), QStringLiteral("0"), Qt::AlignHCenter);
    Label(painter, QPointF(at(1, 0).x(), kPlot.bottom() + 9), QStringLiteral("τ"), Qt::AlignHCenter);
    // If ToldValueText gives nothing, the label reads just "5τ = ". The label is right-aligned at
    // the plot's right edge.
    Label(painter, QPointF(at(5, 0).x(), kPlot.bottom() + 9),
          QStringLiteral("5τ = ") + QString::fromStdString(ToldValueText(5 * curve.tau, "s").value_or("")), Qt::AlignRight);
    return canvas.image;
}

QImage ImpedancePicture(const ImpedanceCurve& curve, const QPalette& colours, qreal pixelRatio) {
    Canvas canvas = Prepare(colours, pixelRatio);
    QPainter painter(&canvas.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(LabelFont());
    DrawAxes(painter, canvas);
    // From f/3 to 3f, equal steps of the logarithm.
    const auto x = [](double step) { return kPlot.left() + kPlot.width() * step; };
    // Step 0 gives f/3, step 0.5 gives f/3·3 = f, and step 1 gives f/3·9 = 3f, so equal steps
    // multiply the frequency and f sits mid-axis under the dashed line.
    const auto frequencyAt = [&curve](double step) { return curve.frequency / 3 * std::pow(9.0, step); };
    painter.setPen(QPen(canvas.faint, 1, Qt::DashLine));
    painter.drawLine(QPointF(x(0.5), kPlot.bottom()), QPointF(x(0.5), kPlot.top()));
    QPainterPath path;
    bool gap = true;  // the curve starts anew after a point left out
    for (int i = 0; i <= 200; ++i) {
        const double step = i / 200.0;
        // A point the arithmetic cannot reach is left out of the curve.
        const double relative = RelativeImpedance(curve, frequencyAt(step));
        if (!std::isfinite(relative)) {
            gap = true;
            continue;
        }
        // Clamping keeps the curve inside the plot: values above 1 run along the top edge.
        const QPointF point(x(step), kPlot.bottom() - kPlot.height() * std::clamp(relative, 0.0, 1.0));
        // The gap flag starts true and is cleared here. The first finite point after a gap
        // therefore opens a new subpath, and no line bridges the left-out samples.
        if (std::exchange(gap, false)) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    painter.setPen(QPen(canvas.ink, 1.5));
    painter.drawPath(path);
    painter.setPen(canvas.ink);
    Label(painter, QPointF(kPlot.left() - 3, kPlot.top() + 4), QStringLiteral("|Z|"), Qt::AlignRight);
    Label(painter, QPointF(x(0), kPlot.bottom() + 9), QStringLiteral("f/3"), Qt::AlignLeft);
    Label(painter, QPointF(x(0.5), kPlot.bottom() + 9),
          QString::fromStdString(ToldValueText(curve.frequency, "Hz").value_or("")), Qt::AlignHCenter);
    Label(painter, QPointF(x(1), kPlot.bottom() + 9), QStringLiteral("3f"), Qt::AlignRight);
    return canvas.image;
}

}  // namespace elcalc::ui
