// What the program writes into a field is read as it is meant: shown from
// its first digit whatever its width, and a computed value with standard
// values beside it says so with a cue that opens them.

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QToolTip>
#include <memory>
#include <QTest>

#include "ui/entry_field.h"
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

// A plain line edit laid out as the field is, holding the given text with
// its caret at the end: what Qt itself draws of that text.
std::unique_ptr<QLineEdit> DrawnPlainly(QLineEdit* field, const QString& text) {
    auto plain = std::make_unique<QLineEdit>();
    plain->setFont(field->font());
    plain->setPalette(field->palette());
    plain->setFrame(field->hasFrame());
    plain->setAlignment(field->alignment());
    plain->setTextMargins(field->textMargins());
    plain->setReadOnly(field->isReadOnly());
    plain->resize(field->size());
    plain->setText(text);
    return plain;
}

// Where the field's text line ends on the right, left of the offer's cue.
int LineRight(QLineEdit* field) { return field->width() - field->textMargins().right() - 3; }

// Where the rows across the upper half of the digits in the text line are
// inked, over the columns of the line; the ellipsis, which sits lower, has no
// ink there.
QList<bool> UpperBand(QLineEdit* field, const QImage& drawn) {
    const QColor ground = field->palette().color(QPalette::Base);
    const qreal ratio = drawn.devicePixelRatio();
    QList<bool> inked;
    for (int y = int((field->height() / 2 - 3) * ratio); y < int((field->height() / 2 - 1) * ratio); ++y) {
        for (int x = 0; x < int(LineRight(field) * ratio); ++x) {
            inked << (std::abs(drawn.pixelColor(x, y).lightness() - ground.lightness()) > 40);
        }
    }
    return inked;
}

QImage Drawn(QLineEdit* field) {
    QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return image;
}

