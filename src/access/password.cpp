/*
 * Reads, writes and checks "PZF.dat" and the password encoding; stored passwords are never
 * decoded, and a typed one is encoded and compared as text.
 */
#include "access/password.h"

#include "core/cp1252.h"
#include "store/record_file.h"
#include "store/settings.h"

namespace solvendix {

std::string Codierung_F(std::string_view text) {
    std::string encoded;
    // Example: a character with code 65 gives 22 * 65 + 1 = 1431, so it contributes "1431"; each
    // character gives 2 to 4 digits (at most 5611).
    for (const char c : utf8ToCp1252(text)) encoded += std::to_string(22 * static_cast<unsigned char>(c) + 1);
    // The cut keeps the result within the 255-character string fields of the record.
    if (encoded.size() > 255) encoded.resize(255);
    return encoded;
}

TPasswortRec defaultPasswordRecord() {
    TPasswortRec record;
    record.Vollzugriff = false;
    record.VollPasswort = Codierung_F(kDefaultFullAccessPassword);
    record.ProgPasswortAktiv = false;
    record.ProgPasswort = Codierung_F(kDefaultProgramPassword);
    return record;
}

Status PasswortFile_neu(std::string_view programFolder) {
    return writePasswordRecord(programFolder, defaultPasswordRecord());
}

bool passwordFileExists(std::string_view programFolder) {
    return fileExists(pathIn(programFolder, kPasswordFileName));
}

Expected<TPasswortRec> readPasswordRecord(std::string_view programFolder) {
    const std::string path = pathIn(programFolder, kPasswordFileName);
    auto bytes = readWholeFile(path);
    if (!bytes) return bytes.error();
    // A longer file is accepted; only its first 514 bytes are decoded.
    if (bytes->size() < TPasswortRec::kSize)
        return Error{"Die Passwort-Datei " + path + " ist beschädigt (zu kurz)."};
    return decodeRecord<TPasswortRec>(ByteView(*bytes).first(TPasswortRec::kSize));
}

Status writePasswordRecord(std::string_view programFolder, const TPasswortRec& record) {
    return writeWholeFile(pathIn(programFolder, kPasswordFileName), encodeRecord(record));
}

bool passwordMatches(std::string_view typed, std::string_view storedEncoding) {
    return Codierung_F(typed) == storedEncoding;
}

PasswordChange changePassword(std::string& storedEncoding, std::string_view current, std::string_view newPassword,
                              std::string_view repetition) {
    // On either failure `storedEncoding` stays as it was; a wrong current password is reported
    // even when the repetition also differs.
    if (!passwordMatches(current, storedEncoding)) return PasswordChange::CurrentWrong;
    if (newPassword != repetition) return PasswordChange::RepetitionDiffers;
    storedEncoding = Codierung_F(newPassword);
    return PasswordChange::Changed;
}

}  // namespace solvendix
