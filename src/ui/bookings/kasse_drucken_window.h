#pragma once
// TForm_Kasse_drucken: the monthly cash report. Month and year are chosen in
// two fields (today's month on every opening); "Drucken" prints it, "Vorschau"
// shows it first, "als PDF speichern" writes it to a PDF file. The window stays
// open afterwards.

#include <QDialog>
#include <optional>

#include "printing/printed_page.h"
#include "ui/app/app_context.h"

class QShowEvent;
class QSpinBox;

namespace solvendix::ui {

class TForm_Kasse_drucken final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Kasse_drucken(const AppContext& context, QWidget* parent = nullptr);

    void FormActivate();
    void BitBtn_PrintClick();
    void BitBtn_PreviewClick();
    void BitBtn_PdfClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The report of the chosen month; nothing when there is nothing to print
    // (the reason has been shown then).
    std::optional<printing::PrintedDocument> report();

    const AppContext& context_;
    QSpinBox* month_ = nullptr;
    QSpinBox* year_ = nullptr;
};

}  // namespace solvendix::ui
