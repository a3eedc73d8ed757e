/*
 * Supplies the icon names, the out-of-range message and the result write that the calculations
 * append to their outcomes.
 */
#include "calc/outcome.h"

#include <cmath>

namespace elcalc {

std::string_view NameOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return "Information";
    case MessageIcon::Critical: return "Critical";
    case MessageIcon::Question: return "Question";
    case MessageIcon::Exclamation: return "Exclamation";
    }
    // This is reached only for a value outside the four enumerators, which is then named
    // Information.
    return "Information";
}

ShowMessage OutOfRangeMessage() {
    return {"数值超出范围，无法计算！", MessageIcon::Exclamation, "提示"};
}

bool WriteResult(CalcOutcome& outcome, FieldName field, double result, DisplayPattern pattern) {
    // An infinity or NaN, such as one from a division by zero, becomes the message instead of
    // field text.
    if (!std::isfinite(result)) {
        outcome.push_back(OutOfRangeMessage());
        return false;
    }
    outcome.push_back(SetFieldText{field, ResultText(result, pattern), result});
    return true;
}

}  // namespace elcalc
