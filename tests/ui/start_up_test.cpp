// The program as shipped: the application made as main() makes it, then
// exactly the start-up that main() runs, and what a user then gets: the menu
// alone, the program's own style whatever the desktop asks for, Qt's own
// buttons in Chinese, the window icon, and the design's fonts drawn from
// the installed CJK fonts.

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QStyle>
#include <QTest>

#include "ui/start_up.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {


QString OkButtonText() {
    const QDialogButtonBox box(QDialogButtonBox::Ok);
    return box.button(QDialogButtonBox::Ok)->text();
}

QStringList VisibleWindows() {
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) shown << w->objectName();
    }
    return shown;
}

// The installed family a font is drawn in.
QString Drawn(const QFont& font) { return QFontInfo(font).family(); }

bool WritesChinese(const QString& family) {
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese);
}

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT

public:
    StartUpTest(WindowSet& windows, QString styleBefore) : windows_(windows), styleBefore_(std::move(styleBefore)) {}

private slots:
    void firstWindowIsTheMenuAlone() {
        QCOMPARE(windows_.OpenWindows(), QStringList{"主窗口"});
        QWidget* menu = windows_.Window("主窗口");
        QVERIFY(menu);
        QCOMPARE(menu->windowTitle(), QString("主窗口"));
        QVERIFY(menu->isVisible());
        QCOMPARE(VisibleWindows(), QStringList{"主窗口"});
        const QString focused = menu->focusWidget() ? menu->focusWidget()->objectName() : "none";
        QVERIFY2(focused == "Command2", qPrintable("主窗口: focus on opening expected Command2, got " + focused));
    }

    // Fusion, whatever style the desktop or QT_STYLE_OVERRIDE asks for.
    void theProgramsOwnStyle() {
        const QString asked = qEnvironmentVariable("QT_STYLE_OVERRIDE");
        if (!asked.isEmpty()) {
            // The desktop's wish was in effect until the program set its own.
            QVERIFY2(styleBefore_.compare(asked, Qt::CaseInsensitive) == 0,
                     qPrintable(QString("QT_STYLE_OVERRIDE=%1 gave %2").arg(asked, styleBefore_)));
            QVERIFY(styleBefore_.compare("fusion", Qt::CaseInsensitive) != 0);
        }
        const QString style = QApplication::style()->name();
        QVERIFY2(style.compare("fusion", Qt::CaseInsensitive) == 0,
                 qPrintable("application style: expected Fusion, got " + style));
        const QString menuStyle = windows_.Window("主窗口")->style()->name();
        QVERIFY2(menuStyle.compare("fusion", Qt::CaseInsensitive) == 0,
                 qPrintable("主窗口: style expected Fusion, got " + menuStyle));
    }

    // What waits until the menu is on screen arrives: the window icon, and
    // Qt's own texts in Chinese.
    void deferredSetUpArrives() {
        QTRY_VERIFY2_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), "window icon: expected one, got none",
                                  kHangGuard);
        QVERIFY2(!windows_.Window("主窗口")->windowIcon().isNull(), "主窗口: window icon expected, got none");
        QTRY_VERIFY2_WITH_TIMEOUT(OkButtonText() == "确定",
                                  qPrintable("Qt's OK button: text expected \"确定\", got \"" + OkButtonText() + "\""),
                                  kHangGuard);
    }

    // The program's own message boxes, made by Qt, say "确定" on their button.
    void messageBoxButtonReadsOk() {
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), kHangGuard);
        // Waited for, not asserted: the box itself is what this test reads.
        (void)QTest::qWaitFor([] { return OkButtonText() == "确定"; }, kHangGuard);
        QWidget* transistor = windows_.OpenWindow("三极管计算");
        Field(transistor, "Icmax")->setText("0");
        QString button;
        QString prompt;
        // Owned by this scope, so that with no box up it cannot fire later
        // into a finished test.
        QTimer answer;
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            prompt = box->text();
            button = box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        });
        answer.start(0);
        Button(transistor, "Command1")->click();
        windows_.CloseWindow("三极管计算");
        QVERIFY2(!prompt.isNull(), "三极管计算: a message box for Icmax 0 expected, got none");
        QCOMPARE(prompt, QString("请在Icmax输入一个大于0的数字！"));
        QVERIFY2(button == "确定", qPrintable("三极管计算's message box: OK button text expected \"确定\", got \"" +
                                              button + "\""));
    }

    // Buttons in 宋体 at 9 points, the divider's unit labels at 10.5 points,
    // drawn in an installed Song-style CJK font; fields in the windows' CJK
    // sans font. Sizes are pinned at 96 dots per inch.
    void designFontsFromInstalledCjkFonts() {
        QWidget* resistor = windows_.OpenWindow("电阻计算");
        const QFont button = Button(resistor, "Command1")->font();
        const QFont unit = Control<QLabel>(resistor, "Label1(2)")->font();
        const QFont field = Field(resistor, "Vin")->font();
        windows_.CloseWindow("电阻计算");

        QVERIFY2(WritesChinese(Drawn(button)), qPrintable("电阻计算/Command1: font drawn in " + Drawn(button) + ", which has no Chinese"));
        QVERIFY2(WritesChinese(Drawn(field)), qPrintable("电阻计算/Vin: font drawn in " + Drawn(field) + ", which has no Chinese"));
        QVERIFY2(Drawn(unit) == Drawn(button),
                 qPrintable("电阻计算/Label1(2): 宋体 drawn in " + Drawn(unit) + ", the buttons' in " + Drawn(button)));
        // 宋体 is a Song (serif) face, not the windows' sans font.
        QVERIFY2(Drawn(button) != Drawn(field), qPrintable("宋体 and the window font both drawn in " + Drawn(field)));

        const auto size = [](const char* control, const QFont& font, double points, int pixels) {
            const int got = QFontInfo(font).pixelSize();
            return got == pixels ? QString()
                                 : QString("电阻计算/%1: font size %2 pt → expected %3 px, got %4 px")
                                       .arg(control).arg(points).arg(pixels).arg(got);
        };
        QStringList wrong{size("Command1", button, 9, 12), size("Label1(2)", unit, 10.5, 14)};
        wrong.removeAll(QString());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

private:
    WindowSet& windows_;
    QString styleBefore_;
};

// Made as main() makes it: the fonts loading beside the application made
// from the command line, the window set, and the program's start-up.
int main(int argc, char* argv[]) {
    elcalc::ui::StartLoadingFonts();
    QApplication app(argc, argv);
    const QString styleBefore = QApplication::style()->name();
    WindowSet windows;
    elcalc::ui::StartProgram(app, windows);
    StartUpTest test(windows, styleBefore);
    return QTest::qExec(&test, argc, argv);
}

#include "start_up_test.moc"
