// A filtered field judges an edit on what it brings: the pasted, dropped,
// committed or inserted text, never on what the field happened to hold once.
// Only undo and redo return it to a text it held before.

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

const QString kRefusal = "请输入有效数字";

// R并 of an active resistor window after its button wrote "1,500.00", with
// the focus in it and its text selected as the focus leaves it.
QLineEdit* WrittenParallel(WindowSet& set) {
    QWidget* w = OpenActive(set, "电阻计算");
    Field(w, "R1")->setText("3000");
    Field(w, "R2")->setText("3000");
    Button(w, "Command3")->click();
    QLineEdit* rp = Field(w, "R并");
    rp->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return rp;
}

// Puts the text into the field the way named, over what it has selected.
void Bring(QLineEdit* field, const QString& way, const QString& text) {
    if (way == "assistive") {
        QAccessibleInterface* edited = QAccessible::queryAccessibleInterface(field);
        const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        const int end = start + int(field->selectedText().size());
        edited->editableTextInterface()->replaceText(start, end, text);
    } else if (way == "drop") {
        DropOnto(field, text);  // right of the text, whatever is selected
    } else if (way == "input method") {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(field, &commit);
    } else {
        QGuiApplication::clipboard()->setText(text);
        if (way == "menu") {
            QVERIFY(PasteThroughContextMenu(field));
        } else {
            PressKey(field, QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert));
        }
    }
}

const QStringList kWays{"Shift+Insert", "menu", "drop", "input method", "assistive"};

}  // namespace

