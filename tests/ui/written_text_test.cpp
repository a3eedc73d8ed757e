// What the program writes into a field is read as it is meant: shown from
// its first digit whatever its width, and a computed value with standard
// values beside it says so with a cue that opens them.

#include <QMenu>
#include <QTest>

#include "ui/entry_behaviour.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::EntryField;
using elcalc::ui::WindowSet;

namespace {

struct Typed {
    const char* field;
    const char* text;
};

// The window after its fields were given these texts and the button pressed.
QWidget* Computed(WindowSet& set, const QString& window, std::initializer_list<Typed> typed, const QString& button) {
    QWidget* w = OpenActive(set, window);
    for (const Typed& t : typed) Field(w, t.field)->setText(QString::fromUtf8(t.text));
    MessageBoxAnswerer answerer;
    Button(w, button)->click();
    return w;
}

// The character boundary drawn nearest a point across the middle of the
// field, as the field has just painted itself.
int BoundaryAt(QLineEdit* field, int x) {
    (void)field->grab();
    return field->cursorPositionAt(QPoint(x, field->height() / 2));
}

// Clicks the offer's cue in the field's top right corner, through the window
// as the window system delivers a click.
void ClickCue(QLineEdit* field) {
    QWidget* window = field->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, field->mapTo(window, QPoint(field->width() - 4, 4)));
}

// The ink drawn in the field's top right corner, where an offer's cue is.
bool CornerInked(QLineEdit* field) {
    const QImage drawn = field->grab().toImage();
    const QColor ground = field->palette().color(QPalette::Base);
    int inked = 0;
    for (int y = 2; y < 6; ++y) {
        for (int x = drawn.width() / int(drawn.devicePixelRatio()) - 5; x < drawn.width() / int(drawn.devicePixelRatio()) - 2; ++x) {
            const QColor seen = drawn.pixelColor(QPoint(x, y) * drawn.devicePixelRatio());
            if (std::abs(seen.lightness() - ground.lightness()) > 80) ++inked;
        }
    }
    return inked > 0;
}

}  // namespace

