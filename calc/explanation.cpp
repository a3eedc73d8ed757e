#include "calc/explanation.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

#include "numeric/quantity_text.h"
#include "numeric/value_text.h"

namespace elcalc {
namespace {

constexpr double kPi = 3.14159;

// The prefixes each unit is written with, as the program spells its units.
std::vector<std::pair<int, std::string>> PrefixesOf(std::string_view unit) {
    if (unit == "s") return {{-9, "纳秒"}, {-6, "微秒"}, {-3, "毫秒"}, {0, "秒"}};
    if (unit == "Hz") return {{-3, "mHz"}, {0, "Hz"}, {3, "KHz"}, {6, "MHz"}, {9, "GHz"}};
    if (unit == "Ω") return {{-3, "mΩ"}, {0, "Ω"}, {3, "KΩ"}, {6, "MΩ"}, {9, "GΩ"}};
    if (unit == "A") return {{-9, "nA"}, {-6, "uA"}, {-3, "mA"}, {0, "A"}, {3, "KA"}};
    if (unit == "W") return {{-9, "nW"}, {-6, "uW"}, {-3, "mW"}, {0, "W"}, {3, "KW"}, {6, "MW"}};
    return {{0, std::string(unit)}};
}

// Three significant digits, no exponent.
std::string ThreeDigits(double value) {
    if (value == 0) return "0";
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 2 - magnitude);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Rounded to three significant digits.
double ToThreeDigits(double value) {
    if (value == 0 || !std::isfinite(value)) return value;
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, 2 - magnitude);
    return std::round(value * scale) / scale;
}

std::optional<double> WrittenValue(const CalcOutcome& outcome, FieldName field) {
    for (const CalcEffect& effect : outcome) {
        if (const auto* set = std::get_if<SetFieldText>(&effect); set && set->field == field && set->value) {
            return *set->value;
        }
    }
    return std::nullopt;
}

std::optional<std::string> HeldText(const CalcOutcome& outcome, FieldName holder) {
    for (const CalcEffect& effect : outcome) {
        if (const auto* set = std::get_if<SetFieldText>(&effect); set && set->field == holder) return set->text;
    }
    return std::nullopt;
}

class Lines {
public:
    explicit Lines(FieldName field) : explanation_{field, {}, {}, {}} {}

    void Add(std::string name, double value, std::string unit) {
        // Nothing that is not finite is ever shown.
        if (!std::isfinite(value)) return;
        std::string text = ValueText(value, unit);
        explanation_.lines.push_back({std::move(name), value, std::move(unit), std::move(text)});
    }

    std::optional<Explanation> Done() {
        if (explanation_.lines.empty() && !explanation_.charging && !explanation_.impedance) return std::nullopt;
        return std::move(explanation_);
    }

