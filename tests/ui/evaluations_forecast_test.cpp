// The forecast window as a user meets it: the rows and balances of a small data
// folder, red negative amounts, the selection, the opening balance dialog, the
// chart and the summary line following a rebuild, and the exported file.

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "bookings/register_records.h"
#include "core/date.h"
#include "evaluations/forecast.h"
#include "evaluations/opening_balance_record.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/evaluations/forecast_chart.h"
#include "ui/evaluations/liqui_window.h"
#include "ui/support/named_child.h"
#include "ui/support/modal_window.h"
#include "ui/support/test_app.h"
#include "ui/support/user_input.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/string_grid.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::TestApp;
using solvendix::ui::testing::typeOver;
using solvendix::ui::testing::whenModalShown;

namespace {

const double kToday = dayNumberOf(2024, 3, 15);

// Builds a room cost record paid on day d of March 2024; the 0.4 adds a time of day to the day
// number, so the row still shows that date, and Kostenart becomes the booking text in column 2.
TKostenRec roomCost(const char* kind, int d, float gross) {
    TKostenRec r;
    r.Kostenart = kind;
    r.Tag_der_Zahlung = dayNumberOf(2024, 3, d) + 0.4;
    r.Brutto = gross;
    return r;
}

// Settings with an overdraft of 100,00 and two costs are written before the window is built. The
// data is read when the window is shown, since breaking a source file after construction still
// makes the first show fail.
struct ForecastFixture {
    ForecastFixture() {
        TIniRec settings = defaultSettings(app.folder.path());
        settings.Dispositionskredit = "100,00";
        std::filesystem::create_directories(settings.Datenverzeichnis);
        if (!writeSettings(app.folder.path(), settings)) qFatal("settings not written");
        writeCosts({roomCost("Miete", 20, 250), roomCost("Strom", 5, 50)});
        // The window is made through the registry by its class name and cast to the forecast
        // window; the fixture's unique_ptr owns it from here on.
        window.reset(static_cast<TForm_Liqui*>(windowFactory(QStringLiteral("TForm_Liqui"))(app.context, nullptr)));
    }
    void writeCosts(const std::vector<TKostenRec>& costs) const {
        app.folder.write("SolvendixDaten/Raumkosten.dat", encodeRecords(costs));
    }
    template <class T>
    T* child(const char* name) const {
        return solvendix::ui::testing::namedChild<T>(*window, name);
    }
    StringGrid* grid() const { return child<StringGrid>("StringGrid_Anzeige"); }
    // Collects all kForecastColumns cells of row r as the grid displays them, so a whole row can
    // be compared in one step.
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < kForecastColumns; ++c) cells << grid()->cell(r, c);
        return cells;
    }
    // Counts as red only when the cell's foreground role holds exactly RGB 255, 0, 0; a cell with
    // no foreground colour does not match.
    bool red(int r, int c) const {
        return grid()->model()->index(r, c).data(Qt::ForegroundRole).value<QColor>() == QColor(255, 0, 0);
    }

    TestApp app{kToday};
    std::unique_ptr<TForm_Liqui> window;
};

}  // namespace

class EvaluationsForecastTest : public QObject {
    Q_OBJECT

private slots:
    // Worked balances with an opening balance of 0 and an overdraft of 100. Strom, paid on 5
    // March, gives 100 − 50 = 50 with the overdraft and −50 without, in both the Ist and Soll
    // columns. Miete, still open on 20 March, leaves Ist at 50 and −50 and takes Soll to −200 and
    // −300.
    void showsTheForecastWithRedNegativesAndTheSelection() {
        ForecastFixture f;
        f.window->show();
        QCOMPARE(f.grid()->rowCount(), 2);
        QCOMPARE(f.row(0), (QStringList{"05.03.2024", "10", "Strom", "-50,00", "bezahlt", "50,00", "-50,00", "50,00",
                                        "-50,00"}));
        QCOMPARE(f.row(1), (QStringList{"20.03.2024", "12", "Miete", "-250,00", "offen", "50,00", "-50,00", "-200,00",
                                        "-300,00"}));
        // Negative amounts and balances are red, while the positive balance 50,00 and the status
        // text are not.
        QVERIFY(f.red(0, 3));
        QVERIFY(!f.red(0, 5));
        QVERIFY(f.red(1, 8));
        QVERIFY(!f.red(1, 4));
        QCOMPARE(f.grid()->selectedRow(), 0);  // the last row before today
        // The header keeps its line break in the grid; the export writes it with a space instead.
        QCOMPARE(f.grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Zugang Abgang\nEuro"));
        // The panel shows the opening balance, here 0,00, with two trailing spaces.
        QCOMPARE(f.child<QLabel>("Panel_Betrag")->text(), QStringLiteral("0,00 Euro  "));
        // The low point counts only from today onward, so the −300,00 on 20 March is reported.
        QVERIFY(f.child<QLabel>("Label_Tiefpunkt")->text().startsWith(
            QStringLiteral("Tiefster Soll-Stand ab heute: -300,00 Euro am 20.03.2024.")));
        // The opening balance record was created today, after the first row: the warning comes.
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Warning);
        QVERIFY(f.app.platform.lastMessage().text.startsWith(QStringLiteral("Das Datum des Anfangsbestandes liegt")));
        // Showing the window leaves the opening balance file in the data folder, even though the
        // fixture never wrote it.
        QVERIFY(std::filesystem::exists(f.app.folder.file("SolvendixDaten/Knt_Stand.dat")));
    }

