#pragma once
// Qt's own texts (context menus of fields, the folder and print dialogs, month
// and day names of calendars) in German, whatever language the system is set to.

class QApplication;

namespace solvendix::ui {

// Sets German as the default locale and installs Qt's German translation when
// it is installed on the machine; returns whether the translation was found.
bool installGermanQtTexts(QApplication& application);

}  // namespace solvendix::ui
