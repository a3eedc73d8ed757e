#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/names.h"
#include "calc/outcome.h"

namespace elcalc {

// One value a result tells next, worked out from the values the result was
// computed from: its name, its value in SI base units, that unit ("Hz",
// "s", "Ω", "A", "W"; none for a plain number) and its text as the program
// shows it, three significant digits with a prefix where the unit would
// need many zeros ("3.39 Hz", "32.6 毫秒", "0.766 mW").
struct ExplainedValue {
    std::string name;
    double value = 0;
    std::string unit;
    std::string text;
};

// What a curve beside the lines shows: how a capacitor charges over five
// time constants, or the impedance of a parallel resonant circuit from a
// third of its frequency to three times it.
struct ChargingCurve {
    double tau = 0;  // seconds
};
struct ImpedanceCurve {
    double frequency = 0;   // Hz
    double inductance = 0;  // H
    double capacitance = 0; // F
    double resistance = 0;  // Ω, in series with the inductor
    double peak = 0;        // the largest |Z| from a third of the frequency to three times it, Ω
};

struct Explanation {
    FieldName field;  // the result field it stands beside
    std::vector<ExplainedValue> lines;
    std::optional<ChargingCurve> charging;
    std::optional<ImpedanceCurve> impedance;
};

// What the result of a calculation tells next: the cut-off frequency and
// the charging times of a time constant, the period and characteristic
// impedance of an LC circuit, Q and bandwidth of an RLC circuit, and a
// divider's current, the power in each resistor and its source resistance.
// `texts` are the texts the calculation read, in its order, and `outcome`
// what it answered. Nothing when the calculation wrote no result, or has
// nothing to tell; never a value that is not finite. π is 3.14159 here,
// whatever π the result itself was computed with.
std::optional<Explanation> Explain(CalculationName calculation, std::span<const std::string_view> texts,
                                   const CalcOutcome& outcome);

// |Z| of the circuit of the curve at a frequency, over its peak.
double RelativeImpedance(const ImpedanceCurve& curve, double frequency);

// A value's text: three significant digits and the unit with the prefix
// that spares it many zeros.
std::string ValueText(double value, std::string_view unit);

}  // namespace elcalc
