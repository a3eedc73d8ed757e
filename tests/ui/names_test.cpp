// The windows, the calculations and the standard-value offers refer to one
// another by name: a button names the calculation it runs, a calculation the
// fields it reads and the fields and holders it writes, an offer the field it
// stands beside and what it works out. Each name is a constant of
// calc/names.h, so the compiler finds a misspelt one. What it cannot see is
// seen here: that a window has every field and holder its buttons'
// calculations read, write and offer standard values beside, rather than a
// button doing nothing or a result going nowhere; that every constant names
// something in some window, and every calculation has its button; and that
// the tables name each field and holder through its constant, where the
// compiler checks it. A debug build stops at a field the window lacks,
// naming it; a release build carries on harmlessly.

#include <QLabel>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalog.h"
#include "calc/names.h"
#include "calc/standard_suggestion.h"
#include "ui/designed_window.h"
#include "ui/window_designs.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using namespace elcalc;
using namespace elcalc::ui;

namespace {

const std::vector<const WindowDesign*>& Designs() {
    static const std::vector<const WindowDesign*> designs{
        &MainWindowDesign(),      &FormulaWindowDesign(),  &ResistorWindowDesign(),
        &TransistorWindowDesign(), &ResonanceWindowDesign(), &CapacitorWindowDesign(),
    };
    return designs;
}

QString Utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

const ControlDesign* RowOf(const WindowDesign& design, const QString& name) {
    for (const ControlDesign& control : design.controls) {
        if (ObjectNameOf(control.name) == name) return &control;
    }
    return nullptr;
}

// The window whose table has a text field or holder of that name, or nullptr.
const WindowDesign* WindowHolding(FieldName field) {
    for (const WindowDesign* design : Designs()) {
        for (const ControlDesign& control : design->controls) {
            if (control.name.Field() == field) return design;
        }
    }
    return nullptr;
}

// The window whose button runs the calculation, or nullptr.
const WindowDesign* WindowRunning(CalculationName calculation) {
    for (const WindowDesign* design : Designs()) {
        for (const ControlDesign& control : design->controls) {
            if (control.runs == calculation) return design;
        }
    }
    return nullptr;
}

// Every field and holder a calculation writes, run on the window's own texts
// and on small numbers in every combination, which take each calculation
// down its paths to a result as well as to its messages.
std::set<QString> WrittenBy(const Calculation& calculation, QWidget* window) {
    std::vector<std::vector<std::string>> choices;
    for (const FieldName read : calculation.reads) {
        std::vector<std::string> texts{"0", "1", "2", "5", "10", "100"};
        if (QLineEdit* field = Field(window, ObjectNameOf(read))) texts.push_back(field->text().toStdString());
        choices.push_back(std::move(texts));
    }
    std::set<QString> written;
    std::vector<std::size_t> at(choices.size(), 0);
    for (;;) {
        std::vector<std::string_view> texts;
        for (std::size_t i = 0; i < choices.size(); ++i) texts.push_back(choices[i][at[i]]);
        for (const CalcEffect& effect : calculation.run(texts)) {
            if (const auto* set = std::get_if<SetFieldText>(&effect)) written.insert(ObjectNameOf(set->field));
        }
        std::size_t i = 0;
        while (i < at.size() && ++at[i] == choices[i].size()) at[i++] = 0;
        if (i == at.size()) break;
    }
    return written;
}

// Exactly one entry field of that name: what a calculation reads, and what
// an offer stands beside.
bool HasField(QWidget* window, const QString& name) { return window->findChildren<QLineEdit*>(name).size() == 1; }

// A calculation writes into an entry field, or into a hidden holder that lies
// beneath one.
bool CanBeWritten(QWidget* window, const WindowDesign& design, const QString& name) {
    if (HasField(window, name)) return true;
    const ControlDesign* row = RowOf(design, name);
    return window->findChildren<QLabel*>(name).size() == 1 && row && row->beneath;
}

// Made-up windows that lack a field their button's calculation names: one
// it reads, one it writes.
struct Misnamed {
    const char* row;
    CalculationName runs;
    std::vector<FieldName> fields;
    const char* unknown;  // the name a debug build stops at
};

const std::vector<Misnamed> kMisnamed{
    {"field read missing", calculation::CalcParallel, {field::R1, field::RParallel}, "R2"},
    {"field written missing", calculation::CalcParallel, {field::R1, field::R2}, "R并"},
};

WindowDesign DesignOf(const Misnamed& m) {
    WindowDesign design{.name = "错名", .caption = "错名", .clientWidth = 3000, .clientHeight = 1500, .controls = {}};
    design.controls.push_back(
        {.name = "Command1", .kind = ControlKind::Button, .text = "计算", .at = {120, 120, 735, 255}, .runs = m.runs});
    int top = 120;
    for (const FieldName field : m.fields) {
        design.controls.push_back({.name = field, .kind = ControlKind::TextField, .text = "10",
                                   .at = {1080, top, 735, 270}, .entry = Entry::FilteredSelectAll});
        top += 360;
    }
    return design;
}

const Misnamed& MisnamedRow(const QString& row) {
    for (const Misnamed& m : kMisnamed) {
        if (row == QLatin1String(m.row)) return m;
    }
    qFatal("no misnamed window %s", qPrintable(row));
}

// Presses the made-up window's button, answering any message; returns the
// window's texts afterwards.
QStringList PressMisnamedButton(const Misnamed& m) {
    WindowSet windows;
    DesignedWindow window(DesignOf(m), windows);
    window.show();
    MessageBoxAnswerer answerer;
    Button(&window, "Command1")->click();
    QStringList texts;
    for (const FieldName field : m.fields) texts << Field(&window, ObjectNameOf(field))->text();
    return texts;
}

constexpr char kChildVariable[] = "ELCALC_PRESS_MISNAMED";

}  // namespace

