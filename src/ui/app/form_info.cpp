/*
 * Builds the fixed Info dialog from top to bottom: the program logo on a navy band, a bold
 * enlarged title, a sunken panel with the version text, a group of system requirement lines and an
 * OK button that accepts. Everything is set up in the constructor and no state is kept afterwards.
 * The help key is registered under the topic Info.
 */
#include "ui/app/form_info.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/version_record.h"
#include "ui/app/logo.h"
#include "ui/platform/help_key.h"

namespace solvendix::ui {

TForm_Info::TForm_Info(const AppContext& context, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm_Info"));
    setWindowTitle(QStringLiteral("Solvendix - Info"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(solvendixLogo());
    picture->setAlignment(Qt::AlignCenter);
    // The logo is drawn on a transparent background, so the label fills its own background with
    // navy to show it.
    picture->setAutoFillBackground(true);
    QPalette navy = picture->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    picture->setPalette(navy);

    auto* title = new QLabel(QStringLiteral("Das Liquidations-Berechnungs-Programm"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The title is 1.3 times the default point size, so 9 pt becomes 11.7 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* versionPanel = new QFrame(this);
    versionPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // kVersionText is converted with its explicit length, so no terminating null is needed.
    auto* version = new QLabel(QString::fromUtf8(kVersionText.data(), static_cast<int>(kVersionText.size())),
                               versionPanel);
    version->setObjectName(QStringLiteral("Label_Version"));
    auto* secondLabel = new QLabel(versionPanel);
    secondLabel->setObjectName(QStringLiteral("Label2"));
    auto* panelLayout = new QHBoxLayout(versionPanel);
    panelLayout->addWidget(version);
    // The empty Label2 takes all spare width, which keeps the version text at the left of the
    // panel.
    panelLayout->addWidget(secondLabel, 1);

    auto* requirements = new QGroupBox(QStringLiteral(" Systemvoraussetzungen "), this);
    auto* requirementsLayout = new QVBoxLayout(requirements);
    for (const QString& line : {QStringLiteral("Windows NT4, Windows 2000 oder Windows XP"),
                                QStringLiteral("1024 x 768 Pixel Bildschirmauflösung"),
                                QStringLiteral("64 MB Hauptspeicher"), QStringLiteral("10 MB Festplattenspeicher")})
        requirementsLayout->addWidget(new QLabel(line, requirements));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(title);
    layout->addWidget(versionPanel);
    layout->addWidget(requirements);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // With a fixed size constraint the dialog cannot be resized and takes the size its contents
    // ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    installHelpKey(this, context.platform, QStringLiteral("Info"));
}

}  // namespace solvendix::ui
