// The windows that act on the data folder as a whole: the data status, the
// relocation of the folder and the purge of old data.

#include <fcntl.h>
#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ctime>
#include <filesystem>
#include <memory>

#include "bookings/register_records.h"
#include "core/date.h"
#include "evaluations/opening_balance_record.h"
#include "store/record_file.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/form_alte_daten.h"
#include "ui/app/form_daten_dir.h"
#include "ui/app/form_datenstand.h"
#include "ui/app/window_registry.h"
#include "ui/support/named_child.h"
#include "ui/support/test_app.h"
#include "ui/support/user_input.h"
#include "ui/widgets/date_field.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::namedChild;
using solvendix::ui::testing::TestApp;
using solvendix::ui::testing::typeOver;

namespace {

// Settings whose data folder is `dataFolder` (created when missing).
void useDataFolder(const TestApp& app, const std::string& dataFolder) {
    // Default settings for the program folder, with only the data folder replaced.
    TIniRec settings = defaultSettings(app.context.programFolder);
    settings.Datenverzeichnis = dataFolder;
    // create_directories also makes missing parent folders and does nothing when the folder
    // exists.
    std::filesystem::create_directories(dataFolder);
    QVERIFY(writeSettings(app.context.programFolder, settings));
}

// The test's usual data folder, inside the TestApp program folder.
std::string dataFolderOf(const TestApp& app) { return app.folder.file("SolvendixDaten"); }

// Fills the file with size bytes of 'x', so a moved file can be recognised by its length and
// content.
void writeFile(const std::string& path, std::size_t size = 16) {
    FILE* file = std::fopen(path.c_str(), "wb");
    QVERIFY(file != nullptr);
    const std::string bytes(size, 'x');
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Sets access and modification time to the given local moment at 30 seconds past the minute;
// tm_isdst -1 lets mktime decide on summer time, so 13.06.2024 17:42 shows as 17:42.
void setModified(const std::string& path, int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    const struct timespec times[2] = {{moment, 0}, {moment, 0}};
    // times[0] is the access time and times[1] the modification time; flag 0 follows symbolic
    // links.
    QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// When the settings cannot be read, a marker text makes the comparison fail with a visible value.
std::string storedDataFolder(const TestApp& app) {
    const auto settings = readSettings(app.context.programFolder);
    return settings ? settings->Datenverzeichnis : std::string("(unlesbar)");
}

// Sorted so comparisons do not depend on directory order.
QStringList namesIn(const std::string& folder) {
    QStringList names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names << QString::fromStdString(entry.path().filename().string());
    names.sort();
    return names;
}

// Reads at most the first 256 bytes, enough for the 176-byte files compared; a missing file yields
// a marker text.
QString readText(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return QStringLiteral("(fehlt)");
    char buffer[256];
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return QString::fromLatin1(buffer, static_cast<int>(got));
}

// Clears the field first so the typed folder replaces the one shown.
void typeFolder(QWidget& window, const std::string& folder) {
    auto* edit = namedChild<QLineEdit>(window, "Edit_Dir");
    edit->clear();
    QTest::keyClicks(edit, QString::fromStdString(folder));
}

void clickOk(QWidget& window) { QTest::mouseClick(namedChild<QPushButton>(window, "BitBtnOK"), Qt::LeftButton); }

// The question asked before moving, with the old and the new folder as they are stored and typed.
QString moveQuestion(const std::string& oldFolder, const std::string& newFolder) {
    return QStringLiteral("Sollen die Daten aus dem alten Verzeichnis (") + QString::fromStdString(oldFolder) +
           QStringLiteral(")\rin das neue Verzeichnis (") + QString::fromStdString(newFolder) +
           QStringLiteral(") verschoben werden?");
}

const QString kNotEmptyQuestion = QStringLiteral("neues Verzeichnis ist nicht leer!\rDaten trotzdem verschieben?");

// A data folder with two room costs, paid on 01.12.2023 and 14.12.2023, and an
// opening balance of 1000 euro; today is 14.06.2024.
void writeRoomCosts(const TestApp& app, bool withBalance = true) {
    const std::string data = dataFolderOf(app);
    useDataFolder(app, data);
    // The payment days 01.12.2023 and 14.12.2023 lie on either side of the offered cut-off
    // 13.12.2023, so a purge at that date removes only the first.
    std::vector<TKostenRec> costs(2);
    costs[0].Kostenart = "Miete Dezember";
    costs[0].Netto = 400;
    costs[0].Tag_der_Zahlung = dayNumberOf(2023, 12, 1);
    costs[1].Kostenart = "Miete Januar";
    costs[1].Netto = 400;
    costs[1].Tag_der_Zahlung = dayNumberOf(2023, 12, 14);
    renumber(costs);
    // Written as raw encoded records, without going through the program's windows.
    FILE* file = std::fopen((data + "/Raumkosten.dat").c_str(), "wb");
    const Bytes bytes = encodeRecords(costs);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (!withBalance) return;
    // The opening balance dated 01.01.2023 is what a purge lowers by the removed costs.
    TKntStandRec balance;
    balance.Betrag = 1000;
    balance.Datum = dayNumberOf(2023, 1, 1);
    const Bytes balanceBytes = encodeRecord(balance);
    file = std::fopen((data + "/Knt_Stand.dat").c_str(), "wb");
    std::fwrite(balanceBytes.data(), 1, balanceBytes.size(), file);
    std::fclose(file);
}

// Names of the stored room costs in file order; empty when the file cannot be read.
QStringList roomCosts(const TestApp& app) {
    QStringList kinds;
    const auto read = readWholeFile(dataFolderOf(app) + "/Raumkosten.dat");
    if (read)
        for (const auto& r : decodeRecords<TKostenRec>(*read)) kinds << QString::fromStdString(r.Kostenart);
    return kinds;
}

// -1 marks a missing file or one of the wrong size, a value no check expects.
float openingBalance(const TestApp& app) {
    const auto read = readWholeFile(dataFolderOf(app) + "/Knt_Stand.dat");
    return read && read->size() == TKntStandRec::kSize ? decodeRecord<TKntStandRec>(*read).Betrag : -1;
}

const QString kPurgeWarningText = QStringLiteral(
    "A C H T U N G !\r\rDaten die hier gelöscht werden sind unwiederruflich gelöscht!\r\rVorgang durchführen ?");

}  // namespace

class AppDataFolderTest : public QObject {
    Q_OBJECT

private slots:
    // A settings record whose data folder is empty would put the record files
    // at the top of the file system: every window that makes its file on
    // opening refuses instead, and does not appear.
    void windowsRefuseAnEmptyStoredDataFolder_data() {
        // Each row pairs a window class with the record file it makes when opening.
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("register") << "TForm_Raumkosten" << "Raumkosten.dat";
        QTest::newRow("cash book") << "TForm_Kasse" << "Kasse.dat";
        QTest::newRow("business taxes") << "TForm_Steuern" << "Steuern.dat";
        QTest::newRow("staff") << "TForm_Personal" << "Personal1.dat";
        QTest::newRow("salary dates") << "TForm_Gehalt" << "GZD.dat";
        QTest::newRow("customer invoices") << "TForm_Rech" << "Rechnung.dat";
    }
    void windowsRefuseAnEmptyStoredDataFolder() {
        QFETCH(QString, windowClass);
        QFETCH(QString, fileName);
        // The path a record file gets from an empty data folder; it must not exist before, or the
        // check afterwards would prove nothing.
        const std::string atTheTop = "/" + fileName.toStdString();
        QVERIFY2(!std::filesystem::exists(atTheTop), "a file of that name already stands at the top");
        TestApp app;
        TIniRec settings = defaultSettings(app.context.programFolder);
        settings.Datenverzeichnis.clear();
        // Written as one raw encoded record under the settings file name, with the data folder
        // cleared.
        app.folder.write(std::string(kSettingsFileName), encodeRecord(settings));
        std::unique_ptr<QDialog> window(windowFactory(windowClass)(app.context, nullptr));
        // exec returns Rejected without the window ever waiting for input, because it refuses
        // while opening.
        QCOMPARE(window->exec(), int(QDialog::Rejected));
        QVERIFY(!std::filesystem::exists(atTheTop));
        QVERIFY2(app.platform.lastMessage().text.contains(QStringLiteral("Das Datenverzeichnis in der Einstellungsdatei ist leer.")),
                 qPrintable(app.platform.lastMessage().text));
    }

    void dataStatusShowsTheLatestChangeAndKeepsItWhenTheDataAreGone() {
        TestApp app;
        const std::string data = dataFolderOf(app);
        useDataFolder(app, data);
        TForm_Datenstand window(app.context);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Solvendix - Datenstand"));
        auto* date = namedChild<QLabel>(window, "Label_Datum");
        auto* time = namedChild<QLabel>(window, "Label_Zeit");
        // With no data files, the window reports it and shows placeholders for date and time.
        QCOMPARE(app.platform.messageTexts(), QStringList{QStringLiteral("Es sind keine Daten vorhanden!")});
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Information);
        QCOMPARE(date->text(), QStringLiteral("XX.XX.XXXX"));
        QCOMPARE(time->text(), QStringLiteral("XX:XX"));
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtn_close"), Qt::LeftButton);
        QVERIFY(!window.isVisible());

        writeFile(data + "/Rechnung.dat");
        writeFile(data + "/Kasse.dat");
        writeFile(app.folder.file("Version.dat"));  // program folder: never counts
        setModified(data + "/Rechnung.dat", 2024, 6, 3, 9, 15);
        // Kasse.dat is the newest file, so the window shows 13.06.2024 17:42, not the 03.06.2024
        // of Rechnung.dat.
        setModified(data + "/Kasse.dat", 2024, 6, 13, 17, 42);
        // Cleared so the next check sees only messages from this opening.
        app.platform.clearMessages();
        window.show();
        QVERIFY(app.platform.messages().empty());
        QCOMPARE(date->text(), QStringLiteral("13.06.2024"));
        QCOMPARE(time->text(), QStringLiteral("17:42"));
        window.hide();

        // With the files gone, the message appears again, but the labels keep the date and time
        // from the previous opening.
        std::filesystem::remove(data + "/Rechnung.dat");
        std::filesystem::remove(data + "/Kasse.dat");
        window.show();
        QCOMPARE(app.platform.messageTexts(), QStringList{QStringLiteral("Es sind keine Daten vorhanden!")});
        QCOMPARE(date->text(), QStringLiteral("13.06.2024"));
        QCOMPARE(time->text(), QStringLiteral("17:42"));
    }

    void dataStatusOfAMissingDataFolderSaysWhichFolder() {
        TestApp app;
        useDataFolder(app, dataFolderOf(app));
        std::filesystem::remove(dataFolderOf(app));
        TForm_Datenstand window(app.context);
        window.show();
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Error);
        // The error names the missing folder, and the labels stay at their placeholders.
        QVERIFY(app.platform.lastMessage().text.contains(QString::fromStdString(dataFolderOf(app))));
        QCOMPARE(namedChild<QLabel>(window, "Label_Datum")->text(), QStringLiteral("XX.XX.XXXX"));
    }
    void relocationStoresAnUnchangedFolderWithoutAQuestion_data() {
        QTest::addColumn<QString>("suffix");
        // A trailing separator still counts as the stored folder, so nothing is asked and the
        // folder is stored without it.
        QTest::newRow("as stored") << "";
        QTest::newRow("with a trailing separator") << "/";
    }
    void relocationStoresAnUnchangedFolderWithoutAQuestion() {
        QFETCH(QString, suffix);
        TestApp app;
        const std::string data = dataFolderOf(app);
        useDataFolder(app, data);
        writeFile(data + "/Kasse.dat");
        TForm_DatenDir window(app.context);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Solvendix - Datenverzeichnis"));
        QCOMPARE(namedChild<QLineEdit>(window, "Edit_Dir")->text(), QString::fromStdString(data));
        typeFolder(window, data + suffix.toStdString());
        clickOk(window);
        QVERIFY(app.platform.messages().empty());
        QVERIFY(!window.isVisible());
        QCOMPARE(storedDataFolder(app), data);
        // Nothing moved: the file stays where it was.
        QCOMPARE(namesIn(data), QStringList{"Kasse.dat"});
    }

