#include "ui/account_presenter.h"

#include <QHelpEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>
#include <chrono>
#include <string>
#include <utility>

#include "ui/account_panel.h"
#include "ui/account_tool_tip.h"
#include "ui/design.h"
#include "ui/entry_field.h"
#include "ui/explanation_pictures.h"
#include "ui/offer_cue.h"
#include "ui/outcome_runner.h"
#include "ui/series_menu.h"
#include "ui/standard_series.h"

namespace elcalc::ui {
namespace {

// How often the window looks whether the tables of series just chosen are
// ready: a third of a frame, below what a user notices.
constexpr std::chrono::milliseconds kTablesLookedForAgain{5};

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

AccountPresenter::AccountPresenter(QWidget* window) : QObject(window), window_(window) {
    connect(&StandardSeriesChoice::Instance(), &StandardSeriesChoice::Changed, this, [this] {
        PrepareTables();
        OfferAgainWhenReady();
    });
    // Once the window has its fields: the tables are made on a thread of
    // their own while the user reads the window, so that no button waits
    // for them.
    QMetaObject::invokeMethod(this, &AccountPresenter::PrepareTables, Qt::QueuedConnection);
}

EntryField* AccountPresenter::Field(FieldName name) const {
    return window_->findChild<EntryField*>(ObjectNameOf(name));
}

EntryField* AccountPresenter::Field(const QString& name) const { return window_->findChild<EntryField*>(name); }

void AccountPresenter::FieldsMade() {
    for (const StandardValueOffer& offer : StandardValueOffers()) {
        const auto kind = PartKindOf(offer.calculation, offer.field);
        if (EntryField* field = Field(offer.field); kind && field) kinds_.insert_or_assign(field->objectName(), *kind);
    }
    for (EntryField* field : window_->findChildren<EntryField*>()) {
        const QString name = field->objectName();
        field->installEventFilter(this);
        field->SetContextMenuExtension([this, name](QMenu* menu) { AddEntries(name, menu); });
        connect(field, &EntryField::MarkShownChanged, this, [this, name] { Dress(name); });
        connect(field, &EntryField::DetailsAsked, this, [this, name] { OpenPanel(name); });
    }
}

// The tables the window's offers look up, in the series chosen.
void AccountPresenter::PrepareTables() {
    for (const StandardValueOffer& offer : StandardValueOffers()) {
        const auto kind = PartKindOf(offer.calculation, offer.field);
        if (kind && Field(offer.field)) PrepareStandardTables(*kind, StandardSeriesChoice::Instance().Chosen(*kind));
    }
}

void AccountPresenter::AfterCalculation(CalculationName calculation, const CalcOutcome& outcome,
                                        const std::vector<ResultAccount>& accounts) {
    // A field the calculation writes tells afresh, or nothing; whatever the
    // calculation answers, what it offered before no longer stands beside
    // its fields; what other results tell stays.
    for (const CalcEffect& effect : outcome) {
        if (const auto* set = std::get_if<SetFieldText>(&effect)) Withdraw(ObjectNameOf(set->field));
    }
    for (const FieldName field : StandardValueFields(calculation)) WithdrawOffer(ObjectNameOf(field));
    for (const ResultAccount& account : accounts) {
        if (EntryField* field = Field(account.field)) Present(field, account, calculation);
    }
}

void AccountPresenter::Present(EntryField* field, const ResultAccount& account, CalculationName calculation) {
    const QString name = field->objectName();
    Withdraw(name);
    Standing standing;
    if (account.explanation) {
        const Explanation& explanation = *account.explanation;
        for (const std::string& line : ExplanationLines(explanation)) standing.explanation << Text(line);
        const qreal ratio = field->devicePixelRatioF();
        if (explanation.charging) {
            standing.picture = ChargingPicture(*explanation.charging, QToolTip::palette(), ratio);
            standing.pictureName = QStringLiteral("充电曲线");
        }
        if (explanation.impedance) {
            standing.picture = ImpedancePicture(*explanation.impedance, QToolTip::palette(), ratio);
            standing.pictureName = QStringLiteral("阻抗曲线");
        }
    }
    if (account.standard) {
        standing.offer = Offer{*account.standard, calculation,
                               SetFieldText{account.field, field->text().toStdString(), account.standard->computed}};
    }
    if (standing.explanation.isEmpty() && !standing.offer) return;
    // The account follows the changes that stand: an edit the field refused,
    // or an input method's composition still going on, leaves it in place.
    for (const FieldName watched : account.dependsOn) {
        if (EntryField* source = Field(watched)) {
            standing.watches.push_back(
                connect(source, &EntryField::AcceptedTextChanged, this, [this, name] { Withdraw(name); }));
        }
    }
    standing_.insert_or_assign(name, std::move(standing));
    Dress(name);
}

void AccountPresenter::Withdraw(const QString& name) {
    const auto found = standing_.find(name);
    if (found == standing_.end()) return;
    for (const QMetaObject::Connection& watch : found->second.watches) disconnect(watch);
    standing_.erase(found);
    Dress(name);
}

void AccountPresenter::WithdrawOffer(const QString& name) {
    const auto found = standing_.find(name);
    if (found == standing_.end() || !found->second.offer) return;
    found->second.offer.reset();
    if (found->second.explanation.isEmpty()) {
        Withdraw(name);
    } else {
        Dress(name);
    }
}

ToolTipContent AccountPresenter::ContentOf(const QString& name) const {
    ToolTipContent content;
    const EntryField* field = Field(name);
    // The whole text leads only while the mark says that it goes on.
    if (field && field->MarkShown()) content.wholeText = field->text();
    const auto found = standing_.find(name);
    if (found == standing_.end()) return content;
    const Standing& standing = found->second;
    content.explanation = standing.explanation;
    content.picture = standing.picture;
    if (standing.offer) {
        content.standard << QStringLiteral("标准值：");
        for (const StandardChoice& choice : standing.offer->suggestion.choices) content.standard << Text(choice.shown);
    }
    return content;
}

void AccountPresenter::Dress(const QString& name) {
    EntryField* field = Field(name);
    if (!field) return;
    const ToolTipContent content = ContentOf(name);
    const bool standing = standing_.contains(name);
    if (content.Empty()) {
        if (const auto own = own_.find(name); own != own_.end()) {
            field->setToolTip(own->second.toolTip);
            field->setAccessibleDescription(own->second.description);
            own_.erase(own);
        }
    } else {
        if (!own_.contains(name)) own_[name] = {field->toolTip(), field->accessibleDescription()};
        field->setToolTip(WholeToolTip(content));
        // The description holds what the tooltip tells but the whole text,
        // which is the field's own, and says what the cue is before the
        // standard values it opens.
        QStringList described = content.explanation;
        if (standing) described << OfferCue::Says();
        described << content.standard;
        field->setAccessibleDescription(standing ? described.join(u'\n') : own_[name].description);
    }
    field->SetCue(standing);
    if (panel_ && panelFor_ == name) {
        if (standing || field->CutOff()) {
            FillPanel(name);
        } else {
            panel_->close();
        }
    }
    ShowChoicesAgain(name);
}

// The tables of series just chosen are made on a thread of their own: the
// offers stand as they were until the tables are ready, and the window
// answers meanwhile rather than wait for them.
void AccountPresenter::OfferAgainWhenReady() {
    for (const auto& [name, standing] : standing_) {
        if (!standing.offer) continue;
        const auto kind = PartKindOf(standing.offer->calculation, standing.offer->written.field);
        if (kind && !StandardTablesReady(*kind, StandardSeriesChoice::Instance().Chosen(*kind))) {
            QTimer::singleShot(kTablesLookedForAgain, this, &AccountPresenter::OfferAgainWhenReady);
            return;
        }
    }
    OfferAgain();
}

// The fields offered stand as they were when offered (a change withdraws
// the account), so the offer is worked out again from the same computed
// value.
void AccountPresenter::OfferAgain() {
    const auto textOf = [this](FieldName name) {
        const EntryField* f = Field(name);
        return f ? f->text().toStdString() : std::string();
    };
    std::vector<QString> offered;
    for (const auto& [name, standing] : standing_) {
        if (standing.offer) offered.push_back(name);
    }
    for (const QString& name : offered) {
        Offer& offer = *standing_.at(name).offer;
        const auto kind = PartKindOf(offer.calculation, offer.written.field);
        if (!kind) continue;
        const std::vector<ESeries> series = StandardSeriesChoice::Instance().Chosen(*kind);
        if (auto suggestion = SuggestStandardValues(offer.calculation, offer.written, textOf, series)) {
            offer.suggestion = std::move(*suggestion);
            Dress(name);
        } else {
            WithdrawOffer(name);
        }
    }
}

void AccountPresenter::OpenPanel(const QString& name) {
    EntryField* field = Field(name);
    if (!field || (!standing_.contains(name) && !field->CutOff())) return;
    if (panel_) panel_->close();
    panel_ = new AccountPanel(field);
    panel_->setAttribute(Qt::WA_DeleteOnClose);
    panelFor_ = name;
    FillPanel(name);
    panel_->Open();
}

void AccountPresenter::FillPanel(const QString& name) {
    EntryField* field = Field(name);
    if (!panel_ || !field) return;
    std::vector<AccountLine> lines;
    if (field->CutOff()) lines.push_back({field->text(), {}, {}, {}});
    if (const auto found = standing_.find(name); found != standing_.end()) {
        const Standing& standing = found->second;
        for (const QString& line : standing.explanation) lines.push_back({line, {}, {}, {}});
        if (!standing.picture.isNull()) lines.push_back({standing.pictureName, {}, {}, standing.picture});
        if (standing.offer) {
            lines.push_back({QStringLiteral("标准值："), {}, {}, {}});
            for (const StandardChoice& choice : standing.offer->suggestion.choices) {
                AccountLine line{Text(choice.line), Text(choice.copied), {}, {}};
                if (!choice.writes.empty()) {
                    const CalcOutcome writes(choice.writes.begin(), choice.writes.end());
                    line.choose = [this, writes] { CarryOut(window_, writes); };
                }
                lines.push_back(std::move(line));
            }
        }
    }
    panel_->SetLines(std::move(lines));
    if (const auto kind = kinds_.find(name); kind != kinds_.end()) {
        const PartKind partKind = kind->second;
        panel_->SetSeriesEntry(SeriesMenu::Title(partKind), [partKind](QMenu* menu) { SeriesMenu::Fill(menu, partKind); });
    }
}

void AccountPresenter::AddEntries(const QString& name, QMenu* menu) {
    EntryField* field = Field(name);
    if (field && (standing_.contains(name) || field->CutOff())) {
        // First, where the whole account is looked for.
        auto* details = new QAction(QStringLiteral("详情…"), menu);
        // Opened once the menu is gone: a popup opened while the menu still
        // closes would give the focus back to the menu, not to the field.
        connect(details, &QAction::triggered, menu, [this, menu, name] {
            connect(menu, &QObject::destroyed, this, [this, name] { OpenPanel(name); });
        });
        QAction* first = menu->actions().value(0);
        menu->insertAction(first, details);
        if (first) menu->insertSeparator(first);
    }
    // The values stand in every field offered, offer or none: the series can
    // be chosen before the first calculation.
    const auto kind = kinds_.find(name);
    if (kind == kinds_.end()) return;
    menu->addSeparator();
    QMenu* values = menu->addMenu(QStringLiteral("标准值"));
    // Without values, the line before the series is not shown.
    QAction* separator = values->addSeparator();
    AddChoices(name, values, separator);
    values->addMenu(new SeriesMenu(kind->second, values));
    openValues_ = values;
    openFor_ = name;
    seriesSeparator_ = separator;
}

void AccountPresenter::ShowChoicesAgain(const QString& name) {
    if (!openValues_ || !seriesSeparator_ || openFor_ != name) return;
    for (QAction* action : openValues_->actions()) {
        if (action == seriesSeparator_) break;
        openValues_->removeAction(action);
        action->deleteLater();
    }
    AddChoices(name, openValues_, seriesSeparator_);
}

void AccountPresenter::AddChoices(const QString& name, QMenu* menu, QAction* before) {
    const auto found = standing_.find(name);
    if (found == standing_.end() || !found->second.offer) return;
    for (const StandardChoice& choice : found->second.offer->suggestion.choices) {
        if (choice.writes.empty()) continue;
        const CalcOutcome writes(choice.writes.begin(), choice.writes.end());
        auto* action = new QAction(Text(choice.line), menu);
        connect(action, &QAction::triggered, this, [this, writes] { CarryOut(window_, writes); });
        menu->insertAction(before, action);
    }
}

bool AccountPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return false;
    auto* field = qobject_cast<EntryField*>(watched);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (!field || field->OnCue(help->pos())) return false;
    const ToolTipContent content = ContentOf(field->objectName());
    if (content.Empty()) return false;
    ShowAccountToolTip(field, help->globalPos(), content);
    return true;
}

}  // namespace elcalc::ui
