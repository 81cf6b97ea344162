#pragma once
// A modal window runs its own event loop; a test reaches into it with a timer.
//
//     auto seen = whenModalShown("TForm_Kasse_A_Bestand", [](QDialog& dialog) { ... });
//     button->click();       // opens the modal window
//     QVERIFY(*seen);

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace solvendix::ui::testing {

// Runs `action` on the modal window of that name once its event loop runs; a
// window that never comes cannot hang the test (any other modal one is closed).
std::shared_ptr<bool> whenModalShown(const QString& objectName, std::function<void(QDialog&)> action);

}  // namespace solvendix::ui::testing
