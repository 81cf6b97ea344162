#pragma once
// The core's texts are UTF-8; Qt's are QString.

#include <QString>
#include <string_view>

namespace solvendix::ui {

inline QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace solvendix::ui
