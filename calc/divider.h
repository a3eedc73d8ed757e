#pragma once

#include <string_view>

#include "calc/outcome.h"

namespace elcalc {

// The unloaded divider Vout = Vin / (R1 + R2) · R2, R1 upper and R2 lower,
// solved for each of its four quantities. Text1 holds R1, Text2 holds R2.

// Every divider result is written in this pattern.
inline constexpr DisplayPattern kDividerPattern = "###,##0.00";

// Writes Vout from Vin, R1 and R2.
CalcOutcome CalcDividerVout(std::string_view vin, std::string_view text1, std::string_view text2);

// Vout = Vin / (R1 + R2) · R2, step by step as CalcDividerVout works it out
// from a Vin it has rounded (Rounded(Vin)), so that a pair of standard
// resistors is judged by the very Vout the button will write.
double DividerVout(double roundedVin, double r1, double r2);

// Writes Vin from R1, R2 and Vout.
CalcOutcome CalcDividerVin(std::string_view text1, std::string_view text2, std::string_view vout);

// Writes R1 (Text1) from Vin, Vout and R2.
CalcOutcome CalcDividerR1(std::string_view vin, std::string_view vout, std::string_view text2);

// Writes R2 (Text2) from Vin, Vout and R1.
CalcOutcome CalcDividerR2(std::string_view vin, std::string_view vout, std::string_view text1);

}  // namespace elcalc
