// Qt's own texts follow the desktop's language: the edit boxes' context menu in Chinese
// on a Chinese desktop, and Qt's English where no translation exists.
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QTest>

namespace shiftpad {

class QtTranslationsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  static void chinese_desktop_gets_chinese_context_menu() {
    QTranslator translator;
    QVERIFY(install_qt_translations(translator, QLocale(QLocale::Chinese, QLocale::China)));
    // The context menu's Copy entry, as QLineEdit asks for it.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("复制(&C)"));
    QCoreApplication::removeTranslator(&translator);
  }

  static void language_without_translation_keeps_english() {
    QTranslator translator;
    QVERIFY(!install_qt_translations(translator, QLocale(QLocale::Zulu)));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
  }
};

}  // namespace shiftpad

QTEST_GUILESS_MAIN(shiftpad::QtTranslationsTest)
#include "qt_translations_test.moc"
