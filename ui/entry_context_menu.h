#pragma once

#include <QMenu>

class QLineEdit;

namespace elcalc::ui {

class EditGate;

// An entry field's own context menu: Qt's standard entries, captions and
// order (undo, redo, cut, copy, paste, delete, select all), built without
// asking the clipboard anything. Qt's own menu asks the clipboard's owner
// whether it has text before it opens, and an owner that never answers
// holds every window of the program for seconds: paste is offered whenever
// the field takes text, and what it brings is judged when it is chosen.
// Qt's submenu of Unicode control characters, which only writes characters
// no number holds, is left out. Through `gate`, when the field has one,
// paste, undo and redo are judged as typed ones are, and a key name is
// shown only where its key does the entry's work in this field.
class EntryContextMenu : public QMenu {
public:
    EntryContextMenu(QLineEdit* field, EditGate* gate);

private:
    // The name of the key for an entry, after a tab, as Qt writes it; none
    // where the platform shows none, or where the key types a character the
    // gate refuses.
    QString KeyNameFor(QKeySequence::StandardKey key) const;

    QLineEdit* field_;
    EditGate* gate_;
};

}  // namespace elcalc::ui
