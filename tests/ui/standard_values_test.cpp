#include <QClipboard>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QSettings>
#include <QRegularExpression>
#include <QMenu>
#include <QFile>
#include <QDir>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalog.h"
#include "calc/account.h"
#include "ui/standard_series.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

using Texts = QStringList;  // "name=text" pairs
using Fields = std::map<std::string, std::string, std::less<>>;

// Every field's text, by the field's name, as the window holds it.
Fields TextsIn(QWidget* window) {
    Fields fields;
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        fields[field->objectName().toStdString()] = field->text().toStdString();
    }
    return fields;
}

// What the program's core offers for the field a calculation writes from
// these texts, as the lines of a tooltip; empty for no offer. What the
// lines say is the core's to prove; a window shows them as they are.
QString CoreOffer(std::string_view calculation, Fields fields) {
    const elcalc::Calculation* run = elcalc::CalculationNamed(calculation);
    if (!run) return {};
    std::vector<std::string> texts;
    for (const elcalc::FieldName name : run->reads) texts.push_back(fields[std::string(name.Spelling())]);
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const auto textOf = [&fields](elcalc::FieldName name) {
        const auto found = fields.find(name.Spelling());
        return found == fields.end() ? std::string() : found->second;
    };
    for (const elcalc::ResultAccount& account : elcalc::AccountsOf(run->name, textOf, run->run(views))) {
        if (account.standard) return QString::fromStdString(account.standard->text);
    }
    return {};
}

// The offer for the divider's R1 from Vin 12, Vout 5 and R2 47.
QString DividerR1Offer() { return CoreOffer("CalcDividerR1", {{"Vin", "12"}, {"Vout", "5"}, {"Text2", "47"}}); }

QWidget* OpenWith(WindowSet& set, const QString& window, const Texts& typed) {
    QWidget* w = set.OpenWindow(window);
    for (const QString& entry : typed) Field(w, entry.section('=', 0, 0))->setText(entry.section('=', 1));
    return w;
}

// Presses a button with the mouse, as a user does.
void Press(QWidget* window, const QString& button) {
    QTest::mouseClick(Button(window, button), Qt::LeftButton);
}

// The divider's R1 from Vin 12, Vout 5 and R2 47: 65.80 KΩ.
QWidget* DividerR1Computed(WindowSet& set) {
    QWidget* w = OpenWith(set, "电阻计算", {"Vin=12", "Vout=5", "Text2=47"});
    Press(w, "Command6");
    return w;
}

// Opens the field's context menu and hands it to `use` while it is shown.
void WithContextMenu(QLineEdit* field, const std::function<void(QMenu*)>& use) {
    QVERIFY(WithMenu([field] { RightClick(field); }, use));
}

QMenu* StandardSubmenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->menu() && action->text() == u"标准值") return action->menu();
    }
    return nullptr;
}

QStringList EntryTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
    }
    return texts;
}

// The standard values a tooltip or description gives, after what the
// result tells, or nothing.
QString OfferIn(const QString& text) {
    const qsizetype at = text.indexOf(u"标准值：");
    return at < 0 ? QString() : text.mid(at);
}

bool Offered(QLineEdit* field) {
    return !OfferIn(field->toolTip()).isEmpty() || !OfferIn(field->accessibleDescription()).isEmpty();
}

}  // namespace

// The settings file the program reads, under the directory the test points
// Qt's user settings to.
QString SettingsFile(const QTemporaryDir& dir) { return dir.filePath("elcalc/elcalc.conf"); }

void WriteSettings(const QTemporaryDir& dir, const QByteArray& content) {
    QDir().mkpath(dir.filePath("elcalc"));
    QFile file(SettingsFile(dir));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The series of each line of an offer, in order, once each.
QStringList SeriesIn(const QString& offer) {
    QStringList series;
    for (const QString& line : offer.split('\n').mid(1)) {
        // A continuation line goes on the line above it.
        if (line.startsWith(u"　")) continue;
        const QString name = line.section(QRegularExpression("[ ：]"), 0, 0);
        if (series.isEmpty() || series.last() != name) series << name;
    }
    return series;
}

// The series submenu of "标准值": "电阻系列" or "电容系列".
QMenu* SeriesSubmenu(QMenu* values) {
    for (QAction* action : values->actions()) {
        if (action->menu() && (action->text() == u"电阻系列" || action->text() == u"电容系列")) return action->menu();
    }
    return nullptr;
}

// The series submenu's entries, without its section line.
QList<QAction*> SeriesEntries(QMenu* series) {
    QList<QAction*> entries = series->actions();
    entries.removeIf([](const QAction* action) { return action->isSeparator(); });
    return entries;
}

// Each series entry, "+" after it when ticked and "!" when greyed.
QStringList SeriesStates(QMenu* series) {
    QStringList states;
    for (QAction* action : SeriesEntries(series)) {
        states << action->text() + (action->isChecked() ? "+" : "") + (action->isEnabled() ? "" : "!");
    }
    return states;
}

// The section line the series submenu opens with.
QString SectionLine(QMenu* series) {
    const QList<QAction*> actions = series->actions();
    return !actions.isEmpty() && actions.first()->isSeparator() ? actions.first()->text() : QString();
}

// Ticks or unticks a series in R1's series menu, as a user does, and gives
// back the section line the menu opened with.
QString ClickSeries(QWidget* window, const QString& series) {
    QString line;
    WithContextMenu(Field(window, "Text1"), [&](QMenu* menu) {
        QMenu* values = StandardSubmenu(menu);
        QVERIFY(values);
        QMenu* seriesMenu = SeriesSubmenu(values);
        QVERIFY(seriesMenu);
        line = SectionLine(seriesMenu);
        for (QAction* action : SeriesEntries(seriesMenu)) {
            if (action->text() == series) action->trigger();
        }
    });
    return line;
}

// Opens the submenu of `menu`'s entry `entry` with the keyboard, as a user
// does, and gives it back once shown.
QMenu* OpenSubmenu(QMenu* menu, const QString& entry) {
    for (QAction* action : menu->actions()) {
        if (action->menu() && action->text() == entry) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Right);
            return action->menu()->isVisible() ? action->menu() : nullptr;
        }
    }
    return nullptr;
}

