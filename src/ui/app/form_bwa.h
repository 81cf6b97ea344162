#pragma once
// "Solvendix - BWA": an empty window reserved for a business evaluation; its
// menu entry is never visible.

#include <QDialog>

#include "ui/app/app_context.h"

namespace solvendix::ui {

class TForm_BWA final : public QDialog {
    Q_OBJECT
public:
    explicit TForm_BWA(const AppContext& context, QWidget* parent = nullptr);
};

}  // namespace solvendix::ui
