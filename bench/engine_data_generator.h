/*
 * Writes a synthetic data folder: one file per booking source, plus the staff, salary period and
 * salary payment date files. Each file is encoded whole and written in one piece. writeTo splits
 * the booking count across the sources by fixed percentages, and K-Werte takes the remainder.
 * Every random value comes from the single generator seeded in the constructor. The same seed and
 * the same call order therefore give identical files, and reordering the calls in writeTo changes
 * every later file.
 */
#pragma once
// A data folder of the size the tax engine must handle quickly: 50,000 booking
// records over all VAT sources, 200 salary periods and 120 salary payment dates.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/staff_records.h"
#include "store/record_store.h"

namespace solvendix::bench {

struct EngineDataSize {
    // With the defaults, 40 staff with 5 periods each make 200 salary periods.
    std::size_t bookings = 50000;
    std::size_t staff = 40;
    std::size_t periodsPerStaff = 5;  // one year each
    std::size_t salaryDates = 120;    // monthly
};

class EngineDataGenerator {
public:
    explicit EngineDataGenerator(std::uint32_t seed = 2007) : random_(seed) {}

    void writeTo(const std::filesystem::path& folder, const EngineDataSize& size = {}) {
        std::filesystem::create_directories(folder);
        // Shares of the booking records per file, in the order the VAT reads them.
        const std::size_t n = size.bookings;
        // Customer invoices take 30 %, other revenue 4 % and supplier invoices 20 %. The six cost
        // files and the cash book take 6 % each.
        write(folder / "Rechnung.dat", invoices(n * 30 / 100, true));
        write(folder / "sonstErtrag.dat", registers<TSonstRec>(n * 4 / 100));
        write(folder / "Lieferung.dat", invoices(n * 20 / 100, false));
        write(folder / "Raumkosten.dat", registers<TKostenRec>(n * 6 / 100));
        write(folder / "Versicherung.dat", registers<TVersicherungRec>(n * 6 / 100));
        write(folder / "KfzKosten.dat", registers<TKostenRec>(n * 6 / 100));
        write(folder / "WerbeReise.dat", registers<TKommentarKostenRec>(n * 6 / 100));
        write(folder / "RepInst.dat", registers<TKommentarKostenRec>(n * 6 / 100));
        write(folder / "sonstKosten.dat", registers<TSonstRec>(n * 6 / 100));
        write(folder / "Kasse.dat", cashBook(n * 6 / 100));
        // The listed shares add up to 96 %. For 50,000 bookings that is 48,000 records, which
        // leaves 2,000 for K-Werte.
        const std::size_t written = n * (30 + 4 + 20 + 6 * 6 + 6) / 100;
        write(folder / "K-Werte.dat", registers<TKWerteRec>(n - written));
        write(folder / "Personal1.dat", staff(size.staff));
        write(folder / "Personal2.dat", periods(size.staff, size.periodsPerStaff));
        write(folder / "GZD.dat", salaryDates(size.salaryDates));
    }

private:
    static constexpr int kFirstYear = 2005;

    // Picks a day from 1 January 2005 onward, within 365 × years days, so leap days are not
    // counted. With years = 5 the offset is 0 to 1824. Every result gets the same fractional part.
    double someDay(int years = 5) {
        return dayNumberOf(kFirstYear, 1, 1) + static_cast<double>(random_() % (365u * years)) + 0.8235;
    }
    // The modulo binds before the division, which gives 0 to 4999.99 plus 10, so amounts run from
    // 10 to 5009.99.
    float someAmount() { return static_cast<float>(10 + random_() % 500000 / 100.0); }
    // One draw in three gives 7. Otherwise a second draw gives 0 one time in nine and 19 the rest
    // of the time. A call therefore uses one or two random values.
    float someRate() { return (random_() % 3 == 0) ? 7.0f : (random_() % 9 == 0 ? 0.0f : 19.0f); }

    // The customer flag only chooses the firm name. Everything else is drawn in the same way for
    // both kinds.
    std::vector<TRechnungRec> invoices(std::size_t count, bool customer) {
        static constexpr const char* kStatus[3] = {"bezahlt", "offen", "voraussichtlich"};
        std::vector<TRechnungRec> records(count);
        for (auto& r : records) {
            r.Datum = someDay();
            r.Firma = customer ? "Muster GmbH" : "Lieferant AG";
            r.Netto = someAmount();
            r.MwStSatz = someRate();
            r.Skonto = static_cast<std::uint8_t>(random_() % 4 == 0 ? 2 : 0);
            // The gross amount is the net amount raised by the rate, for example 100 at 19 gives
            // 119.
            r.Brutto = r.Netto * (100 + r.MwStSatz) / 100;
            r.Zahlungsziel = r.Datum + 30;
            r.Status = kStatus[random_() % 3];
            // Only paid invoices get a payment date, 0 to 39 days after the invoice date. All
            // others keep 0.
            r.Zahlungsdatum = r.Status == "bezahlt" ? r.Datum + static_cast<double>(random_() % 40) : 0;
        }
        renumber(records);
        return records;
    }

