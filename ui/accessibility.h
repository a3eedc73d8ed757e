#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <utility>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace elcalc::ui {

// Teaches Qt's accessibility layer what the windows need beyond its own
// interfaces; installed once, before the first window is built.
void SetUpAccessibility();

// Leaves a control that is never seen, such as a hidden holder lying beneath
// a field, out of what assistive technology is shown of its frame.
void HideFromAssistiveTechnology(QWidget* control);

// Shows a window in which no control takes the focus, such as the formulas,
// to assistive technology as one text: its labels' texts, a line each, from
// top to bottom, with a reading position that starts on the first line. A
// screen reader can then read the window through or line by line, though
// Tab finds nothing in it. Call before the window is shown.
void ReadAsText(QWidget* window);

// Up and Down move such a window's reading position a line, Ctrl+Home and
// Ctrl+End to the first and the last line, and assistive technology is told,
// so that a screen reader speaks the line. Returns whether the key was one
// of those.
bool MoveReadingPosition(QWidget* window, const QKeyEvent* event);

// Tells a screen reader what a calculation has just written into a field,
// wherever the focus is. Screen readers present a text change only in the
// focused field, and the button that ran the calculation keeps the focus; a
// notification that shows is presented whatever holds the focus.
void AnnounceResult(QLineEdit* field);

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
