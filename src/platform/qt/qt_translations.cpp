/*
 * Loads Qt's qtbase catalogue for the given locale from Qt's translations folder and installs it
 * only when the load succeeded.
 */
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace shiftpad {

bool install_qt_translations(QTranslator& translator, const QLocale& locale) {
  if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  // Qt keeps the translator's address, so it must outlive its installation.
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace shiftpad
