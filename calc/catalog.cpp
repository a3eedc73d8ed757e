#include "calc/catalog.h"

#include <algorithm>

#include "calc/capacitor.h"
#include "calc/divider.h"
#include "calc/parallel.h"
#include "calc/resonance.h"
#include "calc/transistor.h"

namespace elcalc {

const std::vector<Calculation>& Calculations() {
    using Texts = std::span<const std::string_view>;
    static const std::vector<Calculation> all{
        {"CalcBeta", {"Icmax", "Ib"}, [](Texts t) { return CalcBeta(t[0], t[1]); }},
        {"CalcParallel", {"R1", "R2"}, [](Texts t) { return CalcParallel(t[0], t[1]); }},
        {"CalcParallelR2", {"R1", "R并"}, [](Texts t) { return CalcParallelR2(t[0], t[1]); }},
        {"CalcParallelR1", {"R2", "R并"}, [](Texts t) { return CalcParallelR1(t[0], t[1]); }},
        {"CalcDividerVout", {"Vin", "Text1", "Text2"},
         [](Texts t) { return CalcDividerVout(t[0], t[1], t[2]); }},
        {"CalcDividerVin", {"Text1", "Text2", "Vout"},
         [](Texts t) { return CalcDividerVin(t[0], t[1], t[2]); }},
        {"CalcDividerR1", {"Vin", "Vout", "Text2"},
         [](Texts t) { return CalcDividerR1(t[0], t[1], t[2]); }},
        {"CalcDividerR2", {"Vin", "Vout", "Text1"},
         [](Texts t) { return CalcDividerR2(t[0], t[1], t[2]); }},
        {"CalcLcSeries", {"H", "C"}, [](Texts t) { return CalcLcSeries(t[0], t[1]); }},
        {"CalcRlcParallel", {"L", "uF", "R"},
         [](Texts t) { return CalcRlcParallel(t[0], t[1], t[2]); }},
        {"CalcTimeConstant", {"R", "C"}, [](Texts t) { return CalcTimeConstant(t[0], t[1]); }},
        {"CalcReactance", {"F", "C1"}, [](Texts t) { return CalcReactance(t[0], t[1]); }},
        {"CalcCapacitance", {"F", "X"}, [](Texts t) { return CalcCapacitance(t[0], t[1]); }},
    };
    return all;
}

const Calculation* FindCalculation(std::string_view name) {
    const auto& all = Calculations();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [name](const Calculation& c) { return c.name == name; });
    return found == all.end() ? nullptr : &*found;
}

}  // namespace elcalc