QAction* EntryNamed(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

// Clicks an entry of an open menu with the left button.
void ClickEntry(QMenu* menu, const QString& text) {
    QAction* action = EntryNamed(menu, text);
    QVERIFY2(action, qPrintable(text));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// What stands at a path, as far as its kind, its size and its last change
// tell, following a link and saying so.
QString StandingAt(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(name.constData(), &own) != 0) return "nothing";
    QString what;
    struct stat status = own;
    if (S_ISLNK(own.st_mode)) {
        what = "a link to " + QFile::symLinkTarget(path) + ", ";
        if (::stat(name.constData(), &status) != 0) return what + "nothing";
    }
    const mode_t kind = status.st_mode & S_IFMT;
    return what + QString("kind %1, %2 bytes, changed %3.%4")
                      .arg(kind, 0, 8)
                      .arg(status.st_size)
                      .arg(status.st_mtim.tv_sec)
                      .arg(status.st_mtim.tv_nsec);
}

// What the program writes on standard error while `run` runs.
QByteArray StandardErrorOf(const std::function<void()>& run) {
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath("stderr"));
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int into = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(into, 2);
    ::close(into);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    QFile written(dir.filePath("stderr"));
    if (!written.open(QIODevice::ReadOnly)) return {};
    return written.readAll();
}

