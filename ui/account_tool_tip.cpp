#include "ui/account_tool_tip.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPoint>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace elcalc::ui {
namespace {

// The share of the screen's available height a tooltip may take: below or
// above the pointer, one of the two always has room for it.
constexpr double kShareOfScreen = 0.4;

// What stands in place of all that is left out.
constexpr char16_t kLeftToPanel[] = u"……（Alt+↓ 或点击右上角的三角：全部）";

QString PictureTag(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    const QSize size = picture.deviceIndependentSize().toSize();
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(size.width())
        .arg(size.height());
}

// How much of the content a shown tooltip keeps: the leading lines (the
// whole text, then the explanation's), the picture, and the standard
// values' choices, "标准值：" with them.
struct Kept {
    qsizetype leading;
    bool picture;
    qsizetype choices;
};

// The tooltip's lines, each a paragraph of its own. Wrapped, a line goes
// on under its start: the first line is drawn `hanging` px to the left of
// the rest. A break inside a line (a choice's continuation) starts a
// paragraph of its own, which keeps its own indent.
class Paragraphs {
public:
    Paragraphs(int hanging, bool wrapped)
        : open_(QStringLiteral("<p style=\"margin-top:0; margin-bottom:0; margin-left:%1px; text-indent:-%1px; "
                               "white-space:%2\">")
                    .arg(hanging)
                    .arg(wrapped ? QStringLiteral("pre-wrap") : QStringLiteral("pre"))) {}

    void Add(const QString& line) {
        for (const QString& part : line.split(u'\n')) html_ += open_ + part.toHtmlEscaped() + QStringLiteral("</p>");
    }
    void AddPicture(const QString& tag) {
        html_ += QStringLiteral("<p style=\"margin-top:0; margin-bottom:0\">") + tag + QStringLiteral("</p>");
    }
    QString Html() const { return html_; }

private:
    QString open_;
    QString html_;
};

class Composer {
public:
    Composer(const ToolTipContent& content, int hanging) : content_(content), hanging_(hanging) {
        if (!content.wholeText.isEmpty()) leading_ << content.wholeText;
        leading_ << content.explanation;
    }

    Kept All() const {
        return {leading_.size(), !content_.picture.isNull(), std::max<qsizetype>(content_.standard.size() - 1, 0)};
    }

    // The ways to shorten the tooltip, longest first: the picture goes,
    // then the choices one by one from the end, then the leading lines.
    std::vector<Kept> Shortened() const {
        Kept kept = All();
        std::vector<Kept> ways;
        if (kept.picture) {
            kept.picture = false;
            ways.push_back(kept);
        }
        // A header alone has nothing under it: it goes with the last choice.
        const bool headed = !content_.standard.isEmpty();
        if (headed && kept.choices == 0) ways.push_back(kept);
        while (kept.choices > 0) {
            --kept.choices;
            ways.push_back(kept);
        }
        while (kept.leading > 0) {
            --kept.leading;
            ways.push_back(kept);
        }
        return ways;
    }

    // Lines are wrapped only where they are wider than the screen: else
    // they stand whole, as in the field's own tooltip, and not in the
    // narrower shape Qt gives a wrapped tooltip of a few lines.
    void Wrap() { wrapped_ = true; }
    int WidestLine(const QFontMetrics& metrics) const {
        int widest = content_.picture.deviceIndependentSize().toSize().width();
        for (const QStringList& lines : {leading_, content_.standard}) {
            for (const QString& line : lines) {
                for (const QString& part : line.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(part));
            }
        }
        return widest;
    }
    bool Wrapped() const { return wrapped_; }

    // The tooltip keeping `kept`, with the last line when `cut`. Only to be
    // measured, the picture is an image of its size that has no data: its
    // PNG is not written for nothing.
    QString Html(const Kept& kept, bool cut, bool measured = false) const {
        Paragraphs paragraphs(hanging_, wrapped_);
        for (qsizetype i = 0; i < kept.leading; ++i) paragraphs.Add(leading_[i]);
        if (kept.picture) {
            const QSize size = content_.picture.deviceIndependentSize().toSize();
            paragraphs.AddPicture(measured ? QStringLiteral("<img width=\"%1\" height=\"%2\">")
                                                 .arg(size.width())
                                                 .arg(size.height())
                                           : PictureTag(content_.picture));
        }
        if (kept.choices > 0) {
            for (qsizetype i = 0; i <= kept.choices; ++i) paragraphs.Add(content_.standard[i]);
        } else if (!cut && !content_.standard.isEmpty()) {
            paragraphs.Add(content_.standard.first());
        }
        if (cut) paragraphs.Add(QString::fromUtf16(kLeftToPanel));
        return paragraphs.Html();
    }

