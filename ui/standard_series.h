#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "calc/standard_suggestion.h"
#include "ui/settings_file.h"

namespace elcalc::ui {

// The series the user stocks, one to three for resistors and for capacitors
// apart. They are the program's own: read from the settings file at their
// first use, under StandardValues/resistorSeries and
// StandardValues/capacitorSeries, and saved there as each choice is made.
// A missing file, one that cannot be a settings file, an unknown name or
// more than three give the defaults (DefaultSeries): a setting is a
// convenience, and a calculator that will not start over one is none. A
// choice that cannot be saved still holds until the program ends.
class StandardSeriesChoice : public QObject {
    Q_OBJECT

public:
    // The one choice of the program, which every window offers from, kept in
    // the user's settings file (SettingsFile::OfTheUser).
    static StandardSeriesChoice& Instance();

    explicit StandardSeriesChoice(QString settingsFile, QObject* parent = nullptr);

    // The series chosen for a kind of part, in E-number order.
    std::vector<ESeries> Chosen(PartKind kind) const;

    // Ticks or unticks one series and tells every window. The change is
    // saved as that one change (after any made before it that could not be
    // saved) to what the file holds by then, which another elcalc may have
    // written since: a change that would leave four series there or none is
    // left out, and the choice becomes what the file holds. A change that
    // would leave this program's own choice with four or none is ignored.
    void Tick(PartKind kind, ESeries series, bool ticked);

    // False once a choice of that kind could not be saved, until one is.
    bool Saved(PartKind kind) const;

    // Forgets the choice, so that its next use reads the settings file again
    // as a program starting does.
    void ReadAgainAtNextUse();

signals:
    void Changed();

private:
    std::vector<ESeries>& Own(PartKind kind) const;

    SettingsFile file_;
    // Read at the first use.
    mutable std::optional<std::array<std::vector<ESeries>, 2>> chosen_;
    // The ticks (true) and unticks not saved yet, in the order made.
    std::array<std::vector<std::pair<ESeries, bool>>, 2> unsaved_;
};

}  // namespace elcalc::ui
