// Fuzzing: every record decoder on random and mutated bytes, and every command
// of the command-line tool on data folders whose files are random, mutated,
// missing, cut short, or not files at all. Nothing may crash or hang; a command
// ends with exit 0 or 2, JSON stays valid, a data problem is one line, and no
// control character reaches the terminal.
// SOLVENDIX_FUZZ_ITERATIONS sets the number of rounds (make fuzz uses more).

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "access/password.h"
#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "bookings/tax_record.h"
#include "cli/cli_test_support.h"
#include "cli/json_validator.h"
#include "evaluations/opening_balance_record.h"
#include "evaluations/record_catalog.h"
#include "masterdata/customer_record.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/staff_records.h"
#include "store/settings.h"
#include "store/version_record.h"

namespace solvendix::testing {
namespace {

namespace fs = std::filesystem;

// Only a positive number from the variable takes effect. atoi yields 0 for a non-numeric text, so
// "abc" or "-5" fall back to the default.
int iterations(int usual) {
    const char* text = std::getenv("SOLVENDIX_FUZZ_ITERATIONS");
    const int wanted = text ? std::atoi(text) : 0;
    return wanted > 0 ? wanted : usual;
}

Bytes randomBytes(std::mt19937& random, std::size_t count) {
    Bytes bytes(count);
    // Each 32-bit draw is cut down to its low byte.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Values that tend to break number and date handling.
double nastyDouble(std::mt19937& random) {
    static const double values[] = {0,
                                    -0.0,
                                    std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::max(),
                                    std::numeric_limits<double>::lowest(),
                                    std::numeric_limits<double>::denorm_min(),
                                    1e300,
                                    -1e300,
                                    2958465.999999,  // 31.12.9999
                                    -693593,         // 01.01.0001
                                    2,               // 01.01.1900
                                    73415.5,         // 31.12.2100
                                    39142.941049,
                                    4294967296.0};
    // Picks one entry of the table above at random on each call.
    return values[random() % std::size(values)];
}

// A valid-looking record with a few bytes, numbers or length bytes damaged.
Bytes mutatedRecord(std::mt19937& random, const RecordLayout& layout) {
    // Each field first gets a plausible value of its kind. Texts get a length from 0 to maxChars
    // with capital letters, dates and doubles get a value from 39000.5 to 41999.5, and singles get
    // a value from 0 to 999.99.
    Bytes record(layout.recordSize, 0);
    for (const FieldInfo& field : layout.fields) {
        switch (field.kind) {
            case FieldKind::String: {
                const std::size_t length = random() % (field.maxChars + 1);
                record[field.offset] = static_cast<std::uint8_t>(length);
                for (std::size_t i = 0; i < length; ++i)
                    record[field.offset + 1 + i] = static_cast<std::uint8_t>('A' + random() % 26);
                break;
            }
            case FieldKind::Date:
            case FieldKind::Double: {
                const double value = 39000 + static_cast<double>(random() % 3000) + 0.5;
                std::memcpy(record.data() + field.offset, &value, sizeof value);
                break;
            }
            case FieldKind::Single: {
                const float value = static_cast<float>(random() % 100000) / 100;
                std::memcpy(record.data() + field.offset, &value, sizeof value);
                break;
            }
            default: break;
        }
    }
    // Between one and four damages follow, and the same field may be picked more than once. The
    // empty-fields guard prevents a modulo by zero.
    const int damages = 1 + static_cast<int>(random() % 4);
    for (int d = 0; d < damages && !layout.fields.empty(); ++d) {
        const FieldInfo& field = layout.fields[random() % layout.fields.size()];
        // Double and date fields receive an extreme value as a whole. This reaches NaN, the
        // infinities and dates out of range, which random byte noise would seldom produce.
        if (field.kind == FieldKind::Date || field.kind == FieldKind::Double) {
            const double value = nastyDouble(random);
            std::memcpy(record.data() + field.offset, &value, sizeof value);
        } else {
            // Any other field gets one random byte somewhere within its width. If that byte is the
            // length byte, the text may claim more characters than the field holds.
            record[field.offset + random() % field.width()] = static_cast<std::uint8_t>(random());
        }
    }
    return record;
}

// encode(decode(x)) is a fixed point: decoding what was encoded gives it again.
template <class R>
void expectStableDecoding(std::mt19937& random, int rounds) {
    // The first encode need not reproduce the noise, since decoding may normalise it. Decoding and
    // encoding that result once more must give back the same bytes. The ASSERT on size stops the
    // round before comparing buffers of different lengths.
    for (int round = 0; round < rounds; ++round) {
        const Bytes noise = randomBytes(random, R::kSize);
        const Bytes once = encodeRecord(decodeRecord<R>(noise));
        ASSERT_EQ(once.size(), R::kSize) << R::kTypeName;
        EXPECT_EQ(encodeRecord(decodeRecord<R>(once)), once) << R::kTypeName;
    }
}

TEST(Fuzz, EveryRecordDecoderTakesAnyBytesAndIsStable) {
    // A fixed seed makes every failing round repeatable; the default is 200 rounds per record
    // type.
    std::mt19937 random(4711);
    const int rounds = iterations(40) * 5;
    expectStableDecoding<TPasswortRec>(random, rounds);
    expectStableDecoding<TIniRec>(random, rounds);
    expectStableDecoding<TVersionRec>(random, rounds);
    expectStableDecoding<TKundeRec>(random, rounds);
    expectStableDecoding<TPersonRec>(random, rounds);
    expectStableDecoding<TGehaltRec>(random, rounds);
    expectStableDecoding<TGZDRec>(random, rounds);
    expectStableDecoding<TRechnungRec>(random, rounds);
    expectStableDecoding<TRegelnRec>(random, rounds);
    expectStableDecoding<TSteuernRec>(random, rounds);
    expectStableDecoding<TKostenRec>(random, rounds);
    expectStableDecoding<TVersicherungRec>(random, rounds);
    expectStableDecoding<TKommentarKostenRec>(random, rounds);
    expectStableDecoding<TSonstRec>(random, rounds);
    expectStableDecoding<TZinsertragRec>(random, rounds);
    expectStableDecoding<TZahlungRec>(random, rounds);
    expectStableDecoding<TKWerteRec>(random, rounds);
    expectStableDecoding<TKasseRec>(random, rounds);
    expectStableDecoding<TKntStandRec>(random, rounds);
    // The generic decoder of dump and check, on every field of every layout.
    for (const CatalogEntry& entry : fileCatalog())
        for (int round = 0; round < rounds; ++round) {
            const Bytes record = round % 2 == 0 ? randomBytes(random, entry.layout.recordSize)
                                                : mutatedRecord(random, entry.layout);
            for (const FieldInfo& field : entry.layout.fields) (void)decodeFieldValue(record, field);
        }
}

// One of the many ways a file can be there or not.
void layFile(std::mt19937& random, const std::string& path, const RecordLayout& layout) {
    // The path is cleared first, so each kind is laid onto nothing and none depends on what was
    // there before.
    fs::remove_all(path);
    const std::size_t size = layout.recordSize;
    // Kinds 0 to 5 are the odd cases; the remaining six (half the draws) are files of mutated
    // records.
    const unsigned kind = random() % 12;
    Bytes bytes;
    switch (kind) {
        case 0: return;  // missing
        case 1: fs::create_directory(path); return;
        // Opening a named pipe for reading blocks until a writer appears. The runs below therefore
        // pass a time limit.
        case 2: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); return;
        // The link points to a name that is never created, so the link dangles.
        case 3: fs::create_symlink(path + ".nirgends", path); return;
        case 4: break;  // empty
        // Up to three records' worth of random bytes, usually not a whole number of records.
        case 5: bytes = randomBytes(random, random() % (3 * size)); break;
        default: {
            const std::size_t count = random() % 40;
            for (std::size_t i = 0; i < count; ++i) {
                const Bytes record = mutatedRecord(random, layout);
                bytes.insert(bytes.end(), record.begin(), record.end());
            }
            // In about one round in four, a zero tail shorter than a record is appended, so the
            // file ends with part of a record.
            if (random() % 4 == 0) bytes.resize(bytes.size() + random() % size, 0);
        }
    }
    // An empty vector writes no bytes here, so kind 4 and a zero-record draw give an empty file.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    if (!bytes.empty()) {
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    }
    std::fclose(file);
}

// Dump is run once for every catalog file. The "holidays" years span 1 to 9999, and the one with
// --state uses states 0 to 15. Due-date days stop at 28, so every day-month pair is a real date.
std::vector<std::vector<std::string>> commandsFor(std::mt19937& random) {
    std::vector<std::vector<std::string>> commands = {{"check"}, {"vat"}, {"payroll"}};
    for (const CatalogEntry& entry : fileCatalog()) commands.push_back({"dump", std::string(entry.fileName)});
    commands.push_back({"holidays", std::to_string(1 + random() % 9999)});
    commands.push_back({"holidays", std::to_string(1900 + random() % 200), "--state", std::to_string(random() % 16)});
    char date[16];
    std::snprintf(date, sizeof date, "%02u.%02u.%04u", 1 + static_cast<unsigned>(random() % 28),
                  1 + static_cast<unsigned>(random() % 12), 1 + static_cast<unsigned>(random() % 9999));
    commands.push_back({"due-date", date});
    return commands;
}

TEST(Fuzz, EveryCommandOnDamagedAndOddFilesEndsCleanly) {
    std::mt19937 random(20070307);
    const int rounds = iterations(20);
    for (int round = 0; round < rounds; ++round) {
        const CliFolders folders;
        for (const CatalogEntry& entry : fileCatalog()) {
            const std::string path = entry.folder == FileFolder::Data
                                         ? folders.dataFile(std::string(entry.fileName))
                                         : folders.programFolder() + "/" + std::string(entry.fileName);
            if (entry.fileName == kSettingsFileName) {
                // Mostly a usable settings record with damaged fields, so the data folder is reached.
                if (random() % 4 != 0) {
                    TIniRec settings = defaultSettings(folders.programFolder());
                    // Values 16 to 19 lie outside the range that check accepts. The two VAT flags
                    // are drawn independently, so both, one or neither may be set.
                    settings.Bundesland = static_cast<std::uint8_t>(random() % 20);
                    settings.UStMonatlich = random() % 3 != 0;
                    settings.UStQuartal = random() % 3 == 0;
                    settings.EUeR = random() % 2 == 0;
                    // Bilanzrecht is always set when EUeR is unset.
                    settings.Bilanzrecht = !settings.EUeR || random() % 5 == 0;
                    Bytes bytes = encodeRecord(settings);
                    // In one case in three, a single byte in the range 256 to 287 of the encoded
                    // record is overwritten.
                    if (random() % 3 == 0) bytes[256 + random() % 32] = static_cast<std::uint8_t>(random());
                    folders.writeProgramFile(std::string(entry.fileName), bytes);
                    // Skips layFile, which would otherwise remove the record just written.
                    continue;
                }
            }
            layFile(random, path, entry.layout);
        }
        // A stray file with a ".tmp." name in the data folder must not disturb any command.
        if (random() % 3 == 0) folders.writeDataFile("Raumkosten.dat.tmp.Ab12Cd", Bytes(7, 0));

        // The day is 1 to 28, the month is always written as ".0" plus 1 to 9, so only January to
        // September, and the year is 1900 to 2099.
        const std::string today = "--today=" + std::to_string(1 + random() % 28) + ".0" + std::to_string(1 + random() % 9) +
                                  "." + std::to_string(1900 + random() % 200);
        for (auto command : commandsFor(random)) {
            for (const char* format : {"table", "json", "csv"}) {
                std::vector<std::string> args = {"--format", format, today};
                args.insert(args.end(), command.begin(), command.end());
                // Each run is capped at 200 ms, so a hang, for instance on the pipe, ends that run
                // and not the whole test.
                const CliResult result = folders.run(args, std::chrono::milliseconds(200));
                const std::string what = "round " + std::to_string(round) + ": " + command.front() + " " +
                                         (command.size() > 1 ? command[1] : "") + " " + format;
                // Exit 2 allows at most one line on stderr; exit 0 requires stderr to be empty.
                EXPECT_TRUE(result.code == 0 || result.code == 2) << what << " gave " << result.code << ": " << result.err;
                if (result.code == 2) {
                    EXPECT_LE(lineCount(result.err), 1u) << what << ": " << result.err;
                } else {
                    EXPECT_EQ(result.err, "") << what;
                }
                // jsonFault returns an empty string for valid JSON. Empty output is skipped
                // because a failing command may print nothing.
                if (std::string(format) == "json" && !result.out.empty()) {
                    EXPECT_EQ(jsonFault(result.out), "") << what;
                }
                // Both streams are checked for raw control characters, so bytes taken from damaged
                // files never reach the terminal as control sequences.
                EXPECT_FALSE(hasRawControl(result.out)) << what;
                EXPECT_FALSE(hasRawControl(result.err)) << what;
            }
        }
    }
}

}  // namespace
}  // namespace solvendix::testing
