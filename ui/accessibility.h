#pragma once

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

}  // namespace elcalc::ui
