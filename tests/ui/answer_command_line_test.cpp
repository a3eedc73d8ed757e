// The command line is answered before any application object exists, and
// the caller's argument list is left exactly as it came: main() makes its
// application from the same argc and argv afterwards.

#include <QTest>
#include <string>
#include <vector>

#include "ui/start_up.h"

namespace {

// What AnswerCommandLine gives when the program is to go on to its windows,
// told apart from every exit code.
constexpr int kWindows = -1;

}  // namespace

class AnswerCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answersAndLeavesTheArgumentsAlone_data() {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no arguments: the windows") << QByteArrayList{} << kWindows;
        QTest::newRow("--version answers") << QByteArrayList{"--version"} << 0;
        QTest::newRow("-h answers") << QByteArrayList{"-h"} << 0;
        QTest::newRow("Qt's option with its value: the windows")
            << QByteArrayList{"-platform", "offscreen"} << kWindows;
        QTest::newRow("Qt's option without its value is refused") << QByteArrayList{"-platform"} << 2;
        QTest::newRow("an argument after --version is refused")
            << QByteArrayList{"--version", "extra"} << 2;
        QTest::newRow("a lone - is refused") << QByteArrayList{"-"} << 2;
        QTest::newRow("-- ends the options: the windows") << QByteArrayList{"--"} << kWindows;
        QTest::newRow("bytes that are not UTF-8 are refused") << QByteArrayList{"\xff\xfe"} << 2;
        QTest::newRow("a very long option is refused")
            << QByteArrayList{"--" + QByteArray(5000, 'x')} << 2;
        // QCoreApplication takes the QML debugger's option and its value out
        // of the list it is given.
        QTest::newRow("the QML debugger's option: the windows")
            << QByteArrayList{"-qmljsdebugger", "port:1234", "-style", "fusion"} << kWindows;
    }

    void answersAndLeavesTheArgumentsAlone() {
        QFETCH(QByteArrayList, arguments);
        QFETCH(int, exitCode);
        arguments.prepend("elcalc");
        std::vector<char*> argv;
        for (QByteArray& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::vector<char*> before = argv;
        const int argc = static_cast<int>(arguments.size());

        QCOMPARE(elcalc::ui::AnswerCommandLine(argc, argv.data()).value_or(kWindows), exitCode);
        QVERIFY2(argv == before, "the argument list was changed");
    }
};

QTEST_APPLESS_MAIN(AnswerCommandLineTest)

#include "answer_command_line_test.moc"
