#include "ui/outcome_runner.h"

#include <QLabel>
#include <QPointer>

#include "ui/announcer.h"
#include "ui/design.h"
#include "ui/entry_field.h"
#include "ui/message_box.h"

namespace elcalc::ui {
namespace {

void SetText(QWidget* window, const SetFieldText& set) {
    const QString name = ObjectNameOf(set.field);
    const QString text = QString::fromStdString(set.text);
    if (auto* field = window->findChild<EntryField*>(name)) {
        field->Write(text);
        AnnounceResult(field);
    } else if (auto* holder = window->findChild<QLabel*>(name)) {
        holder->setText(text);
    } else {
        // A misspelt name in a calculation would otherwise lose its result
        // without a word; a release build still carries on with the rest.
        Q_ASSERT_X(false, "CarryOut",
                   qPrintable(QStringLiteral("window %1 has no field or holder named %2 to write \"%3\" into")
                                  .arg(window->objectName(), name, text)));
    }
}

}  // namespace

void CarryOut(QWidget* window, const CalcOutcome& outcome) {
    QPointer<QWidget> target(window);
    for (const CalcEffect& effect : outcome) {
        if (!target) return;
        if (const auto* message = std::get_if<ShowMessage>(&effect)) {
            ShowMessageBox(target, *message);
        } else {
            SetText(target, std::get<SetFieldText>(effect));
        }
    }
}

}  // namespace elcalc::ui