    void theOpeningBalanceMustLieBeforeTheFirstRowAndBeANumber() {
        ForecastFixture f;
        f.window->show();
        f.window->BitBtn_GrafikClick();
        auto* chart = f.window->findChild<TForm_Liqui_Grafik*>();
        QVERIFY(chart && chart->isVisible());
        // The chart draws each day with two points, so it shows a step at each booking day.
        QCOMPARE(chart->stepPoints(), 4);  // two days, two points each
        // A third cost is added to the file behind the window's back; it only appears once the
        // opening balance dialog triggers a rebuild.
        f.writeCosts({roomCost("Miete", 20, 250), roomCost("Strom", 5, 50), roomCost("Wasser", 25, 10)});
        f.app.platform.clearMessages();

        // The handler runs when the named dialog is shown modally; the returned value reads true
        // once it has run, which is checked after the button click.
        auto seen = whenModalShown(QStringLiteral("TForm_Knt_Stand_ber"), [&f](QDialog& dialog) {
            auto* date = dialog.findChild<DateField*>(QStringLiteral("DTP_Datum"));
            auto* amount = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_Knt_Stand"));
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
            // The dialog opens with the current opening balance of 0,00.
            QCOMPARE(amount->text(), QStringLiteral("0,00"));
            // A date on the first row's own day is rejected, so the date must lie strictly before
            // it.
            date->setDayNumber(dayNumberOf(2024, 3, 5));  // the first row's day
            ok->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(f.app.platform.lastMessage().text, QStringLiteral("Datum muss vor der ersten Buchung liegen!"));
            QCOMPARE(f.app.platform.lastMessage().helpContext, kAccountBalanceHelpContext);
            date->setDayNumber(dayNumberOf(2024, 3, 4));
            // Clearing the field, pressing backspace and typing a single comma leaves "," in the
            // field, which is not accepted as a number.
            typeOver(amount, {});
            QTest::keyClick(amount, Qt::Key_Backspace);
            QTest::keyClick(amount, ',');
            ok->click();
            QVERIFY(dialog.isVisible());
            QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("keine gültige Zahl")));
            typeOver(amount, QStringLiteral("1000"));
            ok->click();
        });
        f.child<QPushButton>("BitBtn_Knt_St_ber")->click();
        QVERIFY(*seen);
        const auto stored = readRecords<TKntStandRec>(f.app.folder.file("SolvendixDaten/Knt_Stand.dat"),
                                                      f.app.platform.fileWait());
        // The stored amount is read back with the platform's file wait.
        QCOMPARE(stored->at(0).Betrag, 1000.0f);
        // Rebuilt: the new balance, the new row, the summary and the chart follow.
        QCOMPARE(f.child<QLabel>("Panel_Betrag")->text(), QStringLiteral("1000,00 Euro  "));
        QCOMPARE(f.grid()->rowCount(), 3);
        // Worked Soll balance without overdraft: 1000 − 50 − 250 − 10 = 690,00 on the new Wasser
        // row.
        QCOMPARE(f.grid()->cell(2, 8), QStringLiteral("690,00"));
        QVERIFY(f.child<QLabel>("Label_Tiefpunkt")->text().contains(QStringLiteral("Der Soll-Stand bleibt im Plus.")));
        QCOMPARE(chart->stepPoints(), 6);
        // The last message is still the dialog's number error, because the rebuild raised no
        // warning now that the opening date, 4 March, lies before the first row.
        QCOMPARE(f.app.platform.messages().back().kind, MessageKind::Error);  // no warning now
    }

    void theExportHoldsWhatTheGridShows() {
        ForecastFixture f;
        f.window->show();
        const QString file = QString::fromStdString(f.app.folder.file("Vorschau.csv"));
        // Queues the path the next save dialog returns, so the export writes without a user
        // choosing a file.
        f.app.platform.queueSaveFile(file);
        f.child<QPushButton>("BitBtn_Export")->click();
        const Bytes bytes = f.app.folder.read("Vorschau.csv");
        const std::string text(bytes.begin(), bytes.end());
        // Expected file: a UTF-8 byte order mark, a header row with each line break of the column
        // titles turned into a space, then one semicolon-separated line per grid row, each ending
        // in "\n".
        const std::string expected =
            "\xEF\xBB\xBF"
            "Datum Kontobewegung;KW;Buchungstext;Zugang Abgang Euro;Status;Liquidität mit Kontokerrent Ist-Stand;"
            "Liquidität ohne Kontokorrent Ist-Stand;Liquidität mit Kontokerrent Soll-Stand;Liquidität ohne "
            "Kontokerrent Soll-Stand\n"
            "05.03.2024;10;Strom;-50,00;bezahlt;50,00;-50,00;50,00;-50,00\n"
            "20.03.2024;12;Miete;-250,00;offen;50,00;-50,00;-200,00;-300,00\n";
        QVERIFY2(text == expected, text.c_str());
        QCOMPARE(f.app.platform.suggestedSaveFiles(), QStringList{QStringLiteral("Liquiditätsvorschau.csv")});
    }

    void aSourceThatCannotBeReadShowsNoHalfForecast() {
        ForecastFixture f;
        // A directory named Kredit.dat cannot be read as a file, which makes the whole forecast
        // fail.
        std::filesystem::create_directory(f.app.folder.file("SolvendixDaten/Kredit.dat"));
        f.window->show();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("Kredit.dat")));
        // After the failure the grid keeps a single empty row, so no partial forecast is shown and
        // export is disabled.
        QCOMPARE(f.grid()->rowCount(), 1);
        QCOMPARE(f.grid()->cell(0, 0), QString());
        QCOMPARE(f.child<QLabel>("Label_Tiefpunkt")->text(), QStringLiteral("Die Vorschau konnte nicht erstellt werden."));
        QVERIFY(!f.child<QPushButton>("BitBtn_Export")->isEnabled());
    }
};

QTEST_MAIN(EvaluationsForecastTest)
#include "evaluations_forecast_test.moc"
