// The windows keep their look on any desktop: whatever application font a
// platform theme imposes, every caption fits its box and every formula line
// shows; under any colour scheme, the colours the design fixes read against
// the ground they are drawn on.

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "ui/look.h"
#include "ui/window_designs.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using namespace elcalc::ui;

namespace {

const QStringList kWindows{"主窗口", "公式", "电阻计算", "三极管计算", "振荡频率", "电容相关"};

// WCAG's contrast for normal text: the figure the colours are held to here,
// whatever the program's own constant says.
constexpr double kReadableContrast = 4.5;

const WindowDesign& DesignOf(const QString& window) {
    if (window == u"主窗口") return MainWindowDesign();
    if (window == u"公式") return FormulaWindowDesign();
    if (window == u"电阻计算") return ResistorWindowDesign();
    if (window == u"三极管计算") return TransistorWindowDesign();
    if (window == u"振荡频率") return ResonanceWindowDesign();
    return CapacitorWindowDesign();
}

// What a platform theme such as qt6ct does: an application font of another
// family and size, for the application and for each kind of control.
void ImposeForeignFont() {
    QFont foreign("DejaVu Serif", 14, QFont::Bold);
    QApplication::setFont(foreign);
    for (const char* kind : {"QLabel", "QPushButton", "QLineEdit", "QGroupBox"}) QApplication::setFont(foreign, kind);
}

// A qt6ct colour scheme file: each colour group lists its colours in the
// order of QPalette's roles.
QPalette SchemePalette(const QString& file) {
    const QSettings scheme(file, QSettings::IniFormat);
    QPalette palette;
    const std::pair<const char*, QPalette::ColorGroup> groups[] = {
        {"ColorScheme/active_colors", QPalette::Active},
        {"ColorScheme/inactive_colors", QPalette::Inactive},
        {"ColorScheme/disabled_colors", QPalette::Disabled},
    };
    for (const auto& [key, group] : groups) {
        const QStringList colours = scheme.value(key).toStringList();
        for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role) {
            palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(colours[role].trimmed()));
        }
    }
    return palette;
}

QString SchemeFile(const char* name) {
    return QStringLiteral(ELCALC_SOURCE_DIR "/scripts/colour-schemes/%1.conf").arg(QLatin1String(name));
}

// A ground as grey as grounds get: white and black text both read on it
// only just, and a blue of any lightness does not.
QPalette MidGreyPalette() {
    QPalette palette = QApplication::style()->standardPalette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Midlight,
                            QPalette::ToolTipBase}) {
        palette.setColor(role, QColor(0x76, 0x76, 0x76));
    }
    return palette;
}

// Rows of the image that show anything other than its ground.
int InkRows(const QImage& image) {
    const QColor ground = GroundIn(image);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                    std::abs(c.blue() - ground.blue()) > 96) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

