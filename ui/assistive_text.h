#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <utility>

namespace elcalc::ui {

// The run of like text attributes that an offset of a text without any lies
// in: the whole text (-1 and -1 for an offset outside it). A screen reader
// speaks text in such runs, and a run that ended at the offset asked for
// would cut the last character off what it says.
void WholeTextRun(int offset, int length, int* start, int* end);

// The unit of text of a kind (character, word, line) that holds an offset
// (shift 0), or the one before (-1) or after (+1) it, as its start and end;
// -1 and -1 for an offset outside the text. A unit runs from where it starts
// to where the next starts: a word from its first character that is not
// blank to the next such character after a blank, a line (sentence,
// paragraph) from one of lineStarts with the line feed that ends it. Qt's
// own answer for words never returns for some offsets, so that a screen
// reader asking for a word would hang the program.
std::pair<int, int> TextUnit(const QString& text, const QList<int>& lineStarts, int offset,
                             QAccessible::TextBoundaryType kind, int shift);

}  // namespace elcalc::ui