class NamesTest : public QObject {
    Q_OBJECT

private slots:
    void windows_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < Designs().size(); ++i) QTest::newRow(Designs()[i]->name) << static_cast<int>(i);
    }

    // Every entry field and holder is named through its FieldName. Each
    // button's calculation is one of the catalog's, every field it reads is
    // an entry field of the window, every field or holder it writes is
    // there, and so is every field it offers standard values for; each window
    // a navigation button names opens.
    void windows() {
        QFETCH(int, index);
        const WindowDesign* design = Designs()[static_cast<std::size_t>(index)];
        WindowSet windows;
        QWidget* window = windows.OpenWindow(design->name);
        QVERIFY2(window, design->name);
        QStringList wrong;
        for (const ControlDesign& control : design->controls) {
            const QString where = QString("%1/%2").arg(design->name, ObjectNameOf(control.name));
            if ((control.kind == ControlKind::TextField || control.beneath) && !control.name.Field()) {
                wrong << where + ": named by a text of its own, not by its FieldName";
            }
            if (control.kind != ControlKind::Button) continue;
            for (const NavigationStep& step : control.navigates) {
                WindowSet elsewhere;
                if (!elsewhere.OpenWindow(step.window)) {
                    wrong << where + ": names a window " + step.window + " that does not open";
                }
            }
            if (!control.runs) continue;
            const QString runs = Utf8(control.runs->Spelling());
            const Calculation* calculation = FindCalculation(*control.runs);
            if (!calculation) {
                wrong << where + ": runs " + runs + ", which the catalog lacks";
                continue;
            }
            for (const FieldName read : calculation->reads) {
                if (!HasField(window, ObjectNameOf(read))) {
                    wrong << where + ": " + runs + " reads a missing field " + ObjectNameOf(read);
                }
            }
            const std::set<QString> written = WrittenBy(*calculation, window);
            if (written.empty()) wrong << where + ": " + runs + " was never seen writing anything";
            for (const QString& name : written) {
                if (!CanBeWritten(window, *design, name)) {
                    wrong << where + ": " + runs + " writes a missing field or holder " + name;
                }
            }
            for (const FieldName offered : StandardValueFields(calculation->name)) {
                if (!HasField(window, ObjectNameOf(offered)) || !written.contains(ObjectNameOf(offered))) {
                    wrong << where + ": standard values offered beside " + ObjectNameOf(offered) + ", which " + runs +
                                 " does not write in this window";
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable("\n" + wrong.join('\n')));
    }

    // Every calculation's name is one of the constants, each constant is a
    // calculation of the catalog, and a button runs it: a calculation no
    // button runs is dead.
    void everyCalculationHasItsButton() {
        QStringList wrong;
        for (const Calculation& calculation : Calculations()) {
            if (std::ranges::find(kCalculationNames, calculation.name) == kCalculationNames.end()) {
                wrong << Utf8(calculation.name.Spelling()) + ": not among the calculations' names";
            }
        }
        for (const CalculationName name : kCalculationNames) {
            if (!FindCalculation(name)) wrong << Utf8(name.Spelling()) + ": the catalog lacks it";
            if (!WindowRunning(name)) wrong << Utf8(name.Spelling()) + ": run by no button";
        }
        QVERIFY2(wrong.isEmpty(), qPrintable("\n" + wrong.join('\n')));
    }

    // Each field name is a text field or holder of some window, and every
    // name a window's table or a calculation holds is one of them: a name
    // that stands nowhere is dead.
    void everyFieldIsInAWindow() {
        QStringList wrong;
        const auto listed = [](FieldName field) {
            return std::ranges::find(kFieldNames, field) != kFieldNames.end();
        };
        for (const FieldName field : kFieldNames) {
            if (!WindowHolding(field)) wrong << ObjectNameOf(field) + ": in no window";
        }
        for (const WindowDesign* design : Designs()) {
            for (const ControlDesign& control : design->controls) {
                const std::optional<FieldName> field = control.name.Field();
                if (field && !listed(*field)) {
                    wrong << QString("%1/%2: not among the field names").arg(design->name, ObjectNameOf(*field));
                }
            }
        }
        for (const Calculation& calculation : Calculations()) {
            for (const FieldName read : calculation.reads) {
                if (!listed(read)) {
                    wrong << Utf8(calculation.name.Spelling()) + " reads " + ObjectNameOf(read) +
                                 ", which is not among the field names";
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable("\n" + wrong.join('\n')));
    }

    // The field an offer stands beside is written by its calculation; the
    // calculation that works out what a standard value gives reads that field
    // and the window's other fields, and writes the field the offer names.
    void standardValueOffers() {
        const std::vector<StandardValueOffer> offers = StandardValueOffers();
        QVERIFY(!offers.empty());
        QStringList wrong;
        for (const StandardValueOffer& offer : offers) {
            const QString calculationName = Utf8(offer.calculation.Spelling());
            const QString field = ObjectNameOf(offer.field);
            const QString where = calculationName + "/" + field;
            const WindowDesign* design = WindowRunning(offer.calculation);
            const Calculation* calculation = FindCalculation(offer.calculation);
            if (!design || !calculation) {
                wrong << where + ": no button runs " + calculationName;
                continue;
            }
            WindowSet windows;
            QWidget* window = windows.OpenWindow(design->name);
            if (!HasField(window, field) || !WrittenBy(*calculation, window).contains(field)) {
                wrong << where + ": offered beside a field the calculation does not write in " + design->name;
            }
            if (!offer.effect) {
                if (offer.effectField) {
                    wrong << where + ": names " + ObjectNameOf(*offer.effectField) + " without a calculation";
                }
                continue;
            }
            const QString effectName = Utf8(offer.effect->Spelling());
            const Calculation* effect = FindCalculation(*offer.effect);
            if (!effect) {
                wrong << where + ": works out its lines with " + effectName + ", which is no calculation";
                continue;
            }
            bool readsField = false;
            for (const FieldName read : effect->reads) {
                readsField = readsField || read == offer.field;
                if (!HasField(window, ObjectNameOf(read))) {
                    wrong << where + ": " + effectName + " reads a missing field " + ObjectNameOf(read);
                }
            }
            if (!readsField) wrong << where + ": " + effectName + " does not read " + field;
            const QString effectField = offer.effectField ? ObjectNameOf(*offer.effectField) : QString();
            if (!HasField(window, effectField) || !WrittenBy(*effect, window).contains(effectField)) {
                wrong << where + ": names " + effectField + ", which " + effectName + " does not write";
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable("\n" + wrong.join('\n')));
    }

    void unknownNames_data() {
        QTest::addColumn<QString>("row");
        for (const Misnamed& m : kMisnamed) QTest::newRow(m.row) << QString(m.row);
    }

    // A debug build stops with a message naming the unknown name; a release
    // build writes nothing and goes on.
    void unknownNames() {
        QFETCH(QString, row);
        const Misnamed& m = MisnamedRow(row);
#ifdef QT_NO_DEBUG
        QStringList designTexts;
        for (std::size_t i = 0; i < m.fields.size(); ++i) designTexts << "10";
        QCOMPARE(PressMisnamedButton(m), designTexts);
#else
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildVariable, row);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList{});
        QVERIFY(child.waitForFinished(120000));
        const QString said = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable("the debug build went on: " + said));
        QVERIFY2(said.contains(QString::fromUtf8(m.unknown)), qPrintable(said));
#endif
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The child that unknownNames starts in a debug build, expected to stop.
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        PressMisnamedButton(MisnamedRow(qEnvironmentVariable(kChildVariable)));
        return 0;
    }
    NamesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "names_test.moc"
