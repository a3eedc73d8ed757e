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

// Long enough for the set-up that waits for the menu to be on screen, on a
// loaded machine.
constexpr int kDeferredSetUp = 15000;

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
        QCOMPARE(menu->focusWidget() ? menu->focusWidget()->objectName() : QString(), QString("Command2"));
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
        QCOMPARE(QApplication::style()->name().toLower(), QString("fusion"));
        QCOMPARE(windows_.Window("主窗口")->style()->name().toLower(), QString("fusion"));
    }

    // What waits until the menu is on screen arrives: Qt's own texts in
    // Chinese and the window icon.
    void deferredSetUpArrives() {
        QTRY_COMPARE_WITH_TIMEOUT(OkButtonText(), QString("确定"), kDeferredSetUp);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), kDeferredSetUp);
        QVERIFY(!windows_.Window("主窗口")->windowIcon().isNull());
    }

    // The program's own message boxes, made by Qt, say "确定" on their button.
    void messageBoxButtonReadsOk() {
        QTRY_COMPARE_WITH_TIMEOUT(OkButtonText(), QString("确定"), kDeferredSetUp);
        QWidget* transistor = windows_.OpenWindow("三极管计算");
        Field(transistor, "Icmax")->setText("0");
        QString button;
        QString prompt;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            prompt = box->text();
            button = box->button(QMessageBox::Ok)->text();
            box->button(QMessageBox::Ok)->click();
        });
        Button(transistor, "Command1")->click();
        QCOMPARE(prompt, QString("请在Icmax输入一个大于0的数字！"));
        QCOMPARE(button, QString("确定"));
        windows_.CloseWindow("三极管计算");
    }

    // Buttons in 宋体 at 9 points, the divider's unit labels at 10.5 points,
    // drawn in an installed Song-style CJK font; fields in the windows' CJK
    // sans font. Sizes are pinned at 96 dots per inch.
    void designFontsFromInstalledCjkFonts() {
        QWidget* resistor = windows_.OpenWindow("电阻计算");
        const QFont button = Button(resistor, "Command1")->font();
        const QFont unit = Control<QLabel>(resistor, "Label1(2)")->font();
        const QFont field = Field(resistor, "Vin")->font();

        QVERIFY2(WritesChinese(Drawn(button)), qPrintable("button drawn in " + Drawn(button)));
        QVERIFY2(WritesChinese(Drawn(field)), qPrintable("field drawn in " + Drawn(field)));
        QCOMPARE(Drawn(unit), Drawn(button));
        // 宋体 is a Song (serif) face, not the windows' sans font.
        QVERIFY2(Drawn(button) != Drawn(field), qPrintable("宋体 and the window font both drawn in " + Drawn(field)));

        QCOMPARE(QFontInfo(button).pixelSize(), 12);  // 9 pt
        QCOMPARE(QFontInfo(unit).pixelSize(), 14);    // 10.5 pt
        windows_.CloseWindow("电阻计算");
    }

private:
    WindowSet& windows_;
    QString styleBefore_;
};

// Made as main() makes it: the application from the command line, the
// window set, and the program's start-up.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString styleBefore = QApplication::style()->name();
    WindowSet windows;
    elcalc::ui::StartProgram(app, windows);
    StartUpTest test(windows, styleBefore);
    return QTest::qExec(&test, argc, argv);
}

#include "start_up_test.moc"
