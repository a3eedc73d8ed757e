#pragma once

#include <QColor>
#include <QFont>

class QApplication;

namespace elcalc::ui {

// The program's style and fonts: a CJK sans font for windows, and 宋体
// mapped to the installed Song-style CJK font.
void SetUpLook(QApplication& app);

// What the first window does not need, set up once it is on screen: Qt's own
// texts (the OK button, the entry fields' menus) in simplified Chinese, and
// the window icon, drawn from its SVG by a plugin.
void SetUpLater(QApplication& app);

// The windows' own default font, a CJK sans font at 9 points.
QFont WindowFont();

// 宋体 at a point size.
QFont SongFont(double points);

// Both fonts are given in pixels at the 96 dots per inch the twip geometry
// was laid out for, so that text keeps its size relative to the controls, and
// with every property that shapes text set, so that a widget given one keeps
// it whatever application font a platform theme sets.

// The least contrast a text colour keeps against the ground it is drawn on:
// WCAG's 4.5:1 for normal text.
inline constexpr double kMinimumContrast = 4.5;

// The WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The colour itself when it reads on the ground with kMinimumContrast;
// otherwise the same hue and saturation made just light enough (on a dark
// ground) or dark enough (on a light one) to read.
QColor ReadableOn(const QColor& colour, const QColor& ground);

// A colour as it shows when painted over an opaque one.
QColor PaintedOver(const QColor& colour, const QColor& under);

}  // namespace elcalc::ui
