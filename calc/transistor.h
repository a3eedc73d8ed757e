#pragma once

#include <string_view>

#include "calc/outcome.h"

namespace elcalc {

// β = Icmax / Ib, written to the field β.
CalcOutcome CalcBeta(std::string_view icmax, std::string_view ib);

}  // namespace elcalc
