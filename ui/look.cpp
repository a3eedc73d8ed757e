#include "ui/look.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <cmath>

namespace elcalc::ui {
namespace {

int PixelsAt96Dpi(double points) { return static_cast<int>(std::lround(points * 96 / 72)); }

}  // namespace

void SetUpLook(QApplication& app) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont::insertSubstitutions("宋体", {"AR PL UMing CN", "AR PL UMing TW", "Noto Serif CJK SC"});

    QFont font("Noto Sans CJK SC");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelsAt96Dpi(9));
    app.setFont(font);
}

void SetUpLater(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/elcalc.svg")));
}

QFont SongFont(double points) {
    QFont font("宋体");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(PixelsAt96Dpi(points));
    return font;
}

}  // namespace elcalc::ui
