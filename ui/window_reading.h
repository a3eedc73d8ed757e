#pragma once

class QAccessibleInterface;
class QKeyEvent;
class QWidget;

namespace elcalc::ui {

// Leaves a control that is never seen, such as a hidden holder lying beneath
// a field, out of what assistive technology is shown of its frame.
void HideFromAssistiveTechnology(QWidget* control);
bool HiddenFromAssistiveTechnology(const QWidget* control);

// Shows a window in which no control takes the focus, such as the formulas,
// to assistive technology as one text: its labels' texts, a line each, from
// top to bottom, with a reading position that starts on the first line. A
// screen reader can then read the window through or line by line, though
// Tab finds nothing in it. Call before the window is shown.
void ReadAsText(QWidget* window);
bool ReadsAsText(const QWidget* window);

// Up and Down move such a window's reading position a line, Ctrl+Home and
// Ctrl+End to the first and the last line, and assistive technology is told,
// so that a screen reader speaks the line. Returns whether the key was one
// of those.
bool MoveReadingPosition(QWidget* window, const QKeyEvent* event);

// The window read as text as assistive technology sees it: its text and its
// reading position, its labels not offered beside it.
QAccessibleInterface* MakeTextWindowAccessible(QWidget* window);

}  // namespace elcalc::ui
