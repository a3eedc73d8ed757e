/*
 * Keeps each result field's explanation, shown in its tooltip, in step with the calculations.
 * After each outcome it withdraws what rewritten fields told, sets the first account that has an
 * explanation, and watches that account's source fields, so that any accepted edit to them
 * withdraws it. told_ maps field object names to their connections and is the only record of what
 * is being told.
 */
#include "ui/result_explanations.h"

#include <QStringList>
#include <QToolTip>

#include <algorithm>

#include "ui/entry_behaviour.h"
#include "ui/explanation_pictures.h"

namespace elcalc::ui {
namespace {

// Converts a FieldName's UTF-8 spelling into the object name that findChild looks up.
QString Qt(FieldName name) {
    return QString::fromUtf8(name.Spelling().data(), static_cast<qsizetype>(name.Spelling().size()));
}

}  // namespace

ResultExplanations::ResultExplanations(QWidget* window) : QObject(window), window_(window) {}

void ResultExplanations::AfterCalculation(const CalcOutcome& outcome, const std::vector<ResultAccount>& accounts) {
    // Only the first account with an explanation is shown; any later ones are ignored.
    const auto explained = std::find_if(accounts.begin(), accounts.end(),
                                        [](const ResultAccount& a) { return a.explanation.has_value(); });
    // A field the calculation writes tells afresh, or nothing; what other
    // results tell stays.
    for (const CalcEffect& effect : outcome) {
        // Runs before the check for an explanation, so a calculation that explains nothing still
        // clears the old explanations of the fields it wrote.
        if (const auto* set = std::get_if<SetFieldText>(&effect)) Withdraw(Qt(set->field));
    }
    if (explained == accounts.end()) return;
    const Explanation& explanation = *explained->explanation;
    auto* field = window_->findChild<EntryField*>(Qt(explanation.field));
    if (!field) return;
    const QString name = field->objectName();
    // Withdraws again in case the explained field was not among the written ones, so its old
    // watches go before new ones are added.
    Withdraw(name);

    QStringList lines;
    for (const std::string& line : ExplanationLines(explanation)) lines << QString::fromStdString(line);
    QImage picture;
    const qreal ratio = field->devicePixelRatioF();
    if (explanation.charging) picture = ChargingPicture(*explanation.charging, QToolTip::palette(), ratio);
    // When both a charging and an impedance picture apply, the impedance picture is assigned last
    // and wins.
    if (explanation.impedance) picture = ImpedancePicture(*explanation.impedance, QToolTip::palette(), ratio);
    field->SetToolTipPart(EntryField::ToolTipPart::Explanation, lines.join(u'\n'), picture);

    // Told of the values it was worked out from, it goes when one changes.
    std::vector<QMetaObject::Connection>& watches = told_[name];
    // told_[name] has already created the entry, so the field counts as telling even when none of
    // its sources is found.
    for (const FieldName watched : explained->dependsOn) {
        if (auto* source = window_->findChild<EntryField*>(Qt(watched))) {
            watches.push_back(
                connect(source, &EntryField::AcceptedTextChanged, this, [this, name] { Withdraw(name); }));
        }
    }
}

void ResultExplanations::Withdraw(const QString& name) {
    const auto told = told_.find(name);
    // A name without a record is left alone, and its tooltip part is not cleared.
    if (told == told_.end()) return;
    // Disconnects before erasing, so no watch outlives its record and calls Withdraw again for
    // nothing.
    for (const QMetaObject::Connection& watch : told->second) disconnect(watch);
    told_.erase(told);
    if (auto* field = window_->findChild<EntryField*>(name)) {
        field->SetToolTipPart(EntryField::ToolTipPart::Explanation, {});
    }
}

}  // namespace elcalc::ui
