/*
 * Chooses the data folder stored in the settings and can move the existing data there. Each
 * showing fills the line edit from the stored Datenverzeichnis and keeps it in chosenFolder_,
 * where the folder picker starts and falls back to. OK normalises the typed path with
 * dataFolderToStore and refuses empty or unstorable paths. It offers to create a missing folder,
 * then either relocates the data through moveAndStore or only stores the new path. ask and
 * showError wrap the platform message box.
 */
#include "ui/app/form_daten_dir.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/create_folder.h"
#include "store/relocation.h"
#include "store/settings.h"
#include "ui/platform/help_key.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/heading_label.h"
#include "ui/widgets/ok_cancel_buttons.h"
#include "ui/widgets/qt_text.h"

namespace solvendix::ui {
namespace {

// Joins names with ", " for the file lists in moveAndStore; an empty list gives an empty string.
QString joined(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) list << qt(name);
    return list.join(QStringLiteral(", "));
}

}  // namespace

TForm_DatenDir::TForm_DatenDir(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_DatenDir"));
    setWindowTitle(QStringLiteral("Solvendix - Datenverzeichnis"));
    resize(520, 0);

    Edit_Dir = new QLineEdit(this);
    Edit_Dir->setObjectName(QStringLiteral("Edit_Dir"));
    colourOnFocus(Edit_Dir);
    auto* choose = new QPushButton(QStringLiteral("Dir auswählen"), this);
    choose->setObjectName(QStringLiteral("BitBtn_Auswahl"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &TForm_DatenDir::BitBtn_AuswahlClick);
    auto* note = new QPushButton(QStringLiteral("wichtiger Hinweis"), this);
    note->setObjectName(QStringLiteral("BitBtn_Hinweis"));
    note->setAutoDefault(false);
    connect(note, &QPushButton::clicked, this, &TForm_DatenDir::BitBtn_HinweisClick);

    const OkCancelButtons buttons = createOkCancelButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &TForm_DatenDir::BitBtnOKClick);

    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(choose);
    pickRow->addWidget(note);
    pickRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("Daten-Verzeichnis auswählen"), this));
    layout->addWidget(new QLabel(QStringLiteral("ausgewähltes Daten-Verzeichnis:"), this));
    layout->addWidget(Edit_Dir);
    layout->addLayout(pickRow);
    layout->addWidget(buttons.box);
    installHelpKey(this, context_.platform, QStringLiteral("Datenverzeichnis"));
}