    // R must have the fields Datum, Netto, MwSt, Brutto and Tag_der_Zahlung.
    template <class R>
    std::vector<R> registers(std::size_t count) {
        std::vector<R> records(count);
        for (auto& r : records) {
            r.Datum = someDay();
            r.Netto = someAmount();
            r.MwSt = someRate();
            r.Brutto = r.Netto * (100 + r.MwSt) / 100;
            // The payment falls 0 to 19 days after the booking date.
            r.Tag_der_Zahlung = r.Datum + static_cast<double>(random_() % 20);
        }
        renumber(records);
        return records;
    }

    std::vector<TKasseRec> cashBook(std::size_t count) {
        static constexpr const char* kKinds[3] = {"Abgang", "Zugang", "Zugang Giro"};
        std::vector<TKasseRec> records(count);
        for (auto& r : records) {
            r.Datum = someDay();
            r.Art = kKinds[random_() % 3];
            // Cash amounts are a tenth of the other amounts, so they run from 1 to about 501.
            r.Netto = someAmount() / 10;
            r.MwSt = someRate();
            r.Brutto = r.Netto * (100 + r.MwSt) / 100;
            r.Zahltag = r.Datum;
        }
        // The first entry becomes the opening stock. front() needs at least one record, so count
        // must not be zero.
        records.front().Art = "Anfangsbestand";
        renumber(records);
        return records;
    }

    std::vector<TPersonRec> staff(std::size_t count) {
        std::vector<TPersonRec> records(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Person numbers start at 1, matching the P_Nr values that periods() gives.
            records[i].P_Nr = static_cast<std::uint16_t>(i + 1);
            records[i].P_Name = "Mitarbeiter " + std::to_string(i + 1);
        }
        return records;
    }

    // Records are ordered by year and then by person, so all staff for 2005 come before 2006. Each
    // period runs from 1 January to 31 December. The time of day comes from the two date field
    // lookups, and each lookup is dereferenced, so it must return a value.
    std::vector<TGehaltRec> periods(std::size_t staffCount, std::size_t perStaff) {
        const double from = *dateFieldTimeOfDay("TForm_Personal", "DTP_von");
        const double to = *dateFieldTimeOfDay("TForm_Personal", "DTP_bis");
        std::vector<TGehaltRec> records;
        for (std::size_t year = 0; year < perStaff; ++year) {
            for (std::size_t person = 0; person < staffCount; ++person) {
                TGehaltRec p;
                p.P_Nr = static_cast<std::uint16_t>(person + 1);
                const int y = kFirstYear + static_cast<int>(year);
                p.Gueltig_von = dayNumberOf(y, 1, 1) + from;
                p.Gueltig_bis = dayNumberOf(y, 12, 31) + to;
                // Salaries run from 2000 to 4999. Wage tax is 15 % of salary, and the solidarity
                // charge is 5.5 % of that tax. Church tax (8 % of the tax) applies to every second
                // person, counted from index 0.
                p.Gehalt = 2000 + static_cast<float>(random_() % 3000);
                p.LSt = p.Gehalt * 0.15f;
                p.SolZ = p.LSt * 0.055f;
                p.KiSt = person % 2 == 0 ? p.LSt * 0.08f : 0;
                p.Pausch_Steuer = person % 7 == 0 ? 20 : 0;
                p.SozVers_AG = p.Gehalt * 0.2f;
                p.SozVers_AN = p.Gehalt * 0.2f;
                p.Sachbez = person % 5 == 0 ? 119 : 0;
                p.USt = 19;
                p.Zahlanw = person % 3 == 0 ? 40 : 0;
                records.push_back(p);
            }
        }
        return records;
    }

    std::vector<TGZDRec> salaryDates(std::size_t count) {
        std::vector<TGZDRec> records(count);
        for (std::size_t i = 0; i < count; ++i) {
            const int month = static_cast<int>(i % 12) + 1;
            const int year = kFirstYear + static_cast<int>(i / 12);
            // The payment date is two days before the month's end. For example, i = 0 is 29
            // January 2005, i = 1 is 26 February 2005 and i = 12 starts 2006, so 120 dates span
            // ten years.
            records[i].Datum = dayNumberOf(year, month, daysInMonth(year, month) - 2) + 0.4375;
        }
        return records;
    }

    template <class R>
    static void write(const std::filesystem::path& path, const std::vector<R>& records) {
        const Bytes bytes = encodeRecords(records);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::abort();
    }

    std::mt19937 random_;
};

}  // namespace solvendix::bench
