// How a window holds its designed size, chosen by the platform the program
// runs on: exactly that size on X11, any size from it up on Wayland, where a
// compositor configures the size of a maximized or tiled window. Either way
// the designed content stays at its designed size and place, in the
// program's windows and in its message boxes.

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QTest>

#include "ui/window_size.h"

using elcalc::ui::GiveDesignedSize;
using elcalc::ui::LetMessageBoxGrow;
using elcalc::ui::Sizing;
using elcalc::ui::SizingOn;

Q_DECLARE_METATYPE(Sizing)

namespace {

// What a maximizing compositor on a 1200 × 918 output asks for.
const QSize kMaximized(1200, 918);

QList<QRect> ChildPlaces(const QWidget& window) {
    QList<QRect> places;
    for (const QWidget* child : window.findChildren<QWidget*>()) places << child->geometry();
    return places;
}

}  // namespace

class WindowSizeTest : public QObject {
    Q_OBJECT

private slots:
    void sizingFollowsThePlatform_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<Sizing>("sizing");
        QTest::newRow("X11 keeps the designed size") << "xcb" << Sizing::Fixed;
        QTest::newRow("Wayland takes the configured size") << "wayland" << Sizing::AtLeastDesigned;
        QTest::newRow("Wayland over EGL alike") << "wayland-egl" << Sizing::AtLeastDesigned;
        QTest::newRow("no display keeps the designed size") << "offscreen" << Sizing::Fixed;
        QTest::newRow("a plugin that only names Wayland later") << "xwayland" << Sizing::Fixed;
    }
    void sizingFollowsThePlatform() {
        QFETCH(QString, platform);
        QFETCH(Sizing, sizing);
        QCOMPARE(SizingOn(platform), sizing);
    }

    // A window grows to what the compositor configures and back, its
    // controls where they were; it never shrinks below its design.
    void aWindowTakesTheConfiguredSize_data() {
        QTest::addColumn<Sizing>("sizing");
        QTest::addColumn<QSize>("maximized");
        QTest::newRow("fixed") << Sizing::Fixed << QSize(292, 251);
        QTest::newRow("at least designed") << Sizing::AtLeastDesigned << kMaximized;
    }
    void aWindowTakesTheConfiguredSize() {
        QFETCH(Sizing, sizing);
        QFETCH(QSize, maximized);
        QWidget window;
        auto* label = new QLabel(QStringLiteral("R1"), &window);
        label->setGeometry(8, 16, 49, 17);
        GiveDesignedSize(&window, QSize(292, 251), sizing);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(292, 251));

        window.resize(kMaximized);
        QCOMPARE(window.size(), maximized);
        QCOMPARE(label->geometry(), QRect(8, 16, 49, 17));
        window.resize(100, 80);
        QCOMPARE(window.size(), QSize(292, 251));
    }

    // QMessageBox fixes its own size as it shows; let grow after that, it
    // takes the configured size with its icon, text and button in place.
    void aMessageBoxTakesTheConfiguredSize_data() {
        QTest::addColumn<Sizing>("sizing");
        QTest::addColumn<bool>("grows");
        QTest::newRow("fixed") << Sizing::Fixed << false;
        QTest::newRow("at least designed") << Sizing::AtLeastDesigned << true;
    }
    void aMessageBoxTakesTheConfiguredSize() {
        QFETCH(Sizing, sizing);
        QFETCH(bool, grows);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("警告！"), QStringLiteral("R2或R并的值输入错误"),
                        QMessageBox::Ok);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        LetMessageBoxGrow(&box, sizing);
        const QSize shown = box.size();
        const QList<QRect> places = ChildPlaces(box);

        box.resize(kMaximized);
        QCOMPARE(box.size(), grows ? kMaximized : shown);
        QCOMPARE(ChildPlaces(box), places);
        box.resize(shown);
        QCOMPARE(box.size(), shown);
        QCOMPARE(ChildPlaces(box), places);
    }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
