#include "ui/standard_value_hints.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <array>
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

constexpr std::array kEverySeries{ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96, ESeries::E192};

// How far in from either side of its line the style draws a section's text.
constexpr int kSectionTextInset = 5;

QString SeriesTitle(PartKind kind) {
    return kind == PartKind::Resistor ? QStringLiteral("电阻系列") : QStringLiteral("电容系列");
}

QString SectionLine(bool saved) {
    return saved ? QStringLiteral("最多三个，至少一个") : QStringLiteral("最多三个，至少一个（未能保存）");
}

// Keeps a menu open while its checkable entries are ticked and unticked:
// a release of the left button over one, or Return, Enter or Space on the
// one active, triggers it and goes no further, where QMenu would trigger it
// and close. Other entries, and other keys, are the menu's as ever.
class KeptOpenWhileTicking : public QObject {
public:
    explicit KeptOpenWhileTicking(QMenu* menu) : QObject(menu), menu_(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != menu_) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A release counts only after a press in this menu, as QMenu
            // counts it: not the end of the press that opened it.
            pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return false;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !std::exchange(pressed_, false)) return false;
            return Tick(menu_->actionAt(mouse->position().toPoint()));
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const int k = key->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Space) return false;
            return Tick(menu_->activeAction());
        }
        default: return false;
        }
    }

private:
    static bool Tick(QAction* action) {
        if (!action || !action->isCheckable() || !action->isEnabled() || action->isSeparator()) return false;
        action->trigger();
        return true;
    }

    QMenu* menu_;
    bool pressed_ = false;
};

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

void StandardValueHints::FieldsMade() {
    for (const StandardValueOffer& offer : StandardValueOffers()) {
        const auto kind = PartKindOf(offer.calculation, offer.field);
        EntryField* field = Field(offer.field);
        if (!kind || !field) continue;
        const QString name = field->objectName();
        kinds_.insert_or_assign(name, *kind);
        field->SetContextMenuExtension([this, name](QMenu* menu) { AddSubmenu(name, menu); });
    }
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

    field->SetOffer([this, name](QMenu* menu) { AddChoices(name, menu); });
    ShowChoicesAgain(name);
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
    ShowChoicesAgain(name);
}

// The submenu stands in every field offered, offer or none: the series can
// be chosen before the first calculation.
void StandardValueHints::AddSubmenu(const QString& name, QMenu* menu) {
    const auto kind = kinds_.find(name);
    if (kind == kinds_.end()) return;
    menu->addSeparator();
    QMenu* values = menu->addMenu(QStringLiteral("标准值"));
    // Without values, the line before the series is not shown.
    QAction* separator = values->addSeparator();
    AddChoices(name, values, separator);
    AddSeriesChoice(kind->second, values);
    openValues_ = values;
    openFor_ = name;
    seriesSeparator_ = separator;
}

void StandardValueHints::ShowChoicesAgain(const QString& name) {
    if (!openValues_ || !seriesSeparator_ || openFor_ != name) return;
    for (QAction* action : openValues_->actions()) {
        if (action == seriesSeparator_) break;
        openValues_->removeAction(action);
        action->deleteLater();
    }
    AddChoices(name, openValues_, seriesSeparator_);
}

// One to three series: the last one checked cannot be unchecked, and with
// three checked the others wait, as the section line says. A choice the
// settings file did not take is said there too, until one is saved. The
// menu stays open as series are ticked, each tick shown at once.
void StandardValueHints::AddSeriesChoice(PartKind kind, QMenu* menu) {
    QMenu* seriesMenu = menu->addMenu(SeriesTitle(kind));
    QAction* section = seriesMenu->addSection(SectionLine(true));
    // QMenu sizes a section by its entries, not by its text, which the style
    // draws 5 px in from either side: the menu is made wide enough for the
    // longer line from the start, so that it neither clips nor grows.
    const QStyle* style = seriesMenu->style();
    const int frame = 2 * (style->pixelMetric(QStyle::PM_MenuHMargin, nullptr, seriesMenu) +
                           style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, seriesMenu));
    seriesMenu->setMinimumWidth(seriesMenu->fontMetrics().horizontalAdvance(SectionLine(false)) + 2 * kSectionTextInset +
                                frame);
    std::vector<std::pair<ESeries, QAction*>> entries;
    for (const ESeries series : kEverySeries) {
        QAction* action = seriesMenu->addAction(QString::fromUtf8(NameOf(series).data(), NameOf(series).size()));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [kind, series](bool ticked) { StandardSeriesChoice::Instance().Tick(kind, series, ticked); });
        entries.emplace_back(series, action);
    }
    const auto show = [kind, section, entries] {
        const StandardSeriesChoice& choice = StandardSeriesChoice::Instance();
        const std::vector<ESeries> chosen = choice.Chosen(kind);
        section->setText(SectionLine(choice.Saved(kind)));
        for (const auto& [series, action] : entries) {
            const bool checked = std::find(chosen.begin(), chosen.end(), series) != chosen.end();
            action->setChecked(checked);
            action->setEnabled(checked ? chosen.size() > 1 : chosen.size() < 3);
        }
    };
    show();
    connect(&StandardSeriesChoice::Instance(), &StandardSeriesChoice::Changed, seriesMenu, show);
    // A tick the choice did not take is taken back.
    for (const auto& entry : entries) connect(entry.second, &QAction::triggered, seriesMenu, show);
    new KeptOpenWhileTicking(seriesMenu);
}

void StandardValueHints::AddChoices(const QString& name, QMenu* menu, QAction* before) {
    const auto found = shown_.find(name);
    if (found == shown_.end()) return;
    for (const StandardChoice& choice : found->second.suggestion.choices) {
        if (choice.writes.empty()) continue;
        const CalcOutcome writes(choice.writes.begin(), choice.writes.end());
        auto* action = new QAction(QString::fromStdString(choice.line), menu);
        connect(action, &QAction::triggered, this, [this, writes] { CarryOut(window_, writes); });
        menu->insertAction(before, action);
    }
}

}  // namespace elcalc::ui
