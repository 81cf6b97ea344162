#pragma once
// What every command gets: the program folder and the data folder lookup, the
// clock, the output format and streams, the wait for busy files, and the two
// ways to fail (wrong usage, a data problem).

#include <ostream>
#include <string>
#include <string_view>

#include "cli/output.h"
#include "core/clock.h"
#include "core/expected.h"
#include "core/record_codec.h"
#include "evaluations/record_catalog.h"
#include "store/file_wait.h"
#include "store/settings.h"

namespace solvendix::cli {

struct Context {
    std::string_view command;   // the name the command was called by
    std::string programFolder;  // as given; "." for the current folder
    const Clock& clock;
    OutputFormat format;
    std::ostream& out;
    std::ostream& err;
    FileWait& fileWait;

    double today() const { return clock.today(); }

    // The settings record "Solvendix.ini" of the program folder; a missing or
    // damaged file is an error naming it.
    Expected<TIniRec> settings() const;
    // The whole settings file as stored (for checking it).
    Expected<Bytes> settingsBytes() const;
    // The data folder as the program finds it: `Datenverzeichnis` of the
    // settings record, with a separator appended. A relative path counts from the
    // program folder, because the program runs with that as its current folder.
    // An empty `Datenverzeichnis` or a folder that is not there is an error:
    // every file would look missing and every list empty.
    Expected<std::string> dataFolder() const;
    // The data folder of a settings record, without a separator at the end.
    std::string dataFolderPath(const TIniRec& settings) const;
    // The full path of a file of the catalogue, in the program or the data folder.
    Expected<std::string> pathOf(const CatalogEntry& entry) const;

    // Writes the result in the chosen format (see writeResult).
    void print(const std::function<Json()>& json, const std::function<TextTable()>& table) const;

    // Prints the message and the usage text on the error stream; returns 1.
    int usageError(std::string_view message) const;
    // Prints the problem as one line on the error stream; returns 2.
    int dataProblem(const Error& error) const;
};

// Prints the message and the usage text on `err`; returns 1.
int reportUsageError(std::ostream& err, std::string_view message);

// The message on one line: the line breaks of the program's messages become blanks.
std::string oneLine(std::string_view message);

}  // namespace solvendix::cli