    void relocationMovesTheFilesOnYes_data() {
        QTest::addColumn<bool>("newHoldsAFile");
        QTest::addColumn<QList<int>>("answers");  // 1 = Yes, 0 = No
        QTest::addColumn<bool>("moved");
        // The first answer is for the move question; a second one is only used when the new folder
        // already holds a file of the same name.
        QTest::newRow("empty new folder, Yes") << false << QList<int>{1} << true;
        QTest::newRow("empty new folder, No") << false << QList<int>{0} << false;
        QTest::newRow("same name in the new folder, Yes, Yes") << true << QList<int>{1, 1} << true;
        QTest::newRow("same name in the new folder, Yes, No") << true << QList<int>{1, 0} << false;
    }
    void relocationMovesTheFilesOnYes() {
        QFETCH(bool, newHoldsAFile);
        QFETCH(QList<int>, answers);
        QFETCH(bool, moved);
        TestApp app;
        const std::string oldFolder = dataFolderOf(app);
        const std::string newFolder = app.folder.file("Netz");
        useDataFolder(app, oldFolder);
        std::filesystem::create_directory(newFolder);
        writeFile(oldFolder + "/Kasse.dat", 176);
        writeFile(oldFolder + "/Rechnung.dat", 152);
        if (newHoldsAFile) writeFile(newFolder + "/Kasse.dat", 3);
        // Answers are queued before the click and used by the questions in order.
        for (const int answer : answers) app.platform.queueAnswer(answer ? MessageAnswer::Yes : MessageAnswer::No);
        TForm_DatenDir window(app.context);
        window.show();
        typeFolder(window, newFolder);
        clickOk(window);

        QStringList questions{moveQuestion(oldFolder, newFolder)};
        // The not-empty question follows only a Yes to the move question.
        if (newHoldsAFile && answers.first() == 1) questions << kNotEmptyQuestion;
        QCOMPARE(app.platform.messageTexts(), questions);
        QCOMPARE(app.platform.lastMessage().buttons, MessageButtons::YesNo);
        QVERIFY(!window.isVisible());
        // The new folder is stored whatever the answers, even when no file is moved.
        QCOMPARE(storedDataFolder(app), newFolder);
        if (moved) {
            QVERIFY(namesIn(oldFolder).isEmpty());
            QCOMPARE(namesIn(newFolder), (QStringList{"Kasse.dat", "Rechnung.dat"}));
            // The moved file keeps its 176 bytes; in the Yes, Yes case it replaces the 3-byte file
            // of the same name.
            QCOMPARE(readText(newFolder + "/Kasse.dat"), QString(176, QLatin1Char('x')));
        } else {
            QCOMPARE(namesIn(oldFolder), (QStringList{"Kasse.dat", "Rechnung.dat"}));
            QCOMPARE(namesIn(newFolder), newHoldsAFile ? QStringList{"Kasse.dat"} : QStringList{});
        }
    }

