#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <span>
#include <string_view>
#include <vector>

#include "calc/names.h"
#include "calc/outcome.h"

class QWidget;

namespace elcalc::ui {

// What a result tells next (the cut-off frequency and charging times of a
// time constant, Q and bandwidth, a divider's current and power), under
// "由此可知：" in the result field's tooltip, with a picture where one helps,
// and in its accessible description. It goes as soon as the field, or a
// field it was worked out from, changes.
class ResultExplanations : public QObject {
public:
    explicit ResultExplanations(QWidget* window);

    // Called once a calculation's outcome has been carried out in the
    // window, with the texts the calculation read.
    void AfterCalculation(CalculationName calculation, std::span<const std::string_view> texts,
                          const CalcOutcome& outcome);

private:
    void Withdraw();

    QWidget* window_;
    QString field_;
    std::vector<QMetaObject::Connection> watches_;
};

}  // namespace elcalc::ui
