#include "calc/explanation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

#include "numeric/quantity_text.h"
#include "numeric/told_value.h"
#include "numeric/value_text.h"

namespace elcalc {
namespace {

constexpr double kPi = 3.14159;

// A free-text field a calculation reads in an engineer's notation, and the
// unit it works in.
struct FreeTextField {
    CalculationName calculation;
    FieldName field;
    FieldUnit unit;
    std::string_view unitName;
};

constexpr std::array kFreeTextFields{
    FreeTextField{calculation::CalcTimeConstant, field::R, FieldUnit::KiloOhm, "KΩ"},
    FreeTextField{calculation::CalcTimeConstant, field::C, FieldUnit::MicroFarad, "uF"},
    FreeTextField{calculation::CalcReactance, field::F, FieldUnit::KiloHertz, "KHz"},
    FreeTextField{calculation::CalcReactance, field::C1, FieldUnit::MicroFarad, "uF"},
    FreeTextField{calculation::CalcCapacitance, field::F, FieldUnit::KiloHertz, "KHz"},
    FreeTextField{calculation::CalcCapacitance, field::X, FieldUnit::Ohm, "Ω"},
};

// A result field, the quantity it holds, and how many SI units one unit of
// its text stands for.
struct ResultQuantity {
    FieldName field;
    std::string_view name;
    std::string_view unit;
    double perUnit;
};

constexpr std::array kResultQuantities{
    ResultQuantity{field::R1, "R1", "", 1},        ResultQuantity{field::R2, "R2", "", 1},
    ResultQuantity{field::RParallel, "R并", "", 1}, ResultQuantity{field::Vin, "Vin", "V", 1},
    ResultQuantity{field::Vout, "Vout", "V", 1},   ResultQuantity{field::Text1, "R1", "Ω", 1e3},
    ResultQuantity{field::Text2, "R2", "Ω", 1e3},  ResultQuantity{field::Beta, "β", "", 1},
    ResultQuantity{field::F, "f", "Hz", 1},        ResultQuantity{field::Hz, "f", "Hz", 1},
    ResultQuantity{field::T, "τ", "s", 1},         ResultQuantity{field::X, "X", "Ω", 1},
    ResultQuantity{field::C1, "C1", "F", 1e-6},
};

// The resonance calculations keep their frequency unscaled in a holder
// beneath the field that shows it ranged.
constexpr std::array<std::pair<FieldName, FieldName>, 2> kFrequencyHolders{{
    {field::F, field::Label1_0},
    {field::Hz, field::Label1_13},
}};

std::optional<ExplainedValue> Told(std::string name, double value, std::string_view unit) {
    auto text = ToldValueText(value, unit);
    if (!text) return std::nullopt;
    return ExplainedValue{std::move(name), value, std::string(unit), std::move(*text)};
}

// The result field a calculation wrote, its text and the value computed.
struct Written {
    FieldName field;
    std::string text;
    double value;
};

std::optional<std::string> TextSet(const CalcOutcome& outcome, FieldName field) {
    for (const CalcEffect& effect : outcome) {
        if (const auto* set = std::get_if<SetFieldText>(&effect); set && set->field == field) return set->text;
    }
    return std::nullopt;
}

std::optional<Written> WrittenResult(const CalcOutcome& outcome) {
    for (const CalcEffect& effect : outcome) {
        const auto* set = std::get_if<SetFieldText>(&effect);
        if (!set) continue;
        if (set->value) return Written{set->field, set->text, *set->value};
        for (const auto& [shown, holder] : kFrequencyHolders) {
            if (set->field != shown) continue;
            if (const auto held = TextSet(outcome, holder)) return Written{shown, set->text, ValueOf(*held)};
        }
    }
    return std::nullopt;
}

// A ranged frequency read back: "15.92K" is 15,920 Hz.
double ReadBack(const Written& written, const ResultQuantity& quantity) {
    double value = ValueOf(written.text) * quantity.perUnit;
    if (written.text.ends_with('K')) value *= 1e3;
    if (written.text.ends_with('M')) value *= 1e6;
    return value;
}

std::optional<ExplainedValue> ValueTold(const Written& written) {
    const auto quantity = std::find_if(kResultQuantities.begin(), kResultQuantities.end(),
                                       [&](const ResultQuantity& q) { return q.field == written.field; });
    if (quantity == kResultQuantities.end()) return std::nullopt;
    if (SaysAsMuchAs(ReadBack(written, *quantity), written.value * quantity->perUnit)) return std::nullopt;
    return Told(std::string(quantity->name), written.value * quantity->perUnit, quantity->unit);
}

// "R = 4.7 KΩ，C = 0.1 uF": each free-text field the calculation read whose
// text is not a plain number, as read; a reading that is not finite cannot
// be told and is left out.
std::optional<std::string> ReadAs(CalculationName calculation, const FieldTextOf& textOf) {
    std::string said;
    for (const FreeTextField& free : kFreeTextFields) {
        if (free.calculation != calculation) continue;
        const QuantityReading reading = ReadQuantity(textOf(free.field), free.unit);
        if (reading.plain || !std::isfinite(reading.value)) continue;
        if (!said.empty()) said += "，";
        said += std::string(free.field.Spelling()) + " = " + ShortestDecimalText(reading.value) + " " +
                std::string(free.unitName);
    }
    if (said.empty()) return std::nullopt;
    return said;
}

class Lines {
public:
    explicit Lines(std::vector<ExplainedValue>& lines) : lines_(lines) {}

