#pragma once

#include <QFont>

class QApplication;

namespace elcalc::ui {

// The program's style, fonts and Qt's own texts: a CJK sans font for
// windows, 宋体 mapped to the installed Song-style CJK font, and Qt's
// buttons and menus in simplified Chinese.
void SetUpLook(QApplication& app);

// 宋体 at a design point size, as pixels at the design's 96 dots per inch so
// that text keeps its size relative to the twip geometry.
QFont SongFont(double points);

}  // namespace elcalc::ui