    // The first of `ways` whose lines, unwrapped, are together no taller
    // than `height` in `font`: the lines laid out once, each way's height is
    // the sum of its own, as the paragraphs have no margins.
    std::size_t FirstFitting(const std::vector<Kept>& ways, qreal height, const QFont& font) const {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setHtml(Html({leading_.size(), false, std::max<qsizetype>(content_.standard.size() - 1, 0)}, true));
        document.size();  // lays it out
        QTextBlock block = document.begin();
        // The height of each line, its continuation with it.
        const auto heightsOf = [&block](const QStringList& lines) {
            std::vector<qreal> heights;
            for (const QString& line : lines) {
                qreal height = 0;
                for (qsizetype part = 0; part <= line.count(u'\n') && block.isValid(); ++part) {
                    height += block.layout()->boundingRect().height();
                    block = block.next();
                }
                heights.push_back(height);
            }
            return heights;
        };
        const std::vector<qreal> leading = heightsOf(leading_);
        const std::vector<qreal> standard = heightsOf(content_.standard);
        const std::vector<qreal> last = heightsOf({QString::fromUtf16(kLeftToPanel)});
        for (std::size_t way = 0; way < ways.size(); ++way) {
            const Kept& kept = ways[way];
            qreal total = std::accumulate(leading.begin(), leading.begin() + kept.leading, last.front());
            if (kept.choices > 0) total = std::accumulate(standard.begin(), standard.begin() + kept.choices + 1, total);
            if (std::ceil(total) <= height) return way;
        }
        return ways.size() - 1;
    }

private:
    const ToolTipContent& content_;
    int hanging_;
    bool wrapped_ = false;
    QStringList leading_;
};

// A label made as QToolTip makes its own, by which a text's height is
// measured as the tooltip will lay it out.
class TipMeasure {
public:
    explicit TipMeasure(const QScreen* screen) : label_(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
        // The fonts' resolution is the screen's, as for the tooltip that the
        // screen at the pointer shows.
        if (screen) label_.setScreen(const_cast<QScreen*>(screen));
        label_.setFont(QToolTip::font());
        label_.ensurePolished();
        label_.setMargin(1 + label_.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, &label_));
        label_.setFrameStyle(QFrame::NoFrame);
        label_.setAlignment(Qt::AlignLeft);
        label_.setIndent(1);
        label_.setWordWrap(true);
        // QToolTip makes a tooltip one pixel taller where the font has the
        // small descent of macOS's tooltip font.
        const QFontMetrics metrics(label_.font());
        extra_ = metrics.descent() == 2 && metrics.ascent() >= 11 ? 1 : 0;
    }

    // Lines that do not wrap are as tall at any width: one layout gives the
    // height, where the label's size hint lays a wrapped text out at each
    // width Qt tries for a tooltip and at one word a line, several times as long.
    int Height(const QString& html, bool wrapped) {
        label_.setText(html);
        return (wrapped ? label_.sizeHint().height() : label_.heightForWidth(QWIDGETSIZE_MAX)) + extra_;
    }

    // What the label adds to the height of its text: its margin above and
    // below.
    int Chrome() const { return 2 * label_.margin() + extra_; }

private:
    QLabel label_;
    int extra_ = 0;
};

}  // namespace

bool ToolTipContent::Empty() const {
    return wholeText.isEmpty() && explanation.isEmpty() && picture.isNull() && standard.isEmpty();
}

QString WholeToolTip(const ToolTipContent& content) {
    QStringList parts;
    if (!content.wholeText.isEmpty()) parts << content.wholeText;
    if (!content.explanation.isEmpty()) parts << content.explanation.join(u'\n');
    if (!content.standard.isEmpty()) parts << content.standard.join(u'\n');
    if (content.picture.isNull()) return parts.join(u'\n');

    // A picture needs a rich-text tooltip, in which the lines keep their
    // breaks only as <br>; the picture goes under the explanation's lines.
    QStringList rich;
    for (const QString& part : parts) rich << part.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    const QString picture = PictureTag(content.picture);
    const qsizetype explanationAt = content.wholeText.isEmpty() ? 0 : 1;
    if (content.explanation.isEmpty()) {
        rich.insert(explanationAt, picture);
    } else {
        rich[explanationAt] += QStringLiteral("<br>") + picture;
    }
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(rich.join(QStringLiteral("<br>")));
}

QString BoundedToolTip(const ToolTipContent& content, int maxHeight, const QScreen* screen) {
    if (content.Empty()) return {};
    // Wrapped, a line goes on one full-width character in from its start.
    const int hanging = QFontMetrics(QToolTip::font()).horizontalAdvance(u'　');
    Composer composer(content, hanging);
    if (screen && composer.WidestLine(QFontMetrics(QToolTip::font())) > screen->availableGeometry().width()) {
        composer.Wrap();
    }
    TipMeasure measure(screen);
    if (measure.Height(composer.Html(composer.All(), false, true), composer.Wrapped()) <= maxHeight) {
        return composer.Html(composer.All(), false);
    }

    const std::vector<Kept> ways = composer.Shortened();
    if (ways.empty()) return composer.Html(composer.All(), false);
    // Unwrapped, the lines' own heights tell which way fits at once; the
    // label then confirms it. Wrapped, or where it does not confirm, the
    // height falls as lines are left out: the longest shortened form that
    // fits is found by halving.
    std::size_t low = 0;
    if (!composer.Wrapped()) {
        low = composer.FirstFitting(ways, maxHeight - measure.Chrome(), QToolTip::font());
        if (measure.Height(composer.Html(ways[low], true, true), false) <= maxHeight) {
            return composer.Html(ways[low], true);
        }
        ++low;
    }
    std::size_t high = ways.size() - 1;
    if (low > high || measure.Height(composer.Html(ways[high], true, true), composer.Wrapped()) > maxHeight) {
        return composer.Html(ways[high], true);  // nothing shorter to show
    }
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (measure.Height(composer.Html(ways[middle], true, true), composer.Wrapped()) <= maxHeight) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return composer.Html(ways[high], true);
}

void ShowAccountToolTip(QWidget* field, const QPoint& globalPos, const ToolTipContent& content) {
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen) screen = field->screen();
    const int maxHeight = int(screen->availableGeometry().height() * kShareOfScreen);
    // As QWidget shows its own tooltip: no rectangle, the field's duration.
    QToolTip::showText(globalPos, BoundedToolTip(content, maxHeight, screen), field, QRect(),
                       field->toolTipDuration());
}

}  // namespace elcalc::ui
