/*
 * Keeps the list of dates for net salary payments and shows the net pay for a chosen date.
 * TForm_Gehalt_Kal is a frameless modal calendar whose chosen day carries the time of day at which
 * it was created. TForm_Gehalt::exec opens the dates file and keeps it in openedWith_. The first
 * FormActivate, run when the window shows, uses that file instead of opening it again; later
 * showings open it afresh. Adding and erasing reopen the file from the data folder, write to it
 * and show the date list it returns. dates_ holds one entry per list row.
 */
#include "ui/masterdata/gehalt_window.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "bookings/booking_texts.h"
#include "core/amount.h"
#include "core/date.h"
#include "store/settings.h"
#include "ui/bookings/register_layout.h"
#include "ui/bookings/window_opening.h"
#include "ui/platform/help_key.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/heading_label.h"
#include "ui/widgets/qt_text.h"

namespace solvendix::ui {
namespace {

// The sum text when no date is chosen and whenever the list is rebuilt.
const QString kZeroSum = QStringLiteral("0,00 Euro");

}  // namespace

// --- TForm_Gehalt_Kal ------------------------------------------------------------------

TForm_Gehalt_Kal::TForm_Gehalt_Kal(double createdAt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), timeOfDay_(createdAt - std::floor(createdAt)) {
    setObjectName(QStringLiteral("TForm_Gehalt_Kal"));
    setModal(true);
    // The frameless window draws a grey background of its own, and the raised bevel frame gives it
    // an edge.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* bevel = new QFrame(this);  // fits the window less 4 pixels
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Raised);
    outer->addWidget(bevel);
    auto* layout = new QVBoxLayout(bevel);
    calendar_ = new QCalendarWidget(bevel);
    calendar_->setObjectName(QStringLiteral("MonthCalendar"));
    calendar_->setGridVisible(true);
    layout->addWidget(calendar_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), bevel);
    ok->setObjectName(QStringLiteral("BitBtn_OK"));
    // OK is the default button, so Enter accepts the chosen day.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), bevel);
    cancel->setObjectName(QStringLiteral("BitBtn_Abbrechen"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The day number is turned into the calendar's QDate through DateField.
void TForm_Gehalt_Kal::setDay(double day) { calendar_->setSelectedDate(DateField::dateOf(day)); }

// The whole day comes from the calendar and the fraction comes from creation. For example,
// createdAt 45000.75 gives timeOfDay_ 0.75, and choosing day 45010 returns 45010.75.
double TForm_Gehalt_Kal::chosenDate() const {
    return DateField::dayNumberOf(calendar_->selectedDate()) + timeOfDay_;
}

// --- TForm_Gehalt ----------------------------------------------------------------------

TForm_Gehalt::TForm_Gehalt(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_Gehalt"));
    setWindowTitle(QStringLiteral("Solvendix - Gehaltszahlungen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QLabel* heading = headingLabel(QStringLiteral(" Netto-Gehaltszahlungen an Mitarbeiter"), this);
    heading->setObjectName(QStringLiteral("Label_Ueberschrift"));
    layout->addWidget(heading);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Zahlungstermine:"), this));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox_Termine"));
    left->addWidget(list_, 1);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    // The buttons start without text; FormActivate gives them their two-line texts on every
    // showing.
    add_ = registerButton(this, QStringLiteral("BitBtn_add"), {});
    erase_ = registerButton(this, QStringLiteral("BitBtn_erase"), {});
    // 44 pixels leave room for the two lines of text.
    for (QPushButton* b : {add_, erase_}) b->setMinimumHeight(44);
    right->addWidget(add_);
    right->addWidget(erase_);
    auto* sumPanel = new QGroupBox(QStringLiteral("Summe für Zahlungstermin:"), this);
    sumPanel->setObjectName(QStringLiteral("Panel_Summe"));
    auto* sumLayout = new QVBoxLayout(sumPanel);
    sum_ = new QLabel(kZeroSum, sumPanel);
    sum_->setObjectName(QStringLiteral("Label_Summe"));
    sum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sumLayout->addWidget(sum_);
    right->addWidget(sumPanel);
    right->addStretch(1);
    auto* close = registerButton(this, QStringLiteral("BitBtn_close"), QStringLiteral("&Schließen"));
    right->addWidget(close);
    body->addLayout(right);
    layout->addLayout(body, 1);
    resize(420, 360);

    // The calendar is made once, so every date added in this window carries the time of day at
    // which the window was built.
    calendar_ = new TForm_Gehalt_Kal(context_.clock.now(), this);
    connect(add_, &QPushButton::clicked, this, &TForm_Gehalt::BitBtn_addClick);
    connect(erase_, &QPushButton::clicked, this, &TForm_Gehalt::BitBtn_eraseClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Row -1, meaning nothing chosen, computes no sum.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) ListBox_TermineClick();
    });
    installHelpKey(this, context_.platform, QStringLiteral("Netto-Gehaltszahlungen"));
}

void TForm_Gehalt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormActivate();
}

// Reads the settings and data folder, then makes sure the dates file exists. A failure at either
// step is returned as the error.
Expected<SalaryDates> TForm_Gehalt::openingDates() const {
    auto read = readSettingsAndFolder(context_.programFolder);
    if (!read) return read.error();
    SalaryDates dates(read->dataFolder);
    if (auto created = dates.ensureFile(); !created) return created.error();
    return dates;
}

