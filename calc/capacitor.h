#pragma once

#include <string_view>

#include "calc/outcome.h"

namespace elcalc {

// The capacitance C1 is written in this pattern.
inline constexpr DisplayPattern kCapacitancePattern = "###,##0.000";

// The capacitor window's fields have no typed-character filter and read an
// engineer's notation ("4k7", "100n", "50Hz"), each in its own unit.

// The RC time constant in seconds from R (kΩ) and C (µF); writes T.
CalcOutcome CalcTimeConstant(std::string_view r, std::string_view c);

// The capacitive reactance in ohms from F (kHz) and C1 (µF); writes X.
CalcOutcome CalcReactance(std::string_view f, std::string_view c1);

// The capacitance in µF from F (kHz) and the reactance X (Ω); writes C1.
CalcOutcome CalcCapacitance(std::string_view f, std::string_view x);

}  // namespace elcalc
