#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>

namespace elcalc::ui {

// What NumericKeyFilter does with one typed character.
enum class KeyVerdict { Pass, DropSilently, Refuse };

// Digits and backspace pass; "." passes only while the whole current text
// has none (else it is dropped without a word); everything else is refused.
KeyVerdict NumericKeyFilter(const QString& currentText, QChar typed);

// Whether pasted text could have been typed into a field holding
// currentText: digits only, and a "." only when neither the field nor the
// rest of the pasted text has one.
bool PasteAllowed(const QString& currentText, const QString& pasted);

// Attaches NumericKeyFilter to a field: typed characters, text committed by
// an input method, and pastes by context menu or middle button are judged
// before they reach it.
void AttachNumericKeyFilter(QLineEdit* field);

// A single-line entry field. With SelectAllOnFocus its whole text is
// selected each time it gains the focus, by keyboard or by mouse; without it,
// gaining the focus leaves the caret where it was and selects nothing.
class EntryField : public QLineEdit {
public:
    EntryField(const QString& text, bool selectAllOnFocus, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool selectAllOnFocus_;
};

}  // namespace elcalc::ui