    Explanation& Building() { return explanation_; }

private:
    Explanation explanation_;
};

std::optional<Explanation> ExplainTimeConstant(std::span<const std::string_view> texts, const CalcOutcome& outcome) {
    if (!WrittenValue(outcome, field::T)) return std::nullopt;
    const double r = QuantityOf(texts[0], FieldUnit::KiloOhm) * 1e3;
    const double c = QuantityOf(texts[1], FieldUnit::MicroFarad) * 1e-6;
    const double tau = r * c;
    Lines lines(field::T);
    lines.Add("截止频率 fc", 1 / (2 * kPi * r * c), "Hz");
    lines.Add("充到50%", 0.693 * tau, "s");
    lines.Add("充到63.2%", tau, "s");
    lines.Add("充到90%", 2.303 * tau, "s");
    lines.Add("充到99%", 4.605 * tau, "s");
    if (std::isfinite(tau) && tau > 0) lines.Building().charging = ChargingCurve{tau};
    return lines.Done();
}

// A resonance calculation's frequency, as its holder keeps it unscaled, and
// its inductance and capacitance in henry and farad.
struct Resonance {
    double f;
    double l;
    double c;
};

std::optional<Resonance> ResonanceOf(std::span<const std::string_view> texts, const CalcOutcome& outcome,
                                     FieldName holder) {
    const auto held = HeldText(outcome, holder);
    if (!held) return std::nullopt;
    return Resonance{ValueOf(*held), ValueOf(texts[0]) * 1e-6, ValueOf(texts[1]) * 1e-6};
}

std::optional<Explanation> ExplainLcSeries(std::span<const std::string_view> texts, const CalcOutcome& outcome) {
    const auto resonance = ResonanceOf(texts, outcome, field::Label1_0);
    if (!resonance) return std::nullopt;
    const auto [f, l, c] = *resonance;
    Lines lines(field::F);
    lines.Add("周期", 1 / f, "s");
    lines.Add("特性阻抗 √(L/C)", std::sqrt(l / c), "Ω");
    return lines.Done();
}

// |Z| of a coil with its series resistance parallel to a capacitor.
double ImpedanceAt(const ImpedanceCurve& curve, double frequency) {
    const double w = 2 * kPi * frequency;
    const std::complex<double> coil(curve.resistance, w * curve.inductance);
    const std::complex<double> capacitor(0, -1 / (w * curve.capacitance));
    return std::abs(coil * capacitor / (coil + capacitor));
}

double PeakImpedance(const ImpedanceCurve& curve) {
    double peak = 0;
    constexpr int kSteps = 400;
    for (int i = 0; i <= kSteps; ++i) {
        peak = std::max(peak, ImpedanceAt(curve, curve.frequency / 3 * std::pow(9.0, double(i) / kSteps)));
    }
    return peak;
}

std::optional<Explanation> ExplainRlcParallel(std::span<const std::string_view> texts, const CalcOutcome& outcome) {
    const auto resonance = ResonanceOf(texts, outcome, field::Label1_13);
    if (!resonance) return std::nullopt;
    const auto [f, l, c] = *resonance;
    const double r = ValueOf(texts[2]);
    Lines lines(field::Hz);
    // A resistance of 0 leaves Q without bound: neither it nor the bandwidth
    // is told.
    if (r > 0 && f > 0) {
        const double q = 2 * kPi * f * l / r;
        lines.Add("品质因数 Q", q, "");
        lines.Add("带宽（−3 dB）", f / q, "Hz");
    }
    if (f > 0 && std::isfinite(f) && l > 0 && c > 0) {
        ImpedanceCurve curve{f, l, c, std::max(r, 0.0)};
        curve.peak = PeakImpedance(curve);
        if (std::isfinite(curve.peak) && curve.peak > 0) lines.Building().impedance = curve;
    }
    return lines.Done();
}

// A divider's four values, in V and Ω, once one of them was computed.
std::optional<Explanation> ExplainDivider(CalculationName calculation, std::span<const std::string_view> texts,
                                          const CalcOutcome& outcome) {
    double vin = 0;
    double r1 = 0;
    double r2 = 0;
    FieldName result = field::Vout;
    if (calculation == calculation::CalcDividerVout) {
        vin = Rounded(ValueOf(texts[0]));
        r1 = ValueOf(texts[1]);
        r2 = ValueOf(texts[2]);
    } else if (calculation == calculation::CalcDividerVin) {
        result = field::Vin;
        r1 = ValueOf(texts[0]);
        r2 = ValueOf(texts[1]);
    } else if (calculation == calculation::CalcDividerR1) {
        result = field::Text1;
        vin = ValueOf(texts[0]);
        r2 = ValueOf(texts[2]);
    } else {
        result = field::Text2;
        vin = ValueOf(texts[0]);
        r1 = ValueOf(texts[2]);
    }
    const auto written = WrittenValue(outcome, result);
    if (!written) return std::nullopt;
    if (result == field::Vin) vin = *written;
    if (result == field::Text1) r1 = *written;
    if (result == field::Text2) r2 = *written;
    r1 *= 1e3;
    r2 *= 1e3;
    const double current = vin / (r1 + r2);
    Lines lines(result);
    lines.Add("电流", current, "A");
    lines.Add("R1功率", current * current * r1, "W");
    lines.Add("R2功率", current * current * r2, "W");
    lines.Add("输出电阻 R1∥R2", r1 * r2 / (r1 + r2), "Ω");
    return lines.Done();
}

}  // namespace

std::string ValueText(double value, std::string_view unit) {
    const double rounded = ToThreeDigits(value);
    const auto prefixes = PrefixesOf(unit);
    // The largest prefix that leaves no more than three digits before the
    // point, and none smaller than needed to keep a value of at least 0.1.
    const double magnitude = std::fabs(rounded);
    auto chosen = std::find_if(prefixes.begin(), prefixes.end(), [](const auto& p) { return p.first == 0; });
    if (chosen == prefixes.end()) chosen = prefixes.begin();
    if (magnitude != 0) {
        while (std::next(chosen) != prefixes.end() && magnitude / std::pow(10.0, chosen->first) >= 1000) ++chosen;
        while (chosen != prefixes.begin() && magnitude / std::pow(10.0, chosen->first) < 0.1) --chosen;
    }
    const std::string number = ThreeDigits(ToThreeDigits(rounded / std::pow(10.0, chosen->first)));
    return chosen->second.empty() ? number : number + " " + chosen->second;
}

double RelativeImpedance(const ImpedanceCurve& curve, double frequency) {
    return curve.peak > 0 ? ImpedanceAt(curve, frequency) / curve.peak : 0;
}

std::optional<Explanation> Explain(CalculationName calculation, std::span<const std::string_view> texts,
                                   const CalcOutcome& outcome) {
    if (calculation == calculation::CalcTimeConstant && texts.size() == 2) return ExplainTimeConstant(texts, outcome);
    if (calculation == calculation::CalcLcSeries && texts.size() == 2) return ExplainLcSeries(texts, outcome);
    if (calculation == calculation::CalcRlcParallel && texts.size() == 3) return ExplainRlcParallel(texts, outcome);
    const bool divider = calculation == calculation::CalcDividerVout || calculation == calculation::CalcDividerVin ||
                         calculation == calculation::CalcDividerR1 || calculation == calculation::CalcDividerR2;
    if (divider && texts.size() == 3) return ExplainDivider(calculation, texts, outcome);
    return std::nullopt;
}

}  // namespace elcalc
