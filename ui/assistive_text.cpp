/*
 * Finds units of text for an accessible text interface: TextUnit lists where each unit of a kind
 * starts, then picks the unit that holds the offset, moved by the shift, and WholeTextRun treats
 * the whole text as one run.
 */
#include "ui/assistive_text.h"

#include <algorithm>

namespace elcalc::ui {

std::pair<int, int> TextUnit(const QString& text, const QList<int>& lineStarts, int offset,
                             QAccessible::TextBoundaryType kind, int shift) {
    const int length = static_cast<int>(text.size());
    QList<int> starts;
    switch (kind) {
    case QAccessible::CharBoundary:
        for (int i = 0; i < length; ++i) starts.append(i);
        break;
    case QAccessible::WordBoundary:
        for (int i = 0; i < length; ++i) {
            if (i == 0 || (!text.at(i).isSpace() && text.at(i - 1).isSpace())) starts.append(i);
        }
        break;
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
        starts = lineStarts;
        break;
    case QAccessible::NoBoundary:
        starts.append(0);
        break;
    }
    // An empty text has no character or word starts, so every offset into it answers -1 and -1.
    if (offset < 0 || offset > length || starts.isEmpty()) return {-1, -1};
    const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    // For the words of "ab cd" the starts are 0 and 3, so offset 4 gives unit 1, from 3 to 5; a
    // shift of -1 gives 0 to 3, and a shift of +1 runs past the last start and gives 5 and 5.
    const int unit = static_cast<int>(after - starts.begin()) - 1 + shift;
    if (unit < 0) return {0, 0};
    if (unit >= starts.size()) return {length, length};
    return {starts.at(unit), unit + 1 < starts.size() ? starts.at(unit + 1) : length};
}

void WholeTextRun(int offset, int length, int* start, int* end) {
    const bool inside = offset >= 0 && offset <= length;
    *start = inside ? 0 : -1;
    *end = inside ? length : -1;
}

}  // namespace elcalc::ui
