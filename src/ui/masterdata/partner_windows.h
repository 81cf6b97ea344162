/*
 * Declares the four concrete partner windows. Each only passes partnerFile for its kind to a
 * shared base: Customer for the Kunde windows and Supplier for the Lieferant windows. None adds
 * behaviour of its own.
 */
#pragma once
// The four customer and supplier windows. Each is its description and nothing
// more; the windows themselves are PartnerNewWindow and PartnerShowWindow.

#include "masterdata/partner_file.h"
#include "ui/masterdata/partner_new_window.h"
#include "ui/masterdata/partner_show_window.h"

namespace solvendix::ui {

// The base keeps the description as a reference, so what partnerFile returns must outlive the
// window.
class TForm_Kunde_neu final : public PartnerNewWindow {
public:
    explicit TForm_Kunde_neu(const AppContext& context, QWidget* parent = nullptr)
        : PartnerNewWindow(context, partnerFile(PartnerKind::Customer), parent) {}
};

class TForm_Kunde_anz final : public PartnerShowWindow {
public:
    explicit TForm_Kunde_anz(const AppContext& context, QWidget* parent = nullptr)
        : PartnerShowWindow(context, partnerFile(PartnerKind::Customer), parent) {}
};

class TForm_Lieferant_neu final : public PartnerNewWindow {
public:
    explicit TForm_Lieferant_neu(const AppContext& context, QWidget* parent = nullptr)
        : PartnerNewWindow(context, partnerFile(PartnerKind::Supplier), parent) {}
};

class TForm_Lieferanten_anz final : public PartnerShowWindow {
public:
    explicit TForm_Lieferanten_anz(const AppContext& context, QWidget* parent = nullptr)
        : PartnerShowWindow(context, partnerFile(PartnerKind::Supplier), parent) {}
};

}  // namespace solvendix::ui
