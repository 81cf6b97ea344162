/*
 * Maps message-box help context numbers to help keywords; unknown numbers, including
 * kNoHelpContext, give an empty string.
 */
#include "ui/platform/help_context.h"

namespace solvendix::ui {

QString helpKeywordOfContext(int helpContext) {
    switch (helpContext) {
        case kAccountBalanceHelpContext: return QStringLiteral("Liquidations-Vorschau");
        case kDeleteLineHelpContext: return QStringLiteral("Register");
        default: return {};
    }
}

}  // namespace solvendix::ui