QPalette::ColorGroup GroupOf(const QWidget* w) {
    return w->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

QString Describe(const QColor& text, const QColor& ground) {
    return QString("%1 on %2: %3:1").arg(text.name(), ground.name()).arg(ContrastRatio(text, ground), 0, 'f', 2);
}

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    // The program's own set-up: its style, and 宋体 mapped to an installed font.
    void initTestCase() { SetUpLook(*qApp); }

    void init() { ImposeForeignFont(); }

    void cleanup() {
        QApplication::setFont(WindowFont());
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void captionsFitTheirBoxes_data() {
        QTest::addColumn<QString>("window");
        for (const QString& w : kWindows) QTest::newRow(qPrintable(w)) << w;
    }

    // Every control keeps its design font, and every caption fits its box by
    // the metrics of the font it is drawn in.
    void captionsFitTheirBoxes() {
        QFETCH(QString, window);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        ImposeForeignFont();  // again, as a theme does once the event loop runs

        for (const ControlDesign& c : DesignOf(window).controls) {
            const QString name = ObjectNameOf(c.name);
            QWidget* control = Control(w, name);
            QVERIFY2(control, qPrintable(name));
            const QFont design = c.kind == ControlKind::Button ? SongFont(9)
                                 : c.songPoints > 0            ? SongFont(c.songPoints)
                                                               : WindowFont();
            const QFontInfo shown(control->font());
            const QString what = QString("%1 in %2 %3px").arg(name, shown.family()).arg(shown.pixelSize());
            QCOMPARE(shown.family(), QFontInfo(design).family());
            QCOMPARE(shown.pixelSize(), QFontInfo(design).pixelSize());
            QCOMPARE(shown.weight(), QFontInfo(design).weight());

            const QFontMetrics metrics(control->font());
            const QString text = QString::fromUtf8(c.text);
            switch (c.kind) {
            case ControlKind::Button:
            case ControlKind::Label:
                // What the glyphs cover: a full-width colon inks only its
                // left half, so "Icmax：" fits though its advance does not.
                if (c.wraps || c.beneath) break;
                QVERIFY2(metrics.boundingRect(text).left() >= 0 && metrics.boundingRect(text).right() < control->width(),
                         qPrintable(what + " too wide"));
                QVERIFY2(metrics.height() <= control->height(), qPrintable(what + " too tall"));
                break;
            case ControlKind::Frame:
                // The caption sits on the top border, clear of both corners.
                QVERIFY2(metrics.horizontalAdvance(text) + 12 <= control->width(), qPrintable(what + " too wide"));
                break;
            case ControlKind::TextField:
                QVERIFY2(metrics.height() <= control->height(), qPrintable(what + " too tall"));
                break;
            case ControlKind::Picture:
                break;
            }
        }
    }

    void formulaLinesShow_data() {
        QTest::addColumn<QString>("label");
        for (const ControlDesign& c : FormulaWindowDesign().controls) {
            if (c.wraps) QTest::newRow(qPrintable(ObjectNameOf(c.name))) << ObjectNameOf(c.name);
        }
    }

    // Each formula of a wrapped label, one line per formula, shows in full
    // inside the label's box.
    void formulaLinesShow() {
        QFETCH(QString, label);
        WindowSet set;
        QWidget* w = set.OpenWindow("公式");
        ImposeForeignFont();
        auto* formula = Control<QLabel>(w, label);
        QVERIFY(formula);

        const int formulas = formula->accessibleName().split(' ', Qt::SkipEmptyParts).size();
        const int needed = formula->heightForWidth(formula->width());
        QVERIFY2(needed > 0 && needed <= formula->height(),
                 qPrintable(QString("needs %1px of %2px").arg(needed).arg(formula->height())));
        // Lines stacked on one another, or no text at all, leave far fewer
        // rows inked than a cap height for each formula.
        const int ink = InkRows(AsDrawn(formula));
        const int capHeight = QFontMetrics(formula->font()).capHeight();
        QVERIFY2(ink >= formulas * capHeight,
                 qPrintable(QString("%1 rows inked for %2 formulas of cap height %3").arg(ink).arg(formulas).arg(capHeight)));
    }

    void fixedColoursRead_data() {
        QTest::addColumn<QPalette>("scheme");
        QTest::addColumn<bool>("afterOpening");
        const QPalette light = QApplication::style()->standardPalette();
        const QPalette breeze = SchemePalette(SchemeFile("breeze-dark"));
        const QPalette adwaita = SchemePalette(SchemeFile("adwaita-dark"));
        QVERIFY(breeze.color(QPalette::Window) != light.color(QPalette::Window));
        QVERIFY(adwaita.color(QPalette::Window) != light.color(QPalette::Window));
        QTest::newRow("light") << light << false;
        QTest::newRow("Breeze Dark") << breeze << false;
        QTest::newRow("Adwaita dark") << adwaita << false;
        QTest::newRow("mid grey") << MidGreyPalette() << false;
        QTest::newRow("Breeze Dark, set once the windows are open") << breeze << true;
        QTest::newRow("Adwaita dark, set once the windows are open") << adwaita << true;
    }

    // The blue formula lines, the text on β's ground and the formulas on the
    // 3-D light ground read at 4.5:1 or better against what lies beneath
    // them as drawn; the blue keeps its hue, and stays the design's pure blue
    // where that reads.
    void fixedColoursRead() {
        QFETCH(QPalette, scheme);
        QFETCH(bool, afterOpening);
        if (!afterOpening) QApplication::setPalette(scheme);
        WindowSet set;
        QWidget* formulas = set.OpenWindow("公式");
        QWidget* transistor = set.OpenWindow("三极管计算");
        QWidget* menu = set.OpenWindow("主窗口");
        if (afterOpening) {
            // As a desktop switching its colour scheme: with the event loop
            // running, which is when Qt passes a new palette on to widgets.
            QTimer::singleShot(0, qApp, [&scheme] {
                QApplication::setPalette(scheme);
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });  // quit() would close the windows
            });
            QApplication::exec();
            QCOMPARE(formulas->palette().color(QPalette::Window), scheme.color(QPalette::Window));
        }

        for (const ControlDesign& c : FormulaWindowDesign().controls) {
            if (c.tint != Tint::Blue) continue;
            auto* label = Control<QLabel>(formulas, ObjectNameOf(c.name));
            const QColor text = label->palette().color(GroupOf(label), QPalette::WindowText);
            const QColor ground = GroundIn(AsDrawn(label));
            QVERIFY2(ContrastRatio(text, ground) >= kReadableContrast,
                     qPrintable(ObjectNameOf(c.name) + ": " + Describe(text, ground)));
            if (ContrastRatio(Qt::blue, ground) >= kReadableContrast) {
                QCOMPARE(text, QColor(Qt::blue));
            } else if (text != Qt::white && text != Qt::black) {
                QCOMPARE(text.hslHue(), QColor(Qt::blue).hslHue());
            }
        }

        QLineEdit* beta = Field(transistor, "β");
        const QColor text = beta->palette().color(GroupOf(beta), QPalette::Text);
        const QColor ground = GroundIn(AsDrawn(beta));
        QVERIFY2(ContrastRatio(text, ground) >= kReadableContrast, qPrintable("β: " + Describe(text, ground)));
        QCOMPARE(ground, beta->palette().color(GroupOf(beta), QPalette::Window));

        // The menu's ground is drawn opaque, in the tooltip colour as it
        // shows over the window's own.
        const QPalette& p = menu->palette();
        const QColor drawn = menu->grab().toImage().pixelColor(5, 5);
        const QColor tooltip = p.color(GroupOf(menu), QPalette::ToolTipBase);
        QCOMPARE(drawn.rgb(), PaintedOver(tooltip, p.color(GroupOf(menu), QPalette::Window)).rgb());
    }

    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0x33, 0x66, 0x99) << QColor(0x33, 0x66, 0x99) << 1.0;
        QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
        QTest::newRow("blue on Breeze Dark's window") << QColor(Qt::blue) << QColor(0x20, 0x23, 0x26) << 1.84;
        QTest::newRow("WCAG's grey on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    }

    void contrastRatio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QCOMPARE(std::round(ContrastRatio(a, b) * 100) / 100, ratio);
        QCOMPARE(ContrastRatio(b, a), ContrastRatio(a, b));
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