    void relocationFromAnEmptyFolderAsksNothing() {
        TestApp app;
        const std::string oldFolder = dataFolderOf(app);
        const std::string newFolder = app.folder.file("Netz");
        useDataFolder(app, oldFolder);
        std::filesystem::create_directory(newFolder);
        TForm_DatenDir window(app.context);
        window.show();
        // An empty old folder means nothing to move and no question; the trailing separator typed
        // here is not stored.
        typeFolder(window, newFolder + "/");
        clickOk(window);
        QVERIFY(app.platform.messages().empty());
        QCOMPARE(storedDataFolder(app), newFolder);
    }

    void relocationCreatesAMissingFolderAndWaitsForTheNextOk() {
        TestApp app;
        const std::string oldFolder = dataFolderOf(app);
        const std::string newFolder = app.folder.file("neu");
        useDataFolder(app, oldFolder);
        writeFile(oldFolder + "/Kasse.dat");
        TForm_DatenDir window(app.context);
        window.show();
        typeFolder(window, newFolder);
        app.platform.queueAnswer(MessageAnswer::Yes);
        // The first OK only creates the missing folder: the window stays open and the old folder
        // stays stored.
        clickOk(window);
        QCOMPARE(app.platform.messageTexts(), QStringList{"Verzeichnis existiert nicht. Jetzt anlegen?"});
        QVERIFY(std::filesystem::is_directory(newFolder));
        QVERIFY(window.isVisible());
        QCOMPARE(storedDataFolder(app), oldFolder);

        app.platform.clearMessages();
        app.platform.queueAnswer(MessageAnswer::Yes);
        // The second OK finds the folder and proceeds as a normal relocation, asking to move.
        clickOk(window);
        QCOMPARE(app.platform.messageTexts(), QStringList{moveQuestion(oldFolder, newFolder)});
        QVERIFY(!window.isVisible());
        QCOMPARE(storedDataFolder(app), newFolder);
        QCOMPARE(namesIn(newFolder), QStringList{"Kasse.dat"});
    }

