/*
 * German messages shown while printing: the question when no printer is set up, the failure to
 * start a print job, the PDF save dialog's title and filter, and the notice that a PDF was not
 * written.
 */
#pragma once
// What the program says while printing.

#include <string>
#include <string_view>

namespace solvendix::printing {

inline constexpr std::string_view kNoPrinterQuestion =
    "Es ist kein Drucker eingerichtet.\rSoll der Ausdruck stattdessen als PDF-Datei gespeichert werden?";
inline constexpr std::string_view kPrintNotStartedMessage =
    "Der Ausdruck konnte nicht gestartet werden.\rBitte prüfen Sie den Drucker.";
inline constexpr std::string_view kPdfSaveTitle = "als PDF speichern";
inline constexpr std::string_view kPdfFilter = "PDF-Dateien (*.pdf)";

inline std::string pdfNotWrittenMessage(const std::string& path) {
    // The path stands on a line of its own, between the \r breaks.
    return "Die PDF-Datei\r" + path + "\rkonnte nicht geschrieben werden. Es wurde nichts gespeichert.";
}

}  // namespace solvendix::printing
