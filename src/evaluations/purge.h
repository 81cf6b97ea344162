#pragma once
// Purging old data: every settled booking up to a cut-off date is removed from
// its register and folded into the opening balance of "Knt_Stand.dat", so that
// the forecast's later balances stay as they were.
//
// The registers are handled one after the other, each under its exclusive lock
// and replaced at once (old or new content, never a mix); the opening balance,
// held under its lock for the whole purge, is written right after each register
// that changed. A failure part-way stops the purge and names the files changed
// up to then, which are purged and folded completely.

#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "store/file_wait.h"

namespace solvendix {

inline constexpr std::string_view kCutOffTooRecentMessage = "Das Datum muss mindestens 6 Monate zurück liegen!";
inline constexpr std::string_view kPurgeWarning =
    "A C H T U N G !\r\rDaten die hier gelöscht werden sind unwiederruflich gelöscht!\r\rVorgang durchführen ?";
inline constexpr std::string_view kPurgeDoneMessage = "Vorgang abgeschlossen!";

// The latest cut-off day allowed: today six calendar months earlier (the last
// day of that month when it is shorter).
int latestCutOffDay(double today);
// The day the window offers: one day before the latest allowed.
int presetCutOffDay(double today);
// The cut-off lies at least six months back (as calendar days).
bool cutOffAllowed(double cutOff, double today);

// The amount a booking with net N, VAT rate V % and discount S % leaves on the
// account after its VAT is paid: the gross less the discount less the VAT on
// the net, each step in single precision.
float adjustmentValue(double net, float vatRate, float discount);

struct PurgeResult {
    std::vector<std::string> changedFiles;  // bare names, in the order purged
};

// Purges every register of `dataFolder` (a missing one is skipped). The error
// says in German what failed and which files were changed before.
Expected<PurgeResult> purgeOldData(const std::string& dataFolder, double cutOff, FileWait& wait);

}  // namespace solvendix
