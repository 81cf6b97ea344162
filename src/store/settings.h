#pragma once
// The settings record "Solvendix.ini": one 288-byte record in the program folder.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/expected.h"
#include "core/record_codec.h"

namespace solvendix {

inline constexpr std::string_view kSettingsFileName = "Solvendix.ini";
inline constexpr std::string_view kDefaultDataFolderName = "SolvendixDaten";
inline constexpr char kPathSeparator = '/';

struct TIniRec {
    std::string Datenverzeichnis;
    std::uint8_t Bundesland = 0;
    std::string Dispositionskredit = "0,00";
    std::string MwStRegulaer = "0,00";
    std::string MwStErmaessigt = "0,00";
    std::uint8_t Wochenbeginn = 2;
    bool UStMonatlich = true;
    bool UStQuartal = false;
    bool UStJaehrlich = false;
    bool Bilanzrecht = true;
    bool EUeR = false;
    bool Dauerfrist = true;
    bool DruckDialog = true;

    static constexpr std::size_t kSize = 288;
    static constexpr std::string_view kTypeName = "TIniRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"Datenverzeichnis", 0, FieldKind::String, 255}, r.Datenverzeichnis);
        v(FieldInfo{"Bundesland", 256, FieldKind::UInt8}, r.Bundesland);
        v(FieldInfo{"Dispositionskredit", 257, FieldKind::String, 10}, r.Dispositionskredit);
        v(FieldInfo{"MwStRegulaer", 268, FieldKind::String, 5}, r.MwStRegulaer);
        v(FieldInfo{"MwStErmaessigt", 274, FieldKind::String, 5}, r.MwStErmaessigt);
        v(FieldInfo{"Wochenbeginn", 280, FieldKind::UInt8}, r.Wochenbeginn);
        v(FieldInfo{"UStMonatlich", 281, FieldKind::Bool}, r.UStMonatlich);
        v(FieldInfo{"UStQuartal", 282, FieldKind::Bool}, r.UStQuartal);
        v(FieldInfo{"UStJaehrlich", 283, FieldKind::Bool}, r.UStJaehrlich);
        v(FieldInfo{"Bilanzrecht", 284, FieldKind::Bool}, r.Bilanzrecht);
        v(FieldInfo{"EUeR", 285, FieldKind::Bool}, r.EUeR);
        v(FieldInfo{"Dauerfrist", 286, FieldKind::Bool}, r.Dauerfrist);
        v(FieldInfo{"DruckDialog", 287, FieldKind::Bool}, r.DruckDialog);
    }
};

// The federal states in the order of `Bundesland`.
extern const std::array<std::string_view, 16> kFederalStates;
// The weekdays in the order of `Wochenbeginn` (the list begins with Saturday).
extern const std::array<std::string_view, 7> kWeekdays;

// Joins a folder and a file name.
std::string pathIn(std::string_view folder, std::string_view fileName);

// The defaults, with the data folder inside `programFolder`.
TIniRec defaultSettings(std::string_view programFolder);

// Whether `Datenverzeichnis` can hold the folder unchanged: every character must
// exist in Windows-1252 and the encoded path must fit the field's 255 characters.
// Otherwise the stored path would name another folder; the error says why.
Status storableDataFolder(std::string_view dataFolder);

// The fault of a stored data folder that no file action may use: empty, or
// holding a NUL byte (which would cut the path short); none when usable.
std::optional<std::string> storedDataFolderFault(std::string_view dataFolder);

// Ini_File_erstellen: writes the defaults to "Solvendix.ini" in `programFolder`,
// replacing any file of that name. A program folder whose data folder path the
// record cannot hold is refused (nothing is written).
Status Ini_File_erstellen(std::string_view programFolder);

// Reads the record; a file of the wrong size is refused.
Expected<TIniRec> readSettings(std::string_view programFolder);
// Writes the record back (the file keeps its single record); refused like
// Ini_File_erstellen when the data folder cannot be stored unchanged.
Status writeSettings(std::string_view programFolder, const TIniRec& settings);

// VZ_lesen: the data folder with a separator appended, ready for a file name.
// A stored folder with a fault (see storedDataFolderFault) is an error.
Expected<std::string> VZ_lesen(std::string_view programFolder);
// The same for a settings record already read.
std::string dataFolderOf(const TIniRec& settings);

// The folder check: true when the path is a folder the program can change into.
bool folderCheck(std::string_view path);

// The text the parameter window stores for an amount or rate field: converted to a
// number and formatted "#0.00", cut to `maxChars`.
Expected<std::string> settingsAmountText(std::string_view typed, std::size_t maxChars);
// The overdraft limit must fit its ten characters; a longer text is refused
// instead of being stored cut.
Expected<std::string> overdraftText(std::string_view typed);

// The data folder of a settings record already read, as VZ_lesen gives it; a
// stored folder with a fault is an error naming the settings file.
Expected<std::string> checkedDataFolder(const TIniRec& settings, std::string_view programFolder);

// The settings read once with their data folder checked, for an action that
// needs both.
struct SettingsAndFolder {
    TIniRec settings;
    std::string dataFolder;
};
Expected<SettingsAndFolder> readSettingsAndFolder(std::string_view programFolder);

}  // namespace solvendix
