#pragma once

class QLineEdit;
class QWidget;

namespace elcalc::ui {

// Teaches Qt's accessibility layer what the windows need beyond its own
// interfaces; installed once, before the first window is built.
void SetUpAccessibility();

// Leaves a control that is never seen, such as a hidden holder lying beneath
// a field, out of what assistive technology is shown of its frame.
void HideFromAssistiveTechnology(QWidget* control);

// Tells a screen reader what a calculation has just written into a field,
// wherever the focus is. Screen readers present a text change only in the
// focused field, and the button that ran the calculation keeps the focus; a
// notification that shows is presented whatever holds the focus.
void AnnounceResult(QLineEdit* field);

}  // namespace elcalc::ui
