/*
 * Installs or removes one translator for Qt's German texts. It is found again on each call by its
 * object name among the application's direct children, so repeated calls add at most one.
 */
#include "window/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace korvane {

namespace {
const char* const kTranslatorName = "korvane-qtbase";
}

void QtTranslation::Apply(char langCode) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr)
    return;
  auto* installed =
      app->findChild<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly);
  if (langCode == 'D') {
    if (installed != nullptr)
      return;
    auto* translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(kTranslatorName));
    // A Windows installation carries Qt's translations in its own folder beside the
    // program; elsewhere they are Qt's installed ones.
    if (translator->load(QStringLiteral("qtbase_de"), QCoreApplication::applicationDirPath() +
                                                          QStringLiteral("/translations")) ||
        translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(translator);
    } else {
      // Neither folder held the file: the translator is dropped and Qt's built-in English texts
      // stay.
      delete translator;
    }
  } else if (installed != nullptr) {
    QCoreApplication::removeTranslator(installed);
    // Any code other than 'D' takes an installed German translator out; it is removed from the
    // application before it is deleted.
    delete installed;
  }
}

}  // namespace korvane
