#pragma once
// Grid cells of a full register repeat the same few texts (dates, rates, status,
// kinds) thousands of times. Handing out one shared QString per distinct text
// keeps a grid of 65,000 lines small.

#include <QString>
#include <string>
#include <unordered_map>

namespace solvendix::ui {

class GridTexts {
public:
    QString operator()(const std::string& text) {
        const auto [entry, inserted] = texts_.try_emplace(text);
        if (inserted) entry->second = QString::fromStdString(text);
        return entry->second;
    }

private:
    std::unordered_map<std::string, QString> texts_;
};

}  // namespace solvendix::ui
