#pragma once
// The ten text fields of a customer or supplier record with their labels, the
// bank fields in the group " Bankverbindung ". Both windows of the pair show it.
// Every field takes no more characters than its record field holds, so what the
// user sees is what is stored.

#include <QWidget>
#include <string>
#include <vector>

#include "masterdata/partner_file.h"

class QLineEdit;

namespace solvendix::ui {

class PartnerFields final : public QWidget {
public:
    PartnerFields(const PartnerFile& file, QWidget* parent);

    // In record order, which is the order Return moves along.
    const std::vector<QLineEdit*>& edits() const { return edits_; }
    std::vector<QWidget*> widgets() const;
    QLineEdit* firmaField() const { return edits_.front(); }

    // Each field names its limit as a hint ("max. 70 Zeichen").
    void showLimitHints();
    std::vector<std::string> texts() const;
    void setTexts(const std::vector<std::string>& texts);
    void clear();
    void setReadOnly(bool readOnly);

private:
    std::vector<QLineEdit*> edits_;
};

}  // namespace solvendix::ui
