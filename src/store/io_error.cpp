/*
 * Maps errno values to German reasons for the user. ioError prefixes the reason with the file's
 * path, and the two are separated by a \r line break.
 */
#include "store/io_error.h"

#include <cerrno>

namespace solvendix {

std::string describeErrno(int errorNumber) {
    switch (errorNumber) {
        case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
        // EACCES and EPERM share one text, as do EMFILE and ENFILE below, since the user can act
        // on them alike.
        case EACCES:
        case EPERM: return "Zugriff verweigert";
        case ENOSPC: return "Nicht genügend Speicherplatz auf dem Datenträger";
        case EROFS: return "Der Datenträger ist schreibgeschützt";
        case EISDIR: return "Ein Verzeichnis ist keine Datei";
        case ENOTDIR: return "Ein Teil des Pfades ist kein Verzeichnis";
        case EEXIST: return "Die Datei existiert bereits";
        case EMFILE:
        case ENFILE: return "Zu viele geöffnete Dateien";
        case EIO: return "Lese- oder Schreibfehler des Datenträgers";
        case EXDEV: return "Verschieben zwischen Datenträgern nicht möglich";
        case ENAMETOOLONG: return "Dateiname zu lang";
        case EDQUOT: return "Speicherkontingent überschritten";
        case EFBIG: return "Die Datei ist zu groß";
        case ELOOP: return "Zu viele symbolische Verknüpfungen";
        case ENXIO: return "Kein Gerät zu dieser Datei";
        case ENOLCK: return "Keine Dateisperren verfügbar";
        case EINVAL: return "Ungültiges Argument";
        case EOPNOTSUPP: return "Vorgang nicht unterstützt";
        // Any unlisted number still shows as "Systemfehler" followed by its value, so the cause
        // stays visible.
        default: return "Systemfehler " + std::to_string(errorNumber);
    }
}

Error ioError(const std::string& path, int errorNumber) {
    return Error{"Ein-/Ausgabefehler bei Datei " + path + ":\r" + describeErrno(errorNumber)};
}

}  // namespace solvendix
