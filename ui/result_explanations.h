#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <vector>

#include "calc/account.h"
#include "calc/outcome.h"

class QWidget;

namespace elcalc::ui {

// What a result tells beside it (how its free-text operands were read, the
// value its pattern hides, and under "由此可知：" the cut-off frequency and
// charging times of a time constant, Q and bandwidth, a divider's current
// and power), in the result field's tooltip, with a picture where one
// helps, and in its accessible description. It goes as soon as the field,
// or a field it was worked out from, changes.
class ResultExplanations : public QObject {
public:
    explicit ResultExplanations(QWidget* window);

    // Called once a calculation's outcome has been carried out in the
    // window, with the accounts of its results.
    void AfterCalculation(const CalcOutcome& outcome, const std::vector<ResultAccount>& accounts);

private:
    void Withdraw();

    QWidget* window_;
    QString field_;
    std::vector<QMetaObject::Connection> watches_;
};

}  // namespace elcalc::ui
