/*
 * Keeps the version record in the program folder in step with the program file. packedFileTime
 * turns a file's modification time into a packed 32-bit date and time. updateVersionRecord
 * compares that time and the version text with the stored record, then creates, rewrites or keeps
 * the record.
 */
#include "store/version_record.h"

#include <sys/stat.h>

#include <ctime>

#include "store/record_file.h"
#include "store/settings.h"

namespace solvendix {

std::int32_t packedFileTime(const std::string& path) {
    struct stat info {};
    // A failed stat returns 0, so a missing program file counts as older than any stored time.
    if (::stat(path.c_str(), &info) != 0) return 0;
    std::tm local{};
    const std::time_t modified = info.st_mtime;
    localtime_r(&modified, &local);
    // Years count from 1980 from bit 9 up, the month 1 to 12 sits in bits 5 to 8 and the day in
    // bits 0 to 4; 15 March 2024 gives (44<<9)|(3<<5)|15 = 22639.
    const auto date = static_cast<std::uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // Seconds are halved to fit five bits; 14:37:59 gives (14<<11)|(37<<5)|29 = 29885.
    const auto time = static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return static_cast<std::int32_t>((date << 16) | (time & 0xFFFF));
}

Expected<TVersionRec> updateVersionRecord(std::string_view programFolder, std::string_view versionText) {
    const std::string path = pathIn(programFolder, kVersionFileName);
    TVersionRec current{std::string(versionText), packedFileTime(pathIn(programFolder, kProgramFileName)),
                        std::string(programFolder)};
    if (nothingAt(path)) {
        if (auto status = writeWholeFile(path, encodeRecord(current)); !status) return status.error();
        return current;
    }
    auto bytes = readWholeFile(path);
    if (!bytes) return bytes.error();
    // Only the first kSize bytes are decoded below, so trailing bytes are ignored while a shorter
    // file is an error.
    if (bytes->size() < TVersionRec::kSize)
        return Error{"Die Versionsdatei " + path + " ist beschädigt (zu kurz)."};
    const auto stored = decodeRecord<TVersionRec>(ByteView(*bytes).first(TVersionRec::kSize));
    // Both conditions must hold: a different text with a stored time equal to or newer than the
    // program file keeps the stored record.
    if (stored.VersionText != current.VersionText && stored.ExeZeit < current.ExeZeit) {
        if (auto status = writeWholeFile(path, encodeRecord(current)); !status) return status.error();
        return current;
    }
    return stored;
}

}  // namespace solvendix
