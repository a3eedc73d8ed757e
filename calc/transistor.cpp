/*
 * Works out β = Icmax / Ib into field β, or returns a message for the first input at or below 0.
 */
#include "calc/transistor.h"

#include "calc/names.h"
#include "numeric/value_text.h"

namespace elcalc {

CalcOutcome CalcBeta(std::string_view icmax, std::string_view ib) {
    const double collector = ValueOf(icmax);
    const double base = ValueOf(ib);
    if (collector <= 0) {
        return {ShowMessage{"请在Icmax输入一个大于0的数字！", MessageIcon::Information, "提示"}};
    }
    // Ib is checked only after Icmax, so only one message ever shows.
    if (base <= 0) {
        return {ShowMessage{"请在Ib处输入一个大于0的数字！", MessageIcon::Information, "提示"}};
    }
    CalcOutcome outcome;
    WriteResult(outcome, field::Beta, collector / base, "###,##0.000");
    return outcome;
}

}  // namespace elcalc
