#pragma once
// A password field: at most ten characters, each shown as "*", yellow while focused.

#include <QString>

class QLineEdit;
class QWidget;

namespace solvendix::ui {

QLineEdit* createPasswordField(const QString& objectName, QWidget* parent);

}  // namespace solvendix::ui
