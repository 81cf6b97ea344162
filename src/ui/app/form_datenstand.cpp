/*
 * Shows when the data were last changed, as a date and a time set into a fixed German sentence.
 * The constructor lays out the sentence around two bold placeholder labels. Each showEvent calls
 * FormActivate, which gets the data folder from VZ_lesen using the program folder and asks
 * latestDataChange for the newest change. It then writes that change's date and time into the
 * labels, or shows an error or a no-data message instead.
 */
#include "ui/widgets/heading_label.h"
#include "ui/app/form_datenstand.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/data_status.h"
#include "store/settings.h"
#include "ui/platform/help_key.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/widgets/qt_text.h"

namespace solvendix::ui {
namespace {

// Bold label whose object name matches its member; it keeps its placeholder text until
// FormActivate replaces it.
QLabel* valueLabel(const QString& name, const QString& start, QWidget* parent) {
    auto* label = new QLabel(start, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TForm_Datenstand::TForm_Datenstand(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_Datenstand"));
    setWindowTitle(QStringLiteral("Solvendix - Datenstand"));

    Label_Datum = valueLabel(QStringLiteral("Label_Datum"), QStringLiteral("XX.XX.XXXX"), this);
    Label_Zeit = valueLabel(QStringLiteral("Label_Zeit"), QStringLiteral("XX:XX"), this);
    auto* sentence = new QGridLayout;
    sentence->addWidget(new QLabel(QStringLiteral("Die Daten wurden"), this), 0, 0, 1, 5);
    sentence->addWidget(new QLabel(QStringLiteral("am"), this), 1, 0);
    sentence->addWidget(Label_Datum, 1, 1);
    sentence->addWidget(new QLabel(QStringLiteral("um"), this), 1, 2);
    sentence->addWidget(Label_Zeit, 1, 3);
    sentence->addWidget(new QLabel(QStringLiteral("Uhr"), this), 1, 4);
    sentence->addWidget(new QLabel(QStringLiteral("zum letzten Mal bearbeitet."), this), 2, 0, 1, 5);

    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("BitBtn_close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("Datenstand"), this));
    layout->addLayout(sentence);
    layout->addWidget(close, 0, Qt::AlignRight);
    installHelpKey(this, context_.platform, QStringLiteral("Datenstand"));
}

void TForm_Datenstand::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base class handler, so the lookup repeats on every show and not only once at
    // construction.
    FormActivate();
}

void TForm_Datenstand::FormActivate() {
    std::optional<Error> failure;
    std::optional<DataChange> latest;
    {
        // The HourglassCursor object ends with this block, so it is gone before any message box
        // below opens.
        HourglassCursor busy;
        const auto dataFolder = VZ_lesen(context_.programFolder);
        if (!dataFolder) {
            failure = dataFolder.error();
        } else if (auto change = latestDataChange(*dataFolder); !change) {
            failure = change.error();
        } else {
            latest = *change;
        }
    }
    // On either failure the labels keep what they showed before, which is the placeholders on the
    // first show.
    if (failure) {
        context_.platform.showMessage(this, MessageKind::Error, qt(failure->message));
        return;
    }
    // With no failure, latest is empty only when latestDataChange reported no change at all.
    if (!latest) {
        context_.platform.showMessage(this, MessageKind::Information, QStringLiteral("Es sind keine Daten vorhanden!"));
        return;
    }
    Label_Datum->setText(qt(latest->date));
    Label_Zeit->setText(qt(latest->time));
}

}  // namespace solvendix::ui
