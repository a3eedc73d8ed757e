/*
 * Drives WindowSet through its windows' buttons and close boxes, then checks which named windows
 * stay open, whether programEnded fires, and whether closed windows are destroyed. Each test
 * builds its own WindowSet, opens a window by name with OpenWindow, and clicks buttons found by
 * object name. Most tests then call DestroyClosedWindows before reading OpenWindows or checking
 * for destruction. The 公式 window can outlive the menu, and it keeps the program running until it
 * too is closed.
 */
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

class WindowSetTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the starting window, the button clicked, the windows expected open
    // afterwards, and whether programEnded should fire once. Button names are per window: Command4
    // is back on the resistor window but exit on the capacitor window.
    void navigationButtons_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("openAfter");
        QTest::addColumn<bool>("ended");

        QTest::newRow("menu opens the resistor window") << "主窗口" << "Command1" << QStringList{"电阻计算"} << false;
        QTest::newRow("menu opens the transistor window") << "主窗口" << "Command2" << QStringList{"三极管计算"} << false;
        QTest::newRow("menu opens the resonance window") << "主窗口" << "Command3" << QStringList{"振荡频率"} << false;
        QTest::newRow("menu opens the capacitor window") << "主窗口" << "Command4" << QStringList{"电容相关"} << false;
        QTest::newRow("menu keeps itself open beside the formulas")
            << "主窗口" << "Command5" << QStringList{"主窗口", "公式"} << false;
        QTest::newRow("menu exit ends the program") << "主窗口" << "Command6" << QStringList{} << true;
        QTest::newRow("resistor back") << "电阻计算" << "Command4" << QStringList{"主窗口"} << false;
        QTest::newRow("resistor exit") << "电阻计算" << "Command9" << QStringList{} << true;
        QTest::newRow("transistor back") << "三极管计算" << "Command3" << QStringList{"主窗口"} << false;
        QTest::newRow("transistor exit") << "三极管计算" << "Command2" << QStringList{} << true;
        QTest::newRow("resonance back") << "振荡频率" << "Command4" << QStringList{"主窗口"} << false;
        QTest::newRow("resonance exit") << "振荡频率" << "Command3" << QStringList{} << true;
        QTest::newRow("capacitor back") << "电容相关" << "Command5" << QStringList{"主窗口"} << false;
        QTest::newRow("capacitor exit") << "电容相关" << "Command4" << QStringList{} << true;
    }

    void navigationButtons() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QStringList, openAfter);
        QFETCH(bool, ended);

        WindowSet windows;
        QSignalSpy programEnded(&windows, &WindowSet::programEnded);
        QWidget* start = windows.OpenWindow(window);
        QVERIFY(start);
        Button(start, button)->click();
        DestroyClosedWindows();

        QStringList open = windows.OpenWindows();
        // The test does not rely on the order of OpenWindows, so both lists are sorted first. For
        // example, the Command5 row matches 主窗口 and 公式 in either order.
        open.sort();
        openAfter.sort();
        QCOMPARE(open, openAfter);
        QCOMPARE(programEnded.count(), ended ? 1 : 0);
        // Being listed as open is not enough; each expected window must also be shown.
        for (const QString& name : openAfter) QVERIFY(windows.Window(name)->isVisible());
    }

    void reopenedWindowShowsItsWorkedExampleAgain() {
        WindowSet windows;
        QWidget* resistor = windows.OpenWindow("电阻计算");
        Field(resistor, "R1")->setText("99");
        Button(resistor, "Command4")->click();  // 返回
        DestroyClosedWindows();
        Button(windows.Window("主窗口"), "Command1")->click();
        DestroyClosedWindows();
        // The R1 text typed before going back is gone. The reopened resistor window shows its
        // example value of 10 again, not the typed 99.
        QCOMPARE(Field(windows.Window("电阻计算"), "R1")->text(), QString("10"));
    }

    void formulaWindowKeepsTheProgramRunning() {
        WindowSet windows;
        QSignalSpy programEnded(&windows, &WindowSet::programEnded);
        QWidget* menu = windows.OpenWindow("主窗口");
        Button(menu, "Command5")->click();  // 公式
        // The menu closes here, but the formula window opened just before stays up on its own.
        Button(menu, "Command1")->click();  // 电阻计算, closing the menu
        Button(windows.Window("电阻计算"), "Command9")->click();  // 退出
        DestroyClosedWindows();
        QCOMPARE(windows.OpenWindows(), QStringList{"公式"});
        QCOMPARE(programEnded.count(), 0);

        // Closing the last remaining window, even the formula window, is what fires programEnded.
        windows.Window("公式")->close();  // its close box
        DestroyClosedWindows();
        QVERIFY(windows.OpenWindows().isEmpty());
        QCOMPARE(programEnded.count(), 1);
    }

    // The formula window opens where the window system places new windows:
    // the program gives it no place of its own, and it is not centred over
    // the menu as the calculators are.
    void formulaWindowIsPlacedByTheWindowSystem() {
        WindowSet windows;
        QWidget* menu = windows.OpenWindow("主窗口");
        // WA_Moved marks a window whose position was set explicitly. The menu has it, so its
        // absence on the formula window shows that the window was not positioned.
        QVERIFY(menu->testAttribute(Qt::WA_Moved));
        Button(menu, "Command5")->click();  // 公式
        QWidget* formulas = windows.Window("公式");
        QVERIFY(formulas->isVisible());
        QVERIFY2(!formulas->testAttribute(Qt::WA_Moved), "the program placed the formula window itself");
        // These two checks rule out centring over the menu and centring on the screen's available
        // area.
        QVERIFY(formulas->geometry().center() != menu->geometry().center());
        QVERIFY(formulas->geometry().center() != formulas->screen()->availableGeometry().center());
    }

    void formulaWindowOpensOnce() {
        WindowSet windows;
        QWidget* menu = windows.OpenWindow("主窗口");
        Button(menu, "Command5")->click();
        QWidget* first = windows.Window("公式");
        Button(menu, "Command5")->click();
        QCOMPARE(windows.Window("公式"), first);
        int formulaWindows = 0;
        // This scans every top-level widget in the application, not only what Window returns. A
        // second visible 公式 window would therefore raise the count above one.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "公式" && w->isVisible()) ++formulaWindows;
        }
        QCOMPARE(formulaWindows, 1);
    }

    void closeBoxClosesWithoutAQuestion() {
        WindowSet windows;
        QSignalSpy programEnded(&windows, &WindowSet::programEnded);
        windows.OpenWindow("主窗口");
        Button(windows.Window("主窗口"), "Command5")->click();
        // close() returns true only when nothing refused the close. Here no question box appears,
        // and the formula window keeps programEnded silent.
        QVERIFY(windows.Window("主窗口")->close());
        DestroyClosedWindows();
        QCOMPARE(windows.OpenWindows(), QStringList{"公式"});
        QCOMPARE(programEnded.count(), 0);
        QVERIFY(windows.Window("公式")->close());
        QCOMPARE(programEnded.count(), 1);
    }

    void closedWindowIsDestroyed() {
        WindowSet windows;
        // A QPointer turns null once its widget is deleted, so destruction can be checked without
        // touching a dangling pointer.
        QPointer<QWidget> transistor = windows.OpenWindow("三极管计算");
        Button(transistor, "Command2")->click();
        DestroyClosedWindows();
        QVERIFY(transistor.isNull());
    }

    void unknownWindowOpensNothing() {
        WindowSet windows;
        // An unknown name yields nullptr and leaves no entry in OpenWindows.
        QCOMPARE(windows.OpenWindow("计算器"), nullptr);
        QVERIFY(windows.OpenWindows().isEmpty());
    }
};

QTEST_MAIN(WindowSetTest)
#include "window_set_test.moc"