// Puts something other than a settings file at the path: "fifo", "sparse"
// (100 GB of nothing, which takes no disk), "large" (a settings file of one
// series padded past 64 KiB), "directory", "device" (a character device of
// the test's own, made only where the test may make one), "dangling" (a
// link to nothing), "fifo link" and "device link" (a link to a FIFO or a
// device beside the folder). Returns false when it cannot be made here.
bool MakeHostile(const QString& path, const QString& what) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString beside = QFileInfo(path).absolutePath() + "/../beside";
    const QByteArray name = QFile::encodeName(path);
    if (what == "fifo") return ::mkfifo(name.constData(), 0600) == 0;
    if (what == "directory") return QDir().mkpath(path);
    if (what == "device") return ::mknod(name.constData(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    if (what == "sparse" || what == "large") {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        if (what == "large") {
            file.write("[StandardValues]\nresistorSeries=E6\n");
            return file.write(QByteArray(64 * 1024, ';')) == 64 * 1024;
        }
        return file.resize(qint64(100) << 30);
    }
    if (what == "dangling") return QFile::link(beside, path);
    if (what == "fifo link" || what == "device link") {
        if (!MakeHostile(beside, what.section(' ', 0, 0))) return false;
        return QFile::link(QFileInfo(beside).absoluteFilePath(), path);
    }
    return false;
}

// The value a settings file gives a key, as QSettings reads it.
QStringList SettingsValue(const QString& file, const QString& key) {
    return QSettings(file, QSettings::IniFormat).value(key).toStringList();
}

class StandardValuesTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;

private slots:
    // The user's own settings are never read or written: the tests point
    // Qt's settings elsewhere, and start each test without a file.
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir_.path()));
        QSettings::setDefaultFormat(QSettings::NativeFormat);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    // Each test is a program started afresh, without a settings file.
    void init() {
        cleanup();
        elcalc::ui::StandardSeriesChoice::Instance().ReadAgainAtNextUse();
    }

    void cleanup() {
        QFile::setPermissions(settingsDir_.filePath("elcalc"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(settingsDir_.filePath("elcalc")).removeRecursively();
        QFile::remove(settingsDir_.filePath("elcalc"));
        QFile::remove(settingsDir_.filePath("elcalc.conf"));
        QFile::remove(settingsDir_.filePath("beside"));
        QDir(settingsDir_.filePath("beside")).removeRecursively();
        QDir(settingsDir_.filePath("dotfiles")).removeRecursively();
    }

    void seriesChosenFromTheMenuAreOfferedAtOnceAndRemembered() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        QCOMPARE(SeriesIn(OfferIn(text1->toolTip())), (QStringList{"E24", "E96"}));
        QStringList entries;
        WithContextMenu(text1, [&](QMenu* menu) {
            QMenu* values = StandardSubmenu(menu);
            QVERIFY(values);
            QMenu* series = SeriesSubmenu(values);
            QVERIFY(series);
            entries = SeriesStates(series);
            EntryNamed(series, "E12")->trigger();
        });
        QCOMPARE(entries, (QStringList{"E6", "E12", "E24+", "E48", "E96+", "E192"}));
        // Offered again, E12 first, once the tables of the series chosen are
        // made (the window answers meanwhile), and the choice in the file.
        QTRY_COMPARE_WITH_TIMEOUT(SeriesIn(OfferIn(text1->toolTip())), (QStringList{"E12", "E24", "E96"}), kHangGuard);
        QCOMPARE(OfferIn(text1->toolTip()),
                 QString::fromStdString(
                     elcalc::SuggestStandardValues(
                         elcalc::calculation::CalcDividerR1, {elcalc::field::Text1, "65.80", 65.8},
                         [w](elcalc::FieldName name) {
                             const std::string_view spelling = name.Spelling();
                             return Field(w, QString::fromUtf8(spelling.data(), spelling.size()))
                                 ->text()
                                 .toStdString();
                         },
                         std::vector{elcalc::ESeries::E12, elcalc::ESeries::E24, elcalc::ESeries::E96})
                         ->text));
        QSettings settings("elcalc", "elcalc");
        QCOMPARE(settings.value("StandardValues/resistorSeries").toStringList(), (QStringList{"E12", "E24", "E96"}));
        // Capacitors keep their own.
        QVERIFY(!settings.contains("StandardValues/capacitorSeries"));

        // With three checked the others wait; a window opened later offers
        // the same series.
        WindowSet later;
        QWidget* again = DividerR1Computed(later);
        QCOMPARE(SeriesIn(OfferIn(Field(again, "Text1")->toolTip())), (QStringList{"E12", "E24", "E96"}));
        entries.clear();
        WithContextMenu(Field(again, "Text1"),
                        [&](QMenu* menu) { entries = SeriesStates(SeriesSubmenu(StandardSubmenu(menu))); });
        QCOMPARE(entries, (QStringList{"E6!", "E12+", "E24+", "E48!", "E96+", "E192!"}));
    }

    void theLastSeriesCheckedCannotBeUnchecked() {
        WriteSettings(settingsDir_, "[StandardValues]\ncapacitorSeries=E12\n");
        WindowSet set;
        QWidget* w = set.OpenWindow("电容相关");
        Press(w, "Command3");
        QLineEdit* c1 = Field(w, "C1");
        QCOMPARE(SeriesIn(OfferIn(c1->toolTip())), QStringList{"E12"});
        QStringList entries;
        WithContextMenu(c1, [&](QMenu* menu) { entries = SeriesStates(SeriesSubmenu(StandardSubmenu(menu))); });
        QCOMPARE(entries, (QStringList{"E6", "E12+!", "E24", "E48", "E96", "E192"}));
    }

    // Nothing the file may hold stops an offer: the defaults stand in.
    void unreadableSettingsGiveTheDefaults_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("an unknown name") << QByteArray("[StandardValues]\nresistorSeries=E24,E100\n");
        QTest::newRow("more than three") << QByteArray("[StandardValues]\nresistorSeries=E6,E12,E24,E96\n");
        QTest::newRow("a series twice") << QByteArray("[StandardValues]\nresistorSeries=E24,E24\n");
        QTest::newRow("nothing") << QByteArray("[StandardValues]\nresistorSeries=\n");
        QTest::newRow("no text at all") << QByteArray("\x00\xff\xfe[[[=\n\x01", 10);
    }

    void unreadableSettingsGiveTheDefaults() {
        QFETCH(QByteArray, content);
        WriteSettings(settingsDir_, content);
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QCOMPARE(OfferIn(Field(w, "Text1")->toolTip()), DividerR1Offer());
    }

    void aSettingsFileChosenByHandIsRead_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("names in any order") << QByteArray("[StandardValues]\nresistorSeries=E96,E6\n")
                                            << QStringList{"E6", "E96"};
        QTest::newRow("a list as QSettings wrote one, beside other settings")
            << QByteArray("[General]\nsize=3\n\n[StandardValues]\ncapacitorSeries=E6\nresistorSeries=E12, E48\n")
            << QStringList{"E12", "E48"};
        QTest::newRow("a name in quotes") << QByteArray("[StandardValues]\nresistorSeries=\"E192\"\n")
                                          << QStringList{"E192"};
        QTest::newRow("the last line of a key written twice")
            << QByteArray("[StandardValues]\nresistorSeries=E6\nresistorSeries = E12\r\n") << QStringList{"E12"};
    }

    void aSettingsFileChosenByHandIsRead() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, offered);
        WriteSettings(settingsDir_, content);
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QCOMPARE(SeriesIn(OfferIn(Field(w, "Text1")->toolTip())), offered);
    }

    // Only the one settings file is read: not the file QSettings falls back
    // on for every program of an organisation.
    void noOtherFileIsRead() {
        QFile other(settingsDir_.filePath("elcalc.conf"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[StandardValues]\nresistorSeries=E48\n");
        other.close();
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QCOMPARE(OfferIn(Field(w, "Text1")->toolTip()), DividerR1Offer());
    }

    // Whatever stands where the settings file goes, the window offers the
    // defaults at once and says why on one line; a choice made then holds
    // for the program, the menu says it was not saved, and what stands
    // there is left as it was.
    void whatCanBeNoSettingsFileGivesTheDefaults_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a FIFO") << "fifo link";
        QTest::newRow("a sparse file of 100 GB") << "sparse";
        QTest::newRow("a settings file past 64 KiB") << "large";
        QTest::newRow("a directory") << "directory";
        QTest::newRow("a character device") << "device";
        QTest::newRow("a link to a character device") << "device link";
    }

    void whatCanBeNoSettingsFileGivesTheDefaults() {
        QFETCH(QString, what);
        const QString path = SettingsFile(settingsDir_);
        if (!MakeHostile(path, what)) QSKIP("no device node can be made here");
        const QString before = StandingAt(path);
        WindowSet set;
        QWidget* w = nullptr;
        const QByteArray told = StandardErrorOf([&] { w = DividerR1Computed(set); });
        QCOMPARE(OfferIn(Field(w, "Text1")->toolTip()), DividerR1Offer());
        QCOMPARE(told.count('\n'), 1);
        QVERIFY2(told.startsWith("elcalc: " + QFile::encodeName(path) + ": "), told.constData());

        QCOMPARE(ClickSeries(w, "E12"), QString("最多三个，至少一个"));
        QTRY_COMPARE_WITH_TIMEOUT(SeriesIn(OfferIn(Field(w, "Text1")->toolTip())), (QStringList{"E12", "E24", "E96"}),
                                  kHangGuard);
        QCOMPARE(StandingAt(path), before);
        QCOMPARE(ClickSeries(w, "E12"), QString("最多三个，至少一个（未能保存）"));
    }

    // A settings file that is a link to a regular file, as a dotfile manager
    // leaves it, stays a link, its target taking the choice.
    void aLinkToASettingsFileStaysALink() {
        QDir().mkpath(settingsDir_.filePath("dotfiles"));
        QDir().mkpath(settingsDir_.filePath("elcalc"));
        const QString target = settingsDir_.filePath("dotfiles/elcalc.conf");
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[StandardValues]\ncapacitorSeries=E12\n");
        file.close();
        QVERIFY(QFile::link("../dotfiles/elcalc.conf", SettingsFile(settingsDir_)));

        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        ClickSeries(w, "E12");
        QCOMPARE(QFileInfo(SettingsFile(settingsDir_)).isSymLink(), true);
        QCOMPARE(QFile::symLinkTarget(SettingsFile(settingsDir_)), target);
        QCOMPARE(SettingsValue(target, "StandardValues/resistorSeries"), (QStringList{"E12", "E24", "E96"}));
        QCOMPARE(SettingsValue(target, "StandardValues/capacitorSeries"), QStringList{"E12"});
        QCOMPARE(ClickSeries(w, "E6"), QString("最多三个，至少一个"));
        // Nor is a lock or a file written on the way left behind.
        const QDir::Filters files = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(settingsDir_.filePath("elcalc")).entryList(files), QStringList{"elcalc.conf"});
        QCOMPARE(QDir(settingsDir_.filePath("dotfiles")).entryList(files), QStringList{"elcalc.conf"});
    }

    // Where the choice cannot be saved it holds until the program ends, and
    // the menu says so until a save succeeds.
    void aChoiceThatCannotBeSavedHolds_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("the settings folder read-only") << "read-only";
        QTest::newRow("a file where the settings folder goes") << "file as folder";
        QTest::newRow("a directory where the file goes") << "directory";
        QTest::newRow("a link to nothing") << "dangling";
        QTest::newRow("the lock taken on another machine") << "lock";
        QTest::newRow("a FIFO where the lock goes") << "lock fifo";
    }

    void aChoiceThatCannotBeSavedHolds() {
        QFETCH(QString, obstacle);
        const QString path = SettingsFile(settingsDir_);
        const QString folder = settingsDir_.filePath("elcalc");
        QDir().mkpath(folder);
        if (obstacle == "read-only") {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            if (QFile(folder + "/probe").open(QIODevice::WriteOnly)) QSKIP("a read-only folder is written all the same here");
        } else if (obstacle == "file as folder") {
            QVERIFY(QDir(folder).removeRecursively());
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (obstacle == "lock") {
            QFile lock(path + ".lock");
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write("4242\nelcalc\nanother-machine.example\n");
        } else if (obstacle == "lock fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path + ".lock").constData(), 0600), 0);
        } else {
            QVERIFY(MakeHostile(path, obstacle));
        }
        const QString before = StandingAt(path);

        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QCOMPARE(ClickSeries(w, "E12"), QString("最多三个，至少一个"));
        QTRY_COMPARE_WITH_TIMEOUT(SeriesIn(OfferIn(Field(w, "Text1")->toolTip())), (QStringList{"E12", "E24", "E96"}),
                                  kHangGuard);
        QCOMPARE(StandingAt(path), before);
        QCOMPARE(ClickSeries(w, "E96"), QString("最多三个，至少一个（未能保存）"));
        QTRY_COMPARE_WITH_TIMEOUT(SeriesIn(OfferIn(Field(w, "Text1")->toolTip())), (QStringList{"E12", "E24"}),
                                  kHangGuard);
        QCOMPARE(StandingAt(path), before);

        // Once the way is clear, the next choice saves the ones before it too.
        cleanup();
        ClickSeries(w, "E6");
        QCOMPARE(SettingsValue(path, "StandardValues/resistorSeries"), (QStringList{"E6", "E12", "E24"}));
        QCOMPARE(ClickSeries(w, "E6"), QString("最多三个，至少一个"));
    }

    // Two programs, A and B, started on the same settings file: A's choice
    // is saved, then B's is made to what A saved. "R+E12" ticks E12 for
    // resistors, "C-E6" unticks E6 for capacitors.
    void twoProgramsLoseNothingOfEachOthers_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QStringList>("resistors");
        QTest::addColumn<QStringList>("capacitors");
        QTest::newRow("B's tick added to A's") << "R-E96" << "R+E48" << QStringList{"E24", "E48"}
                                               << QStringList{"E6", "E12"};
        QTest::newRow("B's untick taken from A's") << "R+E12" << "R-E96" << QStringList{"E12", "E24"}
                                                   << QStringList{"E6", "E12"};
        QTest::newRow("a fourth series left out") << "R+E12" << "R+E48" << QStringList{"E12", "E24", "E96"}
                                                  << QStringList{"E6", "E12"};
        QTest::newRow("an untick leaving none left out") << "R-E96" << "R-E24" << QStringList{"E24"} << QStringList{"E6", "E12"};
        QTest::newRow("each its own kind") << "C+E192" << "R+E12" << QStringList{"E12", "E24", "E96"}
                                           << QStringList{"E6", "E12", "E192"};
    }

    void twoProgramsLoseNothingOfEachOthers() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QStringList, resistors);
        QFETCH(QStringList, capacitors);
        using elcalc::PartKind;
        using elcalc::ui::StandardSeriesChoice;
        const auto names = [](const std::vector<elcalc::ESeries>& series) {
            QStringList list;
            for (const elcalc::ESeries one : series) list << QString::fromUtf8(elcalc::NameOf(one).data());
            return list;
        };
        const auto kindOf = [](const QString& change) {
            return change.startsWith('R') ? PartKind::Resistor : PartKind::Capacitor;
        };
        const auto tick = [&](StandardSeriesChoice& program, const QString& change) {
            program.Tick(kindOf(change), *elcalc::SeriesNamed(change.mid(2).toStdString()), change[1] == '+');
        };
        StandardSeriesChoice programA(SettingsFile(settingsDir_));
        StandardSeriesChoice programB(SettingsFile(settingsDir_));
        programA.Chosen(PartKind::Resistor);
        programB.Chosen(PartKind::Resistor);
        tick(programA, a);
        tick(programB, b);
        // B offers what the file holds, which a program started afterwards offers.
        StandardSeriesChoice later(SettingsFile(settingsDir_));
        QCOMPARE(names(later.Chosen(PartKind::Resistor)), resistors);
        QCOMPARE(names(later.Chosen(PartKind::Capacitor)), capacitors);
        QCOMPARE(programB.Chosen(kindOf(b)), later.Chosen(kindOf(b)));
        QVERIFY(programA.Saved(kindOf(a)) && programB.Saved(kindOf(b)));
    }

    // Another elcalc writes between this one's menu opening and its choice:
    // the choice is made to what the file holds then, and one that would
    // make a fourth series leaves the file as the other left it, and this
    // program with what the file holds.
    void aChoiceIsMadeToWhatAnotherProgramWrote() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        WithContextMenu(Field(w, "Text1"), [&](QMenu* menu) {
            WriteSettings(settingsDir_, "[StandardValues]\nresistorSeries=E12, E24, E96\n");
            EntryNamed(SeriesSubmenu(StandardSubmenu(menu)), "E48")->trigger();
        });
        QCOMPARE(SettingsValue(SettingsFile(settingsDir_), "StandardValues/resistorSeries"), (QStringList{"E12", "E24", "E96"}));
        QTRY_COMPARE_WITH_TIMEOUT(SeriesIn(OfferIn(Field(w, "Text1")->toolTip())), (QStringList{"E12", "E24", "E96"}),
                                  kHangGuard);
    }

    // With three series checked, the longest offers among them, the whole
    // tooltip stays within 26 lines and 640 px at 1×.
    void theTooltipStaysReadableWithThreeSeries_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::newRow("divider R1") << "电阻计算" << Texts{"Vin=12", "Vout=5", "Text2=47"} << "Command6" << "Text1";
        QTest::newRow("divider R1 of megohms")
            << "电阻计算" << Texts{"Vin=12", "Vout=0.01", "Text2=1"} << "Command6" << "Text1";
        QTest::newRow("divider R2") << "电阻计算" << Texts{"Vin=12", "Vout=1", "Text1=11.5"} << "Command7" << "Text2";
        QTest::newRow("parallel R2") << "电阻计算" << Texts{"R1=10", "R并=4"} << "Command2" << "R2";
        QTest::newRow("C1") << "电容相关" << Texts{"F=1", "X=14535"} << "Command3" << "C1";
    }

    void theTooltipStaysReadableWithThreeSeries() {
        QFETCH(QString, window);
        QFETCH(Texts, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        WriteSettings(settingsDir_,
                      "[StandardValues]\nresistorSeries=E24,E96,E192\ncapacitorSeries=E6,E12,E192\n");
        WindowSet set;
        QWidget* w = OpenWith(set, window, typed);
        Press(w, button);
        const QString tip = Field(w, field)->toolTip();
        QCOMPARE(SeriesIn(OfferIn(tip)).size(), 3);
        const QStringList lines = tip.split('\n');
        QVERIFY2(lines.size() <= 26, qPrintable(tip));
        const QFontMetrics metrics(QToolTip::font());
        const QString widest = *std::max_element(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
            return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
        });
        QVERIFY2(metrics.horizontalAdvance(widest) <= 640,
                 qPrintable(QString("%1 px: %2").arg(metrics.horizontalAdvance(widest)).arg(widest)));
    }

    // The divider's R1 of 65.80 in E24: three parts make it exactly, and
    // R1 56 with R2 of two 20s gives 5 V exactly, each line with its spread.
    void threePartsLegAndSpreadAreShown() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        const QStringList lines = OfferIn(Field(w, "Text1")->toolTip()).split('\n');
        QVERIFY(lines.contains("E24 三只：6.80 + 20.00 + 39.00 KΩ = 65.80 KΩ（0.00%），Vout = 5.00 V，±5%：4.86 … 5.15 V"));
        QVERIFY(lines.contains("E24 三只：R1 = 56.00 KΩ，R2 = 20.00 + 20.00 KΩ，Vout = 5.00 V（0.00%），±5%：4.71 … 5.29 V"));
        QVERIFY(lines.contains("E24 一对：R1 = 51.00 KΩ，R2 = 36.00 KΩ，Vout = 4.97 V（-0.69%），±5%：4.68 … 5.26 V"));
    }

    // The field the button writes shows the core's offer for the texts the
    // window held, in its tooltip and to assistive technology.
    void offeredAfterTheButtonIsPressed_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("calculation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");

        QTest::newRow("divider R1") << "电阻计算" << Texts{"Vin=12", "Vout=5", "Text2=47"} << "Command6"
                                    << "CalcDividerR1" << "Text1" << "65.80";
        QTest::newRow("divider R2") << "电阻计算" << Texts{"Vin=12", "Vout=5", "Text1=10"} << "Command7"
                                    << "CalcDividerR2" << "Text2" << "7.14";
        QTest::newRow("parallel R1 from the fields as the window opens")
            << "电阻计算" << Texts{} << "Command1" << "CalcParallelR1" << "R1" << "10.00";
        QTest::newRow("parallel R2") << "电阻计算" << Texts{"R1=10", "R并=4"} << "Command2" << "CalcParallelR2" << "R2"
                                     << "6.67";
        QTest::newRow("R并 from the fields as the window opens")
            << "电阻计算" << Texts{} << "Command3" << "CalcParallel" << "R并" << "5.00";
        QTest::newRow("C1 from the fields as the window opens")
            << "电容相关" << Texts{} << "Command3" << "CalcCapacitance" << "C1" << "9.885";
    }

    void offeredAfterTheButtonIsPressed() {
        QFETCH(QString, window);
        QFETCH(Texts, typed);
        QFETCH(QString, button);
        QFETCH(QString, calculation);
        QFETCH(QString, field);
        QFETCH(QString, written);

        WindowSet set;
        QWidget* w = OpenWith(set, window, typed);
        QLineEdit* target = Field(w, field);
        QVERIFY(!Offered(target));
        const QString offer = CoreOffer(calculation.toStdString(), TextsIn(w));
        QVERIFY2(offer.startsWith(u"标准值：\nE"), qPrintable(offer));
        Press(w, button);
        QCOMPARE(target->text(), written);
        QCOMPARE(OfferIn(target->toolTip()), offer);
        QCOMPARE(OfferIn(target->accessibleDescription()), offer);
        // No other field of the window is offered anything.
        for (QLineEdit* other : w->findChildren<QLineEdit*>()) {
            if (other != target) QVERIFY2(!Offered(other), qPrintable(other->objectName()));
        }
    }

    // The window hands the core the value computed, not its rounded text:
    // R2 = 1.04545… shows "1.05", which lies halfway between E24's 1.00 and
    // 1.10 and would make 1.10 the nearer; C1 = 0.01095… shows "0.011",
    // halfway between E12's 0.010 and 0.012.
    void offeredFromTheComputedValue_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("nearest");

        QTest::newRow("divider R2 just above a pattern's last digit")
            << "电阻计算" << Texts{"Vin=12", "Vout=1", "Text1=11.5"} << "Command7" << "Text2" << "1.05"
            << "E24：1.00 KΩ（-4.35%），Vout = 0.96 V，±5%：0.92 … 1.00 V，最接近";
        QTest::newRow("C1 in the tens of nF")
            << "电容相关" << Texts{"F=1", "X=14535"} << "Command3" << "C1" << "0.011"
            << "E12：0.010 uF（-8.67%），X = 15,915.508 Ω，最接近\n　　±10%：14,468.643 … 17,683.898 Ω";
    }

    void offeredFromTheComputedValue() {
        QFETCH(QString, window);
        QFETCH(Texts, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, written);
        QFETCH(QString, nearest);

        WindowSet set;
        QWidget* w = OpenWith(set, window, typed);
        Press(w, button);
        QLineEdit* target = Field(w, field);
        QCOMPARE(target->text(), written);
        // The line whole, with its continuation line when it has one.
        const QStringList lines = target->toolTip().split('\n');
        const QStringList wanted = nearest.split('\n');
        bool found = false;
        for (qsizetype at = 0; at + wanted.size() <= lines.size(); ++at) {
            found = found || lines.mid(at, wanted.size()) == wanted;
        }
        QVERIFY2(found, qPrintable(target->toolTip()));
    }

    void resultsThatAreNoComponentAreOfferedNothing_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("divider Vout") << "电阻计算" << "Command8";
        QTest::newRow("divider Vin") << "电阻计算" << "Command5";
        QTest::newRow("reactance") << "电容相关" << "Command2";
        QTest::newRow("time constant") << "电容相关" << "Command1";
        QTest::newRow("β") << "三极管计算" << "Command1";
    }

    void resultsThatAreNoComponentAreOfferedNothing() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        Press(w, button);
        for (QLineEdit* field : w->findChildren<QLineEdit*>()) QVERIFY2(!Offered(field), qPrintable(field->objectName()));
    }

    void hoveringShowsTheOffer() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        const QPoint at = text1->rect().center();
        QHelpEvent hover(QEvent::ToolTip, at, text1->mapToGlobal(at));
        QCoreApplication::sendEvent(text1, &hover);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kHangGuard);
        // Shown as rich text, a paragraph a line.
        QCOMPARE(OfferIn(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()), DividerR1Offer());
        QToolTip::hideText();
    }

    void submenuWritesTheChosenValueAsAResult() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        QStringList standard;
        QStringList offered;
        WithContextMenu(text1, [&](QMenu* menu) {
            standard = EntryTexts(menu);
            QMenu* values = StandardSubmenu(menu);
            QVERIFY(values);
            offered = EntryTexts(values);
            for (QAction* action : values->actions()) {
                if (action->text().startsWith(u"E24：68.00")) action->trigger();
            }
        });
        // The standard entries stay, and the submenu lists the offer's lines.
        QVERIFY(standard.contains(QLineEdit::tr("&Copy")));
        QVERIFY(standard.contains(QLineEdit::tr("Select All")));
        QCOMPARE(standard.last(), QString("标准值"));
        // Two or three values joined, and a divider with a leg of two, are no
        // value the fields can hold: listed, not offered to write.
        QStringList writable = DividerR1Offer().split('\n').mid(1);
        writable.removeIf([](const QString& line) { return line.contains(u"两只") || line.contains(u"三只"); });
        QCOMPARE(writable.size(), 6);
        // After them, the choice of series.
        QCOMPARE(offered, writable + QStringList{"电阻系列"});

        QCOMPARE(text1->text(), QString("68.00"));
        // The offer described 65.80; the chosen value is no computed one.
        QVERIFY(!Offered(text1));
        // The divider reads the written value back as any result.
        Press(w, "Command8");
        QCOMPARE(Field(w, "Vout")->text(), QString("4.90"));
    }

    void choosingAPairWritesR1AndR2() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        QLineEdit* text2 = Field(w, "Text2");
        WithContextMenu(text1, [&](QMenu* menu) {
            QMenu* values = StandardSubmenu(menu);
            QVERIFY(values);
            for (QAction* action : values->actions()) {
                if (action->text().startsWith(u"E24 一对")) action->trigger();
            }
        });
        QCOMPARE(text1->text(), QString("51.00"));
        QCOMPARE(text2->text(), QString("36.00"));
        QVERIFY(!Offered(text1));
        // The Vout the line promised.
        Press(w, "Command8");
        QCOMPARE(Field(w, "Vout")->text(), QString("4.97"));
    }

    void capacitorSubmenuWritesInItsPattern() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电容相关");
        Press(w, "Command3");
        QLineEdit* c1 = Field(w, "C1");
        WithContextMenu(c1, [&](QMenu* menu) {
            QMenu* values = StandardSubmenu(menu);
            QVERIFY(values);
            for (QAction* action : values->actions()) {
                if (action->text().startsWith(u"E12：8.200")) action->trigger();
            }
        });
        QCOMPARE(c1->text(), QString("8.200"));
        Press(w, "Command2");
        QCOMPARE(Field(w, "X")->text(), QString("0.277"));
    }

    // Every field that values are offered beside holds 标准值 with the series
    // of its kind, before any calculation, beside an offer and after the
    // offer went; the series submenu opens with its section line. Other
    // fields hold no 标准值.
    void theSeriesAreAtHandWithOrWithoutAnOffer_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Texts>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("other");
        QTest::newRow("parallel R1") << "电阻计算" << Texts{} << "Command1" << "R1" << "电阻系列" << "Vin";
        QTest::newRow("parallel R2") << "电阻计算" << Texts{"R1=10", "R并=4"} << "Command2" << "R2" << "电阻系列"
                                     << "Vout";
        QTest::newRow("R并") << "电阻计算" << Texts{} << "Command3" << "R并" << "电阻系列" << "Vin";
        QTest::newRow("divider R1") << "电阻计算" << Texts{"Vin=12", "Vout=5", "Text2=47"} << "Command6" << "Text1"
                                    << "电阻系列" << "Vout";
        QTest::newRow("divider R2") << "电阻计算" << Texts{"Vin=12", "Vout=5", "Text1=10"} << "Command7" << "Text2"
                                    << "电阻系列" << "Vin";
        QTest::newRow("C1") << "电容相关" << Texts{} << "Command3" << "C1" << "电容系列" << "X";
    }

    void theSeriesAreAtHandWithOrWithoutAnOffer() {
        QFETCH(QString, window);
        QFETCH(Texts, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, series);
        QFETCH(QString, other);
        WindowSet set;
        QWidget* w = OpenWith(set, window, typed);
        QLineEdit* target = Field(w, field);
        const QStringList defaults = series == u"电阻系列" ? QStringList{"E6", "E12", "E24+", "E48", "E96+", "E192"}
                                                           : QStringList{"E6+", "E12+", "E24", "E48", "E96", "E192"};
        // The entries of 标准值, the series submenu's section line and its entries.
        const auto menuOf = [](QLineEdit* f) {
            QStringList seen;
            WithContextMenu(f, [&](QMenu* menu) {
                QMenu* values = StandardSubmenu(menu);
                if (!values) return;
                seen = EntryTexts(values);
                QMenu* seriesMenu = SeriesSubmenu(values);
                QVERIFY(seriesMenu);
                seen << SectionLine(seriesMenu) << SeriesStates(seriesMenu);
            });
            return seen;
        };
        const QStringList seriesOnly = QStringList{series, "最多三个，至少一个"} + defaults;
        QCOMPARE(menuOf(target), seriesOnly);

        Press(w, button);
        QVERIFY(Offered(target));
        const QStringList offered = menuOf(target);
        QVERIFY2(offered.size() > seriesOnly.size() && offered.first().startsWith('E'), qPrintable(offered.join('|')));
        QCOMPARE(offered.mid(offered.size() - seriesOnly.size()), seriesOnly);

        target->setFocus();
        target->end(false);
        QTest::keyClick(target, Qt::Key_1);
        QVERIFY(!Offered(target));
        QCOMPARE(menuOf(target), seriesOnly);
        QCOMPARE(menuOf(Field(w, other)), QStringList{});
    }

    // Before any calculation, in one opening of the parallel frame's R1
    // menu, a click ticks E12, Space unticks E24 and Return E96: the menu
    // stays open throughout, showing each tick and what it greys, and the
    // settings file holds E12 alone.
    void seriesAreChosenInOneOpeningBeforeAnyCalculation() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        QStringList afterEach;
        bool stillOpen = false;
        WithContextMenu(Field(w, "R1"), [&](QMenu* menu) {
            QMenu* values = OpenSubmenu(menu, "标准值");
            QVERIFY(values);
            QMenu* series = OpenSubmenu(values, "电阻系列");
            QVERIFY(series);
            ClickEntry(series, "E12");
            afterEach << SeriesStates(series).join(' ');
            QTest::keyClick(series, Qt::Key_Down);
            QVERIFY(series->activeAction());
            QCOMPARE(series->activeAction()->text(), QString("E24"));
            QTest::keyClick(series, Qt::Key_Space);
            afterEach << SeriesStates(series).join(' ');
            QTest::keyClick(series, Qt::Key_Down);
            QTest::keyClick(series, Qt::Key_Down);
            QCOMPARE(series->activeAction()->text(), QString("E96"));
            QTest::keyClick(series, Qt::Key_Return);
            afterEach << SeriesStates(series).join(' ');
            stillOpen = menu->isVisible() && values->isVisible() && series->isVisible();
        });
        QCOMPARE(afterEach, (QStringList{"E6! E12+ E24+ E48! E96+ E192!", "E6 E12+ E24 E48 E96+ E192",
                                         "E6 E12+! E24 E48 E96 E192"}));
        QVERIFY(stillOpen);
        QCOMPARE(SettingsValue(SettingsFile(settingsDir_), "StandardValues/resistorSeries"), QStringList{"E12"});
    }

    // Return, Enter and Space tick the entry active and leave the menu
    // open; the field's offer is made again in the series chosen and the
    // open 标准值 shows its values.
    void aKeyTicksASeriesAndTheOpenMenuShowsTheNewOffer_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void aKeyTicksASeriesAndTheOpenMenuShowsTheNewOffer() {
        QFETCH(int, key);
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        QStringList shown;
        QStringList offered;
        bool stillOpen = false;
        WithContextMenu(text1, [&](QMenu* menu) {
            QMenu* values = OpenSubmenu(menu, "标准值");
            QVERIFY(values);
            QMenu* series = OpenSubmenu(values, "电阻系列");
            QVERIFY(series);
            series->setActiveAction(EntryNamed(series, "E12"));
            QTest::keyClick(series, Qt::Key(key));
            QTRY_COMPARE_WITH_TIMEOUT(SeriesIn(OfferIn(text1->toolTip())), (QStringList{"E12", "E24", "E96"}),
                                      kHangGuard);
            QStringList writable = OfferIn(text1->toolTip()).split('\n').mid(1);
            writable.removeIf([](const QString& line) { return line.contains(u"两只") || line.contains(u"三只"); });
            offered = writable + QStringList{"电阻系列"};
            shown = EntryTexts(values);
            stillOpen = menu->isVisible() && values->isVisible() && series->isVisible();
        });
        QVERIFY(stillOpen);
        QVERIFY(offered.first().startsWith("E12"));
        QCOMPARE(shown, offered);
    }

    // A choice that cannot be saved says so on the section line of the menu
    // still open, the title staying as it was.
    void theSectionLineSaysAChoiceWasNotSaved() {
        QVERIFY(MakeHostile(SettingsFile(settingsDir_), "directory"));
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        QStringList seen;
        bool sectionFits = false;
        WithContextMenu(Field(w, "R并"), [&](QMenu* menu) {
            QMenu* values = OpenSubmenu(menu, "标准值");
            QVERIFY(values);
            QMenu* series = OpenSubmenu(values, "电阻系列");
            QVERIFY(series);
            seen << SectionLine(series);
            ClickEntry(series, "E12");
            seen << SectionLine(series) << EntryTexts(values) << SeriesStates(series).join(' ');
            // The line is there to be read whole: the style draws it 5 px in
            // from either side.
            sectionFits = series->actionGeometry(series->actions().first()).width() >=
                          series->fontMetrics().horizontalAdvance(SectionLine(series)) + 10;
        });
        QCOMPARE(seen, (QStringList{"最多三个，至少一个", "最多三个，至少一个（未能保存）", "电阻系列",
                                    "E6! E12+ E24+ E48! E96+ E192!"}));
        QVERIFY(sectionFits);
    }

    void offerGoesWhenTheTextChangesAnyOtherWay_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("typing a digit") << "type";
        QTest::newRow("pasting") << "paste";
        QTest::newRow("Backspace") << "backspace";
        QTest::newRow("typing into Vin, which the Vout lines read") << "vin";
        QTest::newRow("typing into Vout, which R1 and the pair lines were worked out from") << "vout";
        QTest::newRow("R2 computed, which the Vout lines read") << "r2";
        QTest::newRow("a message-only answer of the R1 button") << "refused";
    }

    void offerGoesWhenTheTextChangesAnyOtherWay() {
        QFETCH(QString, change);
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* text1 = Field(w, "Text1");
        text1->setFocus();
        QVERIFY(Offered(text1));

        MessageBoxAnswerer answerer;
        if (change == "type") {
            QTest::keyClick(text1, Qt::Key_7, Qt::NoModifier);
        } else if (change == "paste") {
            QGuiApplication::clipboard()->setText("33");
            QVERIFY(PasteThroughContextMenu(text1));
        } else if (change == "backspace") {
            text1->end(false);
            QTest::keyClick(text1, Qt::Key_Backspace);
        } else if (change == "vin") {
            QTest::keyClick(Field(w, "Vin"), Qt::Key_5);
        } else if (change == "vout") {
            QTest::keyClick(Field(w, "Vout"), Qt::Key_1);
        } else if (change == "r2") {
            Press(w, "Command7");
        } else if (change == "refused") {
            Field(w, "Vout")->setText("0");
            Press(w, "Command6");
            QCOMPARE(answerer.seen.size(), 1);
            QCOMPARE(answerer.seen[0].text, QString("没有输出你让我算什么？"));
            QCOMPARE(text1->text(), QString("65.80"));
        }
        QVERIFY(!Offered(text1));
    }

    void anotherCalculationOfTheFieldOffersAfresh() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        Field(w, "Vout")->setText("6");
        Press(w, "Command6");
        QCOMPARE(Field(w, "Text1")->text(), QString("47.00"));
        const QString afresh = CoreOffer("CalcDividerR1", {{"Vin", "12"}, {"Vout", "6"}, {"Text2", "47"}});
        QVERIFY(afresh != DividerR1Offer());
        QCOMPARE(OfferIn(Field(w, "Text1")->toolTip()), afresh);
    }

    void theFieldsOwnTooltipComesBack() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        QLineEdit* text1 = Field(w, "Text1");
        text1->setToolTip("R1的阻值");
        text1->setAccessibleDescription("上臂电阻");
        Field(w, "Vout")->setText("5");
        Press(w, "Command6");
        QVERIFY(text1->toolTip().split('\n').contains("标准值："));
        Press(w, "Command6");  // offered again over the offer
        QTest::keyClick(text1, Qt::Key_1);
        QCOMPARE(text1->toolTip(), QString("R1的阻值"));
        QCOMPARE(text1->accessibleDescription(), QString("上臂电阻"));
    }
};

QTEST_MAIN(StandardValuesTest)
#include "standard_values_test.moc"