// Whether the text starts at the field's left edge with nothing scrolled.
bool FitsFromItsStart(QLineEdit* field) {
    (void)field->grab();
    return field->cursorPositionAt(QPoint(3, field->height() / 2)) == 0;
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
        // What the drawing found is told once it is over.
        QTRY_VERIFY2_WITH_TIMEOUT(whole || f->toolTip().startsWith(written + '\n') || f->toolTip() == written,
                                  qPrintable(QString("the end is out of view and the tooltip reads \"%1\"").arg(f->toolTip())),
                                  kHangGuard);
        QVERIFY(QFontInfo(f->font()).pixelSize() >= 9);
    }

    // A result cut off at the field's end shows as many whole characters as
    // fit and then the mark, never part of a glyph: what stands left of the
    // mark is what Qt draws of those characters alone, and one more would
    // leave no room for the mark.
    void theMarkFollowsWholeCharacters_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::newRow("the divider's R1") << "电阻计算" << QStringList{"Vin", "1000", "Text2", "47", "Vout", "0.01"}
                                          << "Command6" << "Text1";
        QTest::newRow("X") << "电容相关" << QStringList{"F", "0.001", "C1", "0.001"} << "Command2" << "X";
    }

    void theMarkFollowsWholeCharacters() {
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        WindowSet set;
        QLineEdit* f = Field(Computed(set, window, typed, button), field);
        const QString text = f->text();
        const QImage drawn = Drawn(f);
        int whole = -1;
        for (qsizetype n = text.size() - 1; n > 0 && whole < 0; --n) {
            const auto plain = DrawnPlainly(f, text.left(n));
            if (UpperBand(f, Drawn(plain.get())) == UpperBand(f, drawn)) whole = int(n);
        }
        QVERIFY2(whole > 0, "part of a glyph stands before the mark");
        QVERIFY(FitsFromItsStart(DrawnPlainly(f, text.left(whole) + u'…').get()));
        QVERIFY(!FitsFromItsStart(DrawnPlainly(f, text.left(whole + 1) + u'…').get()));
        // The mark stands after them, on the baseline.
        const auto plain = DrawnPlainly(f, text.left(whole));
        const QRect line(QPoint(0, 0), QSize(LineRight(f), f->height()) * drawn.devicePixelRatio());
        QVERIFY(Drawn(plain.get()).copy(line) != drawn.copy(line));
        QTRY_VERIFY_WITH_TIMEOUT(f->toolTip().startsWith(text), kHangGuard);
    }

    // Too wide for the field's own size, a written text takes the largest of
    // the smaller sizes it fits in.
    void theLargestSizeThatFitsIsTaken_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("size");
        QTest::newRow("β in hundreds") << "三极管计算" << QStringList{"Icmax", "100", "Ib", "0.3"} << "Command1" << "β"
                                       << "333.333" << 11;
    }

    void theLargestSizeThatFitsIsTaken() {
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, written);
        QFETCH(int, size);
        WindowSet set;
        QLineEdit* f = Field(Computed(set, window, typed, button), field);
        QCOMPARE(f->text(), written);
        QCOMPARE(QFontInfo(f->font()).pixelSize(), size);
        QVERIFY(FitsFromItsStart(f));
        QCOMPARE(BoundaryAt(f, LineRight(f)), int(written.size()));
    }

    // Once the user has moved the view off the start, the end of the text is
    // in view: no mark hides it, and the tooltip no longer begins with the
    // whole text. Home brings both back.
    void theMarkFollowsWhatIsShown() {
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {{"Vin", "1000"}, {"Text2", "47"}, {"Vout", "0.01"}}, "Command6");
        QLineEdit* r1 = Field(w, "Text1");
        QCOMPARE(r1->text(), QString("4,699,953.00"));
        (void)r1->grab();
        QTRY_VERIFY_WITH_TIMEOUT(r1->toolTip().startsWith("4,699,953.00\n"), kHangGuard);
        QTest::keyClick(r1, Qt::Key_End);
        const QImage atEnd = Drawn(r1);
        QCOMPARE(BoundaryAt(r1, 3) > 0, true);
        const auto plain = DrawnPlainly(r1, r1->text());
        QVERIFY2(UpperBand(r1, atEnd) == UpperBand(r1, Drawn(plain.get())), "the end is hidden under a mark");
        QTRY_VERIFY2_WITH_TIMEOUT(!r1->toolTip().startsWith("4,699,953.00"), qPrintable(r1->toolTip()), kHangGuard);
        QTest::keyClick(r1, Qt::Key_Home);
        (void)r1->grab();
        QTRY_VERIFY_WITH_TIMEOUT(r1->toolTip().startsWith("4,699,953.00\n"), kHangGuard);
    }

    // The cue's column stays free: the end of a text that fits is drawn left
    // of the cue, never under it.
    void theCueKeepsItsColumn() {
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {{"R1", "2000"}, {"R2", "2000"}}, "Command3");
        QLineEdit* parallel = Field(w, "R并");
        QCOMPARE(parallel->text(), QString("1,000.00"));
        QVERIFY(CornerInked(parallel));
        const QImage drawn = Drawn(parallel);
        const QColor ground = parallel->palette().color(QPalette::Base);
        // In device pixels: the cue's leftmost ink, on its top row.
        const int r = int(drawn.devicePixelRatio());
        int cueLeft = drawn.width();
        for (int y = r; y < 4 * r && cueLeft == drawn.width(); ++y) {
            for (int x = drawn.width() - 16 * r; x < drawn.width() - 2 * r; ++x) {
                if (std::abs(drawn.pixelColor(x, y).lightness() - ground.lightness()) > 60) {
                    cueLeft = x;
                    break;
                }
            }
        }
        QVERIFY(cueLeft < drawn.width());
        // The text's rightmost ink, below the cue's top rows, left of the frame.
        const int bandTop = (parallel->height() / 2 - 4) * r;
        const QImage band = drawn.copy(QRect(0, bandTop, drawn.width() - 3 * r, 8 * r));
        int textRight = -1;
        for (int y = 0; y < band.height(); ++y) {
            for (int x = 3 * r; x < band.width(); ++x) {
                const bool cue = x >= cueLeft && y + bandTop < 2 * r + (x - cueLeft) + r;
                if (!cue && std::abs(band.pixelColor(x, y).lightness() - ground.lightness()) > 60) {
                    textRight = std::max(textRight, x);
                }
            }
        }
        QVERIFY2(textRight >= 0 && textRight < cueLeft,
                 qPrintable(QString("text ends at %1, the cue begins at %2").arg(textRight).arg(cueLeft)));
        QCOMPARE(BoundaryAt(parallel, 3), 0);
    }

    // The cue is large enough to be found and says what it is: its own
    // tooltip over it, the field's elsewhere, and the same words in the
    // field's description for as long as it stands.
    void theCueSaysWhatItIs() {
        const QString says = "标准值与更多（点击或 Alt+↓）";
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {{"Vin", "12"}, {"Text2", "47"}, {"Vout", "5"}}, "Command6");
        QLineEdit* r1 = Field(w, "Text1");
        QVERIFY(r1->accessibleDescription().split('\n').contains(says));
        const auto tipAt = [r1](QPoint at) {
            QHelpEvent hover(QEvent::ToolTip, at, r1->mapToGlobal(at));
            QCoreApplication::sendEvent(r1, &hover);
            const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            return shown;
        };
        QCOMPARE(tipAt(QPoint(r1->width() - 5, 4)), says);
        const QString own = tipAt(QPoint(r1->width() / 2, r1->height() / 2));
        QVERIFY(own != says);
        QVERIFY(own.contains("标准值"));

        Field(w, "Vout")->setText("6");
        QVERIFY(!CornerInked(r1));
        QVERIFY(!r1->accessibleDescription().contains(says));
        QVERIFY(tipAt(QPoint(r1->width() - 5, 4)) != says);
    }

    // Drawn crisply, with the sides it is sized by, at one and two device
    // pixels a pixel, on a light ground and a dark one.
    void theCueIsDrawnWholeAtEachScale_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("dark");
        QTest::newRow("1×, light") << 1.0 << false;
        QTest::newRow("2×, light") << 2.0 << false;
        QTest::newRow("1×, dark") << 1.0 << true;
        QTest::newRow("2×, dark") << 2.0 << true;
    }

    void theCueIsDrawnWholeAtEachScale() {
        QFETCH(qreal, ratio);
        QFETCH(bool, dark);
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {{"Vin", "12"}, {"Text2", "47"}, {"Vout", "5"}}, "Command6");
        QLineEdit* r1 = Field(w, "Text1");
        if (dark) {
            QPalette scheme = r1->palette();
            scheme.setColor(QPalette::Base, QColor(30, 30, 30));
            scheme.setColor(QPalette::Text, QColor(230, 230, 230));
            r1->setPalette(scheme);
        }
        QImage drawn(r1->size() * ratio, QImage::Format_RGB32);
        drawn.setDevicePixelRatio(ratio);
        r1->render(&drawn);
        const QColor ground = r1->palette().color(QPalette::Base);
        // The cue's top row, in device pixels: its longest run of ink.
        const auto inked = [&](int x, int y) {
            return std::abs(drawn.pixelColor(x, y).lightness() - ground.lightness()) > 100;
        };
        int longest = 0;
        int blurred = 0;
        for (int y = int(2 * ratio); y < int(12 * ratio); ++y) {
            int run = 0;
            for (int x = drawn.width() - int(2 * ratio) - 1; x > drawn.width() - int(16 * ratio); --x) {
                if (!inked(x, y)) break;
                ++run;
            }
            longest = std::max(longest, run);
            // A crisp edge has no half-inked pixels beside the ink.
            for (int x = drawn.width() - int(14 * ratio); x < drawn.width() - int(2 * ratio); ++x) {
                const int off = std::abs(drawn.pixelColor(x, y).lightness() - ground.lightness());
                if (off > 40 && off < 100 && y > int(1 * ratio)) ++blurred;
            }
        }
        QVERIFY2(longest >= int(7 * ratio), qPrintable(QString::number(longest)));
        QVERIFY2(blurred == 0, qPrintable(QString::number(blurred)));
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
    // long as they stand; a click on the cue opens the whole account in a
    // panel, and the focus and the caret come back where they were.
    void theCueOpensTheAccountAndGoesWithIt() {
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {{"Vin", "12"}, {"Text2", "47"}, {"Vout", "5"}}, "Command6");
        QLineEdit* r1 = Field(w, "Text1");
        QLineEdit* vin = Field(w, "Vin");
        QCOMPARE(r1->text(), QString("65.80"));
        QVERIFY(CornerInked(r1));
        QVERIFY(!CornerInked(vin));

        vin->setFocus();
        vin->setCursorPosition(1);
        ClickCue(r1);
        QListWidget* lines = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() &&
                                     (lines = QApplication::activePopupWidget()->findChild<QListWidget*>()),
                                 kHangGuard);
        QStringList shown;
        for (int row = 0; row < lines->count(); ++row) shown << lines->item(row)->text();
        QVERIFY2(shown.contains("标准值："), qPrintable(shown.join('\n')));
        const auto below = std::find_if(shown.begin(), shown.end(), [](const QString& line) { return line.startsWith("E24："); });
        QVERIFY(below != shown.end());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kHangGuard);
        QCOMPARE(w->focusWidget(), vin);
        QCOMPARE(vin->cursorPosition(), 1);

        // Chosen from the panel, a value is written as from the context menu.
        ClickCue(r1);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() &&
                                     (lines = QApplication::activePopupWidget()->findChild<QListWidget*>()),
                                 kHangGuard);
        lines->setCurrentRow(int(below - shown.begin()));
        QTest::keyClick(lines, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(r1->text(), QString("62.00"), kHangGuard);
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
