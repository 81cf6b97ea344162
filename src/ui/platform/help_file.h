#pragma once
// The help file "Solvendix.hlp": UTF-8 text made of topics.
//
//     @@ Kasse                  <- starts the topic with the keyword "Kasse"
//     # Kasse / Bargeld         <- a heading
//     First paragraph, which     <- lines up to a blank line form one paragraph;
//     may span lines.               their line breaks are kept
//
//     Second paragraph.
//     @@ Kredit                 <- the next topic
//
// Lines before the first "@@" line are ignored. Keywords are found exactly, or
// else ignoring the case of ASCII letters. (Qt-free.)

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"

namespace solvendix::ui {

struct HelpBlock {
    enum class Kind { Heading, Paragraph };
    Kind kind;
    std::string text;  // a paragraph's lines joined with '\n'
    friend bool operator==(const HelpBlock&, const HelpBlock&) = default;
};

struct HelpTopic {
    std::string keyword;
    std::vector<HelpBlock> blocks;

    // The first heading, or the keyword when the topic has none.
    std::string title() const;
};

class HelpFile {
public:
    static HelpFile parse(std::string_view text);
    // Fails with "Die Hilfe-Datei <name> wurde nicht gefunden." (or "... konnte
    // nicht gelesen werden.") naming the file without its folder.
    static Expected<HelpFile> load(const std::string& path);

    const std::vector<HelpTopic>& topics() const { return topics_; }
    // Position of the keyword's topic in topics(), or npos.
    std::size_t find(std::string_view keyword) const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::vector<HelpTopic> topics_;
};

// "Zum Stichwort "<keyword>" gibt es kein Hilfe-Thema."
std::string unknownHelpKeywordMessage(std::string_view keyword);

}  // namespace solvendix::ui
