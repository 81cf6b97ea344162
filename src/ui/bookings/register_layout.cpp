/*
 * Builds the layout pieces the register windows share: a heading row with an optional red notice
 * and a help button that calls the platform's help, a small grid font with a row height taken from
 * it, and push buttons that stay out of the dialog's default-button handling. headingRow creates
 * its help button through registerButton, so the same rule applies to it.
 */
#include "ui/bookings/register_layout.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "ui/platform/platform.h"

namespace solvendix::ui {

QHBoxLayout* headingRow(QWidget* window, const QString& heading, const QString& notice, Platform& platform,
                        const QString& helpTopic) {
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(heading, window);
    title->setObjectName(QStringLiteral("Label_Ueberschrift"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    title->setFont(font);
    row->addWidget(title);
    row->addStretch(1);
    if (!notice.isEmpty()) {
        auto* text = new QLabel(notice, window);
        text->setObjectName(QStringLiteral("Label_Hinweis"));
        text->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        text->setWordWrap(true);
        row->addWidget(text, 1);
        auto* help = registerButton(window, QStringLiteral("BitBtn_Help"), QStringLiteral("Hilfe"));
        // The lambda holds platform by reference, so the Platform must outlive the window; the
        // help topic is copied.
        QObject::connect(help, &QPushButton::clicked, window,
                         [window, &platform, helpTopic] { platform.showHelp(window, helpTopic); });
        row->addWidget(help);
    }
    return row;
}

void useCompactFont(QTableView* grid, int rowHeight) {
    QFont font = grid->font();
    font.setPixelSize(11);
    grid->setFont(font);
    // A row height of 0 or less falls back to the font's line height plus 6; e.g. a line height of
    // 13 gives rows 19 pixels high.
    grid->verticalHeader()->setDefaultSectionSize(rowHeight > 0 ? rowHeight : QFontMetrics(font).height() + 6);
}

QPushButton* registerButton(QWidget* parent, const QString& objectName, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace solvendix::ui
