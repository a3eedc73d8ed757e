/*
 * Writes a finite number in a display pattern by rounding its 15 significant digits to whole units
 * of the last kept decimal, splitting those at the pattern's decimals, trimming trailing fraction
 * zeros to the minimum, and grouping the integer part.
 */
#include "numeric/display_text.h"

#include <algorithm>
#include <cmath>

#include "numeric/value_text.h"

namespace elcalc {
namespace {

// The value in units of the last kept decimal, as a string of decimal digits
// (most significant first, at least one), rounded half away from zero.
std::string UnitsOf(const SignificantDigits& parts, int decimals) {
    const std::string& digits = parts.digits;
    // How many of the 15 digits lie at or above the last kept decimal place.
    const long kept = static_cast<long>(parts.exponent) + decimals + 1;
    // The whole number lies below the last kept place; kept == 0 still rounds on the first digit.
    if (kept < 0) return "0";

    std::string units;
    bool roundUp = false;
    if (kept >= static_cast<long>(digits.size())) {
        units = digits + std::string(kept - digits.size(), '0');
    } else {
        units = digits.substr(0, kept);
        roundUp = digits[kept] >= '5';
    }
    // A zero gives a carry a digit: 0.006 at two decimals has exponent -3 and kept 0, so ""
    // becomes "0", then "1".
    if (units.empty()) units.push_back('0');

    // Carries through trailing nines; all nines grow a leading 1, so 9.996 at two decimals turns
    // "999" into "1000".
    if (roundUp) {
        auto it = units.rbegin();
        for (; it != units.rend() && *it == '9'; ++it) *it = '0';
        if (it == units.rend()) {
            units.insert(units.begin(), '1');
        } else {
            ++*it;
        }
    }
    return units;
}

std::string Grouped(std::string_view integerDigits) {
    std::string text;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma precedes each digit followed by a multiple of three digits: 1234567 becomes
        // 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) text += ',';
        text += integerDigits[i];
    }
    return text;
}

}  // namespace

std::optional<DisplayPattern> DisplayPattern::Named(std::string_view text) {
    const std::size_t index = IndexOf(text);
    if (index == kUnknown) return std::nullopt;
    return DisplayPattern(index);
}

std::string DisplayTextOf(double number, DisplayPattern pattern) {
    if (!std::isfinite(number)) return RawTextOf(number);

    const int decimals = pattern.MaxDecimals();
    std::string units = "0";
    bool negative = false;
    if (number != 0) {
        const SignificantDigits parts = FifteenDigitsOf(number);
        units = UnitsOf(parts, decimals);
        // A minus sign appears only if a nonzero digit survives rounding, so -0.001 shows 0.00.
        negative = parts.negative && units.find_first_not_of('0') != std::string::npos;
    }

    // Pads so one integer digit precedes the decimals: "5" at two decimals becomes "005".
    if (static_cast<int>(units.size()) <= decimals) {
        units.insert(0, decimals + 1 - units.size(), '0');
    }
    const std::string_view all(units);
    const std::string_view integerPart = all.substr(0, all.size() - decimals);
    std::string_view fraction = all.substr(all.size() - decimals);
    while (static_cast<int>(fraction.size()) > pattern.MinDecimals() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }

    std::string text = negative ? "-" : "";
    // Drops leading zeros but keeps the last digit, so zero shows as 0.
    text += Grouped(integerPart.substr(std::min(integerPart.find_first_not_of('0'),
                                                integerPart.size() - 1)));
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    text += pattern.Suffix();
    return text;
}

std::string ResultText(double number, DisplayPattern pattern) {
    return DisplayTextOf(Rounded(number), pattern);
}

}  // namespace elcalc
