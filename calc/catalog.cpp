/*
 * Builds the program's single table of calculations and looks entries up in it by spelling. Each
 * entry pairs a calculation name with the fields it reads, in argument order, and a runner that
 * passes those texts to the matching Calc function. The table is a function-local static built on
 * the first call, so pointers into it stay valid for the rest of the run. FindCalculation forwards
 * the name's spelling to CalculationNamed, which scans the table in order.
 */
#include "calc/catalog.h"

#include <algorithm>

#include "calc/capacitor.h"
#include "calc/divider.h"
#include "calc/names.h"
#include "calc/parallel.h"
#include "calc/resonance.h"
#include "calc/transistor.h"

namespace elcalc {

const std::vector<Calculation>& Calculations() {
    using Texts = std::span<const std::string_view>;
    // Each lambda captures nothing, so it converts to the plain function pointer Runner. Each one
    // indexes t by its field's place in reads, so the span passed in must be at least as long as
    // reads. For example, CalcDividerVout takes Vin, Text1 and Text2 as t[0], t[1] and t[2].
    static const std::vector<Calculation> all{
        {calculation::CalcBeta, {field::Icmax, field::Ib}, [](Texts t) { return CalcBeta(t[0], t[1]); }},
        {calculation::CalcParallel, {field::R1, field::R2}, [](Texts t) { return CalcParallel(t[0], t[1]); }},
        {calculation::CalcParallelR2, {field::R1, field::RParallel},
         [](Texts t) { return CalcParallelR2(t[0], t[1]); }},
        {calculation::CalcParallelR1, {field::R2, field::RParallel},
         [](Texts t) { return CalcParallelR1(t[0], t[1]); }},
        {calculation::CalcDividerVout, {field::Vin, field::Text1, field::Text2},
         [](Texts t) { return CalcDividerVout(t[0], t[1], t[2]); }},
        {calculation::CalcDividerVin, {field::Text1, field::Text2, field::Vout},
         [](Texts t) { return CalcDividerVin(t[0], t[1], t[2]); }},
        {calculation::CalcDividerR1, {field::Vin, field::Vout, field::Text2},
         [](Texts t) { return CalcDividerR1(t[0], t[1], t[2]); }},
        {calculation::CalcDividerR2, {field::Vin, field::Vout, field::Text1},
         [](Texts t) { return CalcDividerR2(t[0], t[1], t[2]); }},
        {calculation::CalcLcSeries, {field::H, field::C}, [](Texts t) { return CalcLcSeries(t[0], t[1]); }},
        {calculation::CalcRlcParallel, {field::L, field::uF, field::R},
         [](Texts t) { return CalcRlcParallel(t[0], t[1], t[2]); }},
        {calculation::CalcTimeConstant, {field::R, field::C},
         [](Texts t) { return CalcTimeConstant(t[0], t[1]); }},
        {calculation::CalcReactance, {field::F, field::C1}, [](Texts t) { return CalcReactance(t[0], t[1]); }},
        {calculation::CalcCapacitance, {field::F, field::X}, [](Texts t) { return CalcCapacitance(t[0], t[1]); }},
    };
    return all;
}

// The calculation constants are asserted to have distinct spellings, so matching by spelling picks
// the entry for this name.
const Calculation* FindCalculation(CalculationName name) { return CalculationNamed(name.Spelling()); }

const Calculation* CalculationNamed(std::string_view text) {
    const auto& all = Calculations();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [text](const Calculation& c) { return c.name.Spelling() == text; });
    // The pointer refers into the static vector, which nothing changes after it is built.
    return found == all.end() ? nullptr : &*found;
}

}  // namespace elcalc
