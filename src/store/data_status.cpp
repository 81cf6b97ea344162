/*
 * Finds the newest modification time among the data folder's regular files whose names end in
 * ".dat", in any letter case, and formats it as local date and time to the minute. Names come from
 * listFolder, and each candidate is checked with stat.
 */
#include "store/data_status.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "store/folder_listing.h"
#include "store/io_error.h"
#include "store/settings.h"

namespace solvendix {
namespace {

bool hasRecordFileExtension(std::string_view name) {
    constexpr std::string_view kExtension = ".dat";
    // A name that is only ".dat" has no stem and does not count.
    if (name.size() <= kExtension.size()) return false;
    const std::string_view end = name.substr(name.size() - kExtension.size());
    for (std::size_t i = 0; i < kExtension.size(); ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(end[i]))) != kExtension[i]) return false;
    return true;
}

DataChange localMinute(std::time_t moment) {
    std::tm local{};
    ::localtime_r(&moment, &local);
    char date[32];
    char time[16];
    // tm_mon counts from 0 and tm_year from 1900, so tm_mon 0 prints as "01".
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour, local.tm_min);
    return {date, time};
}

}  // namespace

Expected<std::optional<DataChange>> latestDataChange(const std::string& dataFolder) {
    const FolderListing listing = listFolder(dataFolder);
    // Only a folder that cannot be opened is an error; when reading stops early, the names read
    // until then are still used.
    if (!listing.opened)
        return Error{"Das Datenverzeichnis " + dataFolder + " kann nicht gelesen werden:\r" +
                     describeErrno(listing.error)};
    std::optional<std::time_t> latest;
    for (const std::string& name : listing.names) {
        if (!hasRecordFileExtension(name)) continue;
        struct stat info {};
        // A file removed meanwhile, or a folder of that name, tells nothing about the data.
        if (::stat(pathIn(dataFolder, name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (!latest || info.st_mtime > *latest) latest = info.st_mtime;
    }
    // No ".dat" file gives an empty optional, not an error.
    if (!latest) return std::optional<DataChange>{};
    return std::optional<DataChange>{localMinute(*latest)};
}

}  // namespace solvendix
