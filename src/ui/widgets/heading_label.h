#pragma once
// The bold heading at the top of a window.

#include <QString>

class QLabel;
class QWidget;

namespace solvendix::ui {

QLabel* headingLabel(const QString& text, QWidget* parent);

}  // namespace solvendix::ui
