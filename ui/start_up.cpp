#include "ui/start_up.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ui/look.h"
#include "ui/window_set.h"

namespace elcalc::ui {
namespace {

// The options QGuiApplication, QApplication and the xcb platform take out of
// the command line themselves; a parser that runs before them must let these
// through rather than refuse them.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
    {"display", true}, {"name", true}, {"geometry", true}, {"title", true}, {"icon", true}, {"visual", true},
    {"style", true}, {"stylesheet", true}, {"qmljsdebugger", true},
    {"reverse", false}, {"widgetcount", false}, {"sync", false}, {"nograb", false},
    {"dograb", false}, {"testability", false},
};

// Runs SetUpLater once, on the event-loop turn after the menu's first
// exposure: Qt paints an exposed window and sends the picture to the display
// within the handling of the expose event, so the set-up can no longer hold
// back the first paint. If the menu is never exposed (never shown, closed at
// once) the set-up runs after kLatest all the same.
class AfterFirstPaint : public QObject {
public:
    static constexpr int kLatest = 500;  // milliseconds

    AfterFirstPaint(QApplication& app, QWindow* menu) : QObject(&app), app_(app) {
        if (menu) menu->installEventFilter(this);
        QTimer::singleShot(kLatest, this, &AfterFirstPaint::SetUp);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &AfterFirstPaint::SetUp);
        }
        return false;
    }

private:
    void SetUp() {
        if (done_) return;
        done_ = true;
        SetUpLater(app_);
        deleteLater();
    }

    QApplication& app_;
    bool done_ = false;
};

