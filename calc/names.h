#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace elcalc {

// The names by which the calculations and the windows know the same things:
// a button names the calculation it runs, a calculation the fields it reads
// and the fields and hidden holders it writes, a window its fields and
// holders. Each name is one constant here, of a type of its own, so that a
// misspelt name, a text where a name belongs, or a field's name where a
// calculation's belongs does not compile. Whether a window has the fields
// its calculations read and write is still for its tests to see.

// The name of an entry field or of a hidden holder beneath one: the control's
// name in its window, e.g. "R并", "Label1(13)".
class FieldName {
public:
    // Only ever from a constant: a name made of a text at run time would
    // escape the compiler, and could outlive the text it was made of.
    consteval explicit FieldName(std::string_view spelling) : spelling_(spelling) {}

    constexpr std::string_view Spelling() const { return spelling_; }
    constexpr bool operator==(const FieldName&) const = default;

private:
    std::string_view spelling_;
};

// The name of a calculation, by which a button runs it, e.g. "CalcParallelR1".
class CalculationName {
public:
    consteval explicit CalculationName(std::string_view spelling) : spelling_(spelling) {}

    constexpr std::string_view Spelling() const { return spelling_; }
    constexpr bool operator==(const CalculationName&) const = default;

private:
    std::string_view spelling_;
};

namespace field {

// The parallel frame.
inline constexpr FieldName R1{"R1"};
inline constexpr FieldName R2{"R2"};
inline constexpr FieldName RParallel{"R并"};

// The divider, where Text1 holds R1 and Text2 holds R2.
inline constexpr FieldName Vin{"Vin"};
inline constexpr FieldName Text1{"Text1"};
inline constexpr FieldName Text2{"Text2"};
inline constexpr FieldName Vout{"Vout"};

// The transistor.
inline constexpr FieldName Icmax{"Icmax"};
inline constexpr FieldName Ib{"Ib"};
inline constexpr FieldName Beta{"β"};

// The resonance frequencies, each kept unscaled in a hidden holder beneath
// the field that shows it ranged.
inline constexpr FieldName H{"H"};
inline constexpr FieldName C{"C"};
inline constexpr FieldName F{"F"};
inline constexpr FieldName Label1_0{"Label1(0)"};
inline constexpr FieldName L{"L"};
inline constexpr FieldName uF{"uF"};
inline constexpr FieldName R{"R"};
inline constexpr FieldName Hz{"Hz"};
inline constexpr FieldName Label1_13{"Label1(13)"};

// The capacitor: the time constant (R and C again) and the reactance (F
// again).
inline constexpr FieldName T{"T"};
inline constexpr FieldName C1{"C1"};
inline constexpr FieldName X{"X"};

}  // namespace field

namespace calculation {

inline constexpr CalculationName CalcParallel{"CalcParallel"};
inline constexpr CalculationName CalcParallelR1{"CalcParallelR1"};
inline constexpr CalculationName CalcParallelR2{"CalcParallelR2"};
inline constexpr CalculationName CalcDividerVin{"CalcDividerVin"};
inline constexpr CalculationName CalcDividerR1{"CalcDividerR1"};
inline constexpr CalculationName CalcDividerR2{"CalcDividerR2"};
inline constexpr CalculationName CalcDividerVout{"CalcDividerVout"};
inline constexpr CalculationName CalcBeta{"CalcBeta"};
inline constexpr CalculationName CalcLcSeries{"CalcLcSeries"};
inline constexpr CalculationName CalcRlcParallel{"CalcRlcParallel"};
inline constexpr CalculationName CalcTimeConstant{"CalcTimeConstant"};
inline constexpr CalculationName CalcReactance{"CalcReactance"};
inline constexpr CalculationName CalcCapacitance{"CalcCapacitance"};

}  // namespace calculation

// Every name above, for the checks that each stands in a window.
inline constexpr std::array kFieldNames{
    field::R1, field::R2, field::RParallel,
    field::Vin, field::Text1, field::Text2, field::Vout,
    field::Icmax, field::Ib, field::Beta,
    field::H, field::C, field::F, field::Label1_0, field::L, field::uF, field::R, field::Hz, field::Label1_13,
    field::T, field::C1, field::X,
};
inline constexpr std::array kCalculationNames{
    calculation::CalcParallel, calculation::CalcParallelR1, calculation::CalcParallelR2,
    calculation::CalcDividerVin, calculation::CalcDividerR1, calculation::CalcDividerR2, calculation::CalcDividerVout,
    calculation::CalcBeta,
    calculation::CalcLcSeries, calculation::CalcRlcParallel,
    calculation::CalcTimeConstant, calculation::CalcReactance, calculation::CalcCapacitance,
};

// Each spelling is one constant's: two of one spelling would name one control,
// or one calculation, twice over.
template <typename Names>
consteval bool SpeltApart(const Names& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            if (names[i].Spelling() == names[j].Spelling()) return false;
        }
    }
    return true;
}
static_assert(SpeltApart(kFieldNames));
static_assert(SpeltApart(kCalculationNames));

}  // namespace elcalc
