#include "vcl/qt/qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vcl::qt {

void install_toolkit_translations(QApplication& application) {
  // QLocale takes the language from LANGUAGE, LC_ALL, LC_MESSAGES or LANG itself, so the
  // translations need no generated system locale; "qtbase" holds the widgets' texts.
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  translator->setParent(&application);
  QApplication::installTranslator(translator.release());
}

}  // namespace vcl::qt
