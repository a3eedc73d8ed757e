#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "calc/outcome.h"

namespace elcalc {

// One calculator button's calculation: its name, the fields it reads in
// argument order, and how to run it on their texts.
struct Calculation {
    using Runner = CalcOutcome (*)(std::span<const std::string_view> texts);

    std::string_view name;
    std::vector<std::string_view> reads;
    Runner run;
};

// Every calculation of the program.
const std::vector<Calculation>& Calculations();

// The calculation of that name, or nullptr.
const Calculation* FindCalculation(std::string_view name);

}  // namespace elcalc
