#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/catalog.h"
#include "calc/explanation.h"
#include "calc/names.h"
#include "calc/outcome.h"
#include "calc/standard_suggestion.h"
#include "calc/standard_values.h"

namespace elcalc {

// The series the user chose for each kind of part; none chosen stands for
// the defaults (DefaultSeries).
struct ChosenSeries {
    std::vector<ESeries> resistors;
    std::vector<ESeries> capacitors;
};

// Everything that stands beside a field a calculation wrote.
struct ResultAccount {
    FieldName field;
    std::optional<Explanation> explanation;
    std::optional<StandardSuggestion> standard;
    // The fields whose change withdraws it: the field itself, those the
    // calculation read and those the standard values were worked out from.
    std::vector<FieldName> dependsOn;
};

// The accounts of a calculation's outcome, one for each field it wrote that
// has anything to tell: how its free-text operands were read, the value its
// pattern hides, what follows from it, and the standard values around it
// in the series chosen. `textOf` gives the fields' texts as the calculation
// read them; the standard values are worked out from the fields as the
// outcome leaves them.
std::vector<ResultAccount> AccountsOf(CalculationName calculation, const FieldTextOf& textOf,
                                      const CalcOutcome& outcome, const ChosenSeries& chosen = {});

// What an explanation says, a line each, as the program shows it:
// "读作：R = 4.7 KΩ，C = 0.1 uF", "C1 = 4.70 nF", then "由此可知：" and each
// value that follows ("截止频率 fc：3.39 Hz"), and "阻抗曲线：" where a curve
// follows alone.
std::vector<std::string> ExplanationLines(const Explanation& explanation);

}  // namespace elcalc