void TForm_DatenDir::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TForm_DatenDir::FormActivate() {
    Edit_Dir->clear();
    const auto settings = readSettings(context_.programFolder);
    if (!settings) {
        showError(qt(settings.error().message));
        // Queued so the reject runs after showEvent has finished, the same as in the access rights
        // window.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    Edit_Dir->setText(qt(settings->Datenverzeichnis));
    chosenFolder_ = Edit_Dir->text();
    Edit_Dir->setFocus();
}

void TForm_DatenDir::BitBtn_AuswahlClick() {
    // Only an existing folder is preselected; otherwise the picker starts with an empty path.
    const QString preselected = folderCheck(chosenFolder_.toStdString()) ? chosenFolder_ : QString();
    const QString picked =
        context_.platform.chooseFolder(this, QStringLiteral("Datenverzeichnis auswählen"), preselected);
    if (!picked.isEmpty()) chosenFolder_ = picked;
    // Typing into the field never changes chosenFolder_, so a cancelled picker writes the last
    // picked or stored folder back over typed text.
    Edit_Dir->setText(chosenFolder_);
}

void TForm_DatenDir::BitBtn_HinweisClick() {
    context_.platform.showMessage(
        this, MessageKind::Information,
        QStringLiteral("Achten Sie beim Wechseln des Verzeichnisses in einer\rNetzwerkumgebung darauf, dass während "
                       "dem Verzeichniswechsel\rund dem Verschieben vorhandener Daten, kein anderer Benutzer\rdes "
                       "Programm's auf die Daten zugreifen kann. Ebenso muss\rbei jedem Benutzer, der auf das "
                       "Datenverzeichnis im Netzwerk\rzugreifen soll, das Datenverzeichnis auf den neuen "
                       "Pfadnamen\reingestellt werden."));
}

bool TForm_DatenDir::ask(const QString& question) {
    // True only for Yes; closing the box counts as No.
    return context_.platform.showMessage(this, MessageKind::Confirmation, question, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

void TForm_DatenDir::showError(const QString& text) {
    context_.platform.showMessage(this, MessageKind::Error, text);
}

void TForm_DatenDir::BitBtnOKClick() {
    const QString typed = Edit_Dir->text();
    // Computed before the empty check, but the check uses the typed text, so a text of only spaces
    // is refused as empty.
    const std::string newFolder = dataFolderToStore(context_.programFolder, typed.toStdString());
    if (typed.trimmed().isEmpty()) {
        showError(QStringLiteral("Bitte ein Datenverzeichnis angeben."));
        Edit_Dir->setFocus();
        return;
    }
    // A path the settings record cannot hold would name another folder: refused
    // before anything is created or moved.
    if (const Status storable = storableDataFolder(newFolder); !storable) {
        showError(qt(storable.error().message));
        Edit_Dir->setFocus();
        return;
    }
    // A missing folder never gets stored on this click: whether it is created or not, the window
    // stays open, and another OK continues with the folder now in place.
    if (!folderCheck(newFolder)) {
        if (ask(QStringLiteral("Verzeichnis existiert nicht. Jetzt anlegen?"))) {
            if (const Status created = createFolder(newFolder); !created) {
                showError(QStringLiteral("Verzeichnis kann nicht angelegt werden!\r") + qt(created.error().message));
                Edit_Dir->setFocus();
            }
        }
        return;
    }
    const auto settings = readSettings(context_.programFolder);
    if (!settings) {
        showError(qt(settings.error().message));
        return;
    }
    const std::string oldFolder = settings->Datenverzeichnis;
    bool move = false;
    // The second question comes only after a Yes and only when the new folder holds something; a
    // No there stores the path without moving any data.
    if (offersDataMove(oldFolder, newFolder)) {
        move = ask(QStringLiteral("Sollen die Daten aus dem alten Verzeichnis (") + qt(oldFolder) +
                   QStringLiteral(")\rin das neue Verzeichnis (") + typed + QStringLiteral(") verschoben werden?"));
        if (move && !folderIsEmpty(newFolder))
            move = ask(QStringLiteral("neues Verzeichnis ist nicht leer!\rDaten trotzdem verschieben?"));
    }
    if (move) {
        // Accepted only when the relocation succeeded; a failure leaves the window open with the
        // focus in the path field.
        if (moveAndStore(oldFolder, newFolder)) accept();
        return;
    }
    // Without a move only the path changes, and the data stay in the old folder.
    if (const Status stored = storeDataFolder(context_.programFolder, newFolder); !stored) {
        showError(qt(stored.error().message));
        return;
    }
    accept();
}

bool TForm_DatenDir::moveAndStore(const std::string& oldFolder, const std::string& newFolder) {
    // Starts as an error only so that it exists outside the block that runs the move.
    Expected<FolderMove> moved = Error{};
    {
        HourglassCursor busy;
        moved = relocateDataFolder(context_.programFolder, oldFolder, newFolder, context_.platform.fileWait());
    }
    if (!moved) {
        showError(qt(moved.error().message));
        Edit_Dir->setFocus();
        return false;
    }
    // These files were copied but could not be deleted in the old folder; the move still counts as
    // done.
    if (!moved->notRemoved.empty())
        context_.platform.showMessage(
            this, MessageKind::Warning,
            QStringLiteral("Die Daten liegen jetzt im Verzeichnis ") + qt(newFolder) +
                QStringLiteral(".\rDiese Dateien konnten im alten Verzeichnis nicht gelöscht werden und liegen dort "
                               "noch als Kopie: ") +
                joined(moved->notRemoved));
    // Entries that are not files are not moved; listing them is information only.
    if (!moved->leftBehind.empty())
        context_.platform.showMessage(
            this, MessageKind::Information,
            QStringLiteral("Diese Einträge sind keine Dateien und bleiben im alten Verzeichnis ") + qt(oldFolder) +
                QStringLiteral(": ") + joined(moved->leftBehind));
    // Reaching here means the move succeeded, whatever the two notices reported.
    return true;
}

}  // namespace solvendix::ui
