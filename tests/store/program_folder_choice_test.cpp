/*
 * Checks chooseProgramFolder, which picks the folder the program works in from a command-line
 * option, a home variable, the program's own location and the per-user data folders. Each
 * parameterized case lays out a fake installation and user folder under a temporary root, builds
 * the sources from it, and compares the chosen path or the error text. It then checks the side
 * effects: a newly made per-user folder holds exactly the two package defaults with owner-only
 * permissions, and no other folder or leftover appears.
 */
#include "store/program_folder_choice.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "support/temp_folder.h"

namespace solvendix {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const Bytes kPasswordDefaults{1, 2, 3, 4};
const Bytes kHelpText{'@', '@', ' ', 'x', '\n'};

enum class Program { Installed, BuildTree, PreparedFolder, BesideDataWithoutPasswordFile, Unknown };
enum class UserFolder { Missing, Existing, IsAFile, ParentIsAFile };

struct Case {
    const char* name;
    std::optional<std::string> option;
    std::string homeVariable;
    Program program;
    std::string xdgDataHome;  // "@" stands for the case's temporary folder
    bool homeSet;
    UserFolder userFolder;
    std::string expected;      // "@" as above; empty: the current folder
    bool expectFilled;         // the expected folder got the package's defaults
    std::string expectedError;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string placed(const std::string& text, const std::string& root) {
    // Only a leading @ is replaced: with root /tmp/r, "@/xdg" becomes /tmp/r/xdg, while "xdg" and
    // "" stay as they are, so an empty expected path still means the current folder.
    return text.rfind('@', 0) == 0 ? root + text.substr(1) : text;
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    // Parent folders are made first; in the ParentIsAFile layout this is what creates home before
    // .local is written there as a file.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Lays out the program's own files as the case has them and returns the program's path.
std::string layOutProgram(Program program, const std::string& root) {
    switch (program) {
    // Paired with the relative path ../share/solvendix in the sources, the program in usr/bin
    // finds PZF.dat and Solvendix.hlp in usr/share/solvendix; a newly filled per-user folder is
    // later expected to hold copies of exactly these two files.
    case Program::Installed:
        writeFile(root + "/usr/share/solvendix/PZF.dat", kPasswordDefaults);
        writeFile(root + "/usr/share/solvendix/Solvendix.hlp", kHelpText);
        writeFile(root + "/usr/bin/solvendix", {});
        return root + "/usr/bin/solvendix";
    case Program::BuildTree:
        writeFile(root + "/build/src/solvendix", {});
        return root + "/build/src/solvendix";
    case Program::PreparedFolder:
        writeFile(root + "/prog/PZF.dat", kPasswordDefaults);
        writeFile(root + "/prog/solvendix", {});
        return root + "/prog/solvendix";
    // Only the help text lies beside the program here; without PZF.dat the layout is not taken for
    // an installation.
    case Program::BesideDataWithoutPasswordFile:
        writeFile(root + "/opt/share/solvendix/Solvendix.hlp", kHelpText);
        writeFile(root + "/opt/bin/solvendix", {});
        return root + "/opt/bin/solvendix";
    case Program::Unknown:
        return {};
    }
    return {};
}

void layOutUserFolder(UserFolder userFolder, const std::string& root) {
    const std::string shared = root + "/home/.local/share";
    if (userFolder == UserFolder::Existing) writeFile(shared + "/solvendix/Eigenes.txt", {'x'});
    if (userFolder == UserFolder::IsAFile) writeFile(shared + "/solvendix", {'x'});
    if (userFolder == UserFolder::ParentIsAFile) writeFile(root + "/home/.local", {'x'});
    // home must exist as a folder in every layout except ParentIsAFile, where writing .local as a
    // file has already made it.
    if (userFolder != UserFolder::ParentIsAFile) fs::create_directories(root + "/home");
}

const Case kCases[] = {
    {"option wins over everything", "/a", "/b", Program::Installed, "", true, UserFolder::Missing, "/a", false, ""},
    {"SOLVENDIX_HOME without option", std::nullopt, "/b", Program::Installed, "", true, UserFolder::Missing, "/b",
     false, ""},
    {"build tree: current folder", std::nullopt, "", Program::BuildTree, "", true, UserFolder::Missing, "", false, ""},
    {"prepared program folder: current folder", std::nullopt, "", Program::PreparedFolder, "", true,
     UserFolder::Missing, "", false, ""},
    {"data beside without password file is no installation", std::nullopt, "", Program::BesideDataWithoutPasswordFile,
     "", true, UserFolder::Missing, "", false, ""},
    {"own path unknown: current folder", std::nullopt, "", Program::Unknown, "", true, UserFolder::Missing, "", false,
     ""},
    {"installed, first start: filled per-user folder", std::nullopt, "", Program::Installed, "", true,
     UserFolder::Missing, "@/home/.local/share/solvendix", true, ""},
    {"installed with XDG_DATA_HOME", std::nullopt, "", Program::Installed, "@/xdg", true, UserFolder::Missing,
     "@/xdg/solvendix", true, ""},
    {"relative XDG_DATA_HOME is ignored", std::nullopt, "", Program::Installed, "xdg", true, UserFolder::Missing,
     "@/home/.local/share/solvendix", true, ""},
    {"installed, existing per-user folder used as it is", std::nullopt, "", Program::Installed, "", true,
     UserFolder::Existing, "@/home/.local/share/solvendix", false, ""},
    {"installed without HOME", std::nullopt, "", Program::Installed, "", false, UserFolder::Missing, "", false,
     "Der persönliche Programmordner ist unbekannt: weder HOME noch XDG_DATA_HOME ist gesetzt."},
    {"per-user folder is a file", std::nullopt, "", Program::Installed, "", true, UserFolder::IsAFile, "", false,
     "/home/.local/share/solvendix kann nicht angelegt werden"},
    {"folder above the per-user folder is a file", std::nullopt, "", Program::Installed, "", true,
     UserFolder::ParentIsAFile, "", false, "/home/.local/share/solvendix kann nicht angelegt werden"},
};

class ProgramFolderChoice : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramFolderChoice, FollowsOptionEnvironmentAndInstallation) {
    const Case& c = GetParam();
    TempFolder temp;
    const std::string root = temp.path();
    // HOME is the root's home folder, or empty when the case has it unset; the xdg value goes
    // through placed, so only an entry starting with @ becomes an absolute path.
    ProgramFolderSources sources{c.option, c.homeVariable, layOutProgram(c.program, root), "../share/solvendix",
                                 placed(c.xdgDataHome, root), c.homeSet ? root + "/home" : ""};
    layOutUserFolder(c.userFolder, root);

