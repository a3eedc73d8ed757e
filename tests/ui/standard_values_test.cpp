#include <QClipboard>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalog.h"
#include "calc/standard_suggestion.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

using Texts = QStringList;  // "name=text" pairs
using Fields = std::map<std::string, std::string, std::less<>>;

// Every field's text, by the field's name, as the window holds it.
Fields TextsIn(QWidget* window) {
    Fields fields;
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        fields[field->objectName().toStdString()] = field->text().toStdString();
    }
    return fields;
}

// What the program's core offers for the field a calculation writes from
// these texts, as the lines of a tooltip; empty for no offer. What the
// lines say is the core's to prove; a window shows them as they are.
QString CoreOffer(std::string_view calculation, Fields fields) {
    const elcalc::Calculation* run = elcalc::CalculationNamed(calculation);
    if (!run) return {};
    std::vector<std::string> texts;
    for (const elcalc::FieldName name : run->reads) texts.push_back(fields[std::string(name.Spelling())]);
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const std::vector<elcalc::FieldName> offered = elcalc::StandardValueFields(run->name);
    for (const elcalc::CalcEffect& effect : run->run(views)) {
        const auto* written = std::get_if<elcalc::SetFieldText>(&effect);
        if (!written || std::find(offered.begin(), offered.end(), written->field) == offered.end()) continue;
        fields[std::string(written->field.Spelling())] = written->text;
        const auto offer = elcalc::SuggestStandardValues(run->name, *written, [&fields](elcalc::FieldName name) {
            const auto found = fields.find(name.Spelling());
            return found == fields.end() ? std::string() : found->second;
        });
        return offer ? QString::fromStdString(offer->text) : QString();
    }
    return {};
}

// The offer for the divider's R1 from Vin 12, Vout 5 and R2 47.
QString DividerR1Offer() { return CoreOffer("CalcDividerR1", {{"Vin", "12"}, {"Vout", "5"}, {"Text2", "47"}}); }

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

// The standard values a tooltip or description gives, after what the
// result tells, or nothing.
QString OfferIn(const QString& text) {
    const qsizetype at = text.indexOf(u"标准值：");
    return at < 0 ? QString() : text.mid(at);
}

bool Offered(QLineEdit* field) {
    return !OfferIn(field->toolTip()).isEmpty() || !OfferIn(field->accessibleDescription()).isEmpty();
}

}  // namespace

class StandardValuesTest : public QObject {
    Q_OBJECT

private slots:
    // The field the button writes shows the core's offer for the texts the
    // window held, in its tooltip and to assistive technology.
    void offeredAfterTheButtonIsPressed_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("calculation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");

        QTest::newRow("divider R1") << "电阻计算" << Texts{"Vin=12", "Vout=5", "Text2=47"} << "Command6"
                                    << "CalcDividerR1" << "Text1" << "65.80";
        QTest::newRow("divider R2") << "电阻计算" << Texts{"Vin=12", "Vout=5", "Text1=10"} << "Command7"
                                    << "CalcDividerR2" << "Text2" << "7.14";
        QTest::newRow("parallel R1 from the fields as the window opens")
            << "电阻计算" << Texts{} << "Command1" << "CalcParallelR1" << "R1" << "10.00";
        QTest::newRow("parallel R2") << "电阻计算" << Texts{"R1=10", "R并=4"} << "Command2" << "CalcParallelR2" << "R2"
                                     << "6.67";
        QTest::newRow("R并 from the fields as the window opens")
            << "电阻计算" << Texts{} << "Command3" << "CalcParallel" << "R并" << "5.00";
        QTest::newRow("C1 from the fields as the window opens")
            << "电容相关" << Texts{} << "Command3" << "CalcCapacitance" << "C1" << "9.885";
    }

    void offeredAfterTheButtonIsPressed() {
        QFETCH(QString, window);
        QFETCH(Texts, typed);
        QFETCH(QString, button);
        QFETCH(QString, calculation);
        QFETCH(QString, field);
        QFETCH(QString, written);

        WindowSet set;
        QWidget* w = OpenWith(set, window, typed);
        QLineEdit* target = Field(w, field);
        QVERIFY(!Offered(target));
        const QString offer = CoreOffer(calculation.toStdString(), TextsIn(w));
        QVERIFY2(offer.startsWith(u"标准值：\nE"), qPrintable(offer));
        Press(w, button);
        QCOMPARE(target->text(), written);
        QCOMPARE(OfferIn(target->toolTip()), offer);
        QCOMPARE(OfferIn(target->accessibleDescription()), offer);
        // No other field of the window is offered anything.
        for (QLineEdit* other : w->findChildren<QLineEdit*>()) {
            if (other != target) QVERIFY2(!Offered(other), qPrintable(other->objectName()));
        }
    }

    // The window hands the core the value computed, not its rounded text:
    // R2 = 1.04545… shows "1.05", which lies halfway between E24's 1.00 and
    // 1.10 and would make 1.10 the nearer; C1 = 0.01095… shows "0.011",
    // halfway between E12's 0.010 and 0.012.
    void offeredFromTheComputedValue_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("nearest");

        QTest::newRow("divider R2 just above a pattern's last digit")
            << "电阻计算" << Texts{"Vin=12", "Vout=1", "Text1=11.5"} << "Command7" << "Text2" << "1.05"
            << "E24：1.00 KΩ（-4.35%），Vout = 0.96 V，最接近";
        QTest::newRow("C1 in the tens of nF")
            << "电容相关" << Texts{"F=1", "X=14535"} << "Command3" << "C1" << "0.011"
            << "E12：0.010 uF（-8.67%），X = 15,915.508 Ω，最接近";
    }

    void offeredFromTheComputedValue() {
        QFETCH(QString, window);
        QFETCH(Texts, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, written);
        QFETCH(QString, nearest);

        WindowSet set;
        QWidget* w = OpenWith(set, window, typed);
        Press(w, button);
        QLineEdit* target = Field(w, field);
        QCOMPARE(target->text(), written);
        QVERIFY2(target->toolTip().split('\n').contains(nearest), qPrintable(target->toolTip()));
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
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kHangGuard);
        QCOMPARE(OfferIn(QToolTip::text()), DividerR1Offer());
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
        QStringList writable = DividerR1Offer().split('\n').mid(1);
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
        const QString afresh = CoreOffer("CalcDividerR1", {{"Vin", "12"}, {"Vout", "6"}, {"Text2", "47"}});
        QVERIFY(afresh != DividerR1Offer());
        QCOMPARE(OfferIn(Field(w, "Text1")->toolTip()), afresh);
    }

    void theFieldsOwnTooltipComesBack() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        QLineEdit* text1 = Field(w, "Text1");
        text1->setToolTip("R1的阻值");
        text1->setAccessibleDescription("上臂电阻");
        Field(w, "Vout")->setText("5");
        Press(w, "Command6");
        QVERIFY(text1->toolTip().split('\n').contains("标准值："));
        Press(w, "Command6");  // offered again over the offer
        QTest::keyClick(text1, Qt::Key_1);
        QCOMPARE(text1->toolTip(), QString("R1的阻值"));
        QCOMPARE(text1->accessibleDescription(), QString("上臂电阻"));
    }
};

QTEST_MAIN(StandardValuesTest)
#include "standard_values_test.moc"
