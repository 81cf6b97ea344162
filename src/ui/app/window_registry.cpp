#include "ui/app/window_registry.h"

#include <map>

#include "ui/access/form_prog_passw.h"
#include "ui/access/form_voll_passw.h"
#include "ui/access/form_zugriff.h"
#include "ui/access/password_dlg.h"
#include "ui/app/form_bwa.h"
#include "ui/app/form_info.h"
#include "ui/app/form_param.h"

namespace solvendix::ui {

WindowFactory windowFactory(const QString& className) {
    static const std::map<QString, WindowFactory> kWindows = {
        {QStringLiteral("TForm_Info"), createWindow<TForm_Info>},
        {QStringLiteral("TForm_BWA"), createWindow<TForm_BWA>},
        {QStringLiteral("TForm_Param"), createWindow<TForm_Param>},
        {QStringLiteral("TForm_Prog_Passw"), createWindow<TForm_Prog_Passw>},
        {QStringLiteral("TForm_Voll_Passw"), createWindow<TForm_Voll_Passw>},
        {QStringLiteral("TPasswordDlg"), createWindow<TPasswordDlg>},
        {QStringLiteral("TForm_Zugriff"), createWindow<TForm_Zugriff>},
    };
    const auto found = kWindows.find(className);
    return found == kWindows.end() ? nullptr : found->second;
}

}  // namespace solvendix::ui
