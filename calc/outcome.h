#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/names.h"
#include "numeric/display_text.h"

namespace elcalc {

// The icon of a message box; the value is the flag of the message-box call
// that shows it.
enum class MessageIcon {
    Information = 64,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
};

// The icon's name as the program spells it: "Information", "Critical"…
std::string_view NameOf(MessageIcon icon);

// A modal message box with a single OK button.
struct ShowMessage {
    std::string prompt;
    MessageIcon icon;
    std::string title;

    bool operator==(const ShowMessage&) const = default;
};

// Replaces the whole text of a field, or the caption of a hidden holder.
struct SetFieldText {
    FieldName field;
    std::string text;
    // For a computed result, the number the text shows before the display
    // pattern rounds it: standard values are offered from it. None for any
    // other text.
    std::optional<double> value = std::nullopt;

    // Two writes are alike when they leave the same text in the same field,
    // which is all a window shows of them.
    bool operator==(const SetFieldText& other) const { return field == other.field && text == other.text; }
};

using CalcEffect = std::variant<ShowMessage, SetFieldText>;

// The effects of one calculation, to be carried out strictly in order.
using CalcOutcome = std::vector<CalcEffect>;

// Said in place of a result when the arithmetic leaves the double range.
ShowMessage OutOfRangeMessage();

// Appends SetFieldText(field, ResultText(result, pattern), result), or the
// out-of-range message when the result is not a finite number, so that no
// field ever receives a text that is not a number. Returns whether the field
// was written.
bool WriteResult(CalcOutcome& outcome, FieldName field, double result, DisplayPattern pattern);

}  // namespace elcalc
