#pragma once

#include <QLocale>
#include <QTranslator>

namespace shiftpad {

// Loads Qt's own translations (qtbase: the edit boxes' context menu, the message box's
// button) for `locale` from Qt's translations folder into `translator` and installs it.
// Returns false, and leaves Qt's English, when the desktop's language has none.
bool install_qt_translations(QTranslator& translator, const QLocale& locale = QLocale::system());

}  // namespace shiftpad