std::thread& FontLoading() {
    static std::thread thread;
    return thread;
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// A message Qt wrote while the application connected to the display.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

std::vector<HeldMessage>& HeldMessages() {
    static std::vector<HeldMessage> held;
    return held;
}

// Whether a program can connect to the Unix socket at that path; a name
// starting with "@" is in the abstract namespace.
bool SocketAnswers(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    if (path.startsWith('@')) {
        address.sun_path[0] = '\0';
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(socket);
    return answers;
}

// A display the platform plugin of that name would show the windows on, as
// the variable that names it, when one can be reached; empty when none can.
QString ReachableDisplayFor(const QString& plugin) {
    if (plugin.startsWith(QLatin1String("wayland"))) {
        // As libwayland-client finds it.
        QByteArray name = qgetenv("WAYLAND_DISPLAY");
        if (name.isEmpty()) name = "wayland-0";
        const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
        return SocketAnswers(path) ? QStringLiteral("WAYLAND_DISPLAY") : QString();
    }
    if (plugin == QLatin1String("xcb")) {
        // A local display, ":0" or "unix:0.0", by either of its sockets.
        static const QRegularExpression local(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
        const QRegularExpressionMatch match = local.match(qEnvironmentVariable("DISPLAY"));
        if (!match.hasMatch()) return QString();
        const QByteArray path = "/tmp/.X11-unix/X" + match.captured(1).toLatin1();
        return SocketAnswers('@' + path) || SocketAnswers(path) ? QStringLiteral("DISPLAY") : QString();
    }
    return QString();
}

// The Debian package that brings a platform plugin.
QString PackageOf(const QString& plugin) {
    return plugin.startsWith(QLatin1String("wayland")) ? QStringLiteral("qt6-wayland") : QStringLiteral("libqt6gui6");
}

// Why the application could not connect, from the messages Qt wrote until
// it gave up: a platform plugin that could not be loaded although its
// display can be reached names the package to install; otherwise there is
// no display.
QString WhyNoWindows(const QString& fatal) {
    static const QRegularExpression missing(
        QStringLiteral("Could not (?:find|load) the Qt platform plugin \"([^\"]+)\""));
    QStringList texts;
    for (const HeldMessage& m : HeldMessages()) texts << m.text;
    texts << fatal;
    for (const QString& text : texts) {
        QRegularExpressionMatchIterator found = missing.globalMatch(text);
        while (found.hasNext()) {
            const QString plugin = found.next().captured(1);
            const QString display = ReachableDisplayFor(plugin);
            if (display.isEmpty()) continue;
            return QStringLiteral("the display that %1 names can be reached, but Qt's platform plugin \"%2\" "
                                  "for it cannot be loaded: install the package %3")
                .arg(display, plugin, PackageOf(plugin));
        }
    }
    return QStringLiteral("no display to open its windows on: neither DISPLAY nor WAYLAND_DISPLAY names one "
                          "that can be reached (elcalc --help, elcalc --version and elcalc-eval need no display)");
}

// Qt ends the program with a fatal message when it finds no display, or no
// platform plugin to reach one with.
void HoldUntilConnected(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        Print(stderr, QStringLiteral("elcalc: %1\n").arg(WhyNoWindows(text)));
        std::fflush(stderr);
        // At once: the application is half made, and nothing is to be saved.
        std::_Exit(1);
    }
    HeldMessages().push_back({type, context.file, context.line, context.function, context.category, text});
}

// The platform the program is asked to run on, by -platform (which wins, as
// with Qt) or QT_QPA_PLATFORM; empty for Qt's default.
QString ChosenPlatform(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

// Whether the platform, or each of a list tried in turn ("wayland;xcb"),
// shows its windows on an X11 or Wayland display, as Qt's default does.
bool OnADisplay(const QString& platform) {
    const QStringList tried = platform.split(u';', Qt::SkipEmptyParts);
    return std::all_of(tried.begin(), tried.end(), [](const QString& name) {
        return name.startsWith(QLatin1String("xcb")) || name.startsWith(QLatin1String("wayland"));
    });
}

}  // namespace

void SetUpIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("elcalc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ELCALC_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.elcalc.elcalc"));
}

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    SetUpIdentity();
    // Started from a launcher, the program has nothing to read.
    if (argc <= 1) return std::nullopt;

    // A bare QCoreApplication reads the arguments as the platform encodes
    // them, and needs no display. It takes the QML debugger's option out of
    // the list it is given, so it gets a copy: the application that main()
    // makes next reads the caller's list as it came.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    const QCoreApplication core(count, arguments.data());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A calculator for everyday electronics formulas; its windows are in simplified Chinese.\n"
        "The calculations without windows: elcalc-eval(1)."));
    // Qt's own options start with one dash, like -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all would list Qt's options, which
    // only a QApplication knows, and that needs a display.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on the command-line options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const auto refuse = [&](const QString& reason) {
        Print(stderr, QStringLiteral("elcalc: %1\nTry 'elcalc --help' for more information.\n").arg(reason));
        return 2;
    };
    if (!parser.parse(QCoreApplication::arguments())) return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    }
    if (parser.isSet(help)) {
        Print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n');
        return 0;
    }
    return std::nullopt;
}

std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char* argv[]) {
    if (!OnADisplay(ChosenPlatform(argc, argv))) return std::make_unique<QApplication>(argc, argv);
    const QtMessageHandler before = qInstallMessageHandler(HoldUntilConnected);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(before);
    for (const HeldMessage& m : HeldMessages()) {
        before(m.type, QMessageLogContext(m.file, m.line, m.function, m.category), m.text);
    }
    HeldMessages().clear();
    return app;
}

void StartLoadingFonts() {
    // Reading fontconfig's configuration and caches is most of the font
    // work before the first paint; Qt's own FcInit() then finds it done.
    FontLoading() = std::thread([] { FcInit(); });
}

void StartProgram(QApplication& app, WindowSet& windows) {
    if (FontLoading().joinable()) FontLoading().join();
    // The program ends when a user action leaves no window open, which the
    // window set decides once the whole action has run.
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpLook(app);
    SetUpIdentity();

    // While the menu is built, a second thread opens the font of its
    // captions: Qt's font database and the font's fallbacks, which it keeps
    // for every thread, are then ready when the menu measures its captions.
    std::thread captionFont([] { (void)QFontMetrics(SongFont(9)).height(); });
    QObject::connect(&windows, &WindowSet::programEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const QWidget* menu = windows.OpenWindow(QStringLiteral("主窗口"));
    captionFont.join();
    new AfterFirstPaint(app, menu->windowHandle());
}

}  // namespace elcalc::ui
