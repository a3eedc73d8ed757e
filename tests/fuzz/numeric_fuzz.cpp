// Fuzzes the number layer. For any bytes: ValueOf never fails; a finite
// double read from the bytes survives RawTextOf → ValueOf as its 15-digit
// rounding; every ResultText has its pattern's shape and reads back within
// half a unit of its last decimal.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numeric/display_text.h"
#include "numeric/value_text.h"
#include "result_shape.h"

namespace {

using namespace elcalc;

[[noreturn]] void Fail(const char* what, double x, const std::string& text) {
    std::fprintf(stderr, "%s: x=%.17g text=\"%s\"\n", what, x, text.c_str());
    std::abort();
}

// The 15-significant-digit rounding of x through the C library.
double FifteenDigits(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    return std::strtod(buffer, nullptr);
}

void CheckRoundTrip(double x) {
    const std::string raw = RawTextOf(x);
    const double back = ValueOf(raw);
    if (!std::isfinite(back)) Fail("raw text reads back as no number", x, raw);
    const double expected = FifteenDigits(x);
    if (std::isfinite(expected) ? back != expected : std::fabs(back / x - 1) > 1e-14) {
        Fail("raw text does not read back as the 15-digit value", x, raw);
    }
    if (Rounded(x) != back) Fail("Rounded differs from the raw text's value", x, raw);
}

void CheckResultText(double x, DisplayPattern pattern) {
    const std::string text = ResultText(x, pattern);
    if (!fuzz::HasPatternShape(text, pattern)) Fail("result text out of its pattern", x, text);
    std::string_view number(text);
    number.remove_suffix(pattern.Suffix().size());
    const double shown = ValueOf(number);
    if (!std::isfinite(shown)) Fail("result text reads back as no number", x, text);
    const double rounded = Rounded(x);
    const double halfUnit = 0.5 * std::pow(10.0, -pattern.MaxDecimals());
    if (std::fabs(shown - rounded) > halfUnit * (1 + 1e-9) + std::fabs(rounded) * 1e-14) {
        Fail("result text is not the value rounded", x, text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double read = ValueOf(text);

    double fromBits = read;
    if (size >= sizeof(double)) std::memcpy(&fromBits, data, sizeof(double));

    for (const double x : {read, fromBits}) {
        if (!std::isfinite(x)) continue;
        CheckRoundTrip(x);
        for (const DisplayPattern pattern :
             {DisplayPattern("###,##0.00"), DisplayPattern("###,##0.000"), DisplayPattern("###,##0.#######"),
              DisplayPattern("###,##0.00K"), DisplayPattern("###,##0.00M")}) {
            CheckResultText(x, pattern);
        }
    }
    return 0;
}
