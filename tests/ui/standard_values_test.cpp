#include <QClipboard>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>

#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

using Texts = QStringList;  // "name=text" pairs

const QString kDividerR1 =
    "标准值：\n"
    "E24：62.00 KΩ（-5.78%），Vout = 5.17 V\n"
    "E24：68.00 KΩ（+3.34%），Vout = 4.90 V，最接近\n"
    "E24 两只并联：68.00 ∥ 2,000.00 KΩ = 65.76 KΩ（-0.05%），Vout = 5.00 V\n"
    "E24 一对：R1 = 51.00 KΩ，R2 = 36.00 KΩ，Vout = 4.97 V（-0.69%）\n"
    "E96：64.90 KΩ（-1.37%），Vout = 5.04 V\n"
    "E96：66.50 KΩ（+1.06%），Vout = 4.97 V，最接近\n"
    "E96 两只串联：30.10 + 35.70 KΩ = 65.80 KΩ（0.00%），Vout = 5.00 V\n"
    "E96 一对：R1 = 66.50 KΩ，R2 = 47.50 KΩ，Vout = 5.00 V（0.00%）";

QWidget* OpenWith(WindowSet& set, const QString& window, const Texts& typed) {
    QWidget* w = set.OpenWindow(window);
    for (const QString& entry : typed) Field(w, entry.section('=', 0, 0))->setText(entry.section('=', 1));
    return w;
}

// Presses a button with the mouse, as a user does.
void Press(QWidget* window, const QString& button) {
    QTest::mouseClick(Button(window, button), Qt::LeftButton);
}

// The divider's R1 from Vin 12, Vout 5 and R2 47: 65.80 KΩ.
QWidget* DividerR1Computed(WindowSet& set) {
    QWidget* w = OpenWith(set, "电阻计算", {"Vin=12", "Vout=5", "Text2=47"});
    Press(w, "Command6");
    return w;
}

// Opens the field's context menu and hands it to `use` while it is shown.
void WithContextMenu(QLineEdit* field, const std::function<void(QMenu*)>& use) {
    QVERIFY(WithMenu([field] { RightClick(field); }, use));
}

QMenu* StandardSubmenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->menu() && action->text() == u"标准值") return action->menu();
    }
    return nullptr;
}

QStringList EntryTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
    }
    return texts;
}

bool Offered(QLineEdit* field) { return !field->toolTip().isEmpty() || !field->accessibleDescription().isEmpty(); }

}  // namespace

class StandardValuesTest : public QObject {
    Q_OBJECT

private slots:
    void offeredAfterTheButtonIsPressed_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("offer");

