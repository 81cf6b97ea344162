#pragma once
// Message boxes carry a help context number; F1 in the box opens the help topic
// the number stands for.
//
//     platform.showMessage(this, MessageKind::Confirmation, question, MessageButtons::YesNo,
//                          kDeleteLineHelpContext);

#include <QString>

namespace solvendix::ui {

inline constexpr int kNoHelpContext = 0;
// The opening account balance refused for lying after the first booking.
inline constexpr int kAccountBalanceHelpContext = 100;
// The question before a line of a register, the cash book or the tax register is deleted.
inline constexpr int kDeleteLineHelpContext = 101;

// The keyword of the help topic of a context; empty for a context without one.
QString helpKeywordOfContext(int helpContext);

}  // namespace solvendix::ui
