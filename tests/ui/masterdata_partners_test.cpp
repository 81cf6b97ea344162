// The customer and supplier windows driven as a user would. Each behaviour is
// checked for both files where both share it.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "masterdata/customer_record.h"
#include "masterdata/partner_book.h"
#include "masterdata/partner_file.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/support/named_child.h"
#include "ui/support/another_workstation.h"
#include "ui/support/test_app.h"
#include "ui/support/user_input.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::inAnotherProcess;
using solvendix::ui::testing::TestApp;
using solvendix::ui::testing::typeOver;

// Registers PartnerKind with Qt's meta-type system so QTest::addColumn and QFETCH can carry it as
// the data column that runs a test once per file.
Q_DECLARE_METATYPE(solvendix::PartnerKind)

namespace {

// Builds the QString from the view's pointer and length, so views that are not zero-terminated
// convert correctly, and UTF-8 keeps the umlauts in captions and messages intact.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The ten edit controls in the order Return moves focus through them in the new and the change
// window, with the save button after the last one. Every name starts with the five characters of
// "Edit_", which name + 5 skips to make typed text such as "xFirma".
const char* const kFieldNames[] = {"Edit_Firma", "Edit_Ansprech", "Edit_Adr", "Edit_Ort",  "Edit_Tel",
                                   "Edit_Fax",   "Edit_Mail",     "Edit_Bank", "Edit_BLZ", "Edit_Konto"};

// Fills Firma and a telephone text derived from it, e.g. "Eins" gives Tel "Tel Eins", so the
// paging checks can see that a second field comes from the same record. Every other field keeps
// TKundeRec's defaults.
TKundeRec partner(const std::string& firma) {
    TKundeRec r;
    r.Firma = firma;
    r.Tel = "Tel " + firma;
    return r;
}

// A program folder with settings and a data folder; the window of the given
// kind ("neu" or "anzeigen / ändern") is created but not shown.
struct PartnerFixture {
    // Settings are written and the data folder is created before the window factory runs, so the
    // window is built against a complete program folder. A failed write aborts the whole run. app
    // is declared first, so it is already constructed when its folder is used here.
    PartnerFixture(PartnerKind kind, bool showWindow) : file(partnerFile(kind)) {
        TIniRec settings = defaultSettings(app.folder.path());
        std::filesystem::create_directories(settings.Datenverzeichnis);
        dataFolder = settings.Datenverzeichnis + "/";
        if (!writeSettings(app.folder.path(), settings)) qFatal("settings not written");
        const std::string_view windowClass = showWindow ? file.showWindowClass : file.newWindowClass;
        // The window is created with no parent, so the unique_ptr is its only owner.
        window.reset(windowFactory(qt(windowClass))(app.context, nullptr));
    }

    // Full path inside the settings' data folder. The tests treat it as the same file that
    // writeFile and stored reach through the "SolvendixDaten/" path, e.g. a file written with
    // writeFile and then resized through path().
    std::string path() const { return dataFolder + std::string(file.fileName); }
    // Replaces the whole file with one record per name, in the given order, each built by partner.
    // writeFile({}) is how the tests get a file that exists but holds no records.
    void writeFile(const std::vector<std::string>& names) const {
        std::vector<TKundeRec> records;
        for (const auto& name : names) records.push_back(partner(name));
        const Bytes bytes = encodeRecords(records);
        app.folder.write("SolvendixDaten/" + std::string(file.fileName), bytes);
    }
    // Decodes the file as it is on disk at the moment of the call, so each call sees what the
    // window has written since the previous one.
    std::vector<TKundeRec> stored() const {
        return decodeRecords<TKundeRec>(app.folder.read("SolvendixDaten/" + std::string(file.fileName)));
    }
    std::vector<std::string> storedNames() const {
        std::vector<std::string> names;
        for (const auto& r : stored()) names.push_back(r.Firma);
        return names;
    }

