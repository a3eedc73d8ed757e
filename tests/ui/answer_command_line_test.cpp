// The command line is answered before any application object exists, and
// the caller's argument list is left exactly as it came: main() makes its
// application from the same argc and argv afterwards.

#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "ui/start_up.h"

Q_DECLARE_METATYPE(std::optional<int>)

class AnswerCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answersAndLeavesTheArgumentsAlone_data() {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<std::optional<int>>("exitCode");
        const std::optional<int> windows;
        QTest::newRow("no arguments: the windows") << QByteArrayList{} << windows;
        QTest::newRow("--version answers") << QByteArrayList{"--version"} << std::optional(0);
        QTest::newRow("-h answers") << QByteArrayList{"-h"} << std::optional(0);
        QTest::newRow("Qt's option with its value: the windows")
            << QByteArrayList{"-platform", "offscreen"} << windows;
        QTest::newRow("Qt's option without its value is refused") << QByteArrayList{"-platform"} << std::optional(2);
        QTest::newRow("an argument after --version is refused")
            << QByteArrayList{"--version", "extra"} << std::optional(2);
        QTest::newRow("a lone - is refused") << QByteArrayList{"-"} << std::optional(2);
        QTest::newRow("-- ends the options: the windows") << QByteArrayList{"--"} << windows;
        QTest::newRow("bytes that are not UTF-8 are refused") << QByteArrayList{"\xff\xfe"} << std::optional(2);
        QTest::newRow("a very long option is refused")
            << QByteArrayList{"--" + QByteArray(5000, 'x')} << std::optional(2);
        // QCoreApplication takes the QML debugger's option and its value out
        // of the list it is given.
        QTest::newRow("the QML debugger's option: the windows")
            << QByteArrayList{"-qmljsdebugger", "port:1234", "-style", "fusion"} << windows;
    }

    void answersAndLeavesTheArgumentsAlone() {
        QFETCH(QByteArrayList, arguments);
        QFETCH(std::optional<int>, exitCode);
        arguments.prepend("elcalc");
        std::vector<char*> argv;
        for (QByteArray& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::vector<char*> before = argv;
        const int argc = static_cast<int>(arguments.size());

        QCOMPARE(elcalc::ui::AnswerCommandLine(argc, argv.data()), exitCode);
        QVERIFY2(argv == before, "the argument list was changed");
    }
};

QTEST_APPLESS_MAIN(AnswerCommandLineTest)

#include "answer_command_line_test.moc"
