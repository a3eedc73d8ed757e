/*
 * Solves a pair of parallel resistors for the combined value or for either resistor. Each function
 * reads its texts with ValueOf and refuses impossible inputs with a message. Otherwise it writes
 * the result in kParallelPattern through WriteResult, rounding the product with Rounded before
 * dividing.
 */
#include "calc/parallel.h"

#include <variant>

#include "calc/names.h"
#include "numeric/value_text.h"

namespace elcalc {
CalcOutcome CalcParallel(std::string_view r1Text, std::string_view r2Text) {
    const double r1 = ValueOf(r1Text);
    const double r2 = ValueOf(r2Text);
    if (r1 <= 0) return {ShowMessage{"R1输入错误，R1不能小于等于0！", MessageIcon::Critical, "警告！"}};
    if (r2 <= 0) return {ShowMessage{"R2输入错误，R2不能小于等于0！", MessageIcon::Critical, "警告！"}};

    CalcOutcome outcome;
    // For example, R1 6 and R2 3 give 18 / 9 = 2.
    WriteResult(outcome, field::RParallel, Rounded(r1 * r2) / (r1 + r2), kParallelPattern);
    return outcome;
}

CalcOutcome CalcParallelR2(std::string_view r1Text, std::string_view rpText) {
    const double r1 = ValueOf(r1Text);
    const double rp = ValueOf(rpText);
    // Requiring Rp below R1 keeps R1 − Rp above zero. For example, R1 6 and Rp 2 give 12 / 4 = 3.
    if (rp >= r1) return {ShowMessage{"错误！R并不能大于或等于R1", MessageIcon::Critical, "错误！"}};

    CalcOutcome outcome;
    WriteResult(outcome, field::R2, Rounded(r1 * rp) / (r1 - rp), kParallelPattern);
    return outcome;
}

CalcOutcome CalcParallelR1(std::string_view r2Text, std::string_view rpText) {
    const double r2 = ValueOf(r2Text);
    const double rp = ValueOf(rpText);
    const ShowMessage badInput{"R2或R并的值输入错误", MessageIcon::Exclamation, "警告！"};

    CalcOutcome outcome;
    // A zero R2 skips the Rp < R2 check.
    if (r2 == 0) {
        // A zero R2 is questioned, not rejected: the calculation goes on.
        outcome.push_back(ShowMessage{"你确定R2为零吗？", MessageIcon::Question, "提问！"});
        if (rp == 0) {
            // 0 / 0: there is no R1 to write.
            outcome.push_back(badInput);
            return outcome;
        }
    } else if (rp >= r2) {
        return {ShowMessage{"错误！R并不能大于或等于R2", MessageIcon::Critical, "错误！"}};
    }

    // A false return means the out-of-range message has already been appended and back() is not a
    // SetFieldText. Returning here keeps the std::get below from throwing.
    if (!WriteResult(outcome, field::R1, Rounded(r2 * rp) / (r2 - rp), kParallelPattern)) return outcome;

    const auto& written = std::get<SetFieldText>(outcome.back());
    // The check reads the written text back, so a result that the pattern shows as zero or less
    // also draws the warning after it.
    if (ValueOf(written.text) <= 0) outcome.push_back(badInput);
    return outcome;
}

}  // namespace elcalc
