#pragma once
// Moving the data folder: every file of the old folder goes to the new one as a
// whole or not at all.
//
// Every file is locked exclusively (another workstation saving meanwhile waits
// instead of writing into a file being moved away), copied beside its place in
// the new folder, synced and compared. Only when every copy is complete are the
// copies put in place and the settings switched to the new folder; only then
// are the old files removed. If anything fails before the switch, the copies
// are removed again and the old folder and the settings stay as they were.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "store/file_wait.h"

namespace solvendix {

// The two texts name the same folder once both end with a separator (letter case counts).
bool sameFolderText(std::string_view a, std::string_view b);
// Both paths lead to one existing folder, however they are spelt (letter case on
// a file system that ignores it, symbolic links, "..").
bool sameFolderIdentity(const std::string& a, const std::string& b);
// The folder holds no entry at all (but for "." and "..").
bool folderIsEmpty(const std::string& folder);
// The folder exists and holds something to move.
bool folderHasEntries(const std::string& folder);

struct FolderMove {
    std::vector<std::string> moved;       // names of the files now in the new folder
    std::vector<std::string> leftBehind;  // entries that are no files (sub-folders, devices)
    std::vector<std::string> notRemoved;  // copied, but the old file could not be removed
};

// Moves every file of `oldFolder` into `newFolder` (a file of the same name there
// is replaced) and calls `switchFolder` once every file is in place; the old
// files are removed only when it succeeds. Files whose identity equals one of
// `keep` (the program's own records when the data lay in the program folder)
// are neither moved nor touched. A failure names the file and the reason in
// German; the old folder and the settings are then unchanged.
Expected<FolderMove> moveDataFiles(const std::string& oldFolder, const std::string& newFolder, FileWait& wait,
                                   const std::function<Status()>& switchFolder,
                                   const std::vector<std::string>& keep = {});

// Stores `dataFolder` as `Datenverzeichnis`, the other settings as they are stored.
Status storeDataFolder(std::string_view programFolder, const std::string& dataFolder);

// Moving the data is worth offering: the new folder is another one and the old
// one holds something.
bool offersDataMove(const std::string& oldFolder, const std::string& newFolder);

// Moves the program's data files from `oldFolder` to `newFolder` and stores the
// new folder in its settings (see moveDataFiles). The program's own record
// files stay where they are, even when the data lay beside them.
Expected<FolderMove> relocateDataFolder(std::string_view programFolder, const std::string& oldFolder,
                                        const std::string& newFolder, FileWait& wait);

// The folder as it is stored: trailing separators dropped (but for the root), a
// relative path taken from the program folder.
std::string dataFolderToStore(std::string_view programFolder, std::string_view typed);

}  // namespace solvendix
