#pragma once
// The help window "Solvendix - Hilfe": the list of all topics on the left, the
// chosen topic (heading and text) on the right, and "Schließen".

#include <QDialog>

#include "ui/platform/help_file.h"

class QListWidget;
class QTextBrowser;

namespace solvendix::ui {

class HelpViewer final : public QDialog {
    Q_OBJECT

public:
    HelpViewer(HelpFile file, std::size_t topic, QWidget* parent = nullptr);

    void showTopic(std::size_t topic);
    QString currentKeyword() const;
    QString shownText() const;  // the topic as plain text
    QListWidget* topicList() const { return topicList_; }

private:
    HelpFile file_;
    std::size_t current_ = 0;
    QListWidget* topicList_;
    QTextBrowser* browser_;
};

}  // namespace solvendix::ui
