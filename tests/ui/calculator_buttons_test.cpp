/*
 * Drives each calculator window's buttons as a user would, then checks the resulting field texts
 * and message boxes. A WindowSet opens a window by its title. Fields are filled and buttons
 * clicked by object name through the ui_test_support helpers. A MessageBoxAnswerer is created
 * before the clicks and records every box shown, so its prompt, title and icon can be compared.
 * The rows of buttons_data feed buttons(); the other slots check the order of effects, the box's
 * modality and button, and pressing the focused button with Space.
 */
#include <QLabel>
#include <QTest>

#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

// "name=text" pairs.
using Texts = QStringList;

// Maps a box's icon to the word the message rows use. Warning reads "Exclamation", and every other
// icon, NoIcon included, reads "None", so an unexpected icon fails the comparison.
QString Icon(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Information: return "Information";
    case QMessageBox::Critical: return "Critical";
    case QMessageBox::Question: return "Question";
    case QMessageBox::Warning: return "Exclamation";
    default: return "None";
    }
}

// Tries an entry field first, then a label, so expected rows can name either kind. A name matching
// neither yields "<missing>", which no expected text equals, so the row fails instead of
// dereferencing null.
QString TextOf(QWidget* window, const QString& name) {
    if (QLineEdit* field = Field(window, name)) return field->text();
    if (auto* label = Control<QLabel>(window, name)) return label->text();
    return "<missing>";
}

}  // namespace

class CalculatorButtonsTest : public QObject {
    Q_OBJECT

private slots:
    // The typed and expected columns hold "name=text" entries. Messages are listed in the order
    // shown, each "prompt|title|icon", and the list is empty when no box may appear.
    void buttons_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<Texts>("expected");
        QTest::addColumn<QStringList>("messages");  // "prompt|title|icon"

        // A row with no typed entries computes from the texts the window opens with.
        QTest::newRow("R并 from the worked example") << "电阻计算" << Texts{} << QStringList{"Command3"}
                                                 << Texts{"R并=5.00"} << QStringList{};
        QTest::newRow("parallel R2") << "电阻计算" << Texts{} << QStringList{"Command2"} << Texts{"R2=10.00"}
                                     << QStringList{};
        QTest::newRow("parallel R1") << "电阻计算" << Texts{} << QStringList{"Command1"} << Texts{"R1=10.00"}
                                     << QStringList{};
        // R并 keeps its opening text "5" rather than a formatted "5.00", which shows the refused
        // calculation wrote nothing.
        QTest::newRow("R1 refused, R并 unchanged")
            << "电阻计算" << Texts{"R1=0"} << QStringList{"Command3"} << Texts{"R并=5"}
            << QStringList{"R1输入错误，R1不能小于等于0！|警告！|Critical"};
        QTest::newRow("divider Vout") << "电阻计算" << Texts{} << QStringList{"Command8"} << Texts{"Vout=6.00"}
                                      << QStringList{};
        QTest::newRow("divider Vin") << "电阻计算" << Texts{} << QStringList{"Command5"} << Texts{"Vin=12.00"}
                                     << QStringList{};
        QTest::newRow("divider R1") << "电阻计算" << Texts{} << QStringList{"Command6"} << Texts{"Text1=47.00"}
                                    << QStringList{};
        QTest::newRow("divider R2") << "电阻计算" << Texts{} << QStringList{"Command7"} << Texts{"Text2=47.00"}
                                    << QStringList{};
        QTest::newRow("divider input below output")
            << "电阻计算" << Texts{"Vin=5"} << QStringList{"Command6"} << Texts{"Text1=47"}
            << QStringList{"此关系不成立！因为输入小于输出！|错误！|Critical"};
        // Command6 writes R1 = 1 × (12 − 0.01) / 0.01 = 1199 as "1,199.00". Command5 then gives
        // 0.01 × (1199 + 1) / 1 = 12.00 only if the grouped text is read whole; a read that
        // stopped at the comma would take R1 as 1 and give Vin 0.02.
        QTest::newRow("a grouped result reads back whole")
            << "电阻计算" << Texts{"Vout=0.01", "Text2=1"} << QStringList{"Command6", "Command5"}
            << Texts{"Text1=1,199.00", "Vin=12.00"} << QStringList{};

        QTest::newRow("β from the worked example") << "三极管计算" << Texts{} << QStringList{"Command1"}
                                                 << Texts{"β=16.667"} << QStringList{};
        // β = Icmax / Ib = 2 / 0.04 = 50, written with three decimals.
        QTest::newRow("β of 2 and 0.04") << "三极管计算" << Texts{"Icmax=2", "Ib=0.04"} << QStringList{"Command1"}
                                        << Texts{"β=50.000"} << QStringList{};
        QTest::newRow("Icmax refused") << "三极管计算" << Texts{"Icmax=0"} << QStringList{"Command1"}
                                       << Texts{"β=16.667"}
                                       << QStringList{"请在Icmax输入一个大于0的数字！|提示|Information"};

