#pragma once
// The password file "PZF.dat" (program folder, one 514-byte record) and the
// password encoding.

#include <string>
#include <string_view>

#include "core/expected.h"
#include "core/record_codec.h"

namespace solvendix {

inline constexpr std::string_view kPasswordFileName = "PZF.dat";
inline constexpr std::string_view kDefaultFullAccessPassword = "58kRTe";
inline constexpr std::string_view kDefaultProgramPassword = "2469";
inline constexpr std::string_view kMasterResetCode = "qk57tr42";
inline constexpr std::size_t kPasswordFieldLength = 10;

struct TPasswortRec {
    bool Vollzugriff = false;
    std::string VollPasswort;
    bool ProgPasswortAktiv = false;
    std::string ProgPasswort;

    static constexpr std::size_t kSize = 514;
    static constexpr std::string_view kTypeName = "TPasswortRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"Vollzugriff", 0, FieldKind::Bool}, r.Vollzugriff);
        v(FieldInfo{"VollPasswort", 1, FieldKind::String, 255}, r.VollPasswort);
        v(FieldInfo{"ProgPasswortAktiv", 257, FieldKind::Bool}, r.ProgPasswortAktiv);
        v(FieldInfo{"ProgPasswort", 258, FieldKind::String, 255}, r.ProgPasswort);
    }
};

// Codierung_F: for each character (Windows-1252 code c) the decimal digits of
// 22 * c + 1, without separators, cut to 255 characters.
std::string Codierung_F(std::string_view text);

// The defaults written by PasswortFile_neu.
TPasswortRec defaultPasswordRecord();
// PasswortFile_neu: writes "PZF.dat" anew with the defaults.
Status PasswortFile_neu(std::string_view programFolder);

bool passwordFileExists(std::string_view programFolder);
Expected<TPasswortRec> readPasswordRecord(std::string_view programFolder);
Status writePasswordRecord(std::string_view programFolder, const TPasswortRec& record);

// Whether a typed password matches a stored encoding.
bool passwordMatches(std::string_view typed, std::string_view storedEncoding);

// The outcome of a password change window.
enum class PasswordChange { Changed, CurrentWrong, RepetitionDiffers };
// Checks the current password against `storedEncoding` and the two new entries
// against each other; on success `storedEncoding` takes the new encoding.
PasswordChange changePassword(std::string& storedEncoding, std::string_view current, std::string_view newPassword,
                              std::string_view repetition);

}  // namespace solvendix