class GateTest : public QObject {
    Q_OBJECT

private slots:
    // What a field held once is no pass, and over the program's own text
    // what is brought is judged, not how it lines up with what it replaces:
    // the program's "1,500.00" brought back after the user typed "5" is
    // refused like any text with a ","; so is "1,234.00" over "1,500.00",
    // which keeps a "," where one stood. Digits go in.
    void anEditIsJudgedOnWhatItBrings_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("typedFirst");
        QTest::addColumn<QString>("brought");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusals");
        for (const QString& way : kWays) {
            const bool drop = way == "drop";  // a drop goes in where it lands, right of the text
            QTest::addRow("%s: the written text back after typing", qPrintable(way))
                << way << "5" << "1,500.00" << "5" << 1;
            QTest::addRow("%s: digits after typing", qPrintable(way)) << way << "5" << "57" << (drop ? "557" : "57") << 0;
            QTest::addRow("%s: a grouped number over the written one", qPrintable(way))
                << way << "" << "1,234.00" << "1,500.00" << 1;
            QTest::addRow("%s: digits over the written text", qPrintable(way))
                << way << "" << "57" << (drop ? "1,500.0057" : "57") << 0;
        }
    }

    void anEditIsJudgedOnWhatItBrings() {
        QFETCH(QString, way);
        QFETCH(QString, typedFirst);
        QFETCH(QString, brought);
        QFETCH(QString, after);
        QFETCH(int, refusals);
        WindowSet set;
        QLineEdit* rp = WrittenParallel(set);
        QCOMPARE(rp->text(), QString("1,500.00"));
        if (!typedFirst.isEmpty()) {
            Type(rp, typedFirst);
            QCOMPARE(rp->text(), typedFirst);
        }
        rp->selectAll();
        MessageBoxAnswerer answerer;
        Bring(rp, way, brought);
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), refusals, kHangGuard);
        QTest::qWait(20);
        QCOMPARE(answerer.seen.size(), refusals);
        QCOMPARE(rp->text(), after);
    }

    // Assistive technology setting the whole text is judged on the text it
    // sets, whatever the field held before.
    void aWholeTextSetFromOutsideIsJudged() {
        WindowSet set;
        QLineEdit* rp = WrittenParallel(set);
        Type(rp, "12");
        QAccessibleInterface* edited = QAccessible::queryAccessibleInterface(rp);
        MessageBoxAnswerer answerer;
        for (const char* text : {"1,234.00", "1,500.00"}) {
            edited->setText(QAccessible::Value, text);
            QCOMPARE(rp->text(), QString("12"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, kHangGuard);
        edited->setText(QAccessible::Value, "3.5");
        QCOMPARE(rp->text(), QString("3.5"));
    }

    // Undo returns to the program's own text, a text no paste may bring.
    void undoReturnsToTheWrittenText() {
        WindowSet set;
        QLineEdit* rp = WrittenParallel(set);
        Type(rp, "7");
        QCOMPARE(rp->text(), QString("7"));
        MessageBoxAnswerer answerer;
        QVERIFY(PickFromContextMenu(rp, QLineEdit::tr("&Undo")));
        QCOMPARE(rp->text(), QString("1,500.00"));
        QVERIFY(PickFromContextMenu(rp, QLineEdit::tr("&Redo")));
        QCOMPARE(rp->text(), QString("7"));
        QTest::qWait(20);
        QVERIFY(answerer.seen.isEmpty());
    }

    // Undo steps back to a text that holds the program's "," with no word,
    // however many steps the user took since the program wrote it.
    void undoStepsBackOverTheProgramsText() {
        WindowSet set;
        QLineEdit* rp = WrittenParallel(set);
        rp->end(false);
        MessageBoxAnswerer answerer;
        Type(rp, "9");
        QCOMPARE(rp->text(), QString("1,500.009"));
        rp->selectAll();
        Type(rp, "7");
        QCOMPARE(rp->text(), QString("7"));
        QVERIFY(PickFromContextMenu(rp, QLineEdit::tr("&Undo")));
        QCOMPARE(rp->text(), QString("1,500.009"));
        QVERIFY(PickFromContextMenu(rp, QLineEdit::tr("&Undo")));
        QCOMPARE(rp->text(), QString("1,500.00"));
        QTest::qWait(20);
        QVERIFY2(answerer.seen.isEmpty(), qPrintable(answerer.seen.value(0).text));
    }

    // While a message box waits for its answer, a calculation button pressed
    // from outside the keyboard and the mouse — by assistive technology or a
    // direct click — writes nothing under the box.
    void aButtonPressedUnderABoxWritesNothing() {
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        Field(w, "Vin")->setText("12");
        Field(w, "Text1")->setText("47");
        Field(w, "Text2")->setText("47");
        Field(w, "R1")->setText("0");
        QAbstractButton* vout = Button(w, "Command8");
        QAccessibleInterface* pressed = QAccessible::queryAccessibleInterface(vout);
        QVERIFY(pressed && pressed->actionInterface());
        MessageBoxAnswerer answerer([&] {
            pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            vout->click();
            return Field(w, "Vout")->text();
        });
        Button(w, "Command3")->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, kHangGuard);
        QCOMPARE(answerer.seen[0].text, QString("R1输入错误，R1不能小于等于0！"));
        QVERIFY2(answerer.seen[0].probe != "6.00", "written under the box");
        QCOMPARE(answerer.seen.size(), 1);
        // Answered, the window takes the button again.
        vout->click();
        QCOMPARE(Field(w, "Vout")->text(), QString("6.00"));
    }

    // A composition given back leaves nothing to redo: Qt's line control
    // drops the redo steps of an edit its validator turns down, which is how
    // the field takes a step back off the history. Should a Qt version stop
    // doing so, redo would empty the field again here.
    void aCompositionGivenBackLeavesNothingToRedo() {
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QLineEdit* vin = Field(w, "Vin");
        vin->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        vin->setText("12");
        vin->selectAll();
        MessageBoxAnswerer answerer;
        QInputMethodEvent compose("a", {});
        QCoreApplication::sendEvent(vin, &compose);
        QCOMPARE(vin->text(), QString());  // Qt takes the selection away at once
        QInputMethodEvent commit;
        commit.setCommitString("啊");
        QCoreApplication::sendEvent(vin, &commit);
        QCOMPARE(vin->text(), QString("12"));
        QVERIFY(!vin->isRedoAvailable());
        vin->redo();
        QCOMPARE(vin->text(), QString("12"));
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, kHangGuard);
    }
};

QTEST_MAIN(GateTest)
#include "gate_test.moc"
