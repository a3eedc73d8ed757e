#pragma once

#include <string_view>

#include "numeric/display_text.h"

namespace elcalc::fuzz {

// Whether a text has the shape a display pattern writes: an optional "-",
// an integer part grouped in threes by ",", the pattern's decimals, its suffix.
inline bool HasPatternShape(std::string_view text, DisplayPattern pattern) {
    const std::string_view suffix = pattern.Suffix();
    if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) return false;
    text.remove_suffix(suffix.size());
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);

    const auto point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (point != std::string_view::npos && decimals.empty()) return false;
    if (static_cast<int>(decimals.size()) < pattern.MinDecimals() ||
        static_cast<int>(decimals.size()) > pattern.MaxDecimals()) {
        return false;
    }
    for (const char c : decimals) {
        if (c < '0' || c > '9') return false;
    }
    if (pattern.MinDecimals() < pattern.MaxDecimals() && !decimals.empty() && decimals.back() == '0') return false;

    // Counted from the end, every fourth character of the integer part is a
    // "," and every other one a digit; it starts with a digit, and with "0"
    // only when that is all of it.
    const std::size_t length = integer.size();
    if (length == 0 || length % 4 == 0 || (length > 1 && integer.front() == '0')) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const bool separator = (length - i) % 4 == 0;
        const char c = integer[i];
        if (separator ? c != ',' : (c < '0' || c > '9')) return false;
    }
    return true;
}

}  // namespace elcalc::fuzz
