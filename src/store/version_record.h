#pragma once
// "Version.dat": which program version last ran from the program folder.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/expected.h"
#include "core/record_codec.h"

namespace solvendix {

inline constexpr std::string_view kVersionFileName = "Version.dat";
inline constexpr std::string_view kVersionText = "Version 1.0";
// The program file whose time stamp the version record keeps.
inline constexpr std::string_view kProgramFileName = "solvendix";

struct TVersionRec {
    std::string VersionText;
    std::int32_t ExeZeit = 0;
    std::string StartVerzeichnis;

    static constexpr std::size_t kSize = 232;
    static constexpr std::string_view kTypeName = "TVersionRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"VersionText", 0, FieldKind::String, 20}, r.VersionText);
        v(FieldInfo{"ExeZeit", 24, FieldKind::Int32}, r.ExeZeit);
        v(FieldInfo{"StartVerzeichnis", 28, FieldKind::String, 200}, r.StartVerzeichnis);
    }
};

// The packed date-time of a file (date in the high 16 bits, time in the low 16
// bits, two-second steps); 0 when the file is missing.
std::int32_t packedFileTime(const std::string& path);

// Creates the record when missing; rewrites it when its version differs and the
// program file is newer than the time it holds. Returns the record as it now is.
Expected<TVersionRec> updateVersionRecord(std::string_view programFolder, std::string_view versionText);

}  // namespace solvendix
