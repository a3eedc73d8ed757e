// The bare Qt 6 window elcalc's start is measured against: one QApplication,
// one fixed-size window with six push buttons, nothing else.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("reference");
    window.setFixedSize(286, 218);
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QString("Button %1").arg(i + 1), &window);
        button->setGeometry(32 + (i % 2) * 128, 16 + (i / 2) * 64, 89, 49);
    }
    window.show();
    return QApplication::exec();
}
