#pragma once
// Reading printed pages back in tests: the texts of one line, left to right.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "printing/printed_page.h"

namespace solvendix::printing::testing {

// "x:text" for every text whose top is at `y`, in order of x.
inline std::vector<std::string> lineAt(const PrintedPage& page, int y) {
    std::vector<PrintedText> found;
    for (const PrintedText& t : page.texts)
        if (t.y == y) found.push_back(t);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    std::vector<std::string> line;
    for (const PrintedText& t : found) line.push_back(std::to_string(t.x) + ":" + t.text);
    return line;
}

// The y positions that carry text, top to bottom.
inline std::vector<int> linePositions(const PrintedPage& page) {
    std::set<int> ys;
    for (const PrintedText& t : page.texts) ys.insert(t.y);
    return {ys.begin(), ys.end()};
}

inline const PrintedText* textAt(const PrintedPage& page, int x, int y) {
    for (const PrintedText& t : page.texts)
        if (t.x == x && t.y == y) return &t;
    return nullptr;
}

}  // namespace solvendix::printing::testing
