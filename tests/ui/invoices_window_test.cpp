// The invoice windows, their rules windows and the overdue list driven as a
// user would; both invoice registers where a behaviour holds for both.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "bookings/invoice_book.h"
#include "bookings/invoice_register.h"
#include "bookings/invoice_rules.h"
#include "core/amount.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "masterdata/customer_record.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/invoices/invoice_rules_window.h"
#include "ui/invoices/invoice_window.h"
#include "ui/invoices/overdue_window.h"
#include "ui/support/named_child.h"
#include "ui/support/test_app.h"
#include "ui/support/user_input.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/string_grid.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::TestApp;
using solvendix::ui::testing::typeOver;

namespace {

// Converts with the view's explicit length, so text need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

const double kToday = dayNumberOf(2024, 6, 14);

// "TForm_Rech" selects the customer register; any other class name selects the supplier register.
const InvoiceRegister& registerOf(const QString& windowClass) {
    return windowClass == QStringLiteral("TForm_Rech") ? customerInvoices() : supplierInvoices();
}

// Stored invoice: dated 20 days before today, 19 % VAT with gross from invoiceGross, due 10 days
// after today unless ziel is given, and paid yesterday at half a day. The times of day come from
// the TForm_Rech date fields, so the values match what those fields would save.
TRechnungRec stored(const char* firma, double netto, const char* status, double ziel = kToday + 10) {
    TRechnungRec r;
    r.Datum = kToday - 20 + *dateFieldTimeOfDay("TForm_Rech", "DTP_RD");
    r.Firma = firma;
    r.Netto = netto;
    r.MwStSatz = 19;
    r.Brutto = invoiceGross(netto, 19, 0);
    r.Zahlungsziel = ziel + *dateFieldTimeOfDay("TForm_Rech", "DTP_ZZ");
    r.Status = status;
    r.Zahlungsdatum = kToday - 1 + 0.5;
    return r;
}

// The register is chosen first because the file names depend on it. The settings fix the VAT rates
// at 19 and 7. The master names are written unsorted, so the combo box's sorting can be seen.
// Unless withRules is false, a default rules record is written unchanged. The window is built
// last, after all files exist.
struct InvoiceFixture {
    explicit InvoiceFixture(const QString& windowClass, bool withMaster = true, bool withRules = true)
        : invoices(registerOf(windowClass)) {
        TIniRec settings = defaultSettings(app.folder.path());
        settings.MwStRegulaer = "19,00";
        settings.MwStErmaessigt = "7,00";
        std::filesystem::create_directories(settings.Datenverzeichnis);
        // dataFolder keeps a trailing slash, so file names can be appended to it directly.
        dataFolder = settings.Datenverzeichnis + "/";
        if (!writeSettings(app.folder.path(), settings)) qFatal("settings not written");
        if (withMaster) writeMaster({"Zander", "Meyer", "Ärger AG"});
        if (withRules) setRules([](TRegelnRec&) {});
        window.reset(static_cast<InvoiceWindow*>(windowFactory(windowClass)(app.context, nullptr)));
    }

    void writeMaster(const std::vector<std::string>& names) const {
        std::vector<TKundeRec> records;
        for (const auto& name : names) {
            TKundeRec record;
            record.Firma = name;
            records.push_back(record);
        }
        app.folder.write("SolvendixDaten/" + std::string(invoices.masterFileName), encodeRecords(records));
    }
    template <class F>
    void setRules(F change) const {
        TRegelnRec rules;
        change(rules);
        app.folder.write("SolvendixDaten/" + std::string(invoices.rulesFileName), encodeRecord(rules));
    }
    // renumber runs on the copy before encoding, so the stored helper never has to set lfd_Nr
    // itself.
    void store(std::vector<TRechnungRec> records) const {
        renumber(records);
        app.folder.write("SolvendixDaten/" + std::string(invoices.fileName), encodeRecords(records));
    }
    // Decodes the invoice file afresh on each call, so every check sees what is on disk at that
    // moment.
    std::vector<TRechnungRec> records() const { return decodeRecords<TRechnungRec>(fileBytes()); }
    Bytes fileBytes() const { return app.folder.read("SolvendixDaten/" + std::string(invoices.fileName)); }

