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

#include "store/settings.h"
#include "ui/app/form_datenstand.h"
#include "ui/support/test_app.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::TestApp;

namespace {

template <class T>
T* control(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no control %s", name);
    return found;
}

// Settings whose data folder is `dataFolder` (created when missing).
void useDataFolder(const TestApp& app, const std::string& dataFolder) {
    TIniRec settings = defaultSettings(app.context.programFolder);
    settings.Datenverzeichnis = dataFolder;
    std::filesystem::create_directories(dataFolder);
    QVERIFY(writeSettings(app.context.programFolder, settings));
}

std::string dataFolderOf(const TestApp& app) { return app.folder.file("SolvendixDaten"); }

void writeFile(const std::string& path, std::size_t size = 16) {
    FILE* file = std::fopen(path.c_str(), "wb");
    QVERIFY(file != nullptr);
    const std::string bytes(size, 'x');
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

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
    QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace

class AppDataFolderTest : public QObject {
    Q_OBJECT

private slots:
    void dataStatusShowsTheLatestChangeAndKeepsItWhenTheDataAreGone() {
        TestApp app;
        const std::string data = dataFolderOf(app);
        useDataFolder(app, data);
        TForm_Datenstand window(app.context);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Solvendix - Datenstand"));
        auto* date = control<QLabel>(window, "Label_Datum");
        auto* time = control<QLabel>(window, "Label_Zeit");
        QCOMPARE(app.platform.messageTexts(), QStringList{QStringLiteral("Es sind keine Daten vorhanden!")});
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Information);
        QCOMPARE(date->text(), QStringLiteral("XX.XX.XXXX"));
        QCOMPARE(time->text(), QStringLiteral("XX:XX"));
        QTest::mouseClick(control<QPushButton>(window, "BitBtn_close"), Qt::LeftButton);
        QVERIFY(!window.isVisible());

        writeFile(data + "/Rechnung.dat");
        writeFile(data + "/Kasse.dat");
        writeFile(app.folder.file("Version.dat"));  // program folder: never counts
        setModified(data + "/Rechnung.dat", 2024, 6, 3, 9, 15);
        setModified(data + "/Kasse.dat", 2024, 6, 13, 17, 42);
        app.platform.clearMessages();
        window.show();
        QVERIFY(app.platform.messages().empty());
        QCOMPARE(date->text(), QStringLiteral("13.06.2024"));
        QCOMPARE(time->text(), QStringLiteral("17:42"));
        window.hide();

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
        QVERIFY(app.platform.lastMessage().text.contains(QString::fromStdString(dataFolderOf(app))));
        QCOMPARE(control<QLabel>(window, "Label_Datum")->text(), QStringLiteral("XX.XX.XXXX"));
    }
};

QTEST_MAIN(AppDataFolderTest)
#include "app_data_folder_test.moc"
