#include "ui/standard_value_hints.h"

#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "ui/design.h"
#include "ui/entry_behaviour.h"
#include "ui/outcome_runner.h"
#include "ui/standard_series.h"

namespace elcalc::ui {
namespace {

// How often the window looks whether the tables of series just chosen are
// ready: a third of a frame, below what a user notices.
constexpr std::chrono::milliseconds kTablesLookedForAgain{5};

}  // namespace

StandardValueHints::StandardValueHints(QWidget* window) : QObject(window), window_(window) {
    connect(&StandardSeriesChoice::Instance(), &StandardSeriesChoice::Changed, this, [this] {
        PrepareTables();
        OfferAgainWhenReady();
    });
    // Once the window has its fields: the tables are made on a thread of
    // their own while the user reads the window, so that no button waits
    // for them.
    QMetaObject::invokeMethod(this, &StandardValueHints::PrepareTables, Qt::QueuedConnection);
}

// The tables the window's offers look up, in the series chosen.
void StandardValueHints::PrepareTables() {
    for (const StandardValueOffer& offer : StandardValueOffers()) {
        const auto kind = PartKindOf(offer.calculation, offer.field);
        if (kind && Field(offer.field)) PrepareStandardTables(*kind, StandardSeriesChoice::Instance().Chosen(*kind));
    }
}

EntryField* StandardValueHints::Field(FieldName name) const {
    return window_->findChild<EntryField*>(ObjectNameOf(name));
}

void StandardValueHints::AfterCalculation(CalculationName calculation, const std::vector<ResultAccount>& accounts) {
    // Whatever the calculation answers, what it offered before no longer
    // stands beside its fields.
    for (const FieldName field : StandardValueFields(calculation)) Withdraw(ObjectNameOf(field));
    for (const ResultAccount& account : accounts) {
        if (!account.standard) continue;
        EntryField* field = Field(account.field);
        if (!field) continue;
        const SetFieldText written{account.field, field->text().toStdString(), account.standard->computed};
        Offer(field, *account.standard, calculation, written);
    }
}

void StandardValueHints::Suggest(EntryField* field, CalculationName calculation, const SetFieldText& written) {
    const auto textOf = [this](FieldName name) {
        const EntryField* f = Field(name);
        return f ? f->text().toStdString() : std::string();
    };
    const auto kind = PartKindOf(calculation, written.field);
    if (!kind) return;
    const std::vector<ESeries> series = StandardSeriesChoice::Instance().Chosen(*kind);
    if (auto suggestion = SuggestStandardValues(calculation, written, textOf, series)) {
        Offer(field, std::move(*suggestion), calculation, written);
    } else {
        Withdraw(field->objectName());
    }
}

// The tables of series just chosen are made on a thread of their own: the
// offers stand as they were until the tables are ready, and the window
// answers meanwhile rather than wait for them.
void StandardValueHints::OfferAgainWhenReady() {
    for (const auto& [name, shown] : shown_) {
        const auto kind = PartKindOf(shown.calculation, shown.written.field);
        if (kind && !StandardTablesReady(*kind, StandardSeriesChoice::Instance().Chosen(*kind))) {
            QTimer::singleShot(kTablesLookedForAgain, this, &StandardValueHints::OfferAgainWhenReady);
            return;
        }
    }
    OfferAgain();
}

// The fields offered stand as they were when offered (a change withdraws
// the offer), so the offer is worked out again from the same computed value.
void StandardValueHints::OfferAgain() {
    std::vector<std::pair<QString, std::pair<CalculationName, SetFieldText>>> offered;
    for (const auto& [name, shown] : shown_) offered.push_back({name, {shown.calculation, shown.written}});
    for (const auto& [name, from] : offered) {
        if (auto* field = window_->findChild<EntryField*>(name)) Suggest(field, from.first, from.second);
    }
}

void StandardValueHints::Offer(EntryField* field, StandardSuggestion suggestion, CalculationName calculation,
                               const SetFieldText& written) {
    const QString name = field->objectName();
    Withdraw(name);

    Shown shown{std::move(suggestion), {}, calculation, written};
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
    QMenu* values = menu->addMenu(QStringLiteral("标准值"));
    AddChoices(name, values);
    AddSeriesChoice(name, values);
}

// One to three series: the last one checked cannot be unchecked, and with
// three checked the others wait. A choice the settings file did not take is
// said beside the submenu's own line, until one is saved.
void StandardValueHints::AddSeriesChoice(const QString& name, QMenu* menu) {
    const auto found = shown_.find(name);
    if (found == shown_.end()) return;
    const auto kind = PartKindOf(found->second.calculation, found->second.written.field);
    if (!kind) return;
    StandardSeriesChoice& choice = StandardSeriesChoice::Instance();
    const std::vector<ESeries> chosen = choice.Chosen(*kind);
    menu->addSeparator();
    QMenu* seriesMenu =
        menu->addMenu(choice.Saved(*kind) ? QStringLiteral("系列") : QStringLiteral("系列（未能保存）"));
    for (const ESeries series : {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96, ESeries::E192}) {
        const bool checked = std::find(chosen.begin(), chosen.end(), series) != chosen.end();
        QAction* action = seriesMenu->addAction(QString::fromUtf8(NameOf(series).data(), NameOf(series).size()));
        action->setCheckable(true);
        action->setChecked(checked);
        action->setEnabled(checked ? chosen.size() > 1 : chosen.size() < 3);
        const PartKind k = *kind;
        connect(action, &QAction::triggered, this,
                [k, series, checked] { StandardSeriesChoice::Instance().Tick(k, series, !checked); });
    }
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
