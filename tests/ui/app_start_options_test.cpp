/*
 * Checks parseStartOptions on argument vectors. The program's own options, in both the "--name
 * value" and "--name=value" forms, are taken out and become an optional program folder and an
 * optional day number. Every other argument, such as Qt's "-platform offscreen", is passed on in
 * order in qtArguments. A bad option gives an error whose German message is compared word for
 * word.
 */
#include <QTest>

#include "core/date.h"
#include "ui/app/start_options.h"

using namespace solvendix;
using namespace solvendix::ui;

namespace {

// Turns a brace list of C strings into the vector parseStartOptions takes.
std::vector<std::string> args(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

}  // namespace

class AppStartOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void ourOptionsAreTakenAndQtOptionsLeft() {
        const auto options = parseStartOptions(
            args({"solvendix", "-platform", "offscreen", "--program-folder", "/opt/solv", "--today=01.03.2007"}));
        QVERIFY(options.hasValue());
        QCOMPARE(*options->programFolder, std::string("/opt/solv"));
        // The date is read as TT.MM.JJJJ, so "01.03.2007" is day 1 of month 3 of 2007, held as a
        // double day number.
        QCOMPARE(*options->today, static_cast<double>(dayNumberOf(2007, 3, 1)));
        QCOMPARE(options->qtArguments, args({"solvendix", "-platform", "offscreen"}));

        // With only the program name, both optional values stay empty.
        const auto none = parseStartOptions(args({"solvendix"}));
        QVERIFY(none.hasValue());
        QVERIFY(!none->programFolder && !none->today);
    }

    void badOptionsGetAGermanMessage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << QStringList{"--heute", "1.1.2020"} << "Unbekannte Option: --heute";
        QTest::newRow("no date") << QStringList{"--today"} << "Die Option --today braucht ein Datum (TT.MM.JJJJ).";
        // 30.02.2024 has the right form but is no real day, so it gets the invalid-date message
        // and not the missing-date one.
        QTest::newRow("impossible date") << QStringList{"--today", "30.02.2024"}
                                         << "Ungültiges Datum für --today: \"30.02.2024\" (erwartet TT.MM.JJJJ).";
        QTest::newRow("no folder") << QStringList{"--program-folder"}
                                   << "Die Option --program-folder braucht einen Ordner.";
        // An empty value after '=' counts as a missing folder.
        QTest::newRow("empty folder") << QStringList{"--program-folder="}
                                      << "Die Option --program-folder braucht einen Ordner.";
    }
    void badOptionsGetAGermanMessage() {
        QFETCH(QStringList, arguments);
        std::vector<std::string> list{"solvendix"};
        for (const QString& a : arguments) list.push_back(a.toStdString());
        const auto options = parseStartOptions(list);
        QVERIFY(!options.hasValue());
        QTEST(QString::fromStdString(options.error().message), "message");
    }
};

QTEST_MAIN(AppStartOptionsTest)
#include "app_start_options_test.moc"
