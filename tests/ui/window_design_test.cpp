#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "ui/capacitor_window.h"
#include "ui/formula_window.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"
#include "ui/resistor_window.h"
#include "ui/resonance_window.h"
#include "ui/transistor_window.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using namespace elcalc::ui;

namespace {

const WindowDesign& DesignOf(const QString& window) {
    if (window == u"主窗口") return MainWindow::Design();
    if (window == u"公式") return FormulaWindow::Design();
    if (window == u"电阻计算") return ResistorWindow::Design();
    if (window == u"三极管计算") return TransistorWindow::Design();
    if (window == u"振荡频率") return ResonanceWindow::Design();
    return CapacitorWindow::Design();
}

int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QString Caption(QWidget* w) {
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* field = qobject_cast<QLineEdit*>(w)) return field->text();
    if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->textFormat() == Qt::RichText ? label->accessibleName() : label->text();
    }
    if (auto* picture = dynamic_cast<PictureBox*>(w)) return picture->Resource();
    return {};
}

bool IsKind(QWidget* w, ControlKind kind) {
    switch (kind) {
    case ControlKind::Button: return qobject_cast<QPushButton*>(w);
    case ControlKind::TextField: return qobject_cast<QLineEdit*>(w);
    case ControlKind::Label: return qobject_cast<QLabel*>(w);
    case ControlKind::Frame: return qobject_cast<QGroupBox*>(w);
    case ControlKind::Picture: return dynamic_cast<PictureBox*>(w);
    }
    return false;
}

const QStringList kWindows{"主窗口", "公式", "电阻计算", "三极管计算", "振荡频率", "电容相关"};

}  // namespace

class WindowDesignTest : public QObject {
    Q_OBJECT

private slots:
    void windows_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QString>("firstFocus");

