/*
 * Purges old data up to a chosen cut-off day. Each showing presets the date field from today's
 * date through presetCutOffDay. The purge button checks the cut-off against today, reads the data
 * folder from the settings and asks for confirmation. It then runs purgeOldData under an hourglass
 * cursor. Success shows a notice and accepts; a declined confirmation or a failed purge rejects; a
 * too-recent date or an unreadable data folder leave the window open.
 */
#include "ui/widgets/heading_label.h"
#include "ui/app/form_alte_daten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "evaluations/purge.h"
#include "store/settings.h"
#include "ui/platform/help_key.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/qt_text.h"

namespace solvendix::ui {
TForm_alte_Daten::TForm_alte_Daten(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_alte_Daten"));
    setWindowTitle(QStringLiteral("Solvendix - alte Daten löschen"));

    DTP_Datum = new DateField("TForm_alte_Daten", "DTP_Datum", this);
    DTP_Datum->setObjectName(QStringLiteral("DTP_Datum"));
    colourOnFocus(DTP_Datum);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Daten bis einschliesslich"), this));
    line->addWidget(DTP_Datum);
    line->addWidget(new QLabel(QStringLiteral("löschen."), this));
    line->addStretch();

    auto* purge = new QPushButton(QStringLiteral("Daten löschen"), this);
    purge->setObjectName(QStringLiteral("BitBtn_loschen"));
    // The default button, so Enter in the date field starts the checks below instead of closing
    // the window.
    purge->setDefault(true);
    connect(purge, &QPushButton::clicked, this, &TForm_alte_Daten::BitBtn_loschenClick);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("BitBtn_Abbrechen"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(purge);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("alte Daten löschen"), this));
    layout->addLayout(line);
    layout->addLayout(buttons);
    installHelpKey(this, context_.platform, QStringLiteral("alte Daten löschen"));
}

void TForm_alte_Daten::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TForm_alte_Daten::FormActivate() {
    DTP_Datum->setDayNumber(presetCutOffDay(context_.clock.today()));
    DTP_Datum->setFocus();
}

void TForm_alte_Daten::BitBtn_loschenClick() {
    // The field yields a day number, which cutOffAllowed and purgeOldData take directly.
    const double cutOff = DTP_Datum->dayNumber();
    // A refused date keeps the window open with the focus back in the date field.
    if (!cutOffAllowed(cutOff, context_.clock.today())) {
        context_.platform.showMessage(this, MessageKind::Error, qt(kCutOffTooRecentMessage));
        DTP_Datum->setFocus();
        return;
    }
    const auto dataFolder = VZ_lesen(context_.programFolder);
    if (!dataFolder) {
        context_.platform.showMessage(this, MessageKind::Error, qt(dataFolder.error().message));
        return;
    }
    // Any answer other than Yes, including closing the box, rejects the window without purging.
    if (context_.platform.showMessage(this, MessageKind::Warning, qt(kPurgeWarning), MessageButtons::YesNo) !=
        MessageAnswer::Yes) {
        reject();
        return;
    }
    // Starts as an error only so that it exists outside the block; the purge always overwrites it.
    Expected<PurgeResult> purged = Error{};
    {
        // Scoped so the cursor object is gone before any of the message boxes below appear.
        HourglassCursor busy;
        purged = purgeOldData(*dataFolder, cutOff, context_.platform.fileWait());
    }
    // A failed purge closes the window after its message instead of offering another try.
    if (!purged) {
        context_.platform.showMessage(this, MessageKind::Error, qt(purged.error().message));
        reject();
        return;
    }
    context_.platform.showMessage(this, MessageKind::Information, qt(kPurgeDoneMessage));
    accept();
}

}  // namespace solvendix::ui
