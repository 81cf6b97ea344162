/*
 * Makes German the default locale and installs Qt's German qtbase translation from Qt's
 * translations folder into the application.
 */
#include "ui/platform/german_qt_texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace solvendix::ui {

bool installGermanQtTexts(QApplication& application) {
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto translator = std::make_unique<QTranslator>();
    // The locale stays German even when the translation is missing; the unused translator is then
    // freed by the unique_ptr.
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setParent(&application);
    QApplication::installTranslator(translator.release());
    return true;
}

}  // namespace solvendix::ui