    const auto chosen = chooseProgramFolder(sources);
    if (!c.expectedError.empty()) {
        ASSERT_FALSE(chosen);
        EXPECT_NE(chosen.error().message.find(c.expectedError), std::string::npos) << chosen.error().message;
    } else {
        ASSERT_TRUE(chosen) << chosen.error().message;
        EXPECT_EQ(*chosen, placed(c.expected, root));
    }

    // The defaults arrive whole, nothing else does, and no half-made folder stays behind.
    const fs::path userFolder = placed(c.xdgDataHome, root).rfind('/', 0) == 0
                                    ? fs::path(placed(c.xdgDataHome, root)) / "solvendix"
                                    : fs::path(root) / "home/.local/share/solvendix";
    // The per-user folder is worked out as the chooser should find it: an absolute XDG_DATA_HOME
    // gives its solvendix subfolder, anything else the default under home/.local/share. Exactly
    // two entries and permissions 0700 show that only the defaults were copied.
    if (c.expectFilled) {
        EXPECT_EQ(readFile(userFolder / "PZF.dat"), kPasswordDefaults);
        EXPECT_EQ(readFile(userFolder / "Solvendix.hlp"), kHelpText);
        EXPECT_EQ(std::distance(fs::directory_iterator(userFolder), {}), 2);
        EXPECT_EQ(fs::status(userFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    } else if (c.userFolder == UserFolder::Missing) {
        EXPECT_FALSE(fs::exists(userFolder));
    } else if (c.userFolder == UserFolder::Existing) {
        EXPECT_FALSE(fs::exists(userFolder / "PZF.dat"));
        EXPECT_TRUE(fs::exists(userFolder / "Eigenes.txt"));
    }
    // Every entry beside the per-user folder must be named solvendix, which catches any temporary
    // folder left from filling it; when the parent is missing or is a file, as in ParentIsAFile,
    // there is nothing to look at.
    if (fs::is_directory(userFolder.parent_path())) {
        for (const auto& entry : fs::directory_iterator(userFolder.parent_path()))
            EXPECT_EQ(entry.path().filename(), "solvendix") << "left behind: " << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFolderChoice, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes _, e.g. "installed with XDG_DATA_HOME"
                             // becomes installed_with_XDG_DATA_HOME; the cast keeps isalnum
                             // defined for bytes above 127.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
}  // namespace solvendix