        QTest::newRow("divider R1 with the Vout each gives")
            << "电阻计算" << Texts{"Vin=12", "Vout=5", "Text2=47"} << "Command6" << "Text1" << "65.80" << kDividerR1;
        QTest::newRow("divider R2 with the Vout each gives")
            << "电阻计算" << Texts{"Vin=12", "Vout=5", "Text1=10"} << "Command7" << "Text2" << "7.14"
            << "标准值：\n"
               "E24：6.80 KΩ（-4.80%），Vout = 4.86 V，最接近\n"
               "E24：7.50 KΩ（+5.00%），Vout = 5.14 V\n"
               "E24 两只并联：7.50 ∥ 150.00 KΩ = 7.14 KΩ（0.00%），Vout = 5.00 V\n"
               "E24 一对：R1 = 18.00 KΩ，R2 = 13.00 KΩ，Vout = 5.03 V（+0.65%）\n"
               "E96：6.98 KΩ（-2.28%），Vout = 4.93 V\n"
               "E96：7.15 KΩ（+0.10%），Vout = 5.00 V，最接近\n"
               "E96 两只并联：7.50 ∥ 150.00 KΩ = 7.14 KΩ（0.00%），Vout = 5.00 V\n"
               "E96 一对：R1 = 10.50 KΩ，R2 = 7.50 KΩ，Vout = 5.00 V（0.00%）";
        QTest::newRow("parallel R1 with the R并 it gives")
            << "电阻计算" << Texts{} << "Command1" << "R1" << "10.00"
            << "标准值：\n"
               "E24：10.00（0.00%），R并 = 5.00，最接近\n"
               "E96：10.00（0.00%），R并 = 5.00，最接近";
        QTest::newRow("parallel R2 with the R并 each gives")
            << "电阻计算" << Texts{"R1=10", "R并=4"} << "Command2" << "R2" << "6.67"
            << "标准值：\n"
               "E24：6.20（-7.00%），R并 = 3.83\n"
               "E24：6.80（+2.00%），R并 = 4.05，最接近\n"
               "E24 两只并联：12.00 ∥ 15.00 = 6.67（0.00%），R并 = 4.00\n"
               "E96：6.65（-0.25%），R并 = 3.99，最接近\n"
               "E96：6.81（+2.15%），R并 = 4.05\n"
               "E96 两只并联：10.00 ∥ 20.00 = 6.67（0.00%），R并 = 4.00";
        QTest::newRow("R并 itself")
            << "电阻计算" << Texts{} << "Command3" << "R并" << "5.00"
            << "标准值：\n"
               "E24：4.70（-6.00%）\n"
               "E24：5.10（+2.00%），最接近\n"
               "E24 两只并联：10.00 ∥ 10.00 = 5.00（0.00%）\n"
               "E96：4.99（-0.20%），最接近\n"
               "E96：5.11（+2.20%）\n"
               "E96 两只并联：10.00 ∥ 10.00 = 5.00（0.00%）";
        QTest::newRow("C1 with the reactance each gives")
            << "电容相关" << Texts{} << "Command3" << "C1" << "9.885"
            << "标准值：\n"
               "E6：6.800 uF（-31.21%），X = 0.334 Ω\n"
               "E6：10.000 uF（+1.16%），X = 0.227 Ω，最接近\n"
               "E6 两只串联：10.000、1,000.000 uF = 9.901 uF（+0.16%），X = 0.230 Ω\n"
               "E12：8.200 uF（-17.05%），X = 0.277 Ω\n"
               "E12：10.000 uF（+1.16%），X = 0.227 Ω，最接近\n"
               "E12 两只串联：12.000、56.000 uF = 9.882 uF（-0.03%），X = 0.230 Ω";
    }

    void offeredAfterTheButtonIsPressed() {
        QFETCH(QString, window);
        QFETCH(Texts, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, written);
        QFETCH(QString, offer);

        WindowSet set;
        QWidget* w = OpenWith(set, window, typed);
        QLineEdit* target = Field(w, field);
        QVERIFY(!Offered(target));
        Press(w, button);
        QCOMPARE(target->text(), written);
        QCOMPARE(target->toolTip(), offer);
        QCOMPARE(target->accessibleDescription(), offer);
        // No other field of the window is offered anything.
        for (QLineEdit* other : w->findChildren<QLineEdit*>()) {
            if (other != target) QVERIFY2(!Offered(other), qPrintable(other->objectName()));
        }
    }

    // The offer is worked out from the value computed, not from its rounded
    // text: R2 = 1.04545… shows "1.05", C1 = 0.01095… shows "0.011".
    void singleValuesFromTheComputedValue_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("singles");

        QTest::newRow("divider R2 just above a pattern's last digit")
            << "电阻计算" << Texts{"Vin=12", "Vout=1", "Text1=11.5"} << "Command7" << "Text2" << "1.05"
            << QStringList{"E24：1.00 KΩ（-4.35%），Vout = 0.96 V，最接近", "E24：1.10 KΩ（+5.22%），Vout = 1.05 V",
                           "E96：1.02 KΩ（-2.43%），Vout = 0.98 V", "E96：1.05 KΩ（+0.43%），Vout = 1.00 V，最接近"};
        QTest::newRow("C1 in the tens of nF")
            << "电容相关" << Texts{"F=1", "X=14535"} << "Command3" << "C1" << "0.011"
            << QStringList{"E6：0.010 uF（-8.67%），X = 15,915.508 Ω，最接近", "E6：0.015 uF（+36.99%），X = 10,610.339 Ω",
                           "E12：0.010 uF（-8.67%），X = 15,915.508 Ω，最接近",
                           "E12：0.012 uF（+9.59%），X = 13,262.923 Ω"};
    }

    void singleValuesFromTheComputedValue() {
        QFETCH(QString, window);
        QFETCH(Texts, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, written);
        QFETCH(QStringList, singles);

        WindowSet set;
        QWidget* w = OpenWith(set, window, typed);
        Press(w, button);
        QLineEdit* target = Field(w, field);
        QCOMPARE(target->text(), written);
        // A single value's line starts with its series' name and "：".
        const QStringList lines = target->toolTip().split('\n').filter(QRegularExpression("^E\\d+："));
        QCOMPARE(lines, singles);
    }

    void resultsThatAreNoComponentAreOfferedNothing_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("divider Vout") << "电阻计算" << "Command8";
        QTest::newRow("divider Vin") << "电阻计算" << "Command5";
        QTest::newRow("reactance") << "电容相关" << "Command2";
        QTest::newRow("time constant") << "电容相关" << "Command1";
        QTest::newRow("β") << "三极管计算" << "Command1";
    }

    void resultsThatAreNoComponentAreOfferedNothing() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        Press(w, button);
        for (QLineEdit* field : w->findChildren<QLineEdit*>()) QVERIFY2(!Offered(field), qPrintable(field->objectName()));
    }

    void hoveringShowsTheOffer() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        const QPoint at = text1->rect().center();
        QHelpEvent hover(QEvent::ToolTip, at, text1->mapToGlobal(at));
        QCoreApplication::sendEvent(text1, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), kDividerR1);
        QToolTip::hideText();
    }

    void submenuWritesTheChosenValueAsAResult() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        QStringList standard;
        QStringList offered;
        WithContextMenu(text1, [&](QMenu* menu) {
            standard = EntryTexts(menu);
            QMenu* values = StandardSubmenu(menu);
            QVERIFY(values);
            offered = EntryTexts(values);
            for (QAction* action : values->actions()) {
                if (action->text().startsWith(u"E24：68.00")) action->trigger();
            }
        });
        // The standard entries stay, and the submenu lists the offer's lines.
        QVERIFY(standard.contains(QLineEdit::tr("&Copy")));
        QVERIFY(standard.contains(QLineEdit::tr("Select All")));
        QCOMPARE(standard.last(), QString("标准值"));
        // Two values joined are no value the field can hold: listed, not offered to write.
        QStringList writable = kDividerR1.split('\n').mid(1);
        writable.removeIf([](const QString& line) { return line.contains(u"两只"); });
        QCOMPARE(writable.size(), 6);
        QCOMPARE(offered, writable);

        QCOMPARE(text1->text(), QString("68.00"));
        // The offer described 65.80; the chosen value is no computed one.
        QVERIFY(!Offered(text1));
        // The divider reads the written value back as any result.
        Press(w, "Command8");
        QCOMPARE(Field(w, "Vout")->text(), QString("4.90"));
    }

    void choosingAPairWritesR1AndR2() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        QLineEdit* text2 = Field(w, "Text2");
        WithContextMenu(text1, [&](QMenu* menu) {
            QMenu* values = StandardSubmenu(menu);
            QVERIFY(values);
            for (QAction* action : values->actions()) {
                if (action->text().startsWith(u"E24 一对")) action->trigger();
            }
        });
        QCOMPARE(text1->text(), QString("51.00"));
        QCOMPARE(text2->text(), QString("36.00"));
        QVERIFY(!Offered(text1));
        // The Vout the line promised.
        Press(w, "Command8");
        QCOMPARE(Field(w, "Vout")->text(), QString("4.97"));
    }

    void capacitorSubmenuWritesInItsPattern() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电容相关");
        Press(w, "Command3");
        QLineEdit* c1 = Field(w, "C1");
        WithContextMenu(c1, [&](QMenu* menu) {
            QMenu* values = StandardSubmenu(menu);
            QVERIFY(values);
            for (QAction* action : values->actions()) {
                if (action->text().startsWith(u"E12：8.200")) action->trigger();
            }
        });
        QCOMPARE(c1->text(), QString("8.200"));
        Press(w, "Command2");
        QCOMPARE(Field(w, "X")->text(), QString("0.277"));
    }

    void noSubmenuWithoutAnOffer() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        WithContextMenu(Field(w, "Text1"), [](QMenu* menu) { QVERIFY(!StandardSubmenu(menu)); });
        // Nor once the offer is gone.
        w = DividerR1Computed(set);
        QTest::keyClick(Field(w, "Text1"), Qt::Key_1);
        WithContextMenu(Field(w, "Text1"), [](QMenu* menu) { QVERIFY(!StandardSubmenu(menu)); });
    }

    void offerGoesWhenTheTextChangesAnyOtherWay_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("typing a digit") << "type";
        QTest::newRow("pasting") << "paste";
        QTest::newRow("Backspace") << "backspace";
        QTest::newRow("typing into Vin, which the Vout lines read") << "vin";
        QTest::newRow("typing into Vout, which R1 and the pair lines were worked out from") << "vout";
        QTest::newRow("R2 computed, which the Vout lines read") << "r2";
        QTest::newRow("a message-only answer of the R1 button") << "refused";
    }

    void offerGoesWhenTheTextChangesAnyOtherWay() {
        QFETCH(QString, change);
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        text1->setFocus();
        QVERIFY(Offered(text1));

        MessageBoxAnswerer answerer;
        if (change == "type") {
            QTest::keyClick(text1, Qt::Key_7, Qt::NoModifier);
        } else if (change == "paste") {
            QGuiApplication::clipboard()->setText("33");
            QVERIFY(PasteThroughContextMenu(text1));
        } else if (change == "backspace") {
            text1->end(false);
            QTest::keyClick(text1, Qt::Key_Backspace);
        } else if (change == "vin") {
            QTest::keyClick(Field(w, "Vin"), Qt::Key_5);
        } else if (change == "vout") {
            QTest::keyClick(Field(w, "Vout"), Qt::Key_1);
        } else if (change == "r2") {
            Press(w, "Command7");
        } else if (change == "refused") {
            Field(w, "Vout")->setText("0");
            Press(w, "Command6");
            QCOMPARE(answerer.seen.size(), 1);
            QCOMPARE(answerer.seen[0].text, QString("没有输出你让我算什么？"));
            QCOMPARE(text1->text(), QString("65.80"));
        }
        QVERIFY(!Offered(text1));
    }

    void anotherCalculationOfTheFieldOffersAfresh() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        Field(w, "Vout")->setText("6");
        Press(w, "Command6");
        QCOMPARE(Field(w, "Text1")->text(), QString("47.00"));
        QCOMPARE(Field(w, "Text1")->toolTip(),
                 QString("标准值：\n"
                         "E24：47.00 KΩ（0.00%），Vout = 6.00 V，最接近\n"
                         "E24 一对：R1 = 47.00 KΩ，R2 = 47.00 KΩ，Vout = 6.00 V（0.00%）\n"
                         "E96：46.40 KΩ（-1.28%），Vout = 6.04 V\n"
                         "E96：47.50 KΩ（+1.06%），Vout = 5.97 V，最接近\n"
                         "E96 两只串联：22.10 + 24.90 KΩ = 47.00 KΩ（0.00%），Vout = 6.00 V\n"
                         "E96 一对：R1 = 47.50 KΩ，R2 = 47.50 KΩ，Vout = 6.00 V（0.00%）"));
    }

    void theFieldsOwnTooltipComesBack() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        QLineEdit* text1 = Field(w, "Text1");
        text1->setToolTip("R1的阻值");
        text1->setAccessibleDescription("上臂电阻");
        Field(w, "Vout")->setText("5");
        Press(w, "Command6");
        QCOMPARE(text1->toolTip().section('\n', 0, 0), QString("标准值："));
        Press(w, "Command6");  // offered again over the offer
        QTest::keyClick(text1, Qt::Key_1);
        QCOMPARE(text1->toolTip(), QString("R1的阻值"));
        QCOMPARE(text1->accessibleDescription(), QString("上臂电阻"));
    }
};

QTEST_MAIN(StandardValuesTest)
#include "standard_values_test.moc"
