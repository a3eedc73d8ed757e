#pragma once

class QAccessibleInterface;
class QLineEdit;
class QObject;
class QString;

namespace elcalc::ui {

// Tells a screen reader what a calculation has just written into a field,
// wherever the focus is. Screen readers present a text change only in the
// focused field, and the button that ran the calculation keeps the focus; a
// notification that shows is presented whatever holds the focus.
void AnnounceResult(QLineEdit* field);

// The interface of the window's announcer, for an object of that class; or
// nullptr for any other.
QAccessibleInterface* AnnouncerAccessible(const QString& className, QObject* object);

}  // namespace elcalc::ui
