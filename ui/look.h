#pragma once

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

// 宋体 at a point size, as pixels at the 96 dots per inch the twip geometry
// was laid out for, so that text keeps its size relative to the controls.
QFont SongFont(double points);

}  // namespace elcalc::ui
