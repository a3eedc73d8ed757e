// elcalc-window-cycles: opens and closes each of the six windows N times
// (default 1000) and prints the resident memory before and after, so that a
// leak or growth shows as a figure; under LeakSanitizer any leak also fails
// the run.

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

#include "ui/look.h"
#include "ui/window_set.h"

namespace {

// Resident memory once the allocator has handed back what it holds free,
// so that the figure shows what is in use rather than how the heap is cut up.
long ResidentKiB() {
    malloc_trim(0);
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QRegularExpression vmRss(R"(VmRSS:\s+(\d+) kB)");
    const auto match = vmRss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

void Cycle(elcalc::ui::WindowSet& windows) {
    for (const char* name : {"主窗口", "公式", "电阻计算", "三极管计算", "振荡频率", "电容相关"}) {
        const QString window = QString::fromUtf8(name);
        windows.OpenWindow(window);
        QCoreApplication::processEvents();
        windows.CloseWindow(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    elcalc::ui::SetUpLook(app);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;

    elcalc::ui::WindowSet windows;
    // The first round loads fonts, styles and drawings once for good.
    for (int i = 0; i < 10; ++i) Cycle(windows);
    const long before = ResidentKiB();
    for (int i = 0; i < cycles; ++i) Cycle(windows);
    const long after = ResidentKiB();

    std::printf("window cycles: %d of all six windows\n", cycles);
    std::printf("resident memory after warm-up: %ld KiB\n", before);
    std::printf("resident memory after cycles:  %ld KiB (%+ld KiB)\n", after, after - before);
    return 0;
}