    void relocationRefusesFoldersItCannotCreateOrStore() {
        TestApp app;
        const std::string oldFolder = dataFolderOf(app);
        useDataFolder(app, oldFolder);
        TForm_DatenDir window(app.context);
        window.show();

        typeFolder(window, app.folder.file("fehlt/neu"));  // only the last folder is ever created
        app.platform.queueAnswer(MessageAnswer::Yes);
        clickOk(window);
        // Two messages: the creation question, answered Yes, then the error.
        QCOMPARE(app.platform.messages().size(), std::size_t{2});
        QVERIFY(app.platform.lastMessage().text.startsWith(QStringLiteral("Verzeichnis kann nicht angelegt werden!")));
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(!std::filesystem::exists(app.folder.file("fehlt")));

        app.platform.clearMessages();
        typeFolder(window, app.folder.file(std::string(250, 'a')));  // longer than the 255 characters stored
        clickOk(window);
        // A single message, with no creation question before it: the length is checked before the
        // folder's existence.
        QCOMPARE(app.platform.messages().size(), std::size_t{1});
        QVERIFY(app.platform.lastMessage().text.contains(QStringLiteral("höchstens 255 Zeichen")));
        QVERIFY(window.isVisible());
        QCOMPARE(storedDataFolder(app), oldFolder);
    }

