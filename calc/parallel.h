#pragma once

#include <string_view>

#include "calc/outcome.h"

namespace elcalc {

// Two resistors in parallel, R并 = R1·R2 / (R1 + R2), solved for each of its
// three quantities.

// Every parallel-resistor result is written in this pattern.
inline constexpr DisplayPattern kParallelPattern = "###,##0.00";

// Writes R并 from R1 and R2.
CalcOutcome CalcParallel(std::string_view r1, std::string_view r2);

// Writes R2 from R1 and R并.
CalcOutcome CalcParallelR2(std::string_view r1, std::string_view rp);

// Writes R1 from R2 and R并, then reads the written text back to check it.
CalcOutcome CalcParallelR1(std::string_view r2, std::string_view rp);

}  // namespace elcalc
