/*
 * Computes LC and parallel RLC resonance frequencies from field texts in µH and µF, refusing L or
 * C at or below zero. Each frequency is kept unscaled as raw text in a holder field, and
 * ScaleFrequency reads that text back to write the target field in hertz, K or M. A frequency that
 * is not finite gives only the out-of-range message and writes no field.
 */
#include "calc/resonance.h"

#include <cmath>
#include <string>

#include "numeric/value_text.h"

namespace elcalc {
namespace {

// 2π as these two calculations have always taken it.
constexpr double kTwoPi = 2 * 3.1415;

ShowMessage NeedsPositiveLc() {
    return {"电感和电容都必须大于0！", MessageIcon::Exclamation, "提示"};
}

// Keeps the unscaled frequency in its holder, then shows it ranged.
CalcOutcome HoldAndShow(double frequency, FieldName holder, FieldName target) {
    if (!std::isfinite(frequency)) return {OutOfRangeMessage()};
    std::string held = RawTextOf(frequency);
    CalcEffect shown = ScaleFrequency(held, target);
    return {SetFieldText{holder, std::move(held)}, std::move(shown)};
}

}  // namespace

CalcOutcome CalcLcSeries(std::string_view hText, std::string_view cText) {
    const double h = ValueOf(hText);
    const double c = ValueOf(cText);
    if (h <= 0 || c <= 0) return {NeedsPositiveLc()};

    // Both values are scaled from µ units to henry and farad: 1 µH with 1 µF gives s = 1e-6 and f
    // ≈ 159,160 Hz, shown as "159.16K".
    const double s = std::sqrt((h * 1e-6) * (c * 1e-6));
    const double f = 1 / (kTwoPi * s);
    return HoldAndShow(f, field::Label1_0, field::F);
}

CalcOutcome CalcRlcParallel(std::string_view lText, std::string_view uFText, std::string_view rText) {
    const double l = ValueOf(lText);
    const double c = ValueOf(uFText);
    const double r = ValueOf(rText);
    if (l <= 0 || c <= 0) return {NeedsPositiveLc()};

    const double s = std::sqrt((l * 1e-6) * (c * 1e-6));
    // The dimensionless damping term C·R²/L, with C and L both in henry/farad.
    const double k = ((c * 1e-6) * (r * r)) / (l * 1e-6);
    // k of exactly 1 passes, so d is 0 and the frequency written is 0 Hz.
    if (1 - k < 0) return {ShowMessage{"电阻太大，电路不会振荡！", MessageIcon::Exclamation, "提示"}};

    const double d = std::sqrt(1 - k);
    // The undamped frequency 1/(2π√LC) is scaled down by √(1 − CR²/L).
    const double f = Rounded(1 / (kTwoPi * s)) * d;
    return HoldAndShow(f, field::Label1_13, field::Hz);
}

std::optional<std::string> ScaledFrequencyText(std::string_view holderText) {
    const double v = ValueOf(holderText);
    if (!std::isfinite(v)) return std::nullopt;

    // The range is chosen before rounding: 999.996 shows "1,000.00".
    if (v < 1000) return ResultText(v, "###,##0.00");
    // Exactly 1,000,000 Hz stays in this range and shows "1,000.00K".
    if (v <= 1'000'000) return ResultText(v * 1e-3, "###,##0.00K");
    return ResultText(v * 1e-6, "###,##0.00M");
}

CalcEffect ScaleFrequency(std::string_view holderText, FieldName target) {
    if (auto text = ScaledFrequencyText(holderText)) return SetFieldText{target, std::move(*text)};
    return OutOfRangeMessage();
}

}  // namespace elcalc