    void Add(std::string name, double value, std::string_view unit) {
        if (auto told = Told(std::move(name), value, unit)) lines_.push_back(std::move(*told));
    }

private:
    std::vector<ExplainedValue>& lines_;
};

void ExplainTimeConstant(const FieldTextOf& textOf, Explanation& explanation) {
    const double r = QuantityOf(textOf(field::R), FieldUnit::KiloOhm) * 1e3;
    const double c = QuantityOf(textOf(field::C), FieldUnit::MicroFarad) * 1e-6;
    const double tau = r * c;
    Lines lines(explanation.lines);
    lines.Add("截止频率 fc", 1 / (2 * kPi * r * c), "Hz");
    lines.Add("充到50%", 0.693 * tau, "s");
    lines.Add("充到63.2%", tau, "s");
    lines.Add("充到90%", 2.303 * tau, "s");
    lines.Add("充到99%", 4.605 * tau, "s");
    // Five time constants must be finite too: the curve's axis ends there.
    if (std::isfinite(5 * tau) && tau > 0) explanation.charging = ChargingCurve{tau};
}

void ExplainLcSeries(const FieldTextOf& textOf, double f, Explanation& explanation) {
    const double l = ValueOf(textOf(field::H)) * 1e-6;
    const double c = ValueOf(textOf(field::C)) * 1e-6;
    Lines lines(explanation.lines);
    lines.Add("周期", 1 / f, "s");
    lines.Add("特性阻抗 √(L/C)", std::sqrt(l / c), "Ω");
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

void ExplainRlcParallel(const FieldTextOf& textOf, double f, Explanation& explanation) {
    const double l = ValueOf(textOf(field::L)) * 1e-6;
    const double c = ValueOf(textOf(field::uF)) * 1e-6;
    const double r = ValueOf(textOf(field::R));
    Lines lines(explanation.lines);
    // A resistance of 0 leaves Q without bound: neither it nor the bandwidth
    // is told.
    if (r > 0 && f > 0) {
        const double q = 2 * kPi * f * l / r;
        lines.Add("品质因数 Q", q, "");
        lines.Add("带宽（−3 dB）", f / q, "Hz");
    }
    // The curve spans a third of the frequency to three times it.
    if (f > 0 && std::isfinite(3 * f) && l > 0 && c > 0 && std::isfinite(l) && std::isfinite(c)) {
        ImpedanceCurve curve{f, l, c, std::max(r, 0.0)};
        curve.peak = PeakImpedance(curve);
        if (std::isfinite(curve.peak) && curve.peak > 0) explanation.impedance = curve;
    }
}

// A divider's four values, in V and Ω, once one of them was computed: each
// read from its own field, the one computed from the result.
void ExplainDivider(CalculationName calculation, const FieldTextOf& textOf, double result,
                    Explanation& explanation) {
    const auto read = [&](FieldName field) { return field == explanation.field ? result : ValueOf(textOf(field)); };
    // Vout is worked out from Vin as its calculation uses it.
    const double vin = calculation == calculation::CalcDividerVout ? Rounded(read(field::Vin)) : read(field::Vin);
    const double r1 = read(field::Text1) * 1e3;
    const double r2 = read(field::Text2) * 1e3;
    const double current = vin / (r1 + r2);
    Lines lines(explanation.lines);
    lines.Add("电流", current, "A");
    lines.Add("R1功率", current * current * r1, "W");
    lines.Add("R2功率", current * current * r2, "W");
    lines.Add("输出电阻 R1∥R2", r1 * r2 / (r1 + r2), "Ω");
}

}  // namespace

double RelativeImpedance(const ImpedanceCurve& curve, double frequency) {
    return curve.peak > 0 ? ImpedanceAt(curve, frequency) / curve.peak : 0;
}

std::optional<Explanation> Explain(CalculationName calculation, const FieldTextOf& textOf,
                                   const CalcOutcome& outcome) {
    const auto written = WrittenResult(outcome);
    if (!written) return std::nullopt;
    Explanation explanation{written->field, ReadAs(calculation, textOf), ValueTold(*written), {}, {}, {}};

    if (calculation == calculation::CalcTimeConstant) ExplainTimeConstant(textOf, explanation);
    if (calculation == calculation::CalcLcSeries) ExplainLcSeries(textOf, written->value, explanation);
    if (calculation == calculation::CalcRlcParallel) ExplainRlcParallel(textOf, written->value, explanation);
    if (calculation == calculation::CalcDividerVout || calculation == calculation::CalcDividerVin ||
        calculation == calculation::CalcDividerR1 || calculation == calculation::CalcDividerR2) {
        ExplainDivider(calculation, textOf, written->value, explanation);
    }

    if (!explanation.readAs && !explanation.told && explanation.lines.empty() && !explanation.charging &&
        !explanation.impedance) {
        return std::nullopt;
    }
    return explanation;
}

}  // namespace elcalc
