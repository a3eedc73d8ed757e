#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <map>
#include <vector>

#include "calc/account.h"
#include "calc/outcome.h"

class QWidget;

namespace elcalc::ui {

// What a result tells beside it (how its free-text operands were read, the
// value its pattern hides, and under "由此可知：" the cut-off frequency and
// charging times of a time constant, Q and bandwidth, a divider's current
// and power), in the result field's tooltip, with a picture where one
// helps, and in its accessible description. Each result keeps its own
// until the field is written again, or a field it was worked out from
// changes; another result of the window leaves it in place.
class ResultExplanations : public QObject {
public:
    explicit ResultExplanations(QWidget* window);

    // Called once a calculation's outcome has been carried out in the
    // window, with the accounts of its results.
    void AfterCalculation(const CalcOutcome& outcome, const std::vector<ResultAccount>& accounts);

private:
    // Takes back what the field tells, and stops watching for it.
    void Withdraw(const QString& field);

    QWidget* window_;
    // Each field that tells something, with the watches on the fields it
    // was worked out from: every result keeps its own until one changes.
    std::map<QString, std::vector<QMetaObject::Connection>> told_;
};

}  // namespace elcalc::ui
