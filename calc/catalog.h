#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/names.h"
#include "calc/outcome.h"

namespace elcalc {

// One calculator button's calculation: its name, the fields it reads in
// argument order, and how to run it on their texts.
struct Calculation {
    using Runner = CalcOutcome (*)(std::span<const std::string_view> texts);

    CalculationName name;
    std::vector<FieldName> reads;
    Runner run;
};

// Every calculation of the program.
const std::vector<Calculation>& Calculations();

// The calculation of that name, or nullptr.
const Calculation* FindCalculation(CalculationName name);

// A field's text, by the field's name.
using FieldTextOf = std::function<std::string(FieldName field)>;

// The calculation a text names ("CalcBeta"), or nullptr: for names that come
// as text, as elcalc-eval's do.
const Calculation* CalculationNamed(std::string_view text);

}  // namespace elcalc
