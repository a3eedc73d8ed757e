#include "calc/standard_suggestion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>
#include <variant>

#include "calc/capacitor.h"
#include "calc/catalog.h"
#include "calc/divider.h"
#include "calc/names.h"
#include "calc/parallel.h"
#include "calc/two_parts.h"
#include "numeric/told_value.h"
#include "numeric/value_text.h"

namespace elcalc {
namespace {

// A field that a calculation writes and that standard values are offered for.
struct Offer {
    CalculationName calculation;  // the calculation that writes the field
    FieldName field;
    std::string_view unit;  // "" where the window shows none
    DisplayPattern pattern;
    int leastExponent;  // parts are drawn from 10^leastExponent to 10,000 in the field's unit
    std::array<ESeries, 2> series;
    Join sumJoins;  // how two parts whose values add up are joined
    // The calculation that works out what a standard value in the field
    // gives, and the field it writes; none when the field is itself the
    // quantity solved for.
    std::optional<CalculationName> effect = std::nullopt;
    std::optional<FieldName> effectField = std::nullopt;
    std::string_view effectUnit = {};
    bool dividerPair = false;  // a pair of resistors for R1 and R2 is offered too
};

constexpr std::array<ESeries, 2> kResistorSeries{ESeries::E24, ESeries::E96};
constexpr std::array<ESeries, 2> kCapacitorSeries{ESeries::E6, ESeries::E12};

// Resistors from 0.1 Ω (0.0001 KΩ, and 0.0001 in the parallel frame, which
// has no unit), capacitors from 1 pF (0.000001 uF); both to 10,000.
constexpr int kLeastResistorExponent = -4;
constexpr int kLeastCapacitorExponent = -6;

// The parallel frame shows no unit; the divider works in KΩ and V, the
// reactance frame in uF and Ω. Resistances add up in series, capacitances in
// parallel.
constexpr std::array<Offer, 6> kOffers{{
    {calculation::CalcParallelR1, field::R1, "", kParallelPattern, kLeastResistorExponent, kResistorSeries, Join::Series,
     calculation::CalcParallel, field::RParallel, ""},
    {calculation::CalcParallelR2, field::R2, "", kParallelPattern, kLeastResistorExponent, kResistorSeries, Join::Series,
     calculation::CalcParallel, field::RParallel, ""},
    {calculation::CalcParallel, field::RParallel, "", kParallelPattern, kLeastResistorExponent, kResistorSeries, Join::Series},
    {calculation::CalcDividerR1, field::Text1, "KΩ", kDividerPattern, kLeastResistorExponent, kResistorSeries, Join::Series,
     calculation::CalcDividerVout, field::Vout, "V", true},
    {calculation::CalcDividerR2, field::Text2, "KΩ", kDividerPattern, kLeastResistorExponent, kResistorSeries, Join::Series,
     calculation::CalcDividerVout, field::Vout, "V", true},
    {calculation::CalcCapacitance, field::C1, "uF", kCapacitancePattern, kLeastCapacitorExponent, kCapacitorSeries, Join::Parallel,
     calculation::CalcReactance, field::X, "Ω"},
}};

// The divider's resistors, as the pair reads and writes them.
constexpr FieldName kUpper = field::Text1;
constexpr FieldName kLower = field::Text2;

const Offer* FindOffer(CalculationName calculation, FieldName field) {
    const auto found = std::find_if(kOffers.begin(), kOffers.end(), [&](const Offer& o) {
        return o.calculation == calculation && o.field == field;
    });
    return found == kOffers.end() ? nullptr : &*found;
}

std::string WithUnit(const std::string& number, std::string_view unit) {
    return unit.empty() ? number : number + " " + std::string(unit);
}

// A number's integer part grouped in threes by ",", as the display patterns
// group it.
std::string Grouped(std::string_view plain) {
    const std::size_t digitsFrom = plain.starts_with('-') ? 1 : 0;
    const std::size_t point = std::min(plain.find('.'), plain.size());
    std::string text(plain.substr(0, digitsFrom));
    for (std::size_t i = digitsFrom; i < point; ++i) {
        if (i > digitsFrom && (point - i) % 3 == 0) text += ',';
        text += plain[i];
    }
    return text + std::string(plain.substr(point));
}

// A series value as the field writes it: in its display pattern where that
// shows it exactly, otherwise as the shortest plain decimal that reads back
// as it ("0.432", "0.0047"), never an exponent.
std::string PartText(double value, DisplayPattern pattern) {
    std::string text = ResultText(value, pattern);
    if (ValueOf(text) == value) return text;
    return Grouped(ShortestDecimalText(value));
}

// What parts make, written to as many decimals as the longest of their
// texts has, and at least the pattern's: 0.0022 and 0.0027 uF in parallel
// make "0.0049", where the pattern would write "0.005".
std::string TotalText(double value, DisplayPattern pattern, std::initializer_list<std::string_view> parts) {
    int decimals = pattern.MaxDecimals();
    for (const std::string_view part : parts) {
        const std::size_t point = part.find('.');
        if (point != std::string_view::npos) decimals = std::max(decimals, static_cast<int>(part.size() - point - 1));
    }
    if (decimals == pattern.MaxDecimals()) return ResultText(value, pattern);
    std::array<char, 400> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), Rounded(value),
                                   std::chars_format::fixed, decimals).ptr;
    return Grouped(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

// What a continuation line begins with: it stands indented under the line
// it goes on.
constexpr char kContinued[] = "　　";

double Deviation(double value, double from) { return (value - from) / from * 100; }

// Texts that stand in place of fields' own.
using Standing = std::vector<std::pair<FieldName, std::string>>;

// What the offer's effect calculation writes into its field with these
// texts in place of the fields' own, or nothing when it answers with a
// message.
std::optional<SetFieldText> EffectOf(const Offer& offer, const Standing& standing, const FieldTextOf& textOf) {
    const Calculation* effect = offer.effect ? FindCalculation(*offer.effect) : nullptr;
    if (!effect) return std::nullopt;
    std::vector<std::string> texts;
    for (const FieldName read : effect->reads) {
        const auto in = std::find_if(standing.begin(), standing.end(), [&](const auto& s) { return s.first == read; });
        texts.push_back(in == standing.end() ? textOf(read) : in->second);
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::optional<SetFieldText> written;
    for (CalcEffect& e : effect->run(views)) {
        if (std::holds_alternative<ShowMessage>(e)) return std::nullopt;
        auto& set = std::get<SetFieldText>(e);
        if (set.field == offer.effectField) written = std::move(set);
    }
    return written;
}

std::optional<Given> GivenBy(const std::optional<SetFieldText>& effect) {
    if (!effect || !effect->value) return std::nullopt;
    return Given{effect->field, *effect->value};
}

// "，Vout = 4.90 V", or nothing without an effect.
std::string GivesText(const Offer& offer, const std::optional<SetFieldText>& effect) {
    if (!effect) return {};
    return "，" + std::string(effect->field.Spelling()) + " = " + WithUnit(effect->text, offer.effectUnit);
}

// Where the quantity solved for lies, and how a line says it.
struct SpreadLine {
    Spread spread;
    std::string text;  // "±5%：4.68 … 5.26 V"
};

// The texts that stand in place of the fields' own with the parts at given
// values.
using PartsStanding = std::function<Standing(const std::vector<double>& parts)>;

std::optional<Spread> SpreadValue(const std::optional<SpreadLine>& spread) {
    return spread ? std::optional<Spread>(spread->spread) : std::nullopt;
}

// The offer for one field in one series: its lines in order.
class SeriesOffer {
public:
    SeriesOffer(const Offer& offer, ESeries series, double computed, const FieldTextOf& textOf)
        : offer_(offer), series_(series), computed_(computed), textOf_(textOf) {}

    // A series value below or above the computed one, within the parts'
    // range.
    void AddSingle(ChoiceKind kind, double value, bool nearest) {
        const std::span<const double> parts = StandardParts(series_, offer_.leastExponent);
        if (value < parts.front() || value > parts.back()) return;
        const std::string text = PartText(value, offer_.pattern);
        const double deviation = Deviation(value, computed_);
        const auto effect = EffectOf(offer_, {{offer_.field, text}}, textOf_);
        const auto spread = effect ? SpreadOf({value}, [&](const std::vector<double>& at) {
            return Standing{{offer_.field, RawTextOf(at[0])}};
        }) : std::nullopt;
        std::string line = std::string(NameOf(series_)) + "：" + WithUnit(text, offer_.unit) + "（" +
                           DeviationText(deviation) + "）" + GivesText(offer_, effect);
        if (Add({series_, kind, {value}, std::nullopt, value, deviation, nearest, GivenBy(effect),
                 {SetFieldText{offer_.field, text, value}}, std::move(line), SpreadValue(spread)},
                text, spread, nearest ? "，最接近" : "")) {
            nearestSingle_ = std::min(nearestSingle_, std::fabs(value - computed_));
        }
    }

    // Two values in series or in parallel, when they come nearer than every
    // single value offered in the series.
    void AddCombination() {
        const auto two = NearestTwoParts(StandardParts(series_, offer_.leastExponent), computed_);
        if (!two || !(std::fabs(two->value - computed_) < nearestSingle_ - kEquallyClose * computed_)) return;
        const bool sum = two->joining == Joining::Sum;
        const Join join = sum ? offer_.sumJoins : (offer_.sumJoins == Join::Series ? Join::Parallel : Join::Series);
        // The line is worked out from the value they make, to the 15 digits
        // a field's text can carry.
        const auto effect = EffectOf(offer_, {{offer_.field, RawTextOf(two->value)}}, textOf_);
        const double deviation = Deviation(two->value, computed_);
        const std::string caption = join == Join::Series ? " 两只串联：" : " 两只并联：";
        // Resistances are joined as arithmetic reads them ("+" a sum, "∥" a
        // product over the sum), which is how they are wired. A capacitance
        // sums in parallel, so any sign between two would contradict the
        // caption to an electronics reader: the values stand side by side.
        const std::string between = offer_.sumJoins == Join::Series ? (sum ? " + " : " ∥ ") : "、";
        const std::string smaller = PartText(two->smaller, offer_.pattern);
        const std::string larger = PartText(two->larger, offer_.pattern);
        std::string line = std::string(NameOf(series_)) + caption + smaller + between + WithUnit(larger, offer_.unit) +
                           " = " + WithUnit(TotalText(two->value, offer_.pattern, {smaller, larger}), offer_.unit) +
                           "（" +
                           DeviationText(deviation) + "）" + GivesText(offer_, effect);
        const Joining joining = two->joining;
        const auto spread = effect ? SpreadOf({two->smaller, two->larger}, [&](const std::vector<double>& at) {
            return Standing{{offer_.field, RawTextOf(Joined(joining, at[0], at[1]))}};
        }) : std::nullopt;
        if (Add({series_, ChoiceKind::Combination, {two->smaller, two->larger}, join, two->value, deviation, false,
                 GivenBy(effect), {}, std::move(line), SpreadValue(spread)},
                smaller + between + larger, spread)) {
            nearestTwo_ = std::fabs(two->value - computed_);
        }
    }

    // Three values in a network, when they come nearer than every single
    // value and two values offered in the series.
    void AddThree() {
        const auto three = NearestThreeParts(PairTableOf(series_, offer_.leastExponent), computed_);
        const double nearestOffered = std::min(nearestSingle_, nearestTwo_);
        if (!three || !(std::fabs(three->value - computed_) < nearestOffered - kEquallyClose * computed_)) return;
        const bool resistors = offer_.sumJoins == Join::Series;
        // Resistor lines write a network as arithmetic reads it, which is how
        // it is wired; capacitor lines name each joining in words, a sum of
        // capacitances being a parallel joining.
        const std::string sum = resistors ? " + " : " 并 ";
        const std::string productOverSum = resistors ? " ∥ " : " 串 ";
        const std::string a = PartText(three->a, offer_.pattern);
        const std::string b = PartText(three->b, offer_.pattern);
        const std::string c = PartText(three->c, offer_.pattern);
        std::string written;
        std::string wired;
        switch (three->network) {
        case Network::Sum:
            written = a + sum + b + sum + c;
            wired = resistors ? "a+b+c" : "a∥b∥c";
            break;
        case Network::ProductOverSum:
            written = a + productOverSum + b + productOverSum + c;
            wired = resistors ? "a∥b∥c" : "a+b+c";
            break;
        case Network::SumThenProductOverSum:
            written = "（" + a + sum + b + "）" + productOverSum.substr(1) + c;
            wired = resistors ? "(a+b)∥c" : "(a∥b)+c";
            break;
        case Network::ProductOverSumThenSum:
            written = "（" + a + productOverSum + b + "）" + sum.substr(1) + c;
            wired = resistors ? "(a∥b)+c" : "(a+b)∥c";
            break;
        }
        const auto effect = EffectOf(offer_, {{offer_.field, RawTextOf(three->value)}}, textOf_);
        const double deviation = Deviation(three->value, computed_);
        std::string line = std::string(NameOf(series_)) + " 三只：" + WithUnit(written, offer_.unit) + " = " +
                           WithUnit(TotalText(three->value, offer_.pattern, {a, b, c}), offer_.unit) + "（" +
                           DeviationText(deviation) + "）" + GivesText(offer_, effect);
        const Network network = three->network;
        const auto spread = effect ? SpreadOf({three->a, three->b, three->c}, [&](const std::vector<double>& at) {
            return Standing{{offer_.field, RawTextOf(Joined(network, at[0], at[1], at[2]))}};
        }) : std::nullopt;
        Add({series_, ChoiceKind::Three, {three->a, three->b, three->c}, std::nullopt, three->value, deviation,
             false, GivenBy(effect), {}, std::move(line), SpreadValue(spread), std::move(wired)},
            written, spread);
    }

    // The divider as its fields ask: Vin as it is used, the Vout asked for,
    // and R1 + R2 of the solution, the computed value standing for its field.
    struct Divider {
        double vin;
        double vout;
        double sum;
    };
    Divider DividerAsked() const {
        const double upper = offer_.field == kUpper ? computed_ : ValueOf(textOf_(kUpper));
        const double lower = offer_.field == kLower ? computed_ : ValueOf(textOf_(kLower));
        return {Rounded(ValueOf(textOf_(field::Vin))), ValueOf(textOf_(field::Vout)), upper + lower};
    }

    // The divider's pair of resistors nearest the Vout asked for, with the
    // Vout that the Vout button then writes.
    void AddDividerPair() {
        const auto [vin, asked, sum] = DividerAsked();
        const auto pair = NearestDividerPair(StandardParts(series_, offer_.leastExponent), vin, asked, sum);
        if (!pair) return;
        const std::string r1 = PartText(pair->r1, offer_.pattern);
        const std::string r2 = PartText(pair->r2, offer_.pattern);
        const auto effect = EffectOf(offer_, {{kUpper, r1}, {kLower, r2}}, textOf_);
        if (!effect || !effect->value) return;
        const double deviation = Deviation(*effect->value, asked);
        std::string line = std::string(NameOf(series_)) + " 一对：R1 = " + WithUnit(r1, offer_.unit) +
                           "，R2 = " + WithUnit(r2, offer_.unit) + GivesText(offer_, effect) + "（" +
                           DeviationText(deviation) + "）";
        const auto spread = SpreadOf({pair->r1, pair->r2}, [&](const std::vector<double>& at) {
            return Standing{{kUpper, RawTextOf(at[0])}, {kLower, RawTextOf(at[1])}};
        });
        std::vector<SetFieldText> writes{{kUpper, r1, pair->r1}, {kLower, r2, pair->r2}};
        if (Add({series_, ChoiceKind::Pair, {pair->r1, pair->r2}, std::nullopt, *effect->value, deviation, false,
                 GivenBy(effect), std::move(writes), std::move(line), SpreadValue(spread)},
                "R1 = " + r1 + "，R2 = " + r2, spread)) {
            pairDistance_ = std::fabs(*effect->value - asked);
        }
    }

    // The divider with one leg of two values and the other of one whose
    // Vout comes nearest the Vout asked for, when it comes nearer than the
    // pair's.
    void AddDividerLeg() {
        const auto [vin, asked, sum] = DividerAsked();
        const auto leg = NearestDividerLeg(PairTableOf(series_, offer_.leastExponent), vin, asked, sum);
        if (!leg) return;
        const auto legsStanding = [&](double r1, double r2) {
            return Standing{{kUpper, RawTextOf(r1)}, {kLower, RawTextOf(r2)}};
        };
        const auto effect = EffectOf(offer_, legsStanding(leg->r1, leg->r2), textOf_);
        if (!effect || !effect->value) return;
        if (!(std::fabs(*effect->value - asked) < pairDistance_ - kEquallyClose * asked)) return;
        const double deviation = Deviation(*effect->value, asked);
        const std::string bareTwo = PartText(leg->smaller, offer_.pattern) +
                                    (leg->joining == Joining::Sum ? " + " : " ∥ ") +
                                    PartText(leg->larger, offer_.pattern);
        const std::string bareOne = PartText(leg->single, offer_.pattern);
        const std::string two = WithUnit(bareTwo, offer_.unit);
        const std::string one = WithUnit(bareOne, offer_.unit);
        std::string line = std::string(NameOf(series_)) + " 三只：R1 = " + (leg->upperOfTwo ? two : one) +
                           "，R2 = " + (leg->upperOfTwo ? one : two) + GivesText(offer_, effect) + "（" +
                           DeviationText(deviation) + "）";
        std::string copied =
            "R1 = " + (leg->upperOfTwo ? bareTwo : bareOne) + "，R2 = " + (leg->upperOfTwo ? bareOne : bareTwo);
        const bool upperOfTwo = leg->upperOfTwo;
        const Joining joining = leg->joining;
        const auto spread = SpreadOf({leg->smaller, leg->larger, leg->single}, [&](const std::vector<double>& at) {
            const double ofTwo = Joined(joining, at[0], at[1]);
            return upperOfTwo ? legsStanding(ofTwo, at[2]) : legsStanding(at[2], ofTwo);
        });
        const Join join = leg->joining == Joining::Sum ? Join::Series : Join::Parallel;
        // parts: the leg of two, then the other, in the order of R1 and R2.
        std::vector<double> parts = leg->upperOfTwo ? std::vector<double>{leg->smaller, leg->larger, leg->single}
                                                    : std::vector<double>{leg->single, leg->smaller, leg->larger};
        Add({series_, ChoiceKind::Leg, std::move(parts), join, *effect->value, deviation, false, GivenBy(effect),
             {}, std::move(line), SpreadValue(spread), leg->upperOfTwo ? "R1" : "R2"},
            std::move(copied), spread);
    }

    // The worst case of the effect with each part at either end of the
    // series' tolerance. Each effect grows or falls steadily with each part,
    // so its least and most lie at corners; the texts are those the effect
    // calculation writes there.
    std::optional<SpreadLine> SpreadOf(const std::vector<double>& parts, const PartsStanding& standing) const {
        if (!offer_.effect) return std::nullopt;
        const double tolerance = TolerancePercent(series_) / 100;
        std::optional<SetFieldText> low;
        std::optional<SetFieldText> high;
        for (unsigned corner = 0; corner < (1u << parts.size()); ++corner) {
            std::vector<double> at = parts;
            for (std::size_t i = 0; i < at.size(); ++i) at[i] *= (corner >> i & 1u) ? 1 + tolerance : 1 - tolerance;
            auto effect = EffectOf(offer_, standing(at), textOf_);
            if (!effect || !effect->value || !std::isfinite(*effect->value)) return std::nullopt;
            if (!low || *effect->value < *low->value) low = effect;
            if (!high || *effect->value > *high->value) high = std::move(effect);
        }
        return SpreadLine{{*low->value, *high->value},
                          "±" + std::string(ToleranceText(series_)) + "%：" + low->text + " … " +
                              WithUnit(high->text, offer_.effectUnit)};
    }

    bool OffersASingleValue() const { return nearestSingle_ < std::numeric_limits<double>::infinity(); }
    std::vector<StandardChoice>& Choices() { return choices_; }

private:
    // A choice is offered only when every number it carries is finite, and
    // so every number its line shows: a pair's deviation from a Vout asked
    // of 3.7e-315 V overflows to infinity, which no line or caller can act
    // on. The rest of the offer stands without it.
    //
    // The choice comes with its line so far; the spread, when there is one,
    // and the tail follow it. A capacitor's line shows its spread on a
    // continuation line beneath it: the reactance in thousandths of an ohm
    // makes a two- or three-part line with its spread too wide to read in a
    // tooltip, and every capacitor line keeps the same shape.
    bool Add(StandardChoice choice, std::string copied, const std::optional<SpreadLine>& spread,
             std::string_view tail = {}) {
        choice.copied = std::move(copied);
        const std::string said = choice.line;
        choice.line = said + (spread ? "，" + spread->text : std::string()) + std::string(tail);
        choice.shown = offer_.sumJoins == Join::Parallel && spread
                           ? said + std::string(tail) + "\n" + kContinued + spread->text
                           : choice.line;
        const auto finite = [](double number) { return std::isfinite(number); };
        if (!std::all_of(choice.parts.begin(), choice.parts.end(), finite) || !finite(choice.value) ||
            !finite(choice.deviation) || (choice.gives && !finite(choice.gives->value)) ||
            (choice.spread && !(finite(choice.spread->low) && finite(choice.spread->high)))) {
            return false;
        }
        choices_.push_back(std::move(choice));
        return true;
    }

    const Offer& offer_;
    ESeries series_;
    double computed_;
    const FieldTextOf& textOf_;
    double nearestSingle_ = std::numeric_limits<double>::infinity();
    double nearestTwo_ = std::numeric_limits<double>::infinity();
    double pairDistance_ = std::numeric_limits<double>::infinity();
    std::vector<StandardChoice> choices_;
};

// The fields the calculation read and those the offer's lines read, but the
// field itself.
std::vector<FieldName> DependsOn(const Offer& offer) {
    std::vector<FieldName> fields;
    for (const std::optional<CalculationName> name : {std::optional(offer.calculation), offer.effect}) {
        const Calculation* calculation = name ? FindCalculation(*name) : nullptr;
        if (!calculation) continue;
        for (const FieldName read : calculation->reads) {
            if (read != offer.field && std::find(fields.begin(), fields.end(), read) == fields.end()) {
                fields.push_back(read);
            }
        }
    }
    return fields;
}

}  // namespace

// Two significant digits below a hundredth of a percent, so that a line near
// the computed value still says how near and which way.
std::string DeviationText(double percent) {
    const double size = std::fabs(percent);
    if (size <= kEquallyClose * 100) return "0.00%";
    std::string shown = ResultText(percent, "###,##0.00");
    if (size < 0.01) {
        const int decimals = 1 - static_cast<int>(std::floor(std::log10(size)));
        // Written and read back with a point whatever the locale.
        std::array<char, 400> digits{};
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), size, std::chars_format::fixed, decimals).ptr;
        double rounded = 0;
        std::from_chars(digits.data(), end, rounded);
        // 0.00996 rounds to two significant digits as 0.010: a hundredth,
        // which two decimals show.
        if (rounded < 0.01) shown = (percent < 0 ? "-" : "") + std::string(digits.data(), end);
    }
    return (percent > 0 ? "+" : "") + shown + "%";
}

