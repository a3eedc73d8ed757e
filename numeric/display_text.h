#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace elcalc {

// One of the five display patterns a result is written in. Only these exist:
// a literal naming any other pattern does not compile.
class DisplayPattern {
public:
    consteval DisplayPattern(const char* text) : index_(IndexOf(text)) {
        if (index_ == kUnknown) throw "not a display pattern";
    }

    // The pattern a text names, if it names one.
    static std::optional<DisplayPattern> Named(std::string_view text);

    std::string_view Text() const { return kShapes[index_].text; }
    int MinDecimals() const { return kShapes[index_].minDecimals; }
    int MaxDecimals() const { return kShapes[index_].maxDecimals; }
    std::string_view Suffix() const { return kShapes[index_].suffix; }

private:
    struct Shape {
        std::string_view text;
        int minDecimals;
        int maxDecimals;
        std::string_view suffix;
    };
    static constexpr std::array<Shape, 5> kShapes{{
        {"###,##0.00", 2, 2, ""},
        {"###,##0.000", 3, 3, ""},
        {"###,##0.#######", 0, 7, ""},
        {"###,##0.00K", 2, 2, "K"},
        {"###,##0.00M", 2, 2, "M"},
    }};
    static constexpr std::size_t kUnknown = kShapes.size();

    static constexpr std::size_t IndexOf(std::string_view text) {
        for (std::size_t i = 0; i < kShapes.size(); ++i) {
            if (kShapes[i].text == text) return i;
        }
        return kUnknown;
    }

    explicit constexpr DisplayPattern(std::size_t index) : index_(index) {}

    std::size_t index_;
};

// A number in a display pattern: rounded half away from zero on its
// 15-significant-digit decimal form, integer part grouped in threes by ",".
std::string DisplayTextOf(double number, DisplayPattern pattern);

// DisplayTextOf(Rounded(number), pattern): the text a calculation leaves in
// its target field.
std::string ResultText(double number, DisplayPattern pattern);

}  // namespace elcalc
