#include "numeric/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace elcalc {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past any decimal exponent this large the value is zero or infinite for a
// double whatever its digits; saturating here keeps the arithmetic bounded.
constexpr std::int64_t kExponentLimit = 1'000'000'000;

class NumberScanner {
public:
    NumberScanner(std::string_view text, int shift) : text_(text), shift_(shift) {}

    LeadingNumber Scan() {
        SkipBlanks();
        if (Peek() == '+' || Peek() == '-') {
            negative_ = Peek() == '-';
            ++pos_;
        }
        ScanMantissa();
        ScanExponent();
        return {Value(), pos_, anyDigit_, exponentLetter_};
    }

private:
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    char PeekAt(std::size_t pos) const { return pos < text_.size() ? text_[pos] : '\0'; }

    void SkipBlanks() {
        while (IsBlank(Peek())) ++pos_;
    }

    // A "," exactly where the display patterns put one between thousands.
    // Looking back, it follows at once the integer digits read so far,
    // grouped as the patterns group them: a first group of 1 to 3 digits not
    // starting with "0", then groups of exactly 3, no blank inside a group.
    // Looking forward, exactly three digits follow it at once, and then,
    // blanks skipped, no further digit. Any other "," ends the number, so a
    // decimal comma ("0,047") is never read as a thousands group.
    bool AtThousandsSeparator() const {
        if (Peek() != ',' || seenPoint_ || integerDigits_ == 0) return false;
        const std::size_t groupLength = pos_ - groupStart_;
        if (separators_ == 0) {
            if (groupLength > 3 || text_[groupStart_] == '0') return false;
        } else if (groupLength != 3) {
            return false;
        }
        for (std::size_t k = groupStart_; k < pos_; ++k) {
            if (!IsDigit(text_[k])) return false;
        }
        for (std::size_t k = 1; k <= 3; ++k) {
            if (!IsDigit(PeekAt(pos_ + k))) return false;
        }
        std::size_t after = pos_ + 4;
        while (IsBlank(PeekAt(after))) ++after;
        return !IsDigit(PeekAt(after));
    }

    void ScanMantissa() {
        for (;;) {
            SkipBlanks();
            const char c = Peek();
            if (IsDigit(c)) {
                TakeDigit(c);
            } else if (c == '.' && !seenPoint_) {
                seenPoint_ = true;
            } else if (AtThousandsSeparator()) {
                ++separators_;
                groupStart_ = pos_ + 1;
            } else {
                return;
            }
            ++pos_;
        }
    }

    void TakeDigit(char c) {
        anyDigit_ = true;
        if (seenPoint_) {
            if (significant_.empty() && c == '0') {
                --leadingPower_;
                return;
            }
        } else {
            if (integerDigits_ == 0) groupStart_ = pos_;
            ++integerDigits_;
            if (significant_.empty() && c == '0') return;
            ++leadingPower_;
        }
        significant_.push_back(c);
    }

    void ScanExponent() {
        SkipBlanks();
        if (Peek() != 'E' && Peek() != 'e') return;
        exponentLetter_ = true;
        ++pos_;
        SkipBlanks();
        bool negativeExponent = false;
        if (Peek() == '+' || Peek() == '-') {
            negativeExponent = Peek() == '-';
            ++pos_;
        }
        std::int64_t exponent = 0;
        for (;;) {
            SkipBlanks();
            if (!IsDigit(Peek())) break;
            exponent = std::min(exponent * 10 + (Peek() - '0'), kExponentLimit);
            ++pos_;
        }
        exponent_ = negativeExponent ? -exponent : exponent;
    }

    double Value() const {
        const double zero = negative_ ? -0.0 : 0.0;
        const double infinity = negative_ ? -std::numeric_limits<double>::infinity()
                                          : std::numeric_limits<double>::infinity();
        // A sign with no digit after it is no number: plain 0. A zero that
        // was written ("-0") keeps its sign.
        if (!anyDigit_) return 0.0;
        if (significant_.empty()) return zero;

        // leadingPower_ counts how far the first significant digit stands left
        // of the point: "123" → 3, "0.05" → -1.
        const std::int64_t power = leadingPower_ + exponent_ + shift_;
        if (power > 400) return infinity;
        if (power < -400) return zero;

        std::string normalised = "0." + significant_ + "e" + std::to_string(power);
        double magnitude = 0.0;
        const auto [end, error] =
            std::from_chars(normalised.data(), normalised.data() + normalised.size(), magnitude);
        if (error == std::errc::result_out_of_range) {
            return power > 0 ? infinity : zero;
        }
        return negative_ ? -magnitude : magnitude;
    }

    std::string_view text_;
    int shift_;
    std::size_t pos_ = 0;
    bool exponentLetter_ = false;
    bool negative_ = false;
    bool seenPoint_ = false;
    bool anyDigit_ = false;
    std::size_t integerDigits_ = 0;
    std::size_t groupStart_ = 0;  // where the current group of integer digits began
    std::size_t separators_ = 0;  // thousands separators read
    std::string significant_;
    std::int64_t leadingPower_ = 0;
    std::int64_t exponent_ = 0;
};

std::string NonFiniteText(double number) {
    if (std::isnan(number)) return "nan";
    return number < 0 ? "-inf" : "inf";
}

}  // namespace

double ValueOf(std::string_view text) { return ReadLeadingNumber(text).value; }

LeadingNumber ReadLeadingNumber(std::string_view text, int shift) { return NumberScanner(text, shift).Scan(); }

SignificantDigits FifteenDigitsOf(double number) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number),
                                      std::chars_format::scientific, 14);
    const std::string_view text(buffer, result.ptr - buffer);  // d.ddddddddddddddde±xx

    SignificantDigits out;
    out.negative = std::signbit(number);
    out.digits.push_back(text[0]);
    out.digits.append(text.substr(2, 14));
    const std::string_view exponent = text.substr(text.find('e') + 1);
    std::from_chars(exponent.data() + (exponent[0] == '+' ? 1 : 0),
                    exponent.data() + exponent.size(), out.exponent);

    // The largest doubles round up past the double range at 15 digits; keep
    // the last 15-digit value below it so the text still reads as a number.
    if (out.exponent == 308 && out.digits > "179769313486231") out.digits = "179769313486231";
    return out;
}

std::string RawTextOf(double number) {
    if (!std::isfinite(number)) return NonFiniteText(number);
    if (number == 0) return "0";

    SignificantDigits parts = FifteenDigitsOf(number);
    std::string& digits = parts.digits;
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = parts.negative ? "-" : "";
    const int e = parts.exponent;
    if (e > -5 && e < 15) {
        if (e < 0) {
            text += "0." + std::string(-e - 1, '0') + digits;
        } else if (static_cast<int>(digits.size()) <= e + 1) {
            text += digits + std::string(e + 1 - digits.size(), '0');
        } else {
            text += digits.substr(0, e + 1) + "." + digits.substr(e + 1);
        }
        return text;
    }

    text += digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    const int magnitude = e < 0 ? -e : e;
    text += e < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

double Rounded(double number) {
    if (!std::isfinite(number)) return number;
    return ValueOf(RawTextOf(number));
}

}  // namespace elcalc