    // Look up the window's widgets by object name through namedChild, so the tests need no
    // template argument.
    QLineEdit* field(const char* name) const { return child<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    template <class T>
    T* child(const char* name) const {
        return solvendix::ui::testing::namedChild<T>(*window, name);
    }
    // The focus and Return checks only work on the active window, so this waits until activation
    // is confirmed and aborts the run otherwise. Calling it again after hide() is how the tests
    // make the window open anew and read its file.
    void showActive() {
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get())) qFatal("window not active");
    }
    // Returns an empty QString when no message was recorded, so tests can compare without first
    // checking that a message exists.
    QString lastMessage() const { return app.platform.messages().empty() ? QString() : app.platform.lastMessage().text; }
    // "nächster", "zurück", "ändern", "löschen" as enabled.
    QString buttonStates() const {
        QString states;
        for (const char* name : {"BitBtn_next", "BitBtn_back", "BitBtn_change", "BitBtn_erase"})
            states += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
    // Sends Return to the given widget. That is what moves focus on from a field and what presses
    // a focused button.
    void pressReturnIn(QWidget* w) const { QTest::keyClick(w, Qt::Key_Return); }

    // Declared first, so it is constructed before the constructor body uses its folder and
    // destroyed after the window.
    TestApp app;
    // Refers to the PartnerFile given by partnerFile(kind). Its file name, window classes,
    // captions and messages let one test body serve both files.
    const PartnerFile& file;
    std::string dataFolder;
    // Declared last, so the window is destroyed before app, whose context it was created with.
    std::unique_ptr<QDialog> window;
};

// Adds the kind column with one row per file, so each test whose _data slot calls this runs once
// for customers and once for suppliers.
void addKindRows() {
    QTest::addColumn<PartnerKind>("kind");
    QTest::newRow("Kunden") << PartnerKind::Customer;
    QTest::newRow("Lieferanten") << PartnerKind::Supplier;
}

// True only for a Base colour of exactly 255,255,0. The tests expect it on the field that takes
// input in the new and change modes, and not while a record is only viewed.
bool isYellow(const QWidget* w) { return w->palette().color(QPalette::Base) == QColor(255, 255, 0); }

}  // namespace

// A Qt Test object: every private slot runs as a test, and a slot ending in _data supplies the
// rows for the slot of the same name.
class MasterdataPartnersTest : public QObject {
    Q_OBJECT

private slots:
    // --- the new window ---

