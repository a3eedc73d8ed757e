#pragma once

#include <QImage>
#include <QPalette>

#include "calc/explanation.h"

namespace elcalc::ui {

// The pictures beside what a result tells, 200 × 100 device-independent
// pixels drawn at the given pixel ratio, in the colours of the tooltip they
// are shown in: how a capacitor charges over five time constants, with its
// 50%, 63.2%, 90% and 99% marks, and the RLC circuit's impedance over its
// peak from a third of its frequency to three times it, on a logarithmic
// axis. Their numbers also stand in the lines beside them.
QImage ChargingPicture(const ChargingCurve& curve, const QPalette& colours, qreal pixelRatio);
QImage ImpedancePicture(const ImpedanceCurve& curve, const QPalette& colours, qreal pixelRatio);

}  // namespace elcalc::ui