    template <class T>
    T* child(const char* name) const {
        return solvendix::ui::testing::namedChild<T>(*window, name);
    }
    StringGrid* grid() const { return child<StringGrid>("StringGrid_Rech"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QLineEdit* net() const { return child<QLineEdit>("Edit_Netto"); }
    QLineEdit* vat() const { return child<QLineEdit>("Edit_MwSt"); }
    QComboBox* partner() const { return child<QComboBox>("ComboBox_Firma"); }
    QComboBox* status() const { return child<QComboBox>("ComboBox_Status"); }
    // Entry mode is judged only by whether the save button is visible.
    bool inEntryMode() const { return button("BitBtn_save")->isVisible(); }
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < grid()->rowCount(); ++r) texts << grid()->cell(r, c);
        return texts;
    }

    TestApp app{kToday};
    const InvoiceRegister& invoices;
    std::string dataFolder;
    std::unique_ptr<InvoiceWindow> window;
};

// Each test with a matching _data slot runs once for the customer window and once for the supplier
// window.
void addRegisterRows() {
    QTest::addColumn<QString>("windowClass");
    QTest::newRow("TForm_Rech") << QStringLiteral("TForm_Rech");
    QTest::newRow("TForm_Lieferungen") << QStringLiteral("TForm_Lieferungen");
}

}  // namespace

class InvoicesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheGridAndTheSortedNames_data() { addRegisterRows(); }
    void opensWithTheGridAndTheSortedNames() {
        QFETCH(QString, windowClass);
        InvoiceFixture f(windowClass);
        f.window->show();
        QCOMPARE(f.window->windowTitle(), qt(f.invoices.caption));
        // Showing the window without an invoice file leaves an empty invoice file of zero bytes.
        QCOMPARE(std::filesystem::file_size(f.dataFolder + std::string(f.invoices.fileName)), std::uintmax_t{0});
        const std::vector<int> widths = {50, 80, 170, 75, 50, 50, 75, 80, 75, 80};
        for (int c = 0; c < 10; ++c) QCOMPARE(f.grid()->columnWidth(c), widths[static_cast<std::size_t>(c)]);
        QCOMPARE(f.grid()->gridModel().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 qt(f.invoices.partnerTitle));
        QCOMPARE(f.grid()->gridModel().headerData(9, Qt::Horizontal, Qt::DisplayRole).toString(),
                 qt(f.invoices.paymentTitle));
        // 473 is the grid height when browsing; entry mode shrinks it to 393 to make room for the
        // input panel.
        QCOMPARE(f.grid()->height(), 473);
        QCOMPARE(f.partner()->count(), 3);
        // The names are sorted so that "Ärger AG" comes before Meyer and Zander, although it was
        // written last.
        QCOMPARE(f.partner()->itemText(0), QStringLiteral("Ärger AG"));
        QCOMPARE(f.partner()->itemText(2), QStringLiteral("Zander"));
        QVERIFY(f.button("BitBtn_new")->isEnabled());
        // With no invoices, change, sort and print stay disabled, while new and rules stay
        // enabled.
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(!f.button("BitBtn_sort")->isEnabled());
        QVERIFY(!f.button("BitBtn_print")->isEnabled());
        QVERIFY(f.button("BitBtn_Regeln")->isEnabled());
        QVERIFY(f.app.platform.messages().empty());
    }

    void aMissingOrEmptyMasterFileIsReported_data() { addRegisterRows(); }
    void aMissingOrEmptyMasterFileIsReported() {
        QFETCH(QString, windowClass);
        // withMaster is false, so no master file exists when the window is first shown.
        InvoiceFixture f(windowClass, false);
        f.store({stored("Alt", 1, "offen")});
        f.window->show();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QCOMPARE(f.app.platform.lastMessage().text, qt(f.invoices.masterMissing));
        // Although one invoice is stored, the grid stays empty and every button except rules is
        // disabled.
        QCOMPARE(f.grid()->cell(0, 0), QString());
        for (const char* name : {"BitBtn_new", "BitBtn_change", "BitBtn_erase", "BitBtn_sort", "BitBtn_print",
                                 "BitBtn_Preview", "BitBtn_Pdf"})
            QVERIFY2(!f.button(name)->isEnabled(), name);
        QVERIFY(f.button("BitBtn_Regeln")->isEnabled());

        // An empty master file is reported as information instead of an error; new is enabled
        // again and the invoices reappear after a hide and show.
        f.writeMaster({});
        f.window->hide();
        f.window->show();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Information);
        QCOMPARE(f.app.platform.lastMessage().text, qt(f.invoices.masterEmpty));
        QVERIFY(f.button("BitBtn_new")->isEnabled());
        QCOMPARE(f.column(2), QStringList{"Alt"});  // the invoices are still shown
    }

    void newInvoicesTakeTheVatOfTheRules_data() { addRegisterRows(); }
    void newInvoicesTakeTheVatOfTheRules() {
        QFETCH(QString, windowClass);
        // Each case switches on one VAT flag. typed is entered only when the VAT field is enabled,
        // shown is the field's initial text, and gross is the expected stored amount.
        struct Case {
            bool TRegelnRec::*flag;
            const char* typed;  // into "MwSt %" when it is open
            const char* shown;
            bool enabled;
            double gross;
        };
        // Worked gross with 2 % discount on a net of 100. At 19 %: 119 × 0.98 = 116.62. At 7 %:
        // 107 × 0.98 = 104.86. At a typed 16 %: 116 × 0.98 = 113.68.
        for (const Case& c : {Case{&TRegelnRec::MwSt1, "", "19,00", false, 116.62},
                              Case{&TRegelnRec::MwSt2, "", "7,00", false, 104.86},
                              Case{&TRegelnRec::MwStManuell, "16", "", true, 113.68}}) {
            // A fresh fixture per case, so no case sees the previous case's invoice.
            InvoiceFixture f(windowClass);
            // MwSt1 is cleared first and then the chosen flag is set, so only that VAT flag is on.
            // In the MwSt1 case it is set back on.
            f.setRules([&](TRegelnRec& r) {
                r.MwSt1 = false;
                r.*c.flag = true;
            });
            f.store({stored("Alt", 1, "offen")});
            f.window->show();
            f.button("BitBtn_new")->click();
            QVERIFY(f.inEntryMode());
            QCOMPARE(f.grid()->height(), 393);
            QCOMPARE(f.vat()->text(), QString::fromLatin1(c.shown));
            QCOMPARE(f.vat()->isEnabled(), c.enabled);
            QCOMPARE(f.status()->currentText(), QStringLiteral("voraussichtlich"));
            // A new invoice hides the payment date field; the change test shows it for an existing
            // one.
            QVERIFY(!f.child<DateField>(f.invoices.paymentField.data())->isVisible());
            solvendix::ui::testing::chooseItem(f.partner(), QStringLiteral("Meyer"));
            typeOver(f.net(), QStringLiteral("100"));
            if (c.enabled) typeOver(f.vat(), QString::fromLatin1(c.typed));
            solvendix::ui::testing::chooseItem(f.child<QComboBox>("ComboBox_Skonto"), QStringLiteral("2"));
            f.button("BitBtn_save")->click();
            QVERIFY(!f.inEntryMode());
            const auto records = f.records();
            QCOMPARE(records.size(), std::size_t{2});
            QCOMPARE(records[1].lfd_Nr, 2);
            QCOMPARE(records[1].Firma, std::string("Meyer"));
            QCOMPARE(records[1].Netto, 100.0);
            QCOMPARE(records[1].Skonto, std::uint8_t{2});
            QCOMPARE(records[1].Status, std::string("voraussichtlich"));
            QCOMPARE(formatAmount(records[1].Brutto), formatAmount(c.gross));
            // Both dates are today plus this window's own field times, which can differ from the
            // TForm_Rech times the stored helper uses.
            QCOMPARE(records[1].Datum, kToday + *dateFieldTimeOfDay(f.invoices.windowClass, "DTP_RD"));
            QCOMPARE(records[1].Zahlungsziel, kToday + *dateFieldTimeOfDay(f.invoices.windowClass, "DTP_ZZ"));
            QCOMPARE(f.grid()->selectedRow(), 1);
            QVERIFY(f.app.platform.messages().empty());
        }
    }

    void changeKeepsTheNumberAndAStoredName_data() { addRegisterRows(); }
    void changeKeepsTheNumberAndAStoredName() {
        QFETCH(QString, windowClass);
        InvoiceFixture f(windowClass);
        // "Gelöscht GmbH" is missing from the master list, yet the change panel keeps it. 100.006
        // is shown rounded to 100,01.
        f.store({stored("Meyer", 1, "offen"), stored("Gelöscht GmbH", 100.006, "bezahlt"), stored("Zander", 3, "offen")});
        const Bytes before = f.fileBytes();
        f.window->show();
        solvendix::ui::testing::clickRow(f.grid(), 1);
        f.button("BitBtn_change")->click();
        QVERIFY(f.inEntryMode());
        QCOMPARE(f.net()->text(), QStringLiteral("100,01"));  // as the grid shows it
        QCOMPARE(f.partner()->currentText(), QStringLiteral("Gelöscht GmbH"));
        QVERIFY(f.child<DateField>(f.invoices.paymentField.data())->isVisibleTo(f.window.get()));
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        const auto records = f.records();
        QCOMPARE(records[1].lfd_Nr, 2);
        QCOMPARE(records[1].Firma, std::string("Gelöscht GmbH"));
        QCOMPARE(records[1].Netto, 100.01);  // rounded to the two decimals displayed
        QCOMPARE(records[1].Zahlungsdatum, kToday - 1 + 0.5);
        QCOMPARE(f.grid()->selectedRow(), 1);
        // The other invoices are untouched.
        const Bytes after = f.fileBytes();
        // The byte ranges treat each record as 152 bytes: bytes 0 to 151 are the first invoice,
        // and 304 onward is the third, so only the middle record may change.
        QVERIFY(std::equal(before.begin(), before.begin() + 152, after.begin()));
        QVERIFY(std::equal(before.begin() + 304, before.end(), after.begin() + 304));
    }

    void badAmountsWriteNothingAndKeepThePanel_data() { addRegisterRows(); }
    void badAmountsWriteNothingAndKeepThePanel() {
        QFETCH(QString, windowClass);
        InvoiceFixture f(windowClass);
        // Manual VAT keeps the VAT field editable, so a bad value can be typed into it.
        f.setRules([](TRegelnRec& r) {
            r.MwSt1 = false;
            r.MwStManuell = true;
        });
        f.window->show();
        f.button("BitBtn_new")->click();
        // A lone comma is not a valid net amount: an error names the field, the panel stays open
        // and the typed text is kept.
        typeOver(f.net(), QStringLiteral(","));
        f.button("BitBtn_save")->click();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("\"Netto-Betrag\"")));
        QVERIFY(f.inEntryMode());
        QCOMPARE(f.net()->text(), QStringLiteral(","));
        f.net()->setText(QStringLiteral("5"));
        QCOMPARE(f.vat()->text(), QStringLiteral("0,00"));  // the empty field was read as 0
        f.vat()->clear();
        QTest::keyClicks(f.vat(), QStringLiteral(","));
        f.button("BitBtn_save")->click();
        QVERIFY2(f.app.platform.lastMessage().text.contains(QStringLiteral("\"MwSt %\"")),
                 qPrintable(f.app.platform.lastMessage().text));
        QVERIFY(f.inEntryMode());
        // Neither failed save wrote anything; the file is still the empty one created on show.
        QCOMPARE(f.fileBytes().size(), std::size_t{0});
    }

    void deleteInTheMiddleRenumbers_data() { addRegisterRows(); }
    void deleteInTheMiddleRenumbers() {
        QFETCH(QString, windowClass);
        InvoiceFixture f(windowClass);
        f.store({stored("A", 1, "offen"), stored("B", 2, "offen"), stored("C", 3, "offen"), stored("D", 4, "offen"),
                 stored("E", 5, "offen")});
        f.window->show();
        // Row 2 holds C. The first answer, No, leaves all five records; the second, Yes, deletes
        // it.
        solvendix::ui::testing::clickRow(f.grid(), 2);
        f.app.platform.queueAnswer(MessageAnswer::No);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.app.platform.lastMessage().text, qt(kDeleteInvoiceQuestion));
        QCOMPARE(f.records().size(), std::size_t{5});
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.column(2), (QStringList{"A", "B", "D", "E"}));
        // After the delete the numbers close up to 1 to 4, and the selection stays at row 2, which
        // now holds D.
        QCOMPARE(f.column(0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(f.grid()->selectedRow(), 2);
        const auto records = f.records();
        for (std::size_t i = 0; i < records.size(); ++i) QCOMPARE(records[i].lfd_Nr, static_cast<int>(i + 1));
    }

    void sortsByTheKeyOfTheRules_data() { addRegisterRows(); }
    void sortsByTheKeyOfTheRules() {
        QFETCH(QString, windowClass);
        InvoiceFixture f(windowClass);
        // Keys chosen to tie. Two Meyer invoices share net 2, and three invoices share a due date
        // one day ahead; only case and Ä set the names apart.
        f.store({stored("meyer", 3, "offen", kToday + 3), stored("Ärger", 1, "bezahlt", kToday + 1),
                 stored("Meyer", 2, "voraussichtlich", kToday + 1), stored("Meyer", 2, "bezahlt", kToday + 2)});
        struct Case {
            bool TRegelnRec::*flag;
            QStringList names;
            QStringList numbers;  // the original numbers, by the status of each line
        };
        // Equal keys keep the order the exchange sort gives them.
        for (const Case& c : {Case{&TRegelnRec::SortName, {"Meyer", "Meyer", "meyer", "Ärger"}, {}},
                              Case{&TRegelnRec::SortNetto, {"Ärger", "Meyer", "Meyer", "meyer"}, {}},
                              Case{&TRegelnRec::SortZiel, {"Ärger", "Meyer", "Meyer", "meyer"}, {}},
                              Case{&TRegelnRec::SortStatus, {"Ärger", "Meyer", "meyer", "Meyer"}, {}}}) {
            // SortStatus, the default key, is cleared before the chosen key is set. The same file
            // is resorted in every case, so each case starts from the previous case's order.
            f.setRules([&](TRegelnRec& r) {
                r.SortStatus = false;
                r.*c.flag = true;
            });
            f.window->hide();
            f.window->show();
            solvendix::ui::testing::clickRow(f.grid(), 2);
            f.button("BitBtn_sort")->click();
            QCOMPARE(f.column(2), c.names);
            QCOMPARE(f.column(0), (QStringList{"1", "2", "3", "4"}));
            QCOMPARE(f.grid()->selectedRow(), 2);
            QVERIFY(f.app.platform.messages().empty());
        }
        // Sorting by name, then status: "bezahlt" lines keep the name order among themselves.
        const auto records = f.records();
        // After the last case, the status sort, the paid invoice comes first and the expected one
        // comes last.
        QCOMPARE(records[0].Status, std::string("bezahlt"));
        QCOMPARE(records[3].Status, std::string("voraussichtlich"));
    }

    void aMissingRulesFileIsReportedAndChangesNothing_data() { addRegisterRows(); }
    void aMissingRulesFileIsReportedAndChangesNothing() {
        QFETCH(QString, windowClass);
        // withRules is false, so no rules file exists for this register.
        InvoiceFixture f(windowClass, true, false);
        f.store({stored("Zander", 1, "offen"), stored("Meyer", 2, "offen")});
        const Bytes before = f.fileBytes();
        f.window->show();
        f.button("BitBtn_new")->click();
        // New is refused with an information message and the window stays in browse mode.
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Information);
        QCOMPARE(f.app.platform.lastMessage().text, QStringLiteral("Bitte zuerst die Regeln einstellen!"));
        QVERIFY(!f.inEntryMode());
        f.button("BitBtn_sort")->click();
        // Sort fails with an error naming the missing rules file.
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(f.app.platform.lastMessage().text.contains(qt(f.invoices.rulesFileName)));
        solvendix::ui::testing::clickRow(f.grid(), 1);
        f.app.platform.clearMessages();
        f.button("BitBtn_change")->click();
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("Regeln")));
        QVERIFY(!f.inEntryMode());
        // None of the three actions touched the invoice file or the order of the grid.
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(f.column(2), (QStringList{"Zander", "Meyer"}));
    }

    void theRulesWindowWritesOnlyOnOk_data() { addRegisterRows(); }
    void theRulesWindowWritesOnlyOnOk() {
        QFETCH(QString, windowClass);
        InvoiceFixture f(windowClass, true, false);
        const std::string path = "SolvendixDaten/" + std::string(f.invoices.rulesFileName);
        // The rules window is made from the register's own rules window class, so both registers'
        // rules dialogs are checked.
        std::unique_ptr<QDialog> rules(windowFactory(qt(f.invoices.rulesWindowClass))(f.app.context, nullptr));
        rules->show();
        QCOMPARE(rules->windowTitle(), qt(f.invoices.rulesCaption));
        // Showing the rules window without a rules file writes a default record whose bytes match
        // the preselected status sort and first VAT rate.
        QCOMPARE(f.app.folder.read(path), (Bytes{0, 0, 0, 0, 0, 1, 1, 0, 0}));
        QVERIFY(rules->findChild<QRadioButton*>("RadioButton_Status")->isChecked());
        QVERIFY(rules->findChild<QRadioButton*>("RadioButton_MwSt1")->isChecked());
        // The labels show the VAT rates from the settings.
        QCOMPARE(rules->findChild<QLabel*>("Label_MwSt1")->text(), QStringLiteral("( 19,00 % )"));
        QCOMPARE(rules->findChild<QLabel*>("Label_MwSt2")->text(), QStringLiteral("( 7,00 % )"));
        QCOMPARE(rules->findChild<QRadioButton*>("RadioButton_Name")->text(), qt(f.invoices.nameSortLabel));

        rules->findChild<QRadioButton*>("RadioButton_Name")->click();
        rules->findChild<QRadioButton*>("RadioButton_MwStManuell")->click();
        // Cancel writes nothing, so the file still holds the default bytes despite the two clicks.
        rules->findChild<QPushButton*>("BitBtnCancel")->click();
        QCOMPARE(f.app.folder.read(path), (Bytes{0, 0, 0, 0, 0, 1, 1, 0, 0}));

        rules->show();
        rules->findChild<QRadioButton*>("RadioButton_Zahlung")->click();
        rules->findChild<QRadioButton*>("RadioButton_MwSt2")->click();
        rules->findChild<QPushButton*>("BitBtnOK")->click();
        // OK writes the new choices and closes the window.
        QCOMPARE(f.app.folder.read(path), (Bytes{0, 0, 0, 0, 1, 0, 0, 1, 0}));
        QVERIFY(!rules->isVisible());
    }

    void theOverdueListShowsUnpaidInvoicesPastTheirTarget() {
        InvoiceFixture f(QStringLiteral("TForm_Rech"));
        // Overdue means unpaid and due before today. Gestern, due yesterday, counts, and so does
        // the expected Erwartet. Heute, due today, and the paid Bezahlt do not.
        f.store({stored("Gestern", 1, "offen", kToday - 1), stored("Heute", 2, "offen", kToday),
                 stored("Bezahlt", 3, "bezahlt", kToday - 9), stored("Erwartet", 4, "voraussichtlich", kToday - 9)});
        std::unique_ptr<QDialog> overdue(windowFactory(QStringLiteral("TForm_ue_Rech"))(f.app.context, nullptr));
        overdue->show();
        auto* customers = overdue->findChild<StringGrid*>("StringGrid_Kunden");
        auto* suppliers = overdue->findChild<StringGrid*>("StringGrid_Lieferanten");
        QCOMPARE(customers->rowCount(), 2);
        QCOMPARE(customers->cell(0, 0), QStringLiteral("1"));
        QCOMPARE(customers->cell(0, 2), QStringLiteral("Gestern"));
        // The list shows gross 1 × 1.19 = 1,19 and the due date, which is yesterday.
        QCOMPARE(customers->cell(0, 3), QStringLiteral("1,19"));
        QCOMPARE(customers->cell(0, 4), QStringLiteral("13.06.2024"));
        QCOMPARE(customers->cell(1, 2), QStringLiteral("Erwartet"));
        // "Lieferung.dat" is missing: one empty row.
        QCOMPARE(suppliers->rowCount(), 1);
        QCOMPARE(suppliers->cell(0, 0), QString());
        QCOMPARE(suppliers->gridModel().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Lieferant"));
        QVERIFY(f.app.platform.messages().empty());
    }
};

QTEST_MAIN(InvoicesWindowTest)
#include "invoices_window_test.moc"
