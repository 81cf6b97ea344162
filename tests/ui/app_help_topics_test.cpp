/*
 * Checks the help text file against the program: each window's keyword must name exactly one topic
 * that has a heading and text, message help contexts must map to keywords that exist in the file,
 * and paragraph lines must not be broken by hand. Each test loads the file from the test data
 * folder through HelpFile::load and queries it through find and topics.
 */
#include <QTest>

#include "ui/platform/help_context.h"
#include "ui/platform/help_file.h"

using namespace solvendix::ui;

class AppHelpTopicsTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowKeywordHasItsOwnTopic() {
        // QFINDTESTDATA yields an empty string when the file is not found, so this check stops the
        // test before load is given an empty path.
        const QString path = QFINDTESTDATA("../../help/Solvendix.hlp.txt");
        QVERIFY(!path.isEmpty());
        const auto file = HelpFile::load(path.toStdString());
        QVERIFY(file.hasValue());
        const char* keywords[] = {
            "Einführung", "Hilfe", "Info", "Parameter", "Datenverzeichnis", "Datenstand", "alte Daten löschen",
            "Zugriffsrechte", "Programm-Passwort ändern", "neue Kunden-Daten", "Kunden-Daten anzeigen oder ändern",
            "neue Lieferanten-Daten", "Lieferanten-Daten anzeigen oder ändern", "Personal-Daten",
            "Netto-Gehaltszahlungen", "Kunden-Rechnungen", "Regeln", "Lieferanten-Rechnungen", "Raumkosten",
            "Versicherungen und Beiträge", "Kfz-Kosten", "Werbe- und Reisekosten", "Reparaturen und Instandhaltungen",
            "sonstige Erlöse", "sonstige Kosten", "Register", "Zinserträge", "Zinsaufwand", "Darlehen und Kredite", "Korrekturwerte",
            "Kasse", "Anfangsbestand der Kasse", "Kassenbericht drucken", "betriebliche Steuern",
            "Liquidations-Vorschau", "überfällige Rechnungen"};
        // Together with the checks in the loop, equal counts mean each topic is matched by exactly
        // one listed keyword: the keywords are distinct, and each must find a topic whose own
        // keyword equals it, so no topic can be left unmatched.
        QCOMPARE(file->topics().size(), std::size(keywords));
        for (const char* keyword : keywords) {
            const std::size_t found = file->find(keyword);
            QVERIFY2(found != HelpFile::npos, keyword);
            const auto& topic = file->topics()[found];
            QCOMPARE(QString::fromStdString(topic.keyword), QString::fromUtf8(keyword));
            QVERIFY2(topic.blocks.size() >= 2, keyword);  // a heading and some text
        }
    }

    void helpContextsOfMessagesLeadToTopics() {
        const auto file = HelpFile::load(QFINDTESTDATA("../../help/Solvendix.hlp.txt").toStdString());
        QVERIFY(file.hasValue());
        // Help contexts carried by messages translate to topic keywords; the loop then proves that
        // both keywords name real topics.
        QCOMPARE(helpKeywordOfContext(kDeleteLineHelpContext), QStringLiteral("Register"));
        QCOMPARE(helpKeywordOfContext(kAccountBalanceHelpContext), QStringLiteral("Liquidations-Vorschau"));
        for (const int context : {kDeleteLineHelpContext, kAccountBalanceHelpContext})
            QVERIFY(file->find(helpKeywordOfContext(context).toStdString()) != HelpFile::npos);
        // The no-help context and a number with no mapping both give an empty keyword rather than
        // a topic.
        QVERIFY(helpKeywordOfContext(kNoHelpContext).isEmpty());
        QVERIFY(helpKeywordOfContext(102).isEmpty());
    }

    // The window breaks lines itself; a line broken by hand in mid-sentence
    // would show as a ragged short line.
    void paragraphLinesEndWithWholeSentences() {
        const auto file = HelpFile::load(QFINDTESTDATA("../../help/Solvendix.hlp.txt").toStdString());
        QVERIFY(file.hasValue());
        for (const auto& topic : file->topics()) {
            for (const auto& block : topic.blocks) {
                const QStringList lines = QString::fromStdString(block.text).split(QLatin1Char('\n'));
                for (const QString& line : lines)
                    QVERIFY2(line.endsWith(QLatin1Char('.')) || line.endsWith(QLatin1Char(':')) ||
                                 line == lines.back(),
                             qPrintable(line));
            }
        }
    }
};

QTEST_MAIN(AppHelpTopicsTest)
#include "app_help_topics_test.moc"
