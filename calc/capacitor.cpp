/*
 * Three capacitor calculations each read two texts in fixed units, reject a non-positive operand
 * with a critical message, and otherwise write one result field. The time constant T is in
 * seconds, from kΩ and µF. The reactance X is in ohms, from kHz and µF. The capacitance C1 is in
 * µF, from kHz and ohms.
 */
#include "calc/capacitor.h"

#include "calc/names.h"
#include "numeric/quantity_text.h"
#include "numeric/value_text.h"

namespace elcalc {
namespace {

// 2π as the capacitor calculations have always taken it.
constexpr double kTwoPi = 2 * 3.14159;

ShowMessage BadFrequency() {
    return {"频率输入错误，频率不能小于等于0！", MessageIcon::Critical, "警告！"};
}

}  // namespace

CalcOutcome CalcTimeConstant(std::string_view rText, std::string_view cText) {
    const double r = QuantityOf(rText, FieldUnit::KiloOhm);
    const double c = QuantityOf(cText, FieldUnit::MicroFarad);
    if (r <= 0) return {ShowMessage{"电阻值输入错误，电阻不能小于等于0！", MessageIcon::Critical, "警告！"}};
    if (c <= 0) {
        return {ShowMessage{"电容值输入错误，电容值不能小于等于0！", MessageIcon::Critical, "警告！"}};
    }

    CalcOutcome outcome;
    // 10 KΩ and 100 uF give 1e4 × 1e-4 = 1 s.
    WriteResult(outcome, field::T, (r * 1e3) * (c * 1e-6), "###,##0.#######");
    return outcome;
}

CalcOutcome CalcReactance(std::string_view fText, std::string_view c1Text) {
    const double f = QuantityOf(fText, FieldUnit::KiloHertz);
    const double c1 = QuantityOf(c1Text, FieldUnit::MicroFarad);
    if (c1 <= 0) return {ShowMessage{"电容值输入错误，电容不能小于等于0！", MessageIcon::Critical, "警告！"}};
    // The capacitance is checked before the frequency, so when both are bad only the capacitance
    // message is shown.
    if (f <= 0) return {BadFrequency()};

    CalcOutcome outcome;
    // 1 kHz and 1 uF give 1 / (6.28318 × 1e3 × 1e-6), about 159.155 Ω.
    WriteResult(outcome, field::X, 1 / ((kTwoPi * (f * 1e3)) * (c1 * 1e-6)), "###,##0.000");
    return outcome;
}

CalcOutcome CalcCapacitance(std::string_view fText, std::string_view xText) {
    const double f = QuantityOf(fText, FieldUnit::KiloHertz);
    const double x = QuantityOf(xText, FieldUnit::Ohm);
    if (x <= 0) return {ShowMessage{"容抗输入错误，容抗不能小于等于0！", MessageIcon::Critical, "警告！"}};
    if (f <= 0) return {BadFrequency()};

    CalcOutcome outcome;
    // The value in farads goes through Rounded before it is scaled to µF.
    WriteResult(outcome, field::C1, Rounded(1 / ((kTwoPi * (f * 1e3)) * x)) * 1e6, kCapacitancePattern);
    return outcome;
}

}  // namespace elcalc
