#pragma once
// Which folder the desktop program works in. The program folder holds files that
// change (settings record, password file, version record, default data folder),
// so an installed program, whose own files are read-only, works in a folder of
// its user instead of beside itself.

#include <optional>
#include <string>
#include <string_view>

#include "core/expected.h"

namespace solvendix {

// Everything the choice depends on, as the program finds it at start.
struct ProgramFolderSources {
    std::optional<std::string> option;  // --program-folder
    std::string homeVariable;           // SOLVENDIX_HOME, empty when not set
    std::string executable;             // the running program's own file, empty when unknown
    std::string packageData;            // where an installation keeps its defaults, relative to the program's folder
    std::string xdgDataHome;            // XDG_DATA_HOME, empty when not set
    std::string home;                   // HOME, empty when not set
};

// The per-user program folder's name inside the user's data folder.
inline constexpr std::string_view kPerUserFolderName = "solvendix";

// The folder to work in; empty means the current folder. Order: the option, then
// SOLVENDIX_HOME, then, for a program that runs from an installation (its package
// data with the default password file lies at `packageData` beside it), the
// per-user folder $XDG_DATA_HOME/solvendix (else ~/.local/share/solvendix). A
// missing per-user folder is created whole from the package's help file and
// default password file; one that exists is used as it is. A program run from its
// build folder or from a prepared program folder works in the current folder.
Expected<std::string> chooseProgramFolder(const ProgramFolderSources& sources);

}  // namespace solvendix
