#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <vector>

#include "calc/account.h"
#include "calc/names.h"
#include "calc/outcome.h"
#include "calc/standard_suggestion.h"

class QAction;
class QMenu;

namespace elcalc::ui {

class EntryField;

// The standard component values offered beside a resistance or capacitance
// that a calculation has just written: the field's tooltip and accessible
// description list them, and a "标准值" submenu of its context menu writes the
// one chosen as a result is written (a divider's pair into R1 and R2; two
// values joined are listed, not offered to write); a cue in the field's
// corner says that it stands and pops up the same choices. An offer is withdrawn,
// and the field's own tooltip and description come back, as soon as the
// field's text or a text the offer was worked out from changes in any other
// way, and when the calculation that writes the field answers with a message
// only. The series offered are the user's (StandardSeriesChoice), chosen in
// an "电阻系列" or "电容系列" submenu of "标准值", which every field that
// values are offered beside holds at all times, offer or none. Its entries
// are ticked and unticked with the menu left open; its section line
// "最多三个，至少一个" says why some are greyed, and ends in "（未能保存）"
// while a choice of the kind is not saved. A new choice re-offers every field
// on display, and the menu open shows it.
class StandardValueHints : public QObject {
public:
    explicit StandardValueHints(QWidget* window);

    // Called once the window has its fields: gives those that standard
    // values are offered beside their "标准值" submenu.
    void FieldsMade();

    // Called once a calculation's outcome has been carried out in the
    // window, with the accounts of its results.
    void AfterCalculation(CalculationName calculation, const std::vector<ResultAccount>& accounts);

private:
    struct Shown {
        StandardSuggestion suggestion;
        std::vector<QMetaObject::Connection> watches;
        // What the offer was worked out from, to work it out again in other
        // series.
        CalculationName calculation;
        SetFieldText written;
    };

    void PrepareTables();
    EntryField* Field(FieldName name) const;
    void Suggest(EntryField* field, CalculationName calculation, const SetFieldText& written);
    void Offer(EntryField* field, StandardSuggestion suggestion, CalculationName calculation,
               const SetFieldText& written);
    void OfferAgain();
    void OfferAgainWhenReady();
    void AddSeriesChoice(PartKind kind, QMenu* menu);
    void Withdraw(const QString& field);
    void AddSubmenu(const QString& field, QMenu* menu);
    void AddChoices(const QString& field, QMenu* menu, QAction* before = nullptr);
    // Puts the choices of the field's offer as it stands now in the
    // "标准值" submenu open for it, if one is.
    void ShowChoicesAgain(const QString& field);

    QWidget* window_;
    std::map<QString, Shown> shown_;
    // The kind of part each field offered holds, by the field's name.
    std::map<QString, PartKind> kinds_;
    // The "标准值" submenu open, the field it is for, and the line its
    // series submenu comes after.
    QPointer<QMenu> openValues_;
    QString openFor_;
    QPointer<QAction> seriesSeparator_;
};

}  // namespace elcalc::ui
