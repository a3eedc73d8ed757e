#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalog.h"
#include "calc/names.h"
#include "calc/outcome.h"
#include "calc/standard_values.h"

namespace elcalc {

// How a choice stands beside the computed value: the series value below or
// above it (one at or below it when it is a series value itself), two values
// joined, or for the divider a pair of resistors for R1 and R2.
// Three is three values in a network, Leg a divider with one leg of two
// values and the other of one.
enum class ChoiceKind { Below, Above, Combination, Pair, Three, Leg };

// How two components are joined in a circuit.
enum class Join { Series, Parallel };

// What the quantity the user solved for becomes with a choice: the divider's
// Vout, the parallel frame's R并 or the reactance X.
struct Given {
    FieldName field;
    double value;
};

// Where the quantity solved for may lie with every part a choice offers
// anywhere within its series' tolerance (TolerancePercent), the values the
// user typed being exact: the least and the most of its corners, every part
// at one end or the other.
struct Spread {
    double low;
    double high;
};

// Standard values offered in place of a computed resistance or capacitance.
struct StandardChoice {
    ESeries series;
    ChoiceKind kind;
    // In the field's unit: the value below or above; a combination's two
    // values, the smaller first; a pair's R1 and R2.
    std::vector<double> parts;
    std::optional<Join> join;  // a combination's
    // What the parts make, a pair's Vout, and how far it lies from the
    // computed value (a pair's from the Vout asked for), in percent.
    double value;
    double deviation;
    bool nearest;  // the single series value nearest the computed one
    std::optional<Given> gives;  // none where the calculation would answer with a message
    // What choosing it writes, as a result is written: a single value into
    // the field, a pair into R1 and R2. Nothing for a combination, which is
    // no value a field can hold.
    std::vector<SetFieldText> writes;
    // How it is offered, e.g.
    // "E24：68.00 KΩ（+3.34%），Vout = 4.90 V，±5%：4.76 … 5.05 V，最接近".
    std::string line;
    std::optional<Spread> spread = {};  // with gives
    // Three's network as it is wired, "+" in series and "∥" in parallel:
    // "a+b+c", "a∥b∥c", "(a+b)∥c" or "(a∥b)+c", parts in that order; a
    // leg's, "R1" or "R2", the leg of two, whose parts come first when it is
    // R1 and last when it is R2, joined as join says.
    std::string network = {};
    // The line as the tooltip and the description show it: a capacitor's
    // spread goes on a continuation line of its own, indented under it,
    // "E6 两只串联：0.022、0.022 uF = 0.011 uF（+0.46%），X = 14,468.643 Ω\n
    // 　　±20%：12,057.203 … 18,085.804 Ω"; any other line as it is.
    std::string shown = {};
    // What copying the line gives: its parts as the line writes them,
    // without the unit — "68.00", "68.00 ∥ 2,000.00", "6.80 + 20.00 + 39.00",
    // "R1 = 51.00，R2 = 36.00", "R1 = 56.00，R2 = 20.00 + 20.00".
    std::string copied = {};
};

// The standard values offered for one field that a calculation has written.
struct StandardSuggestion {
    FieldName field;
    double computed;  // the value the calculation wrote, before its pattern
    std::vector<StandardChoice> choices;
    // The other fields whose texts the offer was worked out from: those the
    // calculation read and those the lines read.
    std::vector<FieldName> dependsOn;
    // "标准值：" and the choices' lines as shown (StandardChoice::shown), one a line.
    std::string text;
};

// The fields a calculation writes that hold a resistance or a capacitance,
// for which standard values are offered: the parallel frame's R1, R2 and R并,
// the divider's Text1 and Text2, and C1. None for other calculations.
std::vector<FieldName> StandardValueFields(CalculationName calculation);

// The names one standard-value offer refers to: the calculation that writes
// the field, the field, and the calculation that works out what a standard
// value there gives and the field it writes (none for an offer without one).
struct StandardValueOffer {
    CalculationName calculation;
    FieldName field;
    std::optional<CalculationName> effect;
    std::optional<FieldName> effectField;
};

// Every standard-value offer of the program.
std::vector<StandardValueOffer> StandardValueOffers();

// The series a field is offered in: E24 and E96 for a resistance, E6 and E12
// for a capacitance; none for a field not offered.
std::span<const ESeries> OfferedSeries(CalculationName calculation, FieldName field);

// A deviation in percent as a line shows it: "+3.34%", "-5.78%", with two
// decimals; below 0.01% with two significant digits, "+0.0016%"; "0.00%"
// only for one within kEquallyClose (a millionth of a millionth) of nothing.
std::string DeviationText(double percent);

// What an offered field holds, whose series are chosen apart: a resistance
// or a capacitance.
enum class PartKind { Resistor, Capacitor };

// The kind of part a field is offered in; none for a field not offered.
std::optional<PartKind> PartKindOf(CalculationName calculation, FieldName field);

// The series offered when the user has chosen none: E24 and E96 for
// resistors, E6 and E12 for capacitors.
std::span<const ESeries> DefaultSeries(PartKind kind);

// Starts making the tables that the offers for a kind of part look up in
// these series, those not made yet, on a thread of their own, and returns at
// once: an offer asked for before they are ready waits only for what is
// left, and one asked for later finds them made. A window that offers
// standard values calls it as it opens and when its series are chosen, so
// that no offer waits for a table; nothing is made before. Safe to call from
// any thread, as often as wanted.
void PrepareStandardTables(PartKind kind, std::span<const ESeries> series);

// Whether those tables are all made, so that an offer in these series is
// answered at once.
bool StandardTablesReady(PartKind kind, std::span<const ESeries> series);

// The standard values offered for a field that a calculation has just
// written, from the value it computed (written.value), never from the text
// that shows it rounded; textOf gives the fields as they stand. In each
// series, in this order:
// - the series values below and above the computed value, each in the
//   field's unit, written in its display pattern where that shows it
//   exactly and otherwise as the shortest plain decimal that reads back as
//   it ("0.432", "0.0047"), with its deviation and what the
//   quantity solved for becomes with it (the divider's Vout, the parallel
//   frame's R并, C1's reactance X at the frequency F, worked out by those
//   calculations from the fields as they stand); "最接近" marks the nearer;
// - the two values of the series that, in series or in parallel, come
//   nearest the computed value, when they come nearer than every single
//   value offered in the series, with what they make (to as many decimals
//   as the parts are written with) and give; then the three, when they
//   come nearer still;
// - for the divider's R1 or R2, the pair of series values for R1 and R2
//   whose Vout comes nearest the Vout asked for, with a sum within a factor
//   of 2 of the computed solution's R1 + R2 (NearestDividerPair), and the
//   Vout it gives as the Vout button would write it.
//
// A choice with a number beyond the double range is left out, the rest of
// the offer standing: a pair's deviation from a Vout asked of 1e-315 V
// overflows, and no line shows "inf".
//
// Every value offered, alone or as a part, lies from 0.1 Ω to 10,000 KΩ
// (0.0001 to 10,000 in the parallel frame) or from 1 pF to 10,000 uF; parts
// are written as single values are. None when the calculation offers no
// standard values for that field, when written carries no value above 0, or
// when neither series value around it lies in that range.
std::optional<StandardSuggestion> SuggestStandardValues(CalculationName calculation, const SetFieldText& written,
                                                        const FieldTextOf& textOf);

// The same in the series given, in their order, in place of the field's.
std::optional<StandardSuggestion> SuggestStandardValues(CalculationName calculation, const SetFieldText& written,
                                                        const FieldTextOf& textOf, std::span<const ESeries> series);

}  // namespace elcalc