    void newWindowEntersRecordsOneAfterAnother_data() { addKindRows(); }
    // One full entry as a user types it. The window starts with save disabled and focus on a
    // yellow Firma, goes through all ten fields by Return, saves by Return on the button, and ends
    // with a cleared form.
    void newWindowEntersRecordsOneAfterAnother() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, false);
        f.showActive();
        QCOMPARE(f.window->windowTitle(), qt(f.file.newCaption));
        QPushButton* save = f.button("BitBtn_save");
        QVERIFY(!save->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.field("Edit_Firma"));
        QVERIFY(isYellow(f.field("Edit_Firma")));

        // Return in the last field goes back to the first while nothing is typed.
        f.field("Edit_Konto")->setFocus();
        // Focus is put on Konto first so the Return is handled there. With every field empty it
        // wraps to Firma instead of going on to the save button.
        f.pressReturnIn(f.field("Edit_Konto"));
        QCOMPARE(QApplication::focusWidget(), f.field("Edit_Firma"));

        // Each field typed in turn, Return moving on; the first letter enables "Speichern".
        for (const char* name : kFieldNames) {
            QCOMPARE(QApplication::focusWidget(), f.field(name));
            // Types e.g. "xFirma" into Edit_Firma. Save must already be enabled after the first
            // field and stay enabled for the rest.
            QTest::keyClicks(f.field(name), QStringLiteral("x") + QString::fromUtf8(name + 5));
            QVERIFY(save->isEnabled());
            f.pressReturnIn(f.field(name));
        }
        // Once something has been typed, Return after Konto goes to the save button rather than
        // back to Firma.
        QCOMPARE(QApplication::focusWidget(), save);
        f.pressReturnIn(save);  // Return on the button presses it

        const auto stored = f.stored();
        QCOMPARE(stored.size(), std::size_t{1});
        // One record makes a 530-byte file, so the save wrote exactly one record and nothing else.
        QCOMPARE(std::filesystem::file_size(f.path()), std::uintmax_t{530});
        QCOMPARE(partnerTexts(stored[0]), (std::vector<std::string>{"xFirma", "xAnsprech", "xAdr", "xOrt", "xTel",
                                                                    "xFax", "xMail", "xBank", "xBLZ", "xKonto"}));
        // Ready for the next one.
        QVERIFY(!save->isEnabled());
        // After a save every field is empty and focus is back on Firma, so the next record can be
        // typed at once.
        for (const char* name : kFieldNames) QVERIFY(f.field(name)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.field("Edit_Firma"));

        // Emptying a field never disables "Speichern".
        typeOver(f.field("Edit_Ort"), QStringLiteral("B"));
        // Ort is typed and erased again, so every field is empty once more, yet save stays
        // enabled.
        QTest::keyClick(f.field("Edit_Ort"), Qt::Key_Backspace);
        QVERIFY(save->isEnabled());
        QVERIFY(f.app.platform.messages().empty());
    }

    void newWindowFieldsTakeNoMoreThanTheRecordHolds_data() { addKindRows(); }
    // Each field is over-filled by five characters and must hold exactly maxChars afterwards; e.g.
    // a 50-character field given 55 'w' keeps 50. The tooltip reads "max. N Zeichen" only for
    // files with showsLimitHints set, and is empty otherwise.
    void newWindowFieldsTakeNoMoreThanTheRecordHolds() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, false);
        f.showActive();
        const auto fields = f.file.fields();
        for (const PartnerField& field : fields) {
            QLineEdit* edit = f.field(field.controlName.data());
            typeOver(edit, QString(static_cast<qsizetype>(field.maxChars) + 5, QLatin1Char('w')));
            QCOMPARE(edit->text().size(), static_cast<qsizetype>(field.maxChars));
            const QString hint = f.file.showsLimitHints ? QStringLiteral("max. %1 Zeichen").arg(field.maxChars) : QString();
            QCOMPARE(edit->toolTip(), hint);
        }
        // The over-filled form is then saved, and the stored Mail and Firma show those limits, 50
        // and 70 characters, reached the record unchanged.
        f.button("BitBtn_save")->click();
        const auto stored = f.stored();
        QCOMPARE(stored.size(), std::size_t{1});
        QCOMPARE(stored[0].Mail, std::string(50, 'w'));
        QCOMPARE(stored[0].Firma, std::string(70, 'w'));
    }

    void newWindowRefusesARecordWithoutFirma_data() { addKindRows(); }
    // Saving without a Firma shows a plain message and moves focus to Firma. No file is created,
    // and what was typed in other fields stays.
    void newWindowRefusesARecordWithoutFirma() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, false);
        f.showActive();
        typeOver(f.field("Edit_Adr"), QStringLiteral("Hauptstr. 1"));
        f.button("BitBtn_save")->click();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Plain);
        QCOMPARE(f.lastMessage(), QStringLiteral("Eingabe 'Firma' ist zwingend erforderlich!"));
        QCOMPARE(QApplication::focusWidget(), f.field("Edit_Firma"));
        QVERIFY(!std::filesystem::exists(f.path()));
        QCOMPARE(f.field("Edit_Adr")->text(), QStringLiteral("Hauptstr. 1"));
    }

    // Closing after typing asks "Daten speichern?". When Yes cannot save (no
    // "Firma"), the window stays open with what was typed; No closes it unsaved.
    void closingAsksAndKeepsWhatCouldNotBeSaved_data() { addKindRows(); }
    void closingAsksAndKeepsWhatCouldNotBeSaved() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, false);
        f.showActive();
        typeOver(f.field("Edit_Adr"), QStringLiteral("Hauptstr. 1"));
        // The queued Yes answers the "Daten speichern?" question that the close button asks, so
        // the close tries to save and then meets the missing Firma.
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_close")->click();
        QCOMPARE(f.app.platform.messageTexts(), (QStringList{QStringLiteral("Daten speichern?"),
                                                             QStringLiteral("Eingabe 'Firma' ist zwingend erforderlich!")}));
        QCOMPARE(f.app.platform.messages().front().kind, MessageKind::Confirmation);
        QCOMPARE(f.app.platform.messages().front().buttons, MessageButtons::YesNo);
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.field("Edit_Adr")->text(), QStringLiteral("Hauptstr. 1"));
        QCOMPARE(QApplication::focusWidget(), f.field("Edit_Firma"));

        // Escape takes the same way; No closes without saving.
        f.app.platform.clearMessages();
        f.app.platform.queueAnswer(MessageAnswer::No);
        QTest::keyClick(f.field("Edit_Firma"), Qt::Key_Escape);
        QCOMPARE(f.app.platform.messageTexts(), QStringList{QStringLiteral("Daten speichern?")});
        QVERIFY(!f.window->isVisible());
        QVERIFY(!std::filesystem::exists(f.path()));

        // Yes with a "Firma" saves, then closes; nothing typed closes without a question.
        f.showActive();
        typeOver(f.field("Edit_Firma"), QStringLiteral("Meier KG"));
        f.app.platform.clearMessages();
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_close")->click();
        QVERIFY(!f.window->isVisible());
        QCOMPARE(f.storedNames(), std::vector<std::string>{"Meier KG"});
        // Reopened after a successful save with nothing typed since, the close button asks nothing
        // and just closes.
        f.showActive();
        f.app.platform.clearMessages();
        f.button("BitBtn_close")->click();
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.app.platform.messages().empty());
    }

    void aFullFileTakesNoNewRecord_data() { addKindRows(); }
    void aFullFileTakesNoNewRecord() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, false);
        f.writeFile({"A"});
        // writeFile makes a valid one-record file, and resize_file pads it with zero bytes to the
        // size of kMaxCustomerRecords records, which counts as full for both kinds here.
        std::filesystem::resize_file(f.path(), kMaxCustomerRecords * TKundeRec::kSize);
        f.showActive();
        typeOver(f.field("Edit_Firma"), QStringLiteral("Neu GmbH"));
        f.button("BitBtn_save")->click();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Information);
        QCOMPARE(f.lastMessage(), qt(f.file.fullMessage));
        // The refused save leaves the file at its full size and keeps the typed Firma for the
        // user.
        QCOMPARE(std::filesystem::file_size(f.path()), std::uintmax_t{kMaxCustomerRecords * TKundeRec::kSize});
        QCOMPARE(f.field("Edit_Firma")->text(), QStringLiteral("Neu GmbH"));
    }

    // --- the show/change window ---

    void pagingEnablesNextAndBackAsTheFileAllows_data() { addKindRows(); }
    // Checks caption, contents and the four button states, first while paging a single record and
    // then three.
    void pagingEnablesNextAndBackAsTheFileAllows() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, true);
        f.writeFile({"Eins"});
        f.showActive();
        QCOMPARE(f.window->windowTitle(), qt(f.file.showCaption));
        QCOMPARE(f.field("Edit_Firma")->text(), QStringLiteral("Eins"));
        // "0011": a single record has nowhere to page to, but it can be changed or erased.
        QCOMPARE(f.buttonStates(), QStringLiteral("0011"));

        // The file is rewritten while the window is open. Hiding it and calling showActive makes
        // it read the three records and start at the first.
        f.writeFile({"Eins", "Zwei", "Drei"});
        f.window->hide();
        f.showActive();  // activation starts at the first record again
        const auto expect = [&](const char* firma, const char* states) {
            QCOMPARE(f.field("Edit_Firma")->text(), QString::fromUtf8(firma));
            QCOMPARE(f.field("Edit_Tel")->text(), QStringLiteral("Tel ") + QString::fromUtf8(firma));
            QCOMPARE(f.buttonStates(), QString::fromUtf8(states));
        };
        // Traced states: first 1011, middle 1111, last 0111, and going back retraces the same
        // states.
        expect("Eins", "1011");
        QTest::mouseClick(f.button("BitBtn_next"), Qt::LeftButton);
        expect("Zwei", "1111");
        QTest::mouseClick(f.button("BitBtn_next"), Qt::LeftButton);
        expect("Drei", "0111");
        QTest::mouseClick(f.button("BitBtn_back"), Qt::LeftButton);
        expect("Zwei", "1111");
        QTest::mouseClick(f.button("BitBtn_back"), Qt::LeftButton);
        expect("Eins", "1011");
        // While viewing, Firma is read-only, save is hidden and paging shows no message.
        QVERIFY(f.field("Edit_Firma")->isReadOnly());
        QVERIFY(!f.button("BitBtn_save")->isVisible());
        QVERIFY(f.app.platform.messages().empty());
    }

    void aMissingOrEmptyFileIsReported_data() { addKindRows(); }
    // Opening with no file reports missingMessage as an Error, switches all four buttons off and
    // does not create the file.
    void aMissingOrEmptyFileIsReported() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, true);
        f.showActive();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QCOMPARE(f.lastMessage(), qt(f.file.missingMessage));
        QCOMPARE(f.buttonStates(), QStringLiteral("0000"));
        QVERIFY(!std::filesystem::exists(f.path()));

        // An existing file with no records gives emptyMessage as Information instead, again with
        // every button off and an empty form.
        f.writeFile({});
        f.window->hide();
        f.showActive();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Information);
        QCOMPARE(f.lastMessage(), qt(f.file.emptyMessage));
        QCOMPARE(f.buttonStates(), QStringLiteral("0000"));
        QVERIFY(f.field("Edit_Firma")->text().isEmpty());
    }

    // The file removed while the window shows a record: the next step says so.
    void aFileThatVanishedIsReportedNotWaitedFor_data() { addKindRows(); }
    void aFileThatVanishedIsReportedNotWaitedFor() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, true);
        f.writeFile({"Eins", "Zwei"});
        f.showActive();
        std::filesystem::remove(f.path());
        // The next press finds the file gone. It reports missingMessage, clears the form and
        // switches all buttons off. waitedFor staying empty shows that nothing waited on the test
        // file-wait for the file to come back.
        f.button("BitBtn_next")->click();
        QCOMPARE(f.lastMessage(), qt(f.file.missingMessage));
        QCOMPARE(f.buttonStates(), QStringLiteral("0000"));
        QVERIFY(f.field("Edit_Firma")->text().isEmpty());
        QVERIFY(f.app.platform.testFileWait().waitedFor.empty());
    }

    void focusAfterOpeningFollowsTheFile_data() { addKindRows(); }
    void focusAfterOpeningFollowsTheFile() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, true);
        f.writeFile({"Eins"});
        f.showActive();
        // Comparing with kind == Supplier checks both ways: only the supplier window starts with
        // focus on the close button. While viewing, Firma is not yellow in either window.
        QCOMPARE(QApplication::focusWidget() == f.button("BitBtn_close"), kind == PartnerKind::Supplier);
        QVERIFY(!isYellow(f.field("Edit_Firma")));
    }

    void deletingTheRecordInTheMiddle_data() { addKindRows(); }
    void deletingTheRecordInTheMiddle() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, true);
        f.writeFile({"A", "B", "C", "D"});
        f.showActive();
        f.button("BitBtn_next")->click();
        // No keeps all four records and B stays shown.
        f.app.platform.queueAnswer(MessageAnswer::No);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.storedNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
        QCOMPARE(f.field("Edit_Firma")->text(), QStringLiteral("B"));

        // Yes asks deleteQuestion as a Confirmation and removes B. The window then shows A with
        // "1011", the first of the three records left.
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.app.platform.lastMessage().text, qt(f.file.deleteQuestion));
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Confirmation);
        QCOMPARE(f.storedNames(), (std::vector<std::string>{"A", "C", "D"}));
        QCOMPARE(f.field("Edit_Firma")->text(), QStringLiteral("A"));
        QCOMPARE(f.buttonStates(), QStringLiteral("1011"));
    }

    // Customer file only, as the expected text names it. Erasing the last record truncates the
    // file to zero bytes rather than removing it, reports it as empty and switches every button
    // off.
    void deletingTheOnlyRecordLeavesAnEmptyFile() {
        PartnerFixture f(PartnerKind::Customer, true);
        f.writeFile({"A"});
        f.showActive();
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(std::filesystem::file_size(f.path()), std::uintmax_t{0});
        QCOMPARE(f.lastMessage(), QStringLiteral("Kunden-Datei ist leer!"));
        QCOMPARE(f.buttonStates(), QStringLiteral("0000"));
        QVERIFY(f.field("Edit_Firma")->text().isEmpty());
    }

    void changingTheRecordShown_data() { addKindRows(); }
    void changingTheRecordShown() {
        QFETCH(PartnerKind, kind);
        PartnerFixture f(kind, true);
        f.writeFile({"A", "B", "C"});
        f.showActive();
        f.button("BitBtn_next")->click();
        QPushButton* save = f.button("BitBtn_save");
        QPushButton* change = f.button("BitBtn_change");

        // While viewing, Return does not move on.
        f.field("Edit_Firma")->setFocus();
        // While viewing, Return keeps focus in Firma instead of moving on.
        f.pressReturnIn(f.field("Edit_Firma"));
        QCOMPARE(QApplication::focusWidget(), f.field("Edit_Firma"));

        // Change swaps the change button for save. Only change stays enabled ("0010"), though
        // hidden, and focus goes to an editable, yellow Firma.
        change->click();
        QVERIFY(save->isVisible());
        QVERIFY(!change->isVisible());
        QCOMPARE(f.buttonStates(), QStringLiteral("0010"));
        QCOMPARE(QApplication::focusWidget(), f.field("Edit_Firma"));
        QVERIFY(isYellow(f.field("Edit_Firma")));
        QVERIFY(!f.field("Edit_Firma")->isReadOnly());
        f.field("Edit_Firma")->selectAll();
        // selectAll followed by typing replaces "B" with "B neu". Return then walks all ten fields
        // to save, as in the new window.
        QTest::keyClicks(f.field("Edit_Firma"), QStringLiteral("B neu"));
        for (const char* name : kFieldNames) {
            QCOMPARE(QApplication::focusWidget(), f.field(name));
            f.pressReturnIn(f.field(name));
        }
        QCOMPARE(QApplication::focusWidget(), save);
        f.pressReturnIn(save);  // Return on the button presses it

        QCOMPARE(f.storedNames(), (std::vector<std::string>{"A", "B neu", "C"}));
        // Tel keeps "Tel B" and A and C stay in place, so only the edited field of the record at
        // index 1 changed.
        QCOMPARE(f.stored()[1].Tel, std::string("Tel B"));
        QVERIFY(!save->isVisible());
        QVERIFY(change->isVisible());
        QVERIFY(f.field("Edit_Firma")->isReadOnly());
        // The window is back to viewing the middle one of three records, so all four buttons are
        // on.
        QCOMPARE(f.buttonStates(), QStringLiteral("1111"));

        // The changed record can be changed again: what is shown is what is stored.
        QTest::mouseClick(change, Qt::LeftButton);
        // Firma is cleared and saved. The change window stores an empty Firma without any message,
        // unlike the new window.
        f.field("Edit_Firma")->selectAll();
        QTest::keyClick(f.field("Edit_Firma"), Qt::Key_Delete);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(f.storedNames(), (std::vector<std::string>{"A", "", "C"}));
        QVERIFY(f.app.platform.messages().empty());
    }

    // Another workstation deleted a record before the one shown: "löschen" and
    // "Speichern" change nothing and show the record where it stands now.
    void actionsOnARecordMovedElsewhereWriteNothing_data() {
        // One row erases the record shown, the other saves a changed Firma over it.
        QTest::addColumn<bool>("erasing");
        QTest::newRow("löschen") << true;
        QTest::newRow("Speichern") << false;
    }
    // Customer file only. The window shows B, the second of three. In the Speichern row it is also
    // put into change mode with a new Firma.
    void actionsOnARecordMovedElsewhereWriteNothing() {
        QFETCH(bool, erasing);
        PartnerFixture f(PartnerKind::Customer, true);
        f.writeFile({"A", "B", "C"});
        f.showActive();
        f.button("BitBtn_next")->click();
        if (!erasing) {
            f.button("BitBtn_change")->click();
            typeOver(f.field("Edit_Firma"), QStringLiteral("B neu"));
        }
        FileWait& wait = f.app.platform.fileWait();
        // A PartnerBook over the same file and data folder, used from another process to act as
        // another workstation.
        const PartnerBook book(f.file, f.dataFolder);
        // The other process reads the page at position 1 and erases it with the shown record it
        // got, and must report success. The expected B, C afterwards shows that this removes A,
        // the record before the one the window shows.
        QVERIFY(inAnotherProcess([&] {
            const auto first = book.page(1, wait);
            return first && book.erase(1, first->shown, wait);
        }));
        if (erasing) {
            f.app.platform.queueAnswer(MessageAnswer::Yes);
            f.button("BitBtn_erase")->click();
        } else {
            f.button("BitBtn_save")->click();
        }
        // Either action is refused with the other-workstation message and writes nothing more. The
        // window shows B again, now the first of two ("1011"), and is back in view mode.
        QVERIFY(f.lastMessage().contains(QStringLiteral("an einem anderen Arbeitsplatz geändert")));
        QCOMPARE(f.storedNames(), (std::vector<std::string>{"B", "C"}));
        QCOMPARE(f.field("Edit_Firma")->text(), QStringLiteral("B"));
        QCOMPARE(f.buttonStates(), QStringLiteral("1011"));
        QVERIFY(!f.button("BitBtn_save")->isVisible());
    }
};

// QTEST_MAIN creates the application object and runs the test object's private slots.
QTEST_MAIN(MasterdataPartnersTest)
#include "masterdata_partners_test.moc"
