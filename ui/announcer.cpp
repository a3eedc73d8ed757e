/*
 * Reads a calculated field aloud through one hidden widget per window: AnnounceResult finds or
 * makes that widget, builds the text to speak and shows the widget anew, and AnnouncerAccessible
 * gives it an interface of the Notification role whose name is that text.
 */
#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>

namespace elcalc::ui {
namespace {

// A control nobody sees, which assistive technology presents as a
// notification each time it is shown with a new text.
class Announcer : public QWidget {
    Q_OBJECT  // for its class name, by which its accessible interface is found

public:
    explicit Announcer(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }

    // Hiding first makes every call end in a fresh show, even when the widget is already visible
    // or the text repeats.
    void Say(const QString& text) {
        hide();
        text_ = text;
        show();
    }
    QString Text() const { return text_; }

private:
    QString text_;
};

class AnnouncerInterface : public QAccessibleWidget {
public:
    explicit AnnouncerInterface(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<Announcer*>(widget())->Text() : QString();
    }
};

}  // namespace

void AnnounceResult(QLineEdit* field) {
    QWidget* window = field->window();
    auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer) announcer = new Announcer(window);
    const QAccessibleInterface* named = QAccessible::queryAccessibleInterface(field);
    const QString name = named ? named->text(QAccessible::Name) : QString();
    // A field named 电阻（KΩ） that holds 5 gives 电阻（KΩ）：5, and a field with no accessible name gives
    // 5 alone.
    announcer->Say(name.isEmpty() ? field->text() : name + u'：' + field->text());
}

QAccessibleInterface* AnnouncerAccessible(const QString& className, QObject* object) {
    // The static_cast below is sound only because this class-name check has passed.
    if (className != QLatin1String(Announcer::staticMetaObject.className())) return nullptr;
    return new AnnouncerInterface(static_cast<Announcer*>(object));
}

}  // namespace elcalc::ui

#include "announcer.moc"
