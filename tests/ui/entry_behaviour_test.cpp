#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

const QString kRefusal = "请输入有效数字";

// Opens a window and makes it the active one, so that focus changes reach
// its fields as they would on a desktop.
QWidget* OpenActive(WindowSet& set, const QString& name) {
    QWidget* w = set.OpenWindow(name);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) qWarning("window %s not active", qPrintable(name));
    return w;
}

void Focus(QLineEdit* field, Qt::FocusReason reason = Qt::TabFocusReason) {
    field->setFocus(reason);
    QCoreApplication::processEvents();
}

// A field of an active window, holding the focus and the given text, with
// the caret at its end.
QLineEdit* FocusedField(WindowSet& set, const QString& window, const QString& name, const QString& text) {
    QLineEdit* field = Field(OpenActive(set, window), name);
    Focus(field);
    field->setText(text);
    field->end(false);
    return field;
}

}  // namespace

class EntryBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    void behavioursOnExactlyTheirFields_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("filtered");
        QTest::addColumn<QStringList>("selectAll");

        QTest::newRow("resistor") << "电阻计算" << QStringList{"R1", "R2", "R并", "Vin", "Text1", "Text2", "Vout"}
                                  << QStringList{"R1", "R2", "R并", "Vin", "Text1", "Text2", "Vout"};
        QTest::newRow("transistor") << "三极管计算" << QStringList{"Icmax", "Ib"} << QStringList{"Icmax", "Ib", "β"};
        QTest::newRow("resonance") << "振荡频率" << QStringList{"H", "C", "L", "uF", "R"} << QStringList{};
        QTest::newRow("capacitor") << "电容相关" << QStringList{} << QStringList{};
    }

    void behavioursOnExactlyTheirFields() {
        QFETCH(QString, window);
        QFETCH(QStringList, filtered);
        QFETCH(QStringList, selectAll);

        WindowSet set;
        QWidget* w = OpenActive(set, window);
        for (QLineEdit* field : w->findChildren<QLineEdit*>()) {
            const QString name = field->objectName();
            // A message box for the field before took the activation with it.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            field->clearFocus();
            QCoreApplication::processEvents();
            Focus(field);
            const bool allSelected = field->selectedText() == field->text() && !field->text().isEmpty();
            QVERIFY2(allSelected == selectAll.contains(name),
                     qPrintable(name + (field->hasFocus() ? " has focus" : " has no focus")));

            if (field->isReadOnly()) continue;
            field->setText("1");
            field->end(false);
            MessageBoxAnswerer answerer;
            QTest::keyClicks(field, "a");
            const bool refused = answerer.seen.size() == 1 && answerer.seen[0].text == kRefusal;
            QVERIFY2(refused == filtered.contains(name), qPrintable(name));
            QCOMPARE(field->text(), filtered.contains(name) ? QString("1") : QString("1a"));
        }
    }

    void typing_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusals");

        QTest::newRow("digits and one point") << "" << false << "1.5" << "1.5" << 0;
        QTest::newRow("second point dropped silently") << "1.5" << false << "." << "1.5" << 0;
        QTest::newRow("point in the selection still counts") << "3.5" << true << "." << "3.5" << 0;
        QTest::newRow("typing replaces the selection") << "12" << true << "9" << "9" << 0;
        QTest::newRow("minus refused") << "10" << false << "-" << "10" << 1;
        QTest::newRow("letter refused") << "10" << false << "a" << "10" << 1;
        QTest::newRow("comma refused") << "10" << false << "," << "10" << 1;
        QTest::newRow("blank refused") << "10" << false << " " << "10" << 1;
        QTest::newRow("full-width digit refused") << "10" << false << "１" << "10" << 1;
        QTest::newRow("each refused character answered") << "" << false << "1a2b" << "12" << 2;
    }

    void typing() {
        QFETCH(QString, before);
        QFETCH(bool, selected);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, refusals);

        WindowSet set;
        QLineEdit* r1 = FocusedField(set, "电阻计算", "R1", before);
        if (selected) r1->selectAll();
        MessageBoxAnswerer answerer;
        Type(r1, typed);
        QCOMPARE(r1->text(), after);
        QCOMPARE(answerer.seen.size(), refusals);
        for (const SeenMessage& m : answerer.seen) {
            QCOMPARE(m.text, kRefusal);
            QCOMPARE(m.title, QString("提示"));
            QCOMPARE(m.icon, QMessageBox::Information);
        }
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusals");

        QTest::newRow("backspace passes") << int(Qt::Key_Backspace) << 0 << "1" << 0;
        QTest::newRow("Enter refused") << int(Qt::Key_Return) << 0 << "12" << 1;
        QTest::newRow("keyboard paste refused") << int(Qt::Key_V) << int(Qt::ControlModifier) << "12" << 1;
        QTest::newRow("keyboard copy refused") << int(Qt::Key_C) << int(Qt::ControlModifier) << "12" << 1;
        QTest::newRow("arrow keys type nothing") << int(Qt::Key_Left) << 0 << "12" << 0;
        QTest::newRow("Delete types nothing") << int(Qt::Key_Delete) << 0 << "12" << 0;
    }

    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QFETCH(int, refusals);

        QGuiApplication::clipboard()->setText("7");
        WindowSet set;
        QLineEdit* vin = FocusedField(set, "电阻计算", "Vin", "12");
        MessageBoxAnswerer answerer;
        QTest::keyClick(vin, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(vin->text(), after);
        QCOMPARE(answerer.seen.size(), refusals);
    }

    void tabbingIntoAFieldSelectsItsText() {
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QAbstractButton* vout = Button(w, "Command8");  // the last button before Vin
        vout->setFocus(Qt::TabFocusReason);
        QTest::keyClick(vout, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QLineEdit* vin = Field(w, "Vin");
        QVERIFY(vin->hasFocus());
        QCOMPARE(vin->selectedText(), QString("12"));
        QTest::keyClicks(vin, "9");
        QCOMPARE(vin->text(), QString("9"));
    }

    void clickingIntoAFieldSelectsItsText() {
        WindowSet set;
        QWidget* w = OpenActive(set, "三极管计算");
        QLineEdit* ib = Field(w, "Ib");
        QTest::mouseClick(ib, Qt::LeftButton, {}, QPoint(8, ib->height() / 2));
        QCoreApplication::processEvents();
        QVERIFY(ib->hasFocus());
        QCOMPARE(ib->selectedText(), QString("0.03"));
    }

    void readOnlyGainSelectsButIgnoresTyping() {
        WindowSet set;
        QWidget* w = OpenActive(set, "三极管计算");
        QLineEdit* beta = Field(w, "β");
        Focus(beta);
        QCOMPARE(beta->selectedText(), QString("16.667"));
        MessageBoxAnswerer answerer;
        QTest::keyClicks(beta, "5a");
        QCOMPARE(beta->text(), QString("16.667"));
        QVERIFY(answerer.seen.isEmpty());
    }

    void outputFieldsAcceptAnyTyping() {
        WindowSet set;
        QLineEdit* f = FocusedField(set, "振荡频率", "F", "？");
        QTest::keyClicks(f, "a-,");
        QCOMPARE(f->text(), QString("？a-,"));
    }

    void inputMethodTextIsJudgedCharacterByCharacter() {
        WindowSet set;
        QLineEdit* r2 = FocusedField(set, "电阻计算", "R2", "");
        MessageBoxAnswerer answerer;
        QInputMethodEvent commit;
        commit.setCommitString("1。2.5.");
        QCoreApplication::sendEvent(r2, &commit);
        QCOMPARE(r2->text(), QString("12.5"));
        QCOMPARE(answerer.seen.size(), 1);
    }

    void contextMenuPaste_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusals");

        QTest::newRow("digits are pasted") << "1" << "25" << "125" << 0;
        QTest::newRow("a point where none is") << "1" << "2.5" << "12.5" << 0;
        QTest::newRow("a second point is refused") << "1.5" << "2.5" << "1.5" << 1;
        QTest::newRow("two points at once are refused") << "" << "1.2.3" << "" << 1;
        QTest::newRow("a minus is refused") << "1" << "-5" << "1" << 1;
        QTest::newRow("a blank is refused") << "1" << "2 3" << "1" << 1;
    }

    void contextMenuPaste() {
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(int, refusals);

        WindowSet set;
        QLineEdit* r1 = FocusedField(set, "电阻计算", "R1", before);
        QGuiApplication::clipboard()->setText(clipboard);
        MessageBoxAnswerer answerer;
        QVERIFY(PasteThroughContextMenu(r1));
        QTRY_COMPARE(answerer.seen.size(), refusals);
        QCOMPARE(r1->text(), after);
    }

    void filteredFieldsTakeNoDrops() {
        WindowSet set;
        QWidget* w = OpenActive(set, "振荡频率");
        QVERIFY(!Field(w, "H")->acceptDrops());
        QVERIFY(Field(w, "F")->acceptDrops());
    }

    void programTextIsNeverFiltered() {
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        Field(w, "R1")->setText("3000");
        Field(w, "R2")->setText("3000");
        MessageBoxAnswerer answerer;
        Button(w, "Command3")->click();
        QCOMPARE(Field(w, "R并")->text(), QString("1,500.00"));
        QVERIFY(answerer.seen.isEmpty());
    }
};

QTEST_MAIN(EntryBehaviourTest)
#include "entry_behaviour_test.moc"
