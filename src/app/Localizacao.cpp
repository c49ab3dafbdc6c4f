/*
 * Sets pt-BR as the default locale and the window icon, and installs Qt's pt-BR translator only
 * when its catalogue loads.
 */
#include "app/Localizacao.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Localizacao {

bool install(QApplication& app) {
  const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(brasil);
  app.setWindowIcon(QIcon(QStringLiteral(":/vestra/vestra.png")));

  // qt_pt_BR gathers the catalogues of Qt's modules (qtbase: dialogs, menus, print support).
  auto* translator = new QTranslator(&app);
  // Looks for qt_pt_BR in Qt's translations path; the translator is owned by app, and is deleted
  // at once when loading fails.
  const bool loaded = translator->load(brasil, QStringLiteral("qt"), QStringLiteral("_"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (loaded)
    app.installTranslator(translator);
  else
    delete translator;
  return loaded;
}

}  // namespace Localizacao
