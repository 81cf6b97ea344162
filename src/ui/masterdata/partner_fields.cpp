/*
 * Builds one labelled line edit per field of the partner file description, in description order.
 * Bank fields go into the " Bankverbindung " group's grid and the others into the address grid
 * above it. The edits are kept in one list, and the other methods work on that list as a whole:
 * texts are read and written by position, and the fields are cleared, locked or given their limit
 * as a tooltip.
 */
#include "ui/masterdata/partner_fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/widgets/qt_text.h"
#include "ui/widgets/typing_limit.h"

namespace solvendix::ui {
namespace {

// The minimum width of every edit, whether it sits in the address grid or in the bank group.
constexpr int kFieldWidth = 360;

}  // namespace

PartnerFields::PartnerFields(const PartnerFile& file, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_Felder"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* addressGrid = new QGridLayout;
    layout->addLayout(addressGrid);
    auto* bank = new QGroupBox(QStringLiteral(" Bankverbindung "), this);
    bank->setObjectName(QStringLiteral("GroupBox_Bank"));
    auto* bankGrid = new QGridLayout(bank);
    layout->addWidget(bank);

    for (const PartnerField& field : file.fields()) {
        // Owner and grid are chosen together, so a bank field's edit and label both live inside
        // the group box and move with it.
        QWidget* owner = field.inBankGroup ? static_cast<QWidget*>(bank) : this;
        QGridLayout* grid = field.inBankGroup ? bankGrid : addressGrid;
        auto* edit = new QLineEdit(owner);
        edit->setObjectName(qt(field.controlName));
        edit->setMinimumWidth(kFieldWidth);
        limitTyping(edit, static_cast<int>(field.maxChars));
        auto* label = new QLabel(qt(field.label), owner);
        label->setBuddy(edit);
        // The row count is taken before adding, so each field takes the row below the last field
        // placed in the same grid.
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        edits_.push_back(edit);
    }
    // The labels of both grids line up.
    addressGrid->setColumnMinimumWidth(0, 110);
    bankGrid->setColumnMinimumWidth(0, 98);
    // Tab follows edits_, which is description order, so it crosses into the bank group wherever
    // the description puts the first bank field.
    for (std::size_t i = 1; i < edits_.size(); ++i) setTabOrder(edits_[i - 1], edits_[i]);
}

// The same pointers as plain widgets, for helpers that take QWidget lists.
std::vector<QWidget*> PartnerFields::widgets() const { return {edits_.begin(), edits_.end()}; }

void PartnerFields::showLimitHints() {
    for (QLineEdit* edit : edits_)
        edit->setToolTip(QStringLiteral("max. %1 Zeichen").arg(edit->maxLength()));
}

std::vector<std::string> PartnerFields::texts() const {
    std::vector<std::string> texts;
    for (const QLineEdit* edit : edits_) texts.push_back(edit->text().toStdString());
    return texts;
}

void PartnerFields::setTexts(const std::vector<std::string>& texts) {
    // Texts are matched to edits by position. Edits without a text are emptied and surplus texts
    // are ignored: 8 texts for 10 edits leaves the last two blank.
    for (std::size_t i = 0; i < edits_.size(); ++i)
        showStoredText(edits_[i], i < texts.size() ? QString::fromStdString(texts[i]) : QString());
}

void PartnerFields::clear() {
    for (QLineEdit* edit : edits_) clearTypedText(edit);
}

void PartnerFields::setReadOnly(bool readOnly) {
    for (QLineEdit* edit : edits_) edit->setReadOnly(readOnly);
}

}  // namespace solvendix::ui
