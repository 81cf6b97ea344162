#include "evaluations/purge.h"

#include <functional>
#include <optional>
#include <utility>

#include "bookings/cash_book.h"
#include "bookings/invoice_record.h"
#include "bookings/invoice_register.h"
#include "bookings/register_records.h"
#include "bookings/tax_record.h"
#include "core/amount.h"
#include "core/date.h"
#include "engine/payroll.h"
#include "evaluations/opening_balance_record.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/salary_derivations.h"
#include "masterdata/staff_records.h"
#include "store/record_changes.h"
#include "store/record_file.h"
#include "store/record_store.h"
#include "store/settings.h"

namespace solvendix {
namespace {

// What a removed booking does to the opening balance.
struct Fold {
    double payDay = 0;
    double change = 0;      // added to `Betrag`
    bool movesDate = true;  // `Datum` moves forward to the payment day
};

class PurgeRun;
using RegisterPurge = std::function<Status(PurgeRun&, const std::string& path)>;

// The state of one purge: the cut-off, the opening balance held under its lock
// from the first booking folded to the end, and the files changed so far.
class PurgeRun {
public:
    PurgeRun(std::string dataFolder, double cutOff, FileWait& wait)
        : dataFolder_(std::move(dataFolder)), cutOffDay_(wholeDay(cutOff)), wait_(wait) {}

    FileWait& wait() { return wait_; }
    const std::string& dataFolder() const { return dataFolder_; }
    bool isDue(double payDay) const { return cutOffDay_ >= wholeDay(payDay); }

    // The balance a register's bookings are folded into; opened at the first need.
    Expected<TKntStandRec> balance() {
        if (!balanceFile_) {
            auto file = lockBalance();
            if (!file)
                return Error{file.error().message +
                             "\rDer Anfangs-Kontostand fehlt: bitte zuerst die Liquiditätsvorschau öffnen und den "
                             "Kontostand eintragen."};
            auto content = file->readAll();
            if (!content) return content.error();
            if (content->size() < TKntStandRec::kSize)
                return Error{"Die Datei " + file->path() + " enthält keinen Anfangs-Kontostand."};
            balance_ = decodeRecord<TKntStandRec>(recordAt(*content, TKntStandRec::kSize, 0));
            balanceContent_ = std::move(*content);
            balanceFile_.emplace(std::move(*file));
        }
        return balance_;
    }

    // A register was replaced: its folded balance is written at once, replacing
    // the balance file as a whole, so that it too holds the old or the new value.
    Status registerChanged(std::string_view fileName, const TKntStandRec& folded) {
        changedFiles_.emplace_back(fileName);
        if (!balanceFile_) return {};
        Bytes content = balanceContent_;
        encodeRecordInto(folded, std::span<std::uint8_t>(content).first(TKntStandRec::kSize));
        if (auto written = balanceFile_->replaceContent(content); !written) {
            balanceFault_ = std::string(fileName);
            pendingChange_ = static_cast<double>(folded.Betrag) - static_cast<double>(balance_.Betrag);
            return written;
        }
        balance_ = folded;
        balanceContent_ = std::move(content);
        // The replacement is a new file: its lock is taken again for the files still to come.
        balanceFile_.reset();
        auto file = lockBalance();
        if (!file) return file.error();
        balanceFile_.emplace(std::move(*file));
        return {};
    }

    Status finish() {
        if (!balanceFile_) return {};
        return balanceFile_->close();
    }

    const std::vector<std::string>& changedFiles() const { return changedFiles_; }
    const std::optional<std::string>& balanceFault() const { return balanceFault_; }
    double pendingChange() const { return pendingChange_; }

    // The salary periods (none without the file), read once, when the first
    // salary payment date is due.
    Expected<std::reference_wrapper<const std::vector<TGehaltRec>>> salaryPeriods() {
        if (auto read = periods_.read(); !read) return read.error();
        static const std::vector<TGehaltRec> kNone;
        return std::cref(periods_.periods() ? *periods_.periods() : kNone);
    }

private:
    Expected<RecordFile> lockBalance() {
        return RecordFile::open(pathIn(dataFolder_, kOpeningBalanceFileName), TKntStandRec::kSize, FileAccess::Write,
                                wait_);
    }