        QTest::newRow("menu") << "主窗口" << "主窗口" << QSize(286, 218) << true << "Command2";
        QTest::newRow("formulas") << "公式" << "用到的公式" << QSize(330, 248) << false << "";
        QTest::newRow("resistor, focus on a picture") << "电阻计算" << "电阻计算" << QSize(324, 278) << true
                                                      << "Picture1(0)";
        QTest::newRow("transistor") << "三极管计算" << "三极管计算" << QSize(185, 105) << true << "Command1";
        QTest::newRow("resonance") << "振荡频率" << "振荡频率" << QSize(312, 170) << true << "Command1";
        QTest::newRow("capacitor") << "电容相关" << "电容相关" << QSize(328, 243) << true << "Command1";
    }

    void windows() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, clientSize);
        QFETCH(bool, centred);
        QFETCH(QString, firstFocus);

        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), clientSize);
        QCOMPARE(w->minimumSize(), clientSize);
        QCOMPARE(w->maximumSize(), clientSize);
        const QRect screen = w->screen()->availableGeometry();
        if (centred) {
            const QPoint offset = w->geometry().center() - screen.center();
            QVERIFY2(std::abs(offset.x()) <= 3 && std::abs(offset.y()) <= 3,
                     qPrintable(QString("window centre off the screen's by %1,%2").arg(offset.x()).arg(offset.y())));
        }
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), firstFocus);
    }

    void controlsFollowTheirTable_data() {
        QTest::addColumn<QString>("window");
        for (const QString& w : kWindows) QTest::newRow(qPrintable(w)) << w;
    }

    void controlsFollowTheirTable() {
        QFETCH(QString, window);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        for (const ControlDesign& c : DesignOf(window).controls) {
            const QString name = QString::fromUtf8(c.name);
            auto* control = Control(w, name);
            QVERIFY2(control, qPrintable(name));
            QVERIFY2(IsKind(control, c.kind), qPrintable(name));
            QCOMPARE(control->parentWidget()->objectName(), c.in ? QString::fromUtf8(c.in) : window);
            QCOMPARE(control->geometry(),
                     QRect(Px(c.at.left), Px(c.at.top), Px(c.at.width), Px(c.at.height)));
            QCOMPARE(Caption(control), QString::fromUtf8(c.text));
            QCOMPARE(control->toolTip(), c.tooltip ? QString::fromUtf8(c.tooltip) : QString());
            // Frames and labels take no focus.
            const bool focusable = c.kind == ControlKind::Button || c.kind == ControlKind::TextField ||
                                   c.kind == ControlKind::Picture;
            QCOMPARE(control->focusPolicy() != Qt::NoFocus, focusable);
        }
    }

    void tabOrderFollowsTabIndex_data() { controlsFollowTheirTable_data(); }

    void tabOrderFollowsTabIndex() {
        QFETCH(QString, window);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        std::vector<std::pair<int, QString>> expected;
        for (const ControlDesign& c : DesignOf(window).controls) {
            if (Control(w, QString::fromUtf8(c.name))->focusPolicy() != Qt::NoFocus) {
                expected.emplace_back(c.tab, QString::fromUtf8(c.name));
            }
        }
        std::sort(expected.begin(), expected.end());
        if (expected.empty()) return;

        QStringList chain;
        QWidget* first = Control(w, expected.front().second);
        QWidget* at = first;
        do {
            if (at->focusPolicy() & Qt::TabFocus) chain << at->objectName();
            at = at->nextInFocusChain();
        } while (at != first && chain.size() <= static_cast<int>(expected.size()));
        QStringList names;
        for (const auto& [tab, name] : expected) names << name;
        QCOMPARE(chain, names);
    }

    void resonanceTabOrder() {
        WindowSet set;
        QWidget* w = set.OpenWindow("振荡频率");
        QStringList chain;
        QWidget* at = w->focusWidget();
        for (int i = 0; i < 11; ++i, at = at->nextInFocusChain()) {
            while (!(at->focusPolicy() & Qt::TabFocus)) at = at->nextInFocusChain();
            chain << at->objectName();
        }
        QCOMPARE(chain, (QStringList{"Command1", "C", "F", "Command2", "L", "uF", "R", "Hz", "H", "Command3",
                                     "Command4"}));
    }

    void picturesLieAboveTheFramesTheyOverlap() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        const QObjectList stack = w->children();  // bottom to top
        QVERIFY(stack.indexOf(Control(w, "Picture1(0)")) > stack.indexOf(Control(w, "分压计算")));
        QVERIFY(stack.indexOf(Control(w, "Picture1(1)")) > stack.indexOf(Control(w, "Frame1")));
    }

    void holdersLieHiddenBeneathTheOutputFields_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("field");
        QTest::newRow("LC") << "Label1(0)" << "F";
        QTest::newRow("RLC") << "Label1(13)" << "Hz";
    }

    void holdersLieHiddenBeneathTheOutputFields() {
        QFETCH(QString, holder);
        QFETCH(QString, field);
        WindowSet set;
        QWidget* w = set.OpenWindow("振荡频率");
        QWidget* label = Control<QLabel>(w, holder);
        QWidget* output = Field(w, field);
        QCOMPARE(label->parentWidget(), output->parentWidget());
        QCOMPARE(label->geometry().topLeft(), output->geometry().topLeft());
        QCOMPARE(label->width(), output->width());
        QVERIFY(label->height() < output->height());
        const QObjectList stack = output->parentWidget()->children();
        QVERIFY(stack.indexOf(label) < stack.indexOf(output));
    }

    void fontsAndColours() {
        WindowSet set;
        QWidget* resistor = set.OpenWindow("电阻计算");
        QCOMPARE(Button(resistor, "Command1")->font().family(), QString("宋体"));
        QCOMPARE(Button(resistor, "Command1")->font().pixelSize(), 12);  // 9 pt
        QCOMPARE(Control<QLabel>(resistor, "Label1(2)")->font().pixelSize(), 14);  // 10.5 pt
        QCOMPARE(Control<QLabel>(resistor, "Label1(2)")->font().family(), QString("宋体"));

        QWidget* menu = set.OpenWindow("主窗口");
        // The menu's background, between its buttons, is the tooltip colour.
        QCOMPARE(menu->grab().toImage().pixelColor(5, 5), menu->palette().color(QPalette::ToolTipBase));
        QVERIFY(menu->palette().color(QPalette::ToolTipBase) != menu->palette().color(QPalette::Window));

        QWidget* formulas = set.OpenWindow("公式");
        QCOMPARE(Control<QLabel>(formulas, "Label1(5)")->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(Control<QLabel>(formulas, "Label1(1)")->palette().color(QPalette::WindowText) != QColor(Qt::blue));

        QWidget* transistor = set.OpenWindow("三极管计算");
        QVERIFY(Field(transistor, "β")->isReadOnly());
        QVERIFY(!Field(transistor, "Icmax")->isReadOnly());
    }

    void everyFieldHasASpokenName_data() { controlsFollowTheirTable_data(); }

    void everyFieldHasASpokenName() {
        QFETCH(QString, window);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        for (QLineEdit* field : w->findChildren<QLineEdit*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(field->objectName()));
        }
        for (QPushButton* button : w->findChildren<QPushButton*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(a->text(QAccessible::Name), button->text());
        }
    }

    void spokenNamesGiveQuantityAndUnit() {
        WindowSet set;
        QWidget* resistor = set.OpenWindow("电阻计算");
        QCOMPARE(Field(resistor, "Vin")->accessibleName(), QString("输入电压Vin（V）"));
        QCOMPARE(Field(resistor, "Text1")->accessibleName(), QString("电阻R1（KΩ）"));
        QWidget* capacitor = set.OpenWindow("电容相关");
        QCOMPARE(Field(capacitor, "F")->accessibleName(), QString("频率（KHz）"));
    }
};

QTEST_MAIN(WindowDesignTest)
#include "window_design_test.moc"
