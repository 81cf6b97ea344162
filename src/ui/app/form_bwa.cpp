/*
 * Builds an otherwise empty 400 by 300 window whose only control, a close button, accepts it; the
 * context argument is not used.
 */
#include "ui/app/form_bwa.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace solvendix::ui {

TForm_BWA::TForm_BWA(const AppContext&, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm_BWA"));
    setWindowTitle(QStringLiteral("Solvendix - BWA"));
    resize(400, 300);
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("BitBtn_close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace solvendix::ui
