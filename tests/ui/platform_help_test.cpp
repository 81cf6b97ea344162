/*
 * Tests the help file parser, keyword lookup, loading from disk, the help viewer window and the F1
 * key binding. The sample text mixes a UTF-8 byte order mark, CRLF and LF line ends, text before
 * the first topic, a keyword padded with spaces, a heading line, paragraphs split by blank lines
 * and an empty topic. The first two tests show how parse and find treat each of these.
 */
#include <QListWidget>
#include <QShortcut>
#include <QTest>
#include <QWidget>

#include "support/temp_folder.h"
#include "ui/platform/help_file.h"
#include "ui/platform/help_key.h"
#include "ui/platform/help_viewer.h"
#include "ui/support/test_platform.h"

using solvendix::ui::HelpBlock;
using solvendix::ui::HelpFile;
using solvendix::ui::HelpViewer;
using Kind = solvendix::ui::HelpBlock::Kind;

namespace {

// Each @@ line opens a topic whose keyword is trimmed, and a # line becomes a heading.
// Neighbouring text lines join with \n into one paragraph. The two blank lines give only one
// paragraph break.
const char* const kSample =
    "\xEF\xBB\xBF"
    "Vorspann ohne Thema\r\n"
    "@@  Kasse \r\n"
    "# Kasse / Bargeld\r\n"
    "Erste Zeile\r\n"
    "zweite Zeile\r\n"
    "\r\n"
    "\r\n"
    "Zweiter Absatz <b>\r\n"
    "@@ Liquidations-Vorschau\n"
    "Nur Text, keine Überschrift.\n"
    "@@ Leer\n";

}  // namespace

class PlatformHelpTest : public QObject {
    Q_OBJECT

private slots:
    void parsesTopicsHeadingsAndParagraphs() {
        const HelpFile file = HelpFile::parse(kSample);
        // Three @@ lines give three topics; the lead-in text before the first one does not form a
        // topic.
        QCOMPARE(file.topics().size(), 3u);
        const auto& kasse = file.topics()[0];
        QCOMPARE(kasse.keyword, std::string("Kasse"));
        const std::vector<HelpBlock> expected{{Kind::Heading, "Kasse / Bargeld"},
                                              {Kind::Paragraph, "Erste Zeile\nzweite Zeile"},
                                              {Kind::Paragraph, "Zweiter Absatz <b>"}};
        QVERIFY(kasse.blocks == expected);
        // title is the heading when the topic has one; topic 1 has no heading and falls back to
        // its keyword.
        QCOMPARE(kasse.title(), std::string("Kasse / Bargeld"));
        QCOMPARE(file.topics()[1].title(), std::string("Liquidations-Vorschau"));
        QVERIFY(file.topics()[2].blocks.empty());
    }

    void findsKeywordsExactlyOrIgnoringCase() {
        const HelpFile file = HelpFile::parse(kSample);
        // find returns the topic index and matches either exactly or without regard to case. An
        // unknown keyword gives npos, and so does an empty one.
        QCOMPARE(file.find("Kasse"), 0u);
        QCOMPARE(file.find("kasse"), 0u);
        QCOMPARE(file.find("LIQUIDATIONS-VORSCHAU"), 1u);
        QCOMPARE(file.find("Kredit"), HelpFile::npos);
        QCOMPARE(file.find(""), HelpFile::npos);
    }

    void reportsAMissingHelpFileInGerman() {
        const solvendix::testing::TempFolder folder;
        // The German error message names only the file name, not the folder it was looked for in.
        const auto missing = HelpFile::load(folder.file("Solvendix.hlp"));
        QVERIFY(!missing);
        QCOMPARE(missing.error().message, std::string("Die Hilfe-Datei Solvendix.hlp wurde nicht gefunden."));

        folder.write("Solvendix.hlp", solvendix::Bytes{'@', '@', ' ', 'H', 'i', 'l', 'f', 'e', '\n'});
        const auto present = HelpFile::load(folder.file("Solvendix.hlp"));
        QVERIFY(present);
        QCOMPARE(present->find("Hilfe"), 0u);
        QCOMPARE(solvendix::ui::unknownHelpKeywordMessage("Kredit"),
                 std::string("Zum Stichwort \"Kredit\" gibt es kein Hilfe-Thema."));
    }

    void viewerShowsTheChosenTopicAndSwitchesFromTheList() {
        // Given 0, the viewer opens on topic 0, Kasse.
        HelpViewer viewer(HelpFile::parse(kSample), 0);
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Solvendix - Hilfe"));
        QCOMPARE(viewer.currentKeyword(), QStringLiteral("Kasse"));
        QVERIFY(viewer.shownText().contains(QStringLiteral("Kasse / Bargeld")));
        QVERIFY(viewer.shownText().contains(QStringLiteral("Zweiter Absatz <b>")));  // shown, not interpreted
        QCOMPARE(viewer.topicList()->count(), 3);

        // Changing the list row on its own is enough to switch the shown topic.
        viewer.topicList()->setCurrentRow(1);
        QCOMPARE(viewer.currentKeyword(), QStringLiteral("Liquidations-Vorschau"));
        QVERIFY(viewer.shownText().startsWith(QStringLiteral("Liquidations-Vorschau")));  // keyword as heading
        QVERIFY(viewer.shownText().contains(QStringLiteral("Nur Text, keine Überschrift.")));
    }

    void f1OpensTheWindowsHelpTopic() {
        solvendix::ui::testing::TestPlatform platform;
        QWidget window;
        solvendix::ui::installHelpKey(&window, platform, QStringLiteral("Kasse"));
        window.show();
        // The shortcut only fires in an active window, so the test waits for activation before
        // pressing F1.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F1);
        // helpKeywords lists the keywords that the F1 key passed on to the platform.
        QCOMPARE(platform.helpKeywords(), QStringList{QStringLiteral("Kasse")});
    }
};

QTEST_MAIN(PlatformHelpTest)
#include "platform_help_test.moc"
