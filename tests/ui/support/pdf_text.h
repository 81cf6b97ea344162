#pragma once
// Reading a printed PDF back with poppler's command-line tools (poppler-utils).
//
//     const PdfText pdf = readPdf(path);
//     QCOMPARE(pdf.pages.size(), 2);
//     QVERIFY(pdf.pages[0].contains("Seite: 1 von 2"));

#include <QString>
#include <QStringList>

namespace solvendix::ui::testing {

struct PdfText {
    QStringList pages;  // the text of each page, laid out as on paper (pdftotext -layout)
    QString info;       // pdfinfo's report: title, page size, ...
    QString fonts;      // pdffonts' list of the fonts used
};

// Fails the running test when the tools are missing or the file is no PDF.
PdfText readPdf(const QString& path);

}  // namespace solvendix::ui::testing
