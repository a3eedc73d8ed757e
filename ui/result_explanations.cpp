#include "ui/result_explanations.h"

#include <QStringList>
#include <QToolTip>

#include <algorithm>

#include "ui/entry_behaviour.h"
#include "ui/explanation_pictures.h"

namespace elcalc::ui {
namespace {

QString Qt(FieldName name) {
    return QString::fromUtf8(name.Spelling().data(), static_cast<qsizetype>(name.Spelling().size()));
}

}  // namespace

ResultExplanations::ResultExplanations(QWidget* window) : QObject(window), window_(window) {}

void ResultExplanations::AfterCalculation(const CalcOutcome& outcome, const std::vector<ResultAccount>& accounts) {
    const auto explained = std::find_if(accounts.begin(), accounts.end(),
                                        [](const ResultAccount& a) { return a.explanation.has_value(); });
    // A calculation of the window that tells nothing leaves what another
    // told in place; one that writes the field again tells afresh.
    if (explained == accounts.end()) {
        for (const CalcEffect& effect : outcome) {
            const auto* set = std::get_if<SetFieldText>(&effect);
            if (set && Qt(set->field) == field_) Withdraw();
        }
        return;
    }
    Withdraw();
    const Explanation& explanation = *explained->explanation;
    auto* field = window_->findChild<EntryField*>(Qt(explanation.field));
    if (!field) return;

    QStringList lines;
    for (const std::string& line : ExplanationLines(explanation)) lines << QString::fromStdString(line);
    QImage picture;
    const qreal ratio = field->devicePixelRatioF();
    if (explanation.charging) picture = ChargingPicture(*explanation.charging, QToolTip::palette(), ratio);
    if (explanation.impedance) picture = ImpedancePicture(*explanation.impedance, QToolTip::palette(), ratio);
    field->SetToolTipPart(EntryField::ToolTipPart::Explanation, lines.join(u'\n'), picture);
    field_ = field->objectName();

    // Told of the values it was worked out from, it goes when one changes.
    for (const FieldName watched : explained->dependsOn) {
        if (auto* source = window_->findChild<EntryField*>(Qt(watched))) {
            watches_.push_back(connect(source, &EntryField::AcceptedTextChanged, this, [this] { Withdraw(); }));
        }
    }
}

void ResultExplanations::Withdraw() {
    for (const QMetaObject::Connection& watch : watches_) disconnect(watch);
    watches_.clear();
    if (field_.isEmpty()) return;
    if (auto* field = window_->findChild<EntryField*>(field_)) {
        field->SetToolTipPart(EntryField::ToolTipPart::Explanation, {});
    }
    field_.clear();
}

}  // namespace elcalc::ui
