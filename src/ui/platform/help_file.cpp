/*
 * Parses help-file text into topics made of headings and paragraphs, loads the file from disk and
 * finds topics by keyword. parse drops a UTF-8 byte order mark, splits lines on '\n' with an
 * optional trailing '\r', and hands each line to TopicBuilder. The builder opens a topic on "@@"
 * and adds blocks to the last topic. It holds the pending paragraph, so endParagraph must run once
 * more after the last line.
 */
#include "ui/platform/help_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace solvendix::ui {
namespace {

// Only spaces and tabs count, and an all-blank string gives an empty view; for example "  Kasse\t"
// becomes "Kasse".
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Only A to Z fold, so umlauts and other non-ASCII letters must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

class TopicBuilder {
public:
    explicit TopicBuilder(std::vector<HelpTopic>& topics) : topics_(topics) {}

    // Closes the open paragraph before the new topic becomes the last one; otherwise that
    // paragraph would be attached to the new topic.
    void startTopic(std::string_view keyword) {
        endParagraph();
        topics_.push_back({std::string(trimmed(keyword)), {}});
    }
    void addLine(std::string_view line) {
        // Lines before the first "@@" line are dropped.
        if (topics_.empty()) return;
        if (trimmed(line).empty()) {
            endParagraph();
        } else if (line.starts_with("# ")) {
            endParagraph();
            topics_.back().blocks.push_back({HelpBlock::Kind::Heading, std::string(trimmed(line.substr(2)))});
        } else {
            if (!paragraph_.empty()) paragraph_ += '\n';
            paragraph_ += line;
        }
    }
    void endParagraph() {
        if (paragraph_.empty() || topics_.empty()) return;
        topics_.back().blocks.push_back({HelpBlock::Kind::Paragraph, std::move(paragraph_)});
        // Cleared explicitly because a moved-from string is not guaranteed to be empty.
        paragraph_.clear();
    }

private:
    std::vector<HelpTopic>& topics_;
    std::string paragraph_;
};

}  // namespace

std::string HelpTopic::title() const {
    for (const auto& block : blocks)
        if (block.kind == HelpBlock::Kind::Heading) return block.text;
    return keyword;
}

HelpFile HelpFile::parse(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    HelpFile file;
    TopicBuilder builder(file.topics_);
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' consumes the whole rest, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // An "@@" line with nothing after it starts a topic with an empty keyword.
        if (line.starts_with("@@"))
            builder.startTopic(line.substr(2));
        else
            builder.addLine(line);
    }
    builder.endParagraph();
    return file;
}

Expected<HelpFile> HelpFile::load(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::error_code error;
    // A missing path, or a folder, fails with "not found"; errors from the check go into error
    // instead of being thrown.
    if (!std::filesystem::is_regular_file(path, error))
        return Error{"Die Hilfe-Datei " + name + " wurde nicht gefunden."};
    std::ifstream in(path, std::ios::binary);
    const Error unreadable{"Die Hilfe-Datei " + name + " konnte nicht gelesen werden."};
    if (!in) return unreadable;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a hard stream error counts; reaching the end of the file is normal.
    if (in.bad()) return unreadable;
    return parse(text);
}

std::size_t HelpFile::find(std::string_view keyword) const {
    keyword = trimmed(keyword);
    // An exact match wins over a case-insensitive one, and among duplicate keywords the first
    // topic is returned.
    for (std::size_t i = 0; i < topics_.size(); ++i)
        if (topics_[i].keyword == keyword) return i;
    for (std::size_t i = 0; i < topics_.size(); ++i)
        if (equalIgnoringAsciiCase(topics_[i].keyword, keyword)) return i;
    return npos;
}

std::string unknownHelpKeywordMessage(std::string_view keyword) {
    return "Zum Stichwort \"" + std::string(keyword) + "\" gibt es kein Hilfe-Thema.";
}

}  // namespace solvendix::ui