    void relocationThatCannotMoveEveryFileMovesNone() {
        TestApp app;
        const std::string oldFolder = dataFolderOf(app);
        const std::string newFolder = app.folder.file("Netz");
        useDataFolder(app, oldFolder);
        std::filesystem::create_directory(newFolder);
        writeFile(oldFolder + "/Kasse.dat", 176);
        writeFile(oldFolder + "/Rechnung.dat", 152);
        // A short wait limit makes a busy file fail quickly instead of holding up the run.
        app.platform.setFileWaitLimit(std::chrono::milliseconds(50));
        // Holding Rechnung.dat open for reading keeps it from being moved; Kasse.dat alone could
        // be moved.
        auto held = RecordFile::open(oldFolder + "/Rechnung.dat", 152, FileAccess::Read, app.platform.fileWait());
        QVERIFY(held.hasValue());  // another workstation is reading the invoices
        TForm_DatenDir window(app.context);
        window.show();
        typeFolder(window, newFolder);
        app.platform.queueAnswer(MessageAnswer::Yes);
        clickOk(window);
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(app.platform.lastMessage().text.contains(QString::fromStdString(oldFolder + "/Rechnung.dat")));
        QVERIFY(app.platform.lastMessage().text.contains(QStringLiteral("Es wurde nichts verschoben")));
        QVERIFY(window.isVisible());
        QCOMPARE(storedDataFolder(app), oldFolder);
        // Kasse.dat, which could have moved, is still in the old folder: either every file moves
        // or none does.
        QCOMPARE(namesIn(oldFolder), (QStringList{"Kasse.dat", "Rechnung.dat"}));
        QVERIFY(namesIn(newFolder).isEmpty());
    }

