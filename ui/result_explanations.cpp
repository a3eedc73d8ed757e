#include "ui/result_explanations.h"

#include <QStringList>
#include <QToolTip>

#include "calc/catalog.h"
#include "calc/explanation.h"
#include "ui/entry_behaviour.h"
#include "ui/explanation_pictures.h"

namespace elcalc::ui {
namespace {

QString Qt(FieldName name) {
    return QString::fromUtf8(name.Spelling().data(), static_cast<qsizetype>(name.Spelling().size()));
}

}  // namespace

ResultExplanations::ResultExplanations(QWidget* window) : QObject(window), window_(window) {}

void ResultExplanations::AfterCalculation(CalculationName calculation, std::span<const std::string_view> texts,
                                          const CalcOutcome& outcome) {
    const auto explanation = Explain(calculation, texts, outcome);
    // A calculation of the window that tells nothing leaves what another
    // told in place; one that writes the field again tells afresh.
    if (!explanation) {
        for (const CalcEffect& effect : outcome) {
            const auto* set = std::get_if<SetFieldText>(&effect);
            if (set && Qt(set->field) == field_) Withdraw();
        }
        return;
    }
    Withdraw();
    auto* field = window_->findChild<EntryField*>(Qt(explanation->field));
    if (!field) return;

    QStringList lines{QStringLiteral("由此可知：")};
    for (const ExplainedValue& line : explanation->lines) {
        lines << QString::fromStdString(line.name) + u'：' + QString::fromStdString(line.text);
    }
    QImage picture;
    const qreal ratio = field->devicePixelRatioF();
    if (explanation->charging) picture = ChargingPicture(*explanation->charging, QToolTip::palette(), ratio);
    if (explanation->impedance) picture = ImpedancePicture(*explanation->impedance, QToolTip::palette(), ratio);
    if (explanation->impedance && explanation->lines.empty()) lines << QStringLiteral("阻抗曲线：");
    field->SetToolTipPart(EntryField::ToolTipPart::Explanation, lines.join(u'\n'), picture);
    field_ = field->objectName();

    // Told of the values it was worked out from, it goes when one changes.
    const Calculation* ran = FindCalculation(calculation);
    std::vector<EntryField*> watched{field};
    if (ran) {
        for (const FieldName read : ran->reads) {
            if (auto* other = window_->findChild<EntryField*>(Qt(read))) watched.push_back(other);
        }
    }
    for (EntryField* source : watched) {
        watches_.push_back(connect(source, &EntryField::AcceptedTextChanged, this, [this] { Withdraw(); }));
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