std::vector<StandardValueOffer> StandardValueOffers() {
    std::vector<StandardValueOffer> offers;
    for (const Offer& offer : kOffers) {
        offers.push_back({offer.calculation, offer.field, offer.effect, offer.effectField});
    }
    return offers;
}

std::vector<FieldName> StandardValueFields(CalculationName calculation) {
    std::vector<FieldName> fields;
    for (const Offer& offer : kOffers) {
        if (offer.calculation == calculation) fields.push_back(offer.field);
    }
    return fields;
}

std::span<const ESeries> OfferedSeries(CalculationName calculation, FieldName field) {
    const Offer* offer = FindOffer(calculation, field);
    return offer ? std::span<const ESeries>(offer->series) : std::span<const ESeries>();
}

std::optional<PartKind> PartKindOf(CalculationName calculation, FieldName field) {
    const Offer* offer = FindOffer(calculation, field);
    if (!offer) return std::nullopt;
    return offer->sumJoins == Join::Series ? PartKind::Resistor : PartKind::Capacitor;
}

std::span<const ESeries> DefaultSeries(PartKind kind) {
    return kind == PartKind::Resistor ? std::span<const ESeries>(kResistorSeries)
                                      : std::span<const ESeries>(kCapacitorSeries);
}

bool StandardTablesReady(PartKind kind, std::span<const ESeries> series) {
    return PairTablesReady(series, kind == PartKind::Resistor ? kLeastResistorExponent : kLeastCapacitorExponent);
}

