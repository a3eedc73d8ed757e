#pragma once

#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "calc/account.h"
#include "calc/names.h"
#include "calc/outcome.h"
#include "calc/standard_suggestion.h"

class QAction;
class QMenu;

namespace elcalc::ui {

class AccountPanel;
class EntryField;
struct ToolTipContent;

// What stands beside a window's results, and everything that shows it.
//
// Each result a calculation writes keeps its account: how its free-text
// operands were read, the value its pattern hides, what follows from it
// (under "由此可知：", with a picture where one helps), and the standard
// component values around a resistance or capacitance in the series the
// user chose. The field's tooltip tells it (begun by the whole text while a
// written text is cut off), bounded to what a screen can show; its
// accessible description holds the same lines; the cue in its corner says
// that it stands. A click on the cue, Alt+↓ or the context menu's first
// entry "详情…" opens the whole account in a panel below the field, whose
// lines can be read, copied and, for a standard value or a divider's pair,
// chosen; the field's "标准值" submenu offers the same choices, written as a
// result is written. An account goes, and the field's own tooltip and
// description come back, as soon as the field or a field it was worked out
// from changes; its standard values go too when the calculation that
// writes the field answers with a message only. Another result of the
// window leaves it in place.
//
// The fields standard values stand beside hold "标准值" → "电阻系列" or
// "电容系列" at all times, offer or none, and so does their panel; a new
// choice offers again in the series chosen everything on display, the open
// menu and panel with it.
class AccountPresenter : public QObject {
public:
    explicit AccountPresenter(QWidget* window);

    // Called once the window has its fields.
    void FieldsMade();

    // Called once a calculation's outcome has been carried out in the
    // window, with the accounts of its results.
    void AfterCalculation(CalculationName calculation, const CalcOutcome& outcome,
                          const std::vector<ResultAccount>& accounts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Standard values offered beside a field, and what they were worked out
    // from, to work them out again in other series.
    struct Offer {
        StandardSuggestion suggestion;
        CalculationName calculation;
        SetFieldText written;
    };
    // The account standing beside one field.
    struct Standing {
        QStringList explanation;
        QImage picture;
        QString pictureName;
        std::optional<Offer> offer;
        std::vector<QMetaObject::Connection> watches;
    };
    // A field's own tooltip and description, kept while the program's stand.
    struct Own {
        QString toolTip;
        QString description;
    };

    EntryField* Field(FieldName name) const;
    EntryField* Field(const QString& name) const;
    void PrepareTables();
    void Present(EntryField* field, const ResultAccount& account, CalculationName calculation);
    void Withdraw(const QString& name);
    void WithdrawOffer(const QString& name);
    // Shows what stands beside the field now: tooltip, description, cue,
    // the open panel and menu.
    void Dress(const QString& name);
    ToolTipContent ContentOf(const QString& name) const;
    void OfferAgainWhenReady();
    void OfferAgain();
    void OpenPanel(const QString& name);
    void FillPanel(const QString& name);
    void AddEntries(const QString& name, QMenu* menu);
    void AddChoices(const QString& name, QMenu* menu, QAction* before = nullptr);
    // Puts the choices standing now in the "标准值" submenu open for the
    // field, if one is.
    void ShowChoicesAgain(const QString& name);

    QWidget* window_;
    std::map<QString, Standing> standing_;
    std::map<QString, Own> own_;
    // The kind of part each field offered holds, by the field's name.
    std::map<QString, PartKind> kinds_;
    QPointer<AccountPanel> panel_;
    QString panelFor_;
    // The "标准值" submenu open, the field it is for, and the line its
    // series submenu comes after.
    QPointer<QMenu> openValues_;
    QString openFor_;
    QPointer<QAction> seriesSeparator_;
};

}  // namespace elcalc::ui
