/*
 * Sets up the program's style, fonts, Qt translations and window icon, and gives the colour
 * arithmetic the windows use to keep text readable. Both fonts go through PixelsAt96Dpi for their
 * size and through Pinned, so an application font set elsewhere cannot replace them. ReadableOn
 * rests on ContrastRatio, which rests on RelativeLuminance and Linear; it walks a colour's HSL
 * lightness until the colour meets kMinimumContrast against its ground.
 */
#include "ui/look.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <algorithm>
#include <cmath>

namespace elcalc::ui {
namespace {

// Points to pixels at 96 per inch, rounded to nearest: 9 points gives 12 pixels, 10.5 gives 14.
int PixelsAt96Dpi(double points) { return static_cast<int>(std::lround(points * 96 / 72)); }

// Marks every property that decides the shape and size of text as set, so
// that none of them is taken from the application font. Antialiasing and
// hinting stay the desktop's choice.
QFont Pinned(QFont font) {
    // Two bits are cleared from the all-set mask, so style strategy and hinting preference are
    // still taken from the font it resolves against.
    font.setResolveMask(QFont::AllPropertiesResolved &
                        ~(QFont::StyleStrategyResolved | QFont::HintingPreferenceResolved));
    return font;
}

double Linear(double channel) {
    // Turns an sRGB channel from 0 to 1 into linear light; for example, 0.5 gives ((0.5 + 0.055) /
    // 1.055)^2.4 ≈ 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& c) {
    // The weights add up to 1, so white gives 1 and black gives 0.
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

}  // namespace

void SetUpLook(QApplication& app) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // When 宋体 is not installed, Qt tries these families in order.
    QFont::insertSubstitutions("宋体", {"AR PL UMing CN", "AR PL UMing TW", "Noto Serif CJK SC"});
    app.setFont(WindowFont());
}

void SetUpLater(QApplication& app) {
    auto* translator = new QTranslator(&app);
    // Always loads simplified Chinese, whatever the system locale is. If the file is not found,
    // the translator is left uninstalled but is still owned by app.
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/elcalc.svg")));
}

QFont WindowFont() {
    QFont font("Noto Sans CJK SC");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelsAt96Dpi(9));
    return Pinned(font);
}

QFont SongFont(double points) {
    QFont font("宋体");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(PixelsAt96Dpi(points));
    return Pinned(font);
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Each luminance is offset by 0.05 and the lighter is put over the darker: white on black
    // gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& ground) {
    if (ContrastRatio(colour, ground) >= kMinimumContrast) return colour;
    // Every ground reads with white or with black at 4.58:1 or better, so
    // walking the lightness towards the better of the two always arrives.
    const bool lighten = ContrastRatio(Qt::white, ground) >= ContrastRatio(Qt::black, ground);
    const QColor hsl = colour.toHsl();
    // Steps one unit of lightness at a time, starting from the colour's own, so the first passing
    // candidate is the nearest one; the walk stops at 0 or 255.
    for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255; lightness += lighten ? 1 : -1) {
        const QColor candidate = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
        if (ContrastRatio(candidate, ground) >= kMinimumContrast) return candidate;
    }
    // Reached only if no lightness passed; it returns the end that the walk was heading towards.
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

QColor PaintedOver(const QColor& colour, const QColor& under) {
    // Each channel is blended by the top colour's alpha, and under's alpha is ignored. Red 255 at
    // alpha 0.5 over black gives round(127.5) = 128, and the result is opaque.
    const double alpha = colour.alphaF();
    const auto mix = [alpha](int top, int bottom) {
        return static_cast<int>(std::lround(top * alpha + bottom * (1 - alpha)));
    };
    return QColor(mix(colour.red(), under.red()), mix(colour.green(), under.green()),
                  mix(colour.blue(), under.blue()));
}

}  // namespace elcalc::ui
