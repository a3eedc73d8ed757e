#pragma once

class QAccessibleInterface;

namespace elcalc::ui {

class EntryField;

// An entry field as assistive technology sees it: it reads the text, caret
// and selection as Qt's own line-edit interface does, and every edit it asks
// for (insert, replace, delete, cut, paste, set the whole text) is an edit of
// the user's, judged like any other.
QAccessibleInterface* MakeEntryFieldAccessible(EntryField* field);

}  // namespace elcalc::ui
