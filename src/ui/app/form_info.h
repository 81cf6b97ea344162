#pragma once
// "Solvendix - Info": program picture, version and system requirements.

#include <QDialog>

#include "ui/app/app_context.h"

namespace solvendix::ui {

class TForm_Info final : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Info(const AppContext& context, QWidget* parent = nullptr);
};

}  // namespace solvendix::ui
