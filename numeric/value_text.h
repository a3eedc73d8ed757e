#pragma once

#include <string>
#include <string_view>

namespace elcalc {

// The numeric value of a field text: the longest leading number it holds.
// Never fails; a text without a digit reads as 0, a magnitude beyond the
// double range as ±infinity (or 0 / a subnormal when too small).
double ValueOf(std::string_view text);

// The longest leading number of a text as ValueOf reads it, multiplied by
// 10^shift in the same single rounding, with where it ends: past the blanks
// that follow it, at the first character that is not part of it.
struct LeadingNumber {
    double value = 0;
    std::size_t end = 0;
    bool anyDigit = false;
    bool exponent = false;  // an exponent letter was read
};
LeadingNumber ReadLeadingNumber(std::string_view text, int shift = 0);

// The general text form of a number: at most 15 significant digits, no group
// separators, exponent form ("1E-05", "1.5E+20") outside plain range.
// ValueOf reads it back as the number rounded to 15 significant digits.
std::string RawTextOf(double number);

// ValueOf(RawTextOf(number)): the number rounded to 15 significant digits.
// A value that is not finite passes through unchanged.
double Rounded(double number);

// The 15 significant decimal digits of a finite, non-zero number and the
// power of ten of the first of them (number ≈ 0.d1d2…d15 × 10^(exponent+1)).
struct SignificantDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
SignificantDigits FifteenDigitsOf(double number);

}  // namespace elcalc