        QTest::newRow("LC frequency and its holder")
            << "振荡频率" << Texts{} << QStringList{"Command1"}
            << Texts{"F=15.92K", "Label1(0)=15915.9637116027", "Hz=？"} << QStringList{};
        QTest::newRow("RLC worked example does not oscillate")
            << "振荡频率" << Texts{} << QStringList{"Command2"} << Texts{"Hz=？", "Label1(13)=电阻："}
            << QStringList{"电阻太大，电路不会振荡！|提示|Exclamation"};
        // With no resistance the RLC result equals the LC one, and the other result field F is
        // reset to "？".
        QTest::newRow("RLC without resistance")
            << "振荡频率" << Texts{"R=0"} << QStringList{"Command2"}
            << Texts{"Hz=15.92K", "Label1(13)=15915.9637116027", "F=？"} << QStringList{};
        QTest::newRow("LC without inductance")
            << "振荡频率" << Texts{"H="} << QStringList{"Command1"} << Texts{"F=？"}
            << QStringList{"电感和电容都必须大于0！|提示|Exclamation"};

        QTest::newRow("time constant") << "电容相关" << Texts{} << QStringList{"Command1"} << Texts{"T=0.05"}
                                       << QStringList{};
        QTest::newRow("capacitance from the worked example")
            << "电容相关" << Texts{} << QStringList{"Command3"} << Texts{"C1=9.885"} << QStringList{};
        QTest::newRow("reactance, then capacitance from the rounded reactance")
            << "电容相关" << Texts{} << QStringList{"Command2", "Command3"} << Texts{"X=0.227", "C1=10.016"}
            << QStringList{};
        // The letters in R count as zero, so the warning appears and T keeps its opening 0.05.
        QTest::newRow("letters read as zero")
            << "电容相关" << Texts{"R=abc"} << QStringList{"Command1"} << Texts{"T=0.05"}
            << QStringList{"电阻值输入错误，电阻不能小于等于0！|警告！|Critical"};
    }

    void buttons() {
        QFETCH(QString, window);
        QFETCH(Texts, typed);
        QFETCH(QStringList, pressed);
        QFETCH(Texts, expected);
        QFETCH(QStringList, messages);

        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        // Each entry splits at its first '=', so the text part may be empty, as in "H=".
        for (const QString& entry : typed) {
            Field(w, entry.section('=', 0, 0))->setText(entry.section('=', 1));
        }
        MessageBoxAnswerer answerer;
        for (const QString& button : pressed) Button(w, button)->click();

        for (const QString& entry : expected) {
            QCOMPARE(TextOf(w, entry.section('=', 0, 0)), entry.section('=', 1));
        }
        QStringList seen;
        // Every seen box is flattened to the messages column's form, so count, order and content
        // are compared at once.
        for (const SeenMessage& m : answerer.seen) seen << m.text + "|" + m.title + "|" + Icon(m.icon);
        QCOMPARE(seen, messages);
    }

    void effectsHappenInOrder() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        Field(w, "R2")->setText("0");
        // The probe reads R1 as each box appears and is kept as that box's probe. This is what
        // shows R1 is written between the question and the warning.
        MessageBoxAnswerer answerer([w] { return Field(w, "R1")->text(); });
        Button(w, "Command1")->click();

        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen[0].text, QString("你确定R2为零吗？"));
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Question);
        QCOMPARE(answerer.seen[0].probe, QString("10"));  // R1 not yet written
        QCOMPARE(answerer.seen[1].text, QString("R2或R并的值输入错误"));
        QCOMPARE(answerer.seen[1].probe, QString("0.00"));  // written before the warning
    }

    void messageBoxIsApplicationModalWithOneOkButton() {
        WindowSet set;
        QWidget* w = set.OpenWindow("三极管计算");
        Field(w, "Ib")->setText("");
        bool checked = false;
        // click() stays inside the box's event loop until the box closes, so this timer is what
        // inspects and dismisses it. checked proves the timer ran at all.
        QTimer::singleShot(20, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            QCOMPARE(box->text(), QString("请在Ib处输入一个大于0的数字！"));
            checked = true;
            box->button(QMessageBox::Ok)->click();
        });
        Button(w, "Command1")->click();
        QVERIFY(checked);
    }

    void spacePressesTheFocusedButton() {
        WindowSet set;
        QWidget* w = set.OpenWindow("三极管计算");
        // Space reaches the button only in an active window. Command1 must already hold the focus,
        // and 1 / 3 gives β 0.333.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        Field(w, "Icmax")->setText("1");
        Field(w, "Ib")->setText("3");
        QAbstractButton* gain = Button(w, "Command1");
        QCOMPARE(QApplication::focusWidget(), gain);
        QTest::keyClick(gain, Qt::Key_Space);
        QCOMPARE(Field(w, "β")->text(), QString("0.333"));
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn. The .moc include supplies
// the meta-object code for a QObject declared in this .cpp.
QTEST_MAIN(CalculatorButtonsTest)
#include "calculator_buttons_test.moc"