    std::string dataFolder_;
    int cutOffDay_;
    FileWait& wait_;
    std::optional<RecordFile> balanceFile_;
    TKntStandRec balance_;
    Bytes balanceContent_;  // the whole file, should it hold more than the one record
    std::vector<std::string> changedFiles_;
    SalaryPeriodSource periods_{dataFolder_, wait_};
    std::optional<std::string> balanceFault_;
    double pendingChange_ = 0;
};

void foldInto(TKntStandRec& balance, const Fold& fold) {
    balance.Betrag = static_cast<float>(static_cast<double>(balance.Betrag) + fold.change);
    if (fold.movesDate && !(balance.Datum > fold.payDay)) balance.Datum = fold.payDay;
}

// Whether a record goes and how it changes the balance; none when it stays.
using Due = Expected<std::optional<Fold>>;

// The purge of one register: `due` tells for a record whether it goes and how
// it changes the balance (a fault stops the register's purge, nothing written);
// `removed` sees every record that goes (the cash book's opening record takes
// over from it). Records before `first` stay.
template <class R>
RegisterPurge purgeRegister(std::function<Due(const R&, PurgeRun&)> due, std::size_t first = 0,
                            std::function<void(Bytes&, const R&, ChangedRecords&)> removed = {}) {
    return [=](PurgeRun& run, const std::string& path) -> Status {
        std::optional<TKntStandRec> folded;
        std::optional<Error> failure;
        auto content = changeRecordFile(path, R::kSize, run.wait(), [&](Bytes& bytes, ChangedRecords& changed) -> Status {
            const auto goes = [&](ByteView at) {
                if (failure) return false;  // the records after a fault are not looked at
                const R record = decodeRecord<R>(at);
                Due fold = due(record, run);
                if (!fold) {
                    failure = fold.error();
                    return false;
                }
                if (!*fold) return false;
                if (!folded) {
                    auto balance = run.balance();
                    if (!balance) {
                        failure = balance.error();
                        return false;
                    }
                    folded = *balance;
                }
                if ((*fold)->change != 0 || (*fold)->movesDate) foldInto(*folded, **fold);
                if (removed) removed(bytes, record, changed);
                return true;
            };
            removeRecordsIf(bytes, R::kSize, first, goes, changed);
            if (failure) return *failure;
            if (!folded) return {};
            if constexpr (NumberedRecord<R>) renumberRecords<R>(bytes, 0, changed);
            return {};
        });
        if (!content) return content.error();
        if (!folded) return {};
        return run.registerChanged(path.substr(path.find_last_of(kPathSeparator) + 1), *folded);
    };
}

template <class R>
std::optional<Fold> paidInvoice(const R& r, const PurgeRun& run, double sign) {
    if (r.Status != kStatusPaid || !run.isDue(r.Zahlungsdatum)) return std::nullopt;
    return Fold{r.Zahlungsdatum, sign * adjustmentValue(r.Netto, r.MwStSatz, static_cast<float>(r.Skonto))};
}

template <class R>
RegisterPurge costs() {
    return purgeRegister<R>([](const R& r, PurgeRun& run) -> std::optional<Fold> {
        if (!run.isDue(r.Tag_der_Zahlung)) return std::nullopt;
        return Fold{r.Tag_der_Zahlung, -static_cast<double>(adjustmentValue(r.Netto, r.MwSt, 0))};
    });
}

RegisterPurge payments() {
    return purgeRegister<TZahlungRec>([](const TZahlungRec& r, PurgeRun& run) -> std::optional<Fold> {
        if (!run.isDue(r.Zahlungs_Datum)) return std::nullopt;
        return Fold{r.Zahlungs_Datum, -r.Betrag};
    });
}

double netPayOn(double payDay, const std::vector<TGehaltRec>& periods) {
    double sum = 0;
    for (const TGehaltRec& p : periods) {
        if (p.Gueltig_von > payDay || payDay > p.Gueltig_bis) continue;
        // The gross less the employee's taxes and insurance, step by step in
        // double (netPay takes off more: the benefit in kind, Zahlanw and others).
        sum += monthlyGross(p) - p.LSt - p.SolZ - p.KiSt - p.SozVers_AN;
    }
    return sum;
}

struct PurgedFile {
    std::string_view fileName;
    RegisterPurge purge;
};

const std::vector<PurgedFile>& purgedFiles() {
    static const std::vector<PurgedFile> files = {
        {kCustomerInvoiceFileName,
         purgeRegister<TRechnungRec>([](const TRechnungRec& r, PurgeRun& run) { return paidInvoice(r, run, +1); })},
        {kInterestIncomeFileName,
         purgeRegister<TZinsertragRec>([](const TZinsertragRec& r, PurgeRun& run) -> std::optional<Fold> {
             if (r.Status != kStatusReceived || !run.isDue(r.Eingangs_Datum)) return std::nullopt;
             return Fold{r.Eingangs_Datum, r.Betrag};
         })},
        // Other revenues raise the balance by what they left on the account,
        // their net amount counted once.
        {kOtherRevenueFileName,
         purgeRegister<TSonstRec>([](const TSonstRec& r, PurgeRun& run) -> std::optional<Fold> {
             if (r.Status != kStatusPaid || !run.isDue(r.Tag_der_Zahlung)) return std::nullopt;
             return Fold{r.Tag_der_Zahlung, adjustmentValue(r.Netto, r.MwSt, 0)};
         })},
        {kSalaryDateFileName,
         purgeRegister<TGZDRec>([](const TGZDRec& r, PurgeRun& run) -> Due {
             if (!run.isDue(r.Datum)) return std::optional<Fold>{};
             // A salary file that cannot be read stops the purge: folding nothing would be wrong.
             auto periods = run.salaryPeriods();
             if (!periods) return periods.error();
             return std::optional<Fold>{Fold{r.Datum, -netPayOn(r.Datum, periods->get())}};
         })},
        {kSupplierInvoiceFileName,
         purgeRegister<TRechnungRec>([](const TRechnungRec& r, PurgeRun& run) { return paidInvoice(r, run, -1); })},
        {kRoomCostFileName, costs<TKostenRec>()},
        {kTaxFileName, purgeRegister<TSteuernRec>([](const TSteuernRec& r, PurgeRun& run) -> std::optional<Fold> {
             if (!run.isDue(r.Zahltag)) return std::nullopt;
             return Fold{r.Zahltag, -static_cast<double>(r.Betrag)};
         })},
        {kInsuranceFileName, costs<TVersicherungRec>()},
        {kVehicleCostFileName, costs<TKostenRec>()},
        {kAdvertisingTravelFileName, costs<TKommentarKostenRec>()},
        {kRepairFileName, costs<TKommentarKostenRec>()},
        {kLoanFileName, payments()},
        {kInterestExpenseFileName, payments()},
        {kOtherCostFileName, costs<TSonstRec>()},
        // Record 0 of the cash book is its opening record: it stays and takes
        // over the day and the cash balance of every movement purged.
        {kCashBookFileName, purgeRegister<TKasseRec>(
                                [](const TKasseRec& r, PurgeRun& run) -> std::optional<Fold> {
                                    if (!run.isDue(r.Zahltag)) return std::nullopt;
                                    if (r.Art == kCashFromBank) return Fold{r.Zahltag, -static_cast<double>(r.Einlage)};
                                    if (r.Art == kCashOut)
                                        return Fold{r.Zahltag, static_cast<float>(r.Netto / 100 * r.MwSt)};
                                    return Fold{r.Zahltag, 0, false};
                                },
                                1,
                                [](Bytes& content, const TKasseRec& r, ChangedRecords& changed) {
                                    TKasseRec opening = decodeRecord<TKasseRec>(recordAt(content, TKasseRec::kSize, 0));
                                    opening.Zahltag = r.Zahltag;
                                    opening.Kassenstand = r.Kassenstand;
                                    overwriteRecord(content, 0, encodeRecord(opening), changed);
                                })},
        {kCorrectionFileName, costs<TKWerteRec>()},
    };
    return files;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

Error stoppedPurge(const Error& cause, const PurgeRun& run) {
    std::string text = "Das Löschen alter Daten wurde abgebrochen:\r" + cause.message + "\r\r";
    if (run.balanceFault()) {
        const std::vector<std::string>& changed = run.changedFiles();
        std::vector<std::string> before(changed.begin(), changed.end() - 1);
        text += "Aus der Datei " + *run.balanceFault() +
                " sind die alten Buchungen gelöscht, aber der Anfangs-Kontostand in " +
                std::string(kOpeningBalanceFileName) + " konnte nicht angepasst werden.\rBitte den Anfangs-Kontostand um " +
                formatAmount(run.pendingChange()) + " Euro ändern.";
        if (!before.empty()) text += "\rVollständig bereinigt und übernommen: " + joined(before) + ".";
        return Error{text};
    }
    if (run.changedFiles().empty()) return Error{text + "Es wurde keine Datei geändert."};
    return Error{text + "Bereinigt und in den Anfangs-Kontostand übernommen wurden: " + joined(run.changedFiles()) +
                 ".\rAlle anderen Dateien sind unverändert."};
}

}  // namespace

int latestCutOffDay(double today) { return wholeDay(addMonths(wholeDay(today), -6)); }

int presetCutOffDay(double today) { return latestCutOffDay(today) - 1; }

bool cutOffAllowed(double cutOff, double today) { return wholeDay(cutOff) <= latestCutOffDay(today); }

float adjustmentValue(double net, float vatRate, float discount) {
    const float n = static_cast<float>(net);
    const float gross = static_cast<float>(static_cast<double>(n) + static_cast<double>(n) / 100 * vatRate);
    const float paid = static_cast<float>(static_cast<double>(gross) - static_cast<double>(gross) / 100 * discount);
    return static_cast<float>(static_cast<double>(paid) - static_cast<double>(n) / 100 * vatRate);
}

Expected<PurgeResult> purgeOldData(const std::string& dataFolder, double cutOff, FileWait& wait) {
    PurgeRun run(dataFolder, cutOff, wait);
    for (const PurgedFile& file : purgedFiles()) {
        const std::string path = pathIn(dataFolder, file.fileName);
        if (nothingAt(path)) continue;
        if (Status purged = file.purge(run, path); !purged) return stoppedPurge(purged.error(), run);
    }
    if (Status closed = run.finish(); !closed) return stoppedPurge(closed.error(), run);
    return PurgeResult{run.changedFiles()};
}

}  // namespace solvendix