class WrittenTextTest : public QObject {
    Q_OBJECT

private slots:
    // A result wider than its field is shown from its first character: the
    // whole of it, in a smaller size if need be, or its start with the whole
    // text first in the tooltip.
    void aResultIsShownFromItsFirstDigit_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed");  // field, text, field, text…
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("β of thousands") << "三极管计算" << QStringList{"Icmax", "1000", "Ib", "0.3"} << "Command1"
                                        << "β" << "3,333.333";
        QTest::newRow("R2 of hundreds of thousands") << "电阻计算" << QStringList{"R1", "100000", "R并", "68000"}
                                                     << "Command2" << "R2" << "212,500.00";
        QTest::newRow("the divider's R1 in millions")
            << "电阻计算" << QStringList{"Vin", "1000", "Text2", "47", "Vout", "0.01"} << "Command6" << "Text1"
            << "4,699,953.00";
        QTest::newRow("C1 of thousands") << "电容相关" << QStringList{"F", "0.01", "X", "1"} << "Command3" << "C1"
                                         << "15,915.508";
        QTest::newRow("X of hundreds of millions") << "电容相关" << QStringList{"F", "0.001", "C1", "0.001"}
                                                   << "Command2" << "X" << "159,155,077.524";
        QTest::newRow("the design's own C1") << "电容相关" << QStringList{"F", "70", "X", "0.227"} << "Command3"
                                             << "C1" << "10.016";
    }

    void aResultIsShownFromItsFirstDigit() {
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, written);
        WindowSet set;
        QWidget* w = OpenActive(set, window);
        for (int i = 0; i + 1 < typed.size(); i += 2) Field(w, typed[i])->setText(typed[i + 1]);
        MessageBoxAnswerer answerer;
        Button(w, button)->click();
        QLineEdit* f = Field(w, field);
        QCOMPARE(f->text(), written);
        QVERIFY(answerer.seen.isEmpty());
        // The first boundary at the field's left edge is the text's start.
        QCOMPARE(BoundaryAt(f, 3), 0);
        const bool whole = BoundaryAt(f, f->width() - 3) == int(written.size());
        QVERIFY2(whole || f->toolTip().startsWith(written + '\n') || f->toolTip() == written,
                 qPrintable(QString("the end is out of view and the tooltip reads \"%1\"").arg(f->toolTip())));
        QVERIFY(QFontInfo(f->font()).pixelSize() >= 9);
    }

    // Moving the caret or selecting keeps the size a written text was given;
    // a change of the text gives the field its own size back.
    void theSizeStaysUntilTheTextChanges() {
        WindowSet set;
        QWidget* w = Computed(set, "三极管计算", {{"Icmax", "1000"}, {"Ib", "0.3"}}, "Command1");
        QLineEdit* beta = Field(w, "β");
        const int own = QFontInfo(Field(w, "Icmax")->font()).pixelSize();
        const int shown = QFontInfo(beta->font()).pixelSize();
        QVERIFY(shown < own);
        beta->setFocus();
        beta->end(false);
        beta->home(true);
        QCOMPARE(QFontInfo(beta->font()).pixelSize(), shown);
        QCOMPARE(BoundaryAt(beta, 3), 0);

        QLineEdit* icmax = Field(w, "Icmax");
        Field(w, "Ib")->setText("0.04");
        icmax->setText("2");
        Button(w, "Command1")->click();
        QCOMPARE(beta->text(), QString("50.000"));
        QCOMPARE(QFontInfo(beta->font()).pixelSize(), own);
    }

    void typingGivesTheOwnSizeBack() {
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {{"R1", "100000"}, {"R并", "68000"}}, "Command2");
        auto* r2 = Field(w, "R2");
        const int own = QFontInfo(Field(w, "R1")->font()).pixelSize();
        QVERIFY(QFontInfo(r2->font()).pixelSize() < own);
        r2->setFocus();
        r2->end(false);
        Type(r2, "5");
        QCOMPARE(r2->text(), QString("212,500.005"));
        QCOMPARE(QFontInfo(r2->font()).pixelSize(), own);
    }

    // Select-all on focus keeps a text too wide for the field in view from
    // its start: the caret stands there, the anchor at the end.
    void selectAllKeepsTheStartInView() {
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {{"Vin", "1000"}, {"Text2", "47"}, {"Vout", "0.01"}}, "Command6");
        QLineEdit* r1 = Field(w, "Text1");
        QVERIFY(BoundaryAt(r1, r1->width() - 3) < 12);  // too wide to show whole
        Button(w, "Command5")->setFocus();
        r1->setFocus(Qt::TabFocusReason);
        QCOMPARE(r1->selectedText(), QString("4,699,953.00"));
        QCOMPARE(r1->cursorPosition(), 0);
        QCOMPARE(BoundaryAt(r1, 3), 0);
    }

    // A computed value with standard values shows a cue in its corner for as
    // long as they stand; a click on the cue opens them, leaving the focus
    // and the caret where they were.
    void theCueOpensTheOfferAndGoesWithIt() {
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {{"Vin", "12"}, {"Text2", "47"}, {"Vout", "5"}}, "Command6");
        QLineEdit* r1 = Field(w, "Text1");
        QLineEdit* vin = Field(w, "Vin");
        QCOMPARE(r1->text(), QString("65.80"));
        QVERIFY(CornerInked(r1));
        QVERIFY(!CornerInked(vin));

        vin->setFocus();
        vin->setCursorPosition(1);
        QStringList offered;
        const bool shown = WithMenu(
            [r1] { ClickCue(r1); },
            [&offered](QMenu* menu) {
                for (QAction* action : menu->actions()) offered << action->text();
            });
        QVERIFY(shown);
        QVERIFY(!offered.isEmpty());
        QVERIFY(offered.first().startsWith("E24："));
        QCOMPARE(w->focusWidget(), vin);
        QCOMPARE(vin->cursorPosition(), 1);

        // Chosen from the cue, a value is written as from the context menu.
        WithMenu([r1] { ClickCue(r1); },
                 [](QMenu* menu) {
                     menu->setActiveAction(menu->actions().first());
                     QTest::keyClick(menu, Qt::Key_Return);
                 });
        QCOMPARE(r1->text(), QString("62.00"));
        QVERIFY(!CornerInked(r1));
    }

    void theCueGoesWhenAFieldItWasWorkedOutFromChanges() {
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {{"Vin", "12"}, {"Text2", "47"}, {"Vout", "5"}}, "Command6");
        QLineEdit* r1 = Field(w, "Text1");
        QVERIFY(CornerInked(r1));
        QLineEdit* vout = Field(w, "Vout");
        vout->setFocus();
        vout->end(false);
        Type(vout, "1");
        QVERIFY(!CornerInked(r1));
        QVERIFY(!r1->toolTip().contains("标准值"));
    }
};

QTEST_MAIN(WrittenTextTest)
#include "written_text_test.moc"
