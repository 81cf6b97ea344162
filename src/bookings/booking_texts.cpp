/*
 * Builds the two booking messages that carry a file path; "\r" breaks their lines like the other
 * program texts.
 */
#include "bookings/booking_texts.h"

namespace solvendix {

// The capacity appears as a plain decimal number.
std::string fileFullMessage(const std::string& path, std::size_t capacity) {
    return "Die Datei " + path + " ist voll:\rsie nimmt höchstens " + std::to_string(capacity) +
           " Einträge auf.\rDer Eintrag wurde nicht gespeichert.";
}

std::string changedElsewhereMessage(const std::string& path) {
    return "Die Daten in der Datei " + path +
           " wurden inzwischen an einem anderen Arbeitsplatz geändert.\rEs wurde nichts gespeichert; "
           "die Anzeige zeigt jetzt den aktuellen Stand.\rBitte prüfen Sie die Zeile und wiederholen Sie den Vorgang.";
}

}  // namespace solvendix
