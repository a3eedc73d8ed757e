/*
 * Reads and rewrites single values in INI-style text. LinesOf splits the text into lines, tagging
 * each with the section it falls in and, for a key=value line, its trimmed key and value. IniValue
 * returns the value of the last matching line. WithIniValue rebuilds the text line by line: it
 * replaces the last matching line, or else adds the setting after the section's first header, or
 * else appends a new section at the end. Lines before any header belong to the empty section, and
 * lines starting with ';' or '#', or without '=', set no key.
 */
#include "ui/ini_text.h"

#include <vector>

namespace elcalc::ui {
namespace {

// Strips spaces, tabs and carriage returns from both ends, so CRLF text parses like LF text.
// All-blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Every view points into the text given to LinesOf, so a Line is usable only while that text
// lives.
struct Line {
    std::string_view text;
    // The section the line stands in, and the key it sets, if it sets one.
    std::string_view section;
    std::optional<std::string_view> key;
    std::string_view value;
    bool header = false;
};

std::vector<Line> LinesOf(std::string_view text) {
    std::vector<Line> lines;
    std::string_view section;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A last line without a newline runs to the text's end. A final '\n' adds no empty line,
        // because the loop stops once the text is empty.
        Line line{text.substr(0, end), section, {}, {}, false};
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view trimmed = Trimmed(line.text);
        // "[]" names the empty section, the same one as lines before any header.
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            section = trimmed.substr(1, trimmed.size() - 2);
            line.section = section;
            line.header = true;
        } else if (!trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') {
            const std::size_t equals = trimmed.find('=');
            if (equals != std::string_view::npos) {
                line.key = Trimmed(trimmed.substr(0, equals));
                line.value = Trimmed(trimmed.substr(equals + 1));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key) {
    std::optional<std::string> value;
    for (const Line& line : LinesOf(text)) {
        // Later lines overwrite earlier ones, so a duplicated key answers with its last value; if
        // no line matches, the result is nullopt.
        if (line.section == section && line.key == key) value = std::string(line.value);
    }
    return value;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
    const std::vector<Line> lines = LinesOf(text);
    const std::string set = std::string(key) + "=" + std::string(value);
    // The line to replace, or else the section's header to add the line after.
    std::optional<std::size_t> replaced;
    std::optional<std::size_t> header;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (lines[at].section != section) continue;
        if (lines[at].key == key) replaced = at;
        if (lines[at].header && !header) header = at;
    }
    std::string written;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        // Other lines come back exactly as read, '\r' included. Every line gets a '\n', so text
        // without a final newline gains one.
        written += at == replaced ? std::string_view(set) : lines[at].text;
        written += '\n';
        // The new setting goes straight after the first header, ahead of the section's existing
        // lines.
        if (!replaced && at == header) written += set + '\n';
    }
    // For example, setting k=v in section a of "x=1" gives "x=1\n\n[a]\nk=v\n".
    if (!replaced && !header) {
        if (!written.empty()) written += '\n';
        written += "[" + std::string(section) + "]\n" + set + '\n';
    }
    return written;
}

}  // namespace elcalc::ui
