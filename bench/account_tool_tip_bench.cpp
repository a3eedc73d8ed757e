// elcalc-account-tool-tip-bench: times the bounded tooltip of a result's
// account, which is composed and measured each time the pointer rests on
// the field: a 23-line account with a picture and without one, at a height
// it fits whole in, and at heights that leave the picture and ever more
// standard values out. Each is timed many times; prints the paragraphs
// shown, the median and the worst time, in ms.
//
//   elcalc-account-tool-tip-bench [RUNS]

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/account_tool_tip.h"

namespace {

elcalc::ui::ToolTipContent Account() {
    QImage picture(400, 200, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    picture.setDevicePixelRatio(2);
    QStringList standard{"标准值："};
    for (const char* series : {"E12", "E24", "E96"}) {
        for (const char* choice : {"：62.00 KΩ（-5.78%），Vout = 5.17 V，±5%：5.03 … 5.33 V",
                                   "：68.00 KΩ（+3.34%），Vout = 4.90 V，±5%：4.76 … 5.05 V，最接近",
                                   " 两只并联：68.00 ∥ 2,000.00 KΩ = 65.76 KΩ（-0.05%），Vout = 5.00 V，±5%：4.86 … 5.15 V",
                                   " 三只：6.80 + 20.00 + 39.00 KΩ = 65.80 KΩ（0.00%），Vout = 5.00 V，±5%：4.86 … 5.15 V",
                                   " 一对：R1 = 51.00 KΩ，R2 = 36.00 KΩ，Vout = 4.97 V（-0.69%），±5%：4.68 … 5.26 V"}) {
            standard << QString(series) + choice;
        }
    }
    return {"65.800000000000000000000",
            {"读作：Vin = 12 V，Vout = 5 V，R2 = 47 KΩ", "R1 = 65.80 KΩ", "由此可知：", "电流：106 uA",
             "R1功率：739 uW", "输出电阻 R1∥R2：27.4 KΩ"},
            picture,
            standard};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const QScreen* screen = QGuiApplication::primaryScreen();
    std::printf("%d runs each, in ms\n%-10s %8s %8s %8s %8s\n", runs, "picture", "height", "shown", "median",
                "worst");
    for (const bool pictured : {true, false}) {
        elcalc::ui::ToolTipContent account = Account();
        if (!pictured) account.picture = {};
        for (const int height : {2000, 400, 200, 100}) {
            std::vector<double> times;
            QString shown;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer timer;
                timer.start();
                shown = elcalc::ui::BoundedToolTip(account, height, screen);
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            std::sort(times.begin(), times.end());
            std::printf("%-10s %8d %8lld %8.2f %8.2f\n", pictured ? "with" : "without", height,
                        static_cast<long long>(shown.count(QStringLiteral("<p "))), times[times.size() / 2],
                        times.back());
        }
    }
    return 0;
}
