#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QVariant>

#include "ui/designed_window.h"
#include "ui/entry_behaviour.h"
#include "ui/entry_field_accessible.h"
#include "ui/frame_box.h"

namespace elcalc::ui {
namespace {

constexpr char kHidden[] = "elcalcHiddenFromAssistiveTechnology";

bool Hidden(const QObject* object) { return object->property(kHidden).toBool(); }

// A frame as assistive technology sees it: a group named by its caption,
// holding the controls a user can see.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QGroupBox* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QGroupBox*>(widget())->title();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index))
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(Shown().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget*> Shown() const {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !Hidden(child)) shown.append(child);
        }
        return shown;
    }
};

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

    void Say(const QString& text) {
        hide();
        text_ = text;
        show();
    }
    QString Text() const { return text_; }

private:
    QString text_;
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<Announcer*>(widget())->Text() : QString();
    }
};

// Asked for each class an object is, from the most derived: the program's own
// classes are asked for before Qt's factory is asked for their base classes.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new AnnouncerAccessible(static_cast<Announcer*>(object));
    }
    // A top-level window, which a plain widget would present as a mere filler.
    if (className == QLatin1String(DesignedWindow::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<DesignedWindow*>(object), QAccessible::Window);
    }
    if (className == QLatin1String(FrameBox::staticMetaObject.className())) {
        return new FrameAccessible(static_cast<FrameBox*>(object));
    }
    // Qt's own interface for line edits would write whatever it is asked to
    // straight into the field.
    if (className == QLatin1String(EntryField::staticMetaObject.className())) {
        return MakeEntryFieldAccessible(static_cast<EntryField*>(object));
    }
    return nullptr;
}

}  // namespace

void SetUpAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Interface);
        return true;
    }();
    (void)installed;
}

void HideFromAssistiveTechnology(QWidget* control) {
    control->setProperty(kHidden, true);
    // A label with a name of its own sends no notice when its text changes,
    // so the values a holder keeps are not announced either.
    control->setAccessibleName(control->objectName());
}

void AnnounceResult(QLineEdit* field) {
    QWidget* window = field->window();
    auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer) announcer = new Announcer(window);
    const QAccessibleInterface* named = QAccessible::queryAccessibleInterface(field);
    const QString name = named ? named->text(QAccessible::Name) : QString();
    announcer->Say(name.isEmpty() ? field->text() : name + u'：' + field->text());
}

}  // namespace elcalc::ui

#include "accessibility.moc"
