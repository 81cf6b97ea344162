#pragma once
// Message texts are written with "\r" as the line break; the screen needs "\n".

#include <QString>

namespace solvendix::ui {

inline QString displayedMessageText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace solvendix::ui
