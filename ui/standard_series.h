#pragma once

#include <QObject>
#include <vector>

#include "calc/standard_suggestion.h"

namespace elcalc::ui {

// The series the user stocks, one to three for resistors and for capacitors
// apart, remembered across runs in QSettings("elcalc", "elcalc") under
// StandardValues/resistorSeries and StandardValues/capacitorSeries. A
// missing or unreadable settings file, an unknown name or more than three
// give the defaults (DefaultSeries), never a message: a setting is a
// convenience, and a calculator that will not start over one is none.
class StandardSeriesChoice : public QObject {
    Q_OBJECT

public:
    // The one choice of the program, which every window offers from.
    static StandardSeriesChoice& Instance();

    // The series chosen for a kind of part, in E-number order, as the
    // settings hold them now.
    std::vector<ESeries> Chosen(PartKind kind) const;

    // Remembers a choice of one to three series and tells every window;
    // anything else is ignored.
    void Choose(PartKind kind, std::vector<ESeries> series);

signals:
    void Changed();
};

}  // namespace elcalc::ui
