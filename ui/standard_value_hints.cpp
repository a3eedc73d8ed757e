#include "ui/standard_value_hints.h"

#include <QMenu>
#include <algorithm>
#include <string>
#include <utility>

#include "ui/design.h"
#include "ui/entry_behaviour.h"
#include "ui/outcome_runner.h"

namespace elcalc::ui {

StandardValueHints::StandardValueHints(QWidget* window) : QObject(window), window_(window) {}

EntryField* StandardValueHints::Field(FieldName name) const {
    return window_->findChild<EntryField*>(ObjectNameOf(name));
}

void StandardValueHints::AfterCalculation(CalculationName calculation, const CalcOutcome& outcome) {
    const std::vector<FieldName> offered = StandardValueFields(calculation);
    // Whatever the calculation answers, what it offered before no longer
    // stands beside its fields.
    for (const FieldName field : offered) Withdraw(ObjectNameOf(field));

    const auto textOf = [this](FieldName name) {
        const EntryField* field = Field(name);
        return field ? field->text().toStdString() : std::string();
    };
    for (const CalcEffect& effect : outcome) {
        const auto* set = std::get_if<SetFieldText>(&effect);
        if (!set || std::find(offered.begin(), offered.end(), set->field) == offered.end()) continue;
        EntryField* field = Field(set->field);
        if (!field) continue;
        if (auto suggestion = SuggestStandardValues(calculation, *set, textOf)) {
            Offer(field, std::move(*suggestion));
        }
    }
}

void StandardValueHints::Offer(EntryField* field, StandardSuggestion suggestion) {
    const QString name = field->objectName();
    Withdraw(name);

    Shown shown{std::move(suggestion), {}};
    field->SetToolTipPart(EntryField::ToolTipPart::StandardValues, QString::fromStdString(shown.suggestion.text));

    // The offer follows the changes that stand: an edit the field refused,
    // or an input method's composition still going on, leaves it in place.
    const auto watch = [this, name, &shown](EntryField* watched) {
        if (!watched) return;
        shown.watches.push_back(
            connect(watched, &EntryField::AcceptedTextChanged, this, [this, name] { Withdraw(name); }));
    };
    watch(field);
    for (const FieldName other : shown.suggestion.dependsOn) watch(Field(other));
    shown_.insert_or_assign(name, std::move(shown));

    // The hook asks for the offer each time the menu opens, so setting it
    // again for a field offered before changes nothing.
    field->SetContextMenuExtension([this, name](QMenu* menu) { AddSubmenu(name, menu); });
    field->SetOffer([this, name](QMenu* menu) { AddChoices(name, menu); });
}

void StandardValueHints::Withdraw(const QString& name) {
    const auto found = shown_.find(name);
    if (found == shown_.end()) return;
    Shown shown = std::move(found->second);
    shown_.erase(found);
    for (const QMetaObject::Connection& watch : shown.watches) disconnect(watch);
    if (auto* field = window_->findChild<EntryField*>(name)) {
        field->SetToolTipPart(EntryField::ToolTipPart::StandardValues, {});
        field->SetOffer({});
    }
}

void StandardValueHints::AddSubmenu(const QString& name, QMenu* menu) {
    if (!shown_.contains(name)) return;
    menu->addSeparator();
    AddChoices(name, menu->addMenu(QStringLiteral("标准值")));
}

void StandardValueHints::AddChoices(const QString& name, QMenu* menu) {
    const auto found = shown_.find(name);
    if (found == shown_.end()) return;
    for (const StandardChoice& choice : found->second.suggestion.choices) {
        if (choice.writes.empty()) continue;
        const CalcOutcome writes(choice.writes.begin(), choice.writes.end());
        menu->addAction(QString::fromStdString(choice.line), this, [this, writes] { CarryOut(window_, writes); });
    }
}

}  // namespace elcalc::ui
