#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace elcalc::ui {

// The text of an INI settings file as QSettings writes it: "[Section]" lines
// and "key=value" lines, ";" or "#" starting a comment line.

// The value of the key in the section, the last one when the key stands more
// than once, with the blanks around it taken off; none when it stands nowhere.
std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key);

// The text with the key in the section given this value: its last line
// replaced, or a line added at the head of the section, or the section added
// at the end. Every other line stays as it was.
std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

}  // namespace elcalc::ui
