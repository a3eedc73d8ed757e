/*
 * Solves the unloaded divider for Vin, Vout, R1 or R2, whichever the button asks for. Each
 * function reads its three texts with ValueOf and checks them in a fixed order. It then returns
 * either refusal messages or a result written in kDividerPattern through WriteResult. Each formula
 * applies Rounded to one factor before the rest of the arithmetic. The R1 and R2 solvers share
 * their refusals through CheckForResistor.
 */
#include "calc/divider.h"

#include <optional>

#include "calc/names.h"
#include "numeric/value_text.h"

namespace elcalc {
namespace {

// The checks R1 and R2 share, in their order; `other` is the resistor the
// calculation reads, named in its message.
std::optional<ShowMessage> CheckForResistor(double vin, double vout, double other,
                                            const char* shortedMessage) {
    // Only the first failed check is returned. For example, Vout = 0 together with Vin = 0 draws
    // the Vout question, not the Vin error.
    if (vout <= 0) return ShowMessage{"没有输出你让我算什么？", MessageIcon::Question, "问题"};
    if (other <= 0) return ShowMessage{shortedMessage, MessageIcon::Information, "提示！"};
    if (vin <= 0) return ShowMessage{"没有输入哪来的输出？", MessageIcon::Critical, "错误！"};
    if (vin < vout) {
        return ShowMessage{"此关系不成立！因为输入小于输出！", MessageIcon::Critical, "错误！"};
    }
    // Equal voltages would make Vin − Vout zero, which gives R1 = 0 and an infinite R2 in the
    // solvers below.
    if (vin == vout) return ShowMessage{"输出等于输入还用想吗？", MessageIcon::Question, "问题"};
    return std::nullopt;
}

}  // namespace

CalcOutcome CalcDividerVout(std::string_view vinText, std::string_view text1, std::string_view text2) {
    const double vin = ValueOf(vinText);
    const double r1 = ValueOf(text1);
    const double r2 = ValueOf(text2);
    // Only an exactly zero Vin is refused here.
    if (vin == 0) {
        return {ShowMessage{"没有输入哪来的输出？先指定一个输入吧。", MessageIcon::Information, "提示"}};
    }
    if (r1 <= 0) {
        return {ShowMessage{"R1短路输出等于输入，请检查R1值是否输错！", MessageIcon::Information, "提示"}};
    }
    if (r2 <= 0) {
        return {ShowMessage{"错误！R2短路输出为零！请检查R2的值！", MessageIcon::Critical, "错误！"}};
    }

    CalcOutcome outcome;
    // For example, Vin 12, R1 10 and R2 2 give 12 / 12 · 2 = 2 for Vout.
    WriteResult(outcome, field::Vout, DividerVout(Rounded(vin), r1, r2), kDividerPattern);
    return outcome;
}

double DividerVout(double roundedVin, double r1, double r2) { return roundedVin / (r1 + r2) * r2; }

CalcOutcome CalcDividerVin(std::string_view text1, std::string_view text2, std::string_view voutText) {
    const double r1 = ValueOf(text1);
    const double r2 = ValueOf(text2);
    const double vout = ValueOf(voutText);

    const ShowMessage r2Shorted{"错误！R2被短路！输出为零！无法计算！", MessageIcon::Critical, "错误！"};
    CalcOutcome outcome;
    if (r1 <= 0) {
        // With R1 shorted the input is the output: the notice is given and the
        // R2 and Vout checks are passed over, unless R2 = 0 leaves 0 / 0.
        outcome.push_back(ShowMessage{"R1被短路，Vin等于Vout！", MessageIcon::Information, "提示！"});
        // Only an exactly zero R2 turns the formula into 0 / 0. In that case the notice stays and
        // the R2 error follows it.
        if (r2 == 0) {
            outcome.push_back(r2Shorted);
            return outcome;
        }
    } else {
        if (r2 <= 0) return {r2Shorted};
        if (vout == 0) return {ShowMessage{"没有输出就不用算了吧！", MessageIcon::Exclamation, "商量一下"}};
    }

    // With R1 = 0 the formula reduces to R2 · Vout / R2 = Vout. For example, R1 10, R2 2 and Vout
    // 2 give 12 · 2 / 2 = 12.
    WriteResult(outcome, field::Vin, Rounded(r1 + r2) * vout / r2, kDividerPattern);
    return outcome;
}

CalcOutcome CalcDividerR1(std::string_view vinText, std::string_view voutText, std::string_view text2) {
    const double vin = ValueOf(vinText);
    const double vout = ValueOf(voutText);
    const double r2 = ValueOf(text2);
    if (auto refusal = CheckForResistor(vin, vout, r2, "R2短路，请修正！")) return {*refusal};

    CalcOutcome outcome;
    WriteResult(outcome, field::Text1, Rounded(vin - vout) / (vout / r2), kDividerPattern);
    return outcome;
}

CalcOutcome CalcDividerR2(std::string_view vinText, std::string_view voutText, std::string_view text1) {
    const double vin = ValueOf(vinText);
    const double vout = ValueOf(voutText);
    const double r1 = ValueOf(text1);
    if (auto refusal = CheckForResistor(vin, vout, r1, "R1短路，请修正！")) return {*refusal};

    CalcOutcome outcome;
    WriteResult(outcome, field::Text2, Rounded(vout) / ((vin - vout) / r1), kDividerPattern);
    return outcome;
}

}  // namespace elcalc
