/*
 * Installs Qt's own German translation into the running application and checks the result from two
 * sides. One is the locale's month name. The other is the entries of a line edit's standard
 * context menu, whose texts come from Qt itself and not from this program.
 */
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <memory>

#include "ui/platform/german_qt_texts.h"

class PlatformGermanTextsTest : public QObject {
    Q_OBJECT

private slots:
    void qtsOwnTextsAreGerman() {
        QVERIFY2(solvendix::ui::installGermanQtTexts(*qApp), "Qt's German translation (qtbase_de.qm) is missing");
        QCOMPARE(QLocale().monthName(3), QStringLiteral("März"));

        QLineEdit field;
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList entries;
        // Mnemonic ampersands are removed, and any shortcut text after a tab is cut off, before
        // the labels are compared.
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) entries << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(entries.contains(QStringLiteral("Einfügen")), qPrintable(entries.join(", ")));
        QVERIFY2(entries.contains(QStringLiteral("Alles auswählen")), qPrintable(entries.join(", ")));
    }
};

QTEST_MAIN(PlatformGermanTextsTest)
#include "platform_german_texts_test.moc"
