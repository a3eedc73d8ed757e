#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/standard_values.h"

namespace elcalc {

// A standard value offered in place of a computed resistance or capacitance.
struct StandardChoice {
    ESeries series;
    double value;      // in the field's unit
    std::string text;  // the field's text when it holds the value, as a result is written
    bool nearest;      // the series value nearest the computed one
    // How it is offered, e.g. "E24：68.00 KΩ（+3.34%），Vout = 4.90 V，最接近": the
    // value, its deviation from the computed value, and what the quantity the
    // user solved for becomes with it, the other fields as they stand.
    std::string line;
};

// The standard values offered for one field that a calculation has written.
struct StandardSuggestion {
    std::string field;
    std::vector<StandardChoice> choices;
    // The other fields whose texts the lines were worked out from.
    std::vector<std::string> dependsOn;
    // "标准值：" and the choices' lines, one a line.
    std::string text;
};

// The fields a calculation writes that hold a resistance or a capacitance,
// for which standard values are offered: the parallel frame's R1, R2 and R并,
// the divider's Text1 and Text2, and C1. None for other calculations.
std::vector<std::string_view> StandardValueFields(std::string_view calculation);

// The names one standard-value offer refers to: the calculation that writes
// the field, the field, and the calculation that works out what a standard
// value there gives and the field it writes ("" for an offer without one).
struct StandardValueOffer {
    std::string_view calculation;
    std::string_view field;
    std::string_view effect;
    std::string_view effectField;
};

// Every standard-value offer of the program.
std::vector<StandardValueOffer> StandardValueOffers();

// A field's current text, by the field's name.
using FieldTextOf = std::function<std::string(std::string_view field)>;

// The standard values around the value a calculation has just written into a
// field: below and above it in E24 and E96 (E6 and E12 for a capacitance),
// each in the field's unit and display pattern. For the divider's R1 or R2
// each line gives the Vout it makes, for the parallel frame's R1 or R2 the
// R并, for C1 the reactance X at the frequency F, worked out by those
// calculations from the fields as they stand.
//
// None when the calculation offers no standard values for that field, when
// the field's value is not above 0, or when the field's display pattern can
// show none of the series values around it (4.7 Ω is "0.00" in KΩ).
std::optional<StandardSuggestion> SuggestStandardValues(std::string_view calculation, std::string_view field,
                                                        const FieldTextOf& textOf);

}  // namespace elcalc
