#include "ui/standard_series.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace elcalc::ui {
namespace {

QString KeyOf(PartKind kind) {
    return kind == PartKind::Resistor ? QStringLiteral("StandardValues/resistorSeries")
                                      : QStringLiteral("StandardValues/capacitorSeries");
}

}  // namespace

StandardSeriesChoice& StandardSeriesChoice::Instance() {
    static StandardSeriesChoice choice;
    return choice;
}

std::vector<ESeries> StandardSeriesChoice::Chosen(PartKind kind) const {
    const std::span<const ESeries> defaults = DefaultSeries(kind);
    const QSettings settings(QStringLiteral("elcalc"), QStringLiteral("elcalc"));
    if (settings.status() != QSettings::NoError) return {defaults.begin(), defaults.end()};
    // Qt's settings file reads "E24,E96" as a list of two, and writes a list
    // as "E24, E96": either is read, as is a single name.
    QStringList names = settings.value(KeyOf(kind)).toStringList();
    for (QString& name : names) name = name.trimmed();
    const auto chosen = SeriesListNamed(names.join(u',').toStdString());
    if (!chosen) return {defaults.begin(), defaults.end()};
    return *chosen;
}

void StandardSeriesChoice::Choose(PartKind kind, std::vector<ESeries> series) {
    std::sort(series.begin(), series.end());
    if (!SeriesListNamed(SeriesListText(series))) return;
    QSettings settings(QStringLiteral("elcalc"), QStringLiteral("elcalc"));
    settings.setValue(KeyOf(kind), QString::fromStdString(SeriesListText(series)).split(u','));
    settings.sync();
    emit Changed();
}

}  // namespace elcalc::ui