int TForm_Gehalt::exec() {
    auto dates = openingDates();
    // If mayOpen refuses, the window is not shown and exec reports Rejected.
    if (!mayOpen(*this, context_.platform, dates)) return QDialog::Rejected;
    // Kept for the FormActivate that QDialog::exec triggers by showing the window.
    openedWith_ = std::move(*dates);
    return QDialog::exec();
}

void TForm_Gehalt::FormActivate() {
    add_->setText(QStringLiteral("Zahlungstermin\nhinzufügen"));
    erase_->setText(QStringLiteral("Zahlungstermin\nlöschen"));
    sum_->setText(kZeroSum);
    // Opened by exec(): the file it made sure of.
    Expected<SalaryDates> dates = openedWith_ ? Expected<SalaryDates>(std::move(*openedWith_)) : openingDates();
    // Cleared, so every later showing opens the file anew.
    openedWith_.reset();
    std::optional<SalaryDates> file;
    if (dates) file = std::move(*dates);
    else showError(dates.error().message);
    // Without a file, an empty list is shown.
    Termine_anz(file);
}

// dates_ matches the list row for row; erasing and clicking index into it by the list's current
// row.
void TForm_Gehalt::showDates(std::vector<double> dates) {
    dates_ = std::move(dates);
    // Signals are blocked while the list is rebuilt and deselected, so no sum is computed for rows
    // in passing.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const double date : dates_) list_->addItem(QString::fromStdString(formatDate(date)));
    list_->setCurrentRow(-1);
    sum_->setText(kZeroSum);
    // Erasing is offered only while at least one date is listed.
    erase_->setEnabled(!dates_.empty());
}

void TForm_Gehalt::Termine_anz(const std::optional<SalaryDates>& file) {
    std::vector<double> dates;
    if (file) {
        const HourglassCursor hourglass;
        auto read = file->read(context_.platform.fileWait());
        if (read) dates = std::move(*read);
        else showError(read.error().message);
    }
    showDates(std::move(dates));
}

void TForm_Gehalt::BitBtn_addClick() {
    // The calendar opens on today each time.
    calendar_->setDay(context_.clock.today());
    calendar_->adjustSize();
    if (calendar_->exec() != QDialog::Accepted) return;
    // salaryDates has already shown any error about the data folder.
    auto file = salaryDates();
    if (!file) return;
    const HourglassCursor hourglass;
    auto added = file->add(calendar_->chosenDate(), context_.platform.fileWait());
    if (!added) {
        showError(added.error().message);
        // After a failed write the file is read again, so the list shows what is stored.
        return Termine_anz(file);
    }
    showDates(std::move(added->dates));
}

void TForm_Gehalt::BitBtn_eraseClick() {
    const int row = list_->currentRow();
    // currentRow is -1 when no row is chosen; rows beyond dates_ are refused as well.
    if (row < 0 || row >= static_cast<int>(dates_.size())) {
        context_.platform.showMessage(this, MessageKind::Information, qt(kNoSalaryDateChosenMessage));
        return;
    }
    if (context_.platform.showMessage(this, MessageKind::Confirmation, qt(kDeleteSalaryDateQuestion),
                                      MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    auto file = salaryDates();
    if (!file) return;
    const HourglassCursor hourglass;
    // The file gets both the row and the date shown there. When the result reports
    // changedElsewhere, a message names the file. Either way, the returned dates are shown.
    auto erased = file->erase(static_cast<std::size_t>(row), dates_[static_cast<std::size_t>(row)],
                              context_.platform.fileWait());
    if (!erased) {
        showError(erased.error().message);
        return Termine_anz(file);
    }
    if (erased->changedElsewhere) showError(changedElsewhereMessage(file->path()));
    showDates(std::move(erased->dates));
}

void TForm_Gehalt::ListBox_TermineClick() {
    const int row = list_->currentRow();
    if (row < 0) return;
    if (row >= static_cast<int>(dates_.size())) return;
    // wholeDay drops the time of day, so the sum covers every pay period falling on that calendar
    // day.
    const int day = wholeDay(dates_[static_cast<std::size_t>(row)]);
    auto folder = VZ_lesen(context_.programFolder);
    if (!folder) return showError(folder.error().message);
    const HourglassCursor hourglass;
    auto sum = netPayOfAllPeriodsOn(*folder, day, context_.platform.fileWait());
    if (!sum) return showError(sum.error().message);
    // With an amount, " Euro" is appended to match kZeroSum. With no amount, the label is left as
    // it was.
    if (*sum) sum_->setText(QString::fromStdString(formatAmount(**sum)) + QStringLiteral(" Euro"));
}

// This is a fresh handle on the data folder; unlike openingDates, it does not make sure the file
// exists.
std::optional<SalaryDates> TForm_Gehalt::salaryDates() {
    auto folder = VZ_lesen(context_.programFolder);
    if (!folder) {
        showError(folder.error().message);
        return std::nullopt;
    }
    return SalaryDates(*folder);
}

// Every error in this window goes through here as an error message box.
void TForm_Gehalt::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
