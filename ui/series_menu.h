#pragma once

#include <QMenu>

#include "calc/standard_suggestion.h"

namespace elcalc::ui {

// The "电阻系列" or "电容系列" menu: the series standard values are offered in
// for a kind of part, one to three of them (StandardSeriesChoice). The last
// one ticked cannot be unticked, and with three ticked the others wait, as
// its section line "最多三个，至少一个" says; the line ends in "（未能保存）"
// while a choice of the kind is not saved. Its entries are ticked and
// unticked with the menu left open, each tick shown at once.
class SeriesMenu : public QMenu {
public:
    SeriesMenu(PartKind kind, QWidget* parent);

    static QString Title(PartKind kind);
    // Makes `menu`, empty, such a menu: where a menu is made elsewhere.
    static void Fill(QMenu* menu, PartKind kind);
};

}  // namespace elcalc::ui