void PrepareStandardTables(PartKind kind, std::span<const ESeries> series) {
    PreparePairTables(series, kind == PartKind::Resistor ? kLeastResistorExponent : kLeastCapacitorExponent);
}

std::optional<StandardSuggestion> SuggestStandardValues(CalculationName calculation, const SetFieldText& written,
                                                        const FieldTextOf& textOf) {
    return SuggestStandardValues(calculation, written, textOf, OfferedSeries(calculation, written.field));
}

std::optional<StandardSuggestion> SuggestStandardValues(CalculationName calculation, const SetFieldText& written,
                                                        const FieldTextOf& textOf, std::span<const ESeries> series) {
    const Offer* offer = FindOffer(calculation, written.field);
    if (!offer || !written.value) return std::nullopt;
    const double computed = *written.value;

    StandardSuggestion suggestion{written.field, computed, {}, DependsOn(*offer), "标准值："};
    bool single = false;
    for (const ESeries s : series) {
        const auto around = StandardValuesAround(computed, s);
        if (!around) return std::nullopt;
        SeriesOffer lines(*offer, s, computed, textOf);
        if (around->below == around->above) {
            lines.AddSingle(ChoiceKind::Below, around->below, true);
        } else {
            lines.AddSingle(ChoiceKind::Below, around->below, around->nearest == around->below);
            lines.AddSingle(ChoiceKind::Above, around->above, around->nearest == around->above);
        }
        if (lines.OffersASingleValue()) {
            single = true;
            lines.AddCombination();
            lines.AddThree();
        }
        if (offer->dividerPair) {
            lines.AddDividerPair();
            lines.AddDividerLeg();
        }
        for (StandardChoice& choice : lines.Choices()) suggestion.choices.push_back(std::move(choice));
    }
    if (!single) return std::nullopt;
    for (const StandardChoice& choice : suggestion.choices) suggestion.text += "\n" + choice.shown;
    return suggestion;
}

}  // namespace elcalc
