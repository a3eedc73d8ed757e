// elcalc-screenshots: opens every window on a real X display, as a user
// would see it with a window manager's frame, and saves a PNG of each (and of
// one message box) into the folder given as the first argument. It prints the
// contrast of each colour the design fixes against the ground it is drawn on.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <utility>
#include <vector>

#include "ui/look.h"
#include "ui/window_designs.h"
#include "ui/window_set.h"

namespace {

void Settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

bool Save(QWidget* window, const QString& path) {
    const QRect frame = window->frameGeometry();
    QPixmap shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const bool saved = shot.save(path);
    qInfo("%s %dx%d pixels (client %dx%d)", qPrintable(path), shot.width(), shot.height(), window->width(),
          window->height());
    return saved;
}

// The colour most of a control's area shows, as its window draws it.
QColor GroundOf(QWidget* control) {
    QWidget* window = control->window();
    const QImage image = window->grab(QRect(control->mapTo(window, QPoint(0, 0)), control->size())).toImage();
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
    }
    QRgb ground = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        if (it.value() > count.value(ground)) ground = it.key();
    }
    return QColor(ground);
}

void ReportContrast(QWidget* control, QPalette::ColorRole textRole) {
    const QColor text = control->palette().color(textRole);
    const QColor ground = GroundOf(control);
    qInfo("  %s %s on %s: %.2f:1", qPrintable(control->objectName()), qPrintable(text.name()),
          qPrintable(ground.name()), elcalc::ui::ContrastRatio(text, ground));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    elcalc::ui::SetUpLook(app);
    elcalc::ui::SetUpLater(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));

    elcalc::ui::WindowSet windows;
    const std::pair<const char*, const char*> shots[] = {
        {"主窗口", "main"},        {"公式", "formulas"},      {"电阻计算", "resistor"},
        {"三极管计算", "transistor"}, {"振荡频率", "resonance"}, {"电容相关", "capacitor"},
    };
    bool ok = true;
    for (const auto& [name, file] : shots) {
        QWidget* window = windows.OpenWindow(QString::fromUtf8(name));
        Settle(400);
        if (QString::fromUtf8(name) == u"振荡频率") {
            window->findChild<QAbstractButton*>("Command1")->click();
            Settle(100);
        }
        ok &= Save(window, out.filePath(QString::fromLatin1(file) + ".png"));
        if (QString::fromUtf8(name) == u"公式") {
            for (const auto& control : elcalc::ui::FormulaWindowDesign().controls) {
                if (control.tint != elcalc::ui::Tint::Blue) continue;
                ReportContrast(window->findChild<QLabel*>(elcalc::ui::ObjectNameOf(control.name)),
                               QPalette::WindowText);
            }
        } else if (QString::fromUtf8(name) == u"三极管计算") {
            ReportContrast(window->findChild<QLineEdit*>("β"), QPalette::Text);
        }
        windows.CloseWindow(QString::fromUtf8(name));
        Settle(100);
    }

    // Results, each after its button: wider than their fields and shown from
    // their first digit (β in a smaller size, the reactance from its start
    // with the mark that it goes on), the divider's R1 with the cue of its
    // standard values; and what a result tells next, as its tooltip shows it,
    // the time constant with its charging curve and the RLC frequency with
    // its impedance curve.
    const struct {
        const char* window;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* button;
        const char* file;
        const char* toolTipOf = nullptr;  // the field whose tooltip is the picture
    } results[] = {
        {"三极管计算", {{"Icmax", "1000"}, {"Ib", "0.3"}}, "Command1", "transistor-thousands"},
        {"电容相关", {{"F", "0.001"}, {"C1", "0.001"}}, "Command2", "capacitor-reactance"},
        {"电阻计算", {{"Vin", "12"}, {"Vout", "5"}, {"Text2", "47"}}, "Command6", "resistor-offer"},
        {"电容相关", {{"R", "4.7"}, {"C", "10"}}, "Command1", "capacitor-told", "T"},
        {"振荡频率", {{"L", "10"}, {"uF", "10"}, {"R", "0.5"}}, "Command2", "resonance-told", "Hz"},
    };
    for (const auto& result : results) {
        const QString name = QString::fromUtf8(result.window);
        QWidget* window = windows.OpenWindow(name);
        for (const auto& [field, text] : result.typed) {
            window->findChild<QLineEdit*>(QString::fromUtf8(field))->setText(QString::fromUtf8(text));
        }
        window->findChild<QAbstractButton*>(result.button)->click();
        Settle(400);
        QWidget* shown = window;
        if (result.toolTipOf) {
            auto* field = window->findChild<QLineEdit*>(QString::fromUtf8(result.toolTipOf));
            QToolTip::showText(field->mapToGlobal(field->rect().bottomLeft()), field->toolTip(), field);
            Settle(400);
            shown = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->inherits("QTipLabel") && top->isVisible()) shown = top;
            }
        }
        ok &= shown && Save(shown, out.filePath(QString::fromLatin1(result.file) + ".png"));
        QToolTip::hideText();
        windows.CloseWindow(name);
        Settle(100);
    }

    // A message box over the transistor window: Icmax left at 0.
    QWidget* transistor = windows.OpenWindow(QStringLiteral("三极管计算"));
    transistor->findChild<QLineEdit*>("Icmax")->setText("0");
    Settle(400);
    QTimer::singleShot(600, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ok &= Save(box, out.filePath("message.png"));
            box->close();
        } else {
            ok = false;
        }
    });
    transistor->findChild<QAbstractButton*>("Command1")->click();
    return ok ? 0 : 1;
}
