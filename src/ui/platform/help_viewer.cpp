/*
 * Builds the help dialog from a parsed help file. Each topic's title fills the list, and choosing
 * a row renders that topic as escaped HTML in a read-only browser. showTopic and the list's row
 * signal call each other. This settles because setCurrentRow on the row that is already current
 * emits nothing.
 */
#include "ui/platform/help_viewer.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace solvendix::ui {
namespace {

QString escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

QString topicHtml(const HelpTopic& topic) {
    QString html;
    // When a topic does not start with a heading, its keyword is shown as the heading first, so
    // every page has a title.
    const bool hasHeading = !topic.blocks.empty() && topic.blocks.front().kind == HelpBlock::Kind::Heading;
    if (!hasHeading) html += QStringLiteral("<h2>%1</h2>").arg(escaped(topic.keyword));
    for (const auto& block : topic.blocks) {
        if (block.kind == HelpBlock::Kind::Heading)
            html += QStringLiteral("<h2>%1</h2>").arg(escaped(block.text));
        else
            html += QStringLiteral("<p>%1</p>").arg(escaped(block.text).replace(QLatin1Char('\n'), "<br>"));
    }
    return html;
}

}  // namespace

HelpViewer::HelpViewer(HelpFile file, std::size_t topic, QWidget* parent)
    : QDialog(parent), file_(std::move(file)), topicList_(new QListWidget), browser_(new QTextBrowser) {
    setWindowTitle(QStringLiteral("Solvendix - Hilfe"));
    resize(820, 560);

    for (const auto& entry : file_.topics()) topicList_->addItem(QString::fromStdString(entry.title()));
    topicList_->setMaximumWidth(240);
    browser_->setReadOnly(true);
    // Links are not followed, so clicking one leaves the page as it is.
    browser_->setOpenLinks(false);

    auto* close = new QPushButton(QStringLiteral("Schließen"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    close->setDefault(true);

    auto* content = new QHBoxLayout;
    content->addWidget(topicList_);
    content->addWidget(browser_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content, 1);
    layout->addLayout(buttons);

    connect(topicList_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list has no current row and is ignored.
        if (row >= 0) showTopic(static_cast<std::size_t>(row));
    });
    showTopic(topic);
}

void HelpViewer::showTopic(std::size_t topic) {
    // An out-of-range topic such as npos leaves the view unchanged; from the constructor that
    // means an empty browser.
    if (topic >= file_.topics().size()) return;
    current_ = topic;
    browser_->setHtml(topicHtml(file_.topics()[topic]));
    topicList_->setCurrentRow(static_cast<int>(topic));
}

QString HelpViewer::currentKeyword() const {
    // Empty when the file has no topics or current_ is out of range.
    return current_ < file_.topics().size() ? QString::fromStdString(file_.topics()[current_].keyword) : QString();
}

QString HelpViewer::shownText() const { return browser_->toPlainText(); }

}  // namespace solvendix::ui