    void relocationToTheSameFolderInAnotherSpellingMovesNothing() {
        TestApp app;
        const std::string oldFolder = dataFolderOf(app);
        const std::string link = app.folder.file("Verknuepfung");
        useDataFolder(app, oldFolder);
        writeFile(oldFolder + "/Kasse.dat", 176);
        // The link names the old folder by another path, so moving would put the files onto
        // themselves.
        std::filesystem::create_directory_symlink(oldFolder, link);
        TForm_DatenDir window(app.context);
        window.show();
        typeFolder(window, link);
        clickOk(window);
        QVERIFY(app.platform.messages().empty());
        // The link spelling is stored as typed, and the file is untouched.
        QCOMPARE(storedDataFolder(app), link);
        QCOMPARE(readText(oldFolder + "/Kasse.dat"), QString(176, QLatin1Char('x')));
    }

    void relocationPickerAndNote() {
        TestApp app;
        const std::string oldFolder = dataFolderOf(app);
        useDataFolder(app, oldFolder);
        TForm_DatenDir window(app.context);
        window.show();
        const QString picked = QString::fromStdString(app.folder.file("gewählt"));
        // The queued folder answers the next request; the second request finds none and acts as a
        // cancel, leaving the field unchanged.
        app.platform.queueFolder(picked);
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtn_Auswahl"), Qt::LeftButton);
        QCOMPARE(namedChild<QLineEdit>(window, "Edit_Dir")->text(), picked);
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtn_Auswahl"), Qt::LeftButton);  // cancelled
        QCOMPARE(namedChild<QLineEdit>(window, "Edit_Dir")->text(), picked);
        const auto& requests = app.platform.folderRequests();
        QCOMPARE(requests.size(), std::size_t{2});
        // The first request preselects the stored folder, which exists.
        QCOMPARE(requests[0].title, QStringLiteral("Datenverzeichnis auswählen"));
        QCOMPARE(requests[0].preselected, QString::fromStdString(oldFolder));
        QCOMPARE(requests[1].preselected, QString());  // the picked folder does not exist

        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtn_Hinweis"), Qt::LeftButton);
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Information);
        QVERIFY(app.platform.lastMessage().text.startsWith(
            QStringLiteral("Achten Sie beim Wechseln des Verzeichnisses in einer\rNetzwerkumgebung")));
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtnCancel"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(storedDataFolder(app), oldFolder);
    }
    void purgeOffersTheDayBeforeTheLimitAndRemovesWhatIsSettledUpToIt() {
        TestApp app;
        writeRoomCosts(app);
        TForm_alte_Daten window(app.context);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Solvendix - alte Daten löschen"));
        auto* date = namedChild<DateField>(window, "DTP_Datum");
        // With today being 14.06.2024, the limit is 14.12.2023 and the offered date is the day
        // before it.
        QCOMPARE(date->date(), QDate(2023, 12, 13));
        QCOMPARE(window.focusWidget(), static_cast<QWidget*>(date));
        app.platform.queueAnswer(MessageAnswer::Yes);
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtn_loschen"), Qt::LeftButton);

        QCOMPARE(app.platform.messageTexts(), (QStringList{kPurgeWarningText, QStringLiteral("Vorgang abgeschlossen!")}));
        QCOMPARE(app.platform.messages()[0].kind, MessageKind::Warning);
        QCOMPARE(app.platform.messages()[0].buttons, MessageButtons::YesNo);
        QVERIFY(!window.isVisible());
        // The cost paid 01.12.2023 is on or before 13.12.2023 and goes; the one paid 14.12.2023
        // stays.
        QCOMPARE(roomCosts(app), QStringList{"Miete Januar"});
        // 1000 minus the 400 of the removed cost.
        QCOMPARE(openingBalance(app), 600.0f);
    }

    void purgeRefusesACutOffWithinTheLastSixMonths_data() {
        QTest::addColumn<QString>("typed");
        // 15.12.2023 lies one day inside the six-month span, so it is refused like today.
        QTest::newRow("the day after the limit") << "15.12.2023";
        QTest::newRow("today") << "14.06.2024";
    }
    void purgeRefusesACutOffWithinTheLastSixMonths() {
        QFETCH(QString, typed);
        TestApp app;
        writeRoomCosts(app);
        TForm_alte_Daten window(app.context);
        window.show();
        auto* date = namedChild<DateField>(window, "DTP_Datum");
        typeOver(date, typed);
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtn_loschen"), Qt::LeftButton);
        QCOMPARE(app.platform.messageTexts(), QStringList{"Das Datum muss mindestens 6 Monate zurück liegen!"});
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(window.isVisible());
        // After the refusal, the focus returns to the date field for correction.
        QVERIFY(date->hasFocus());
        QCOMPARE(roomCosts(app), (QStringList{"Miete Dezember", "Miete Januar"}));

        app.platform.clearMessages();  // the limit itself is accepted, also after opening again
        window.hide();
        window.show();
        // Reopening offers 13.12.2023 again, not the refused date.
        QCOMPARE(date->date(), QDate(2023, 12, 13));
        typeOver(date, QStringLiteral("14.12.2023"));
        QCOMPARE(date->date(), QDate(2023, 12, 14));
        app.platform.queueAnswer(MessageAnswer::Yes);
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtn_loschen"), Qt::LeftButton);
        QCOMPARE(app.platform.lastMessage().text, QStringLiteral("Vorgang abgeschlossen!"));
        QVERIFY(roomCosts(app).isEmpty());
        // Both costs are on or before 14.12.2023, so both go: 1000 - 800 = 200.
        QCOMPARE(openingBalance(app), 200.0f);
    }

    void purgeChangesNothingOnNoOrWithoutAnOpeningBalance() {
        TestApp app;
        writeRoomCosts(app);
        TForm_alte_Daten window(app.context);
        window.show();
        app.platform.queueAnswer(MessageAnswer::No);
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtn_loschen"), Qt::LeftButton);
        QCOMPARE(app.platform.messageTexts(), QStringList{kPurgeWarningText});
        // No closes the window without touching any file.
        QVERIFY(!window.isVisible());
        QCOMPARE(roomCosts(app), (QStringList{"Miete Dezember", "Miete Januar"}));
        QCOMPARE(openingBalance(app), 1000.0f);

        TestApp withoutBalance;
        writeRoomCosts(withoutBalance, false);
        TForm_alte_Daten second(withoutBalance.context);
        second.show();
        withoutBalance.platform.queueAnswer(MessageAnswer::Yes);
        QTest::mouseClick(namedChild<QPushButton>(second, "BitBtn_loschen"), Qt::LeftButton);
        // Without an opening balance the purge stops with an error naming Knt_Stand.dat, and the
        // room costs stay as they were.
        QCOMPARE(withoutBalance.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(withoutBalance.platform.lastMessage().text.contains(QStringLiteral("Knt_Stand.dat")));
        QVERIFY(withoutBalance.platform.lastMessage().text.contains(QStringLiteral("Es wurde keine Datei geändert.")));
        QCOMPARE(roomCosts(withoutBalance), (QStringList{"Miete Dezember", "Miete Januar"}));
    }

    void everyWindowOpensItsHelpTopicOnF1() {
        TestApp app;
        useDataFolder(app, dataFolderOf(app));
        TForm_Datenstand status(app.context);
        TForm_DatenDir folder(app.context);
        TForm_alte_Daten purge(app.context);
        for (QDialog* window : std::initializer_list<QDialog*>{&status, &folder, &purge}) {
            window->show();
            // Each window is activated first so that F1 reaches it.
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_F1);
            window->hide();
        }
        // Help keywords are recorded in the order the windows were tried.
        QCOMPARE(app.platform.helpKeywords(), (QStringList{"Datenstand", "Datenverzeichnis", "alte Daten löschen"}));
    }
};

QTEST_MAIN(AppDataFolderTest)
#include "app_data_folder_test.moc"
