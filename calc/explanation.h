#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/catalog.h"
#include "calc/names.h"
#include "calc/outcome.h"

namespace elcalc {

// One value a result tells: its name, its value in SI base units, that unit
// ("Hz", "s", "Ω", "A", "W", "V", "F"; none for a plain number) and its text
// as ToldValueText writes it ("3.39 Hz", "32.6 毫秒", "766 uW").
struct ExplainedValue {
    std::string name;
    double value = 0;
    std::string unit;
    std::string text;
};

// What a curve beside the lines shows: how a capacitor charges over five
// time constants, or the impedance of a parallel resonant circuit from a
// third of its frequency to three times it. Only ever of finite values.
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
    // How the free-text fields the calculation read that do not hold a
    // plain number were read, each in its field's own unit:
    // "R = 4.7 KΩ，C = 0.1 uF".
    std::optional<std::string> readAs;
    // The value computed, when the field's text, read back, says less than
    // three significant digits of it: C1 "0.005" tells "4.70 nF".
    std::optional<ExplainedValue> told;
    // What follows from the result.
    std::vector<ExplainedValue> lines;
    std::optional<ChargingCurve> charging;
    std::optional<ImpedanceCurve> impedance;
};

// What the result of a calculation tells beside it: how its free-text
// operands were read, its value where its pattern hides it, and what
// follows — the cut-off frequency and the charging times of a time
// constant, the period and characteristic impedance of an LC circuit, Q and
// bandwidth of an RLC circuit, and a divider's current, the power in each
// resistor and its source resistance. `textOf` gives the fields' texts as
// the calculation read them, `outcome` what it answered. Nothing when the
// calculation wrote no result, or has nothing to tell; never a value that
// is not finite, nor an exact zero. π is 3.14159 here, whatever π the
// result itself was computed with.
std::optional<Explanation> Explain(CalculationName calculation, const FieldTextOf& textOf,
                                   const CalcOutcome& outcome);

// |Z| of the circuit of the curve at a frequency, over its peak.
double RelativeImpedance(const ImpedanceCurve& curve, double frequency);

}  // namespace elcalc
