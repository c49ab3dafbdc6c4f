/*
 * A process-wide opener, kept in a function-local static, replaces the desktop's handler once it
 * is set; setting an empty function restores the default.
 */
#include "core/AbreArquivo.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<bool(const QString&)>& abridor() {
  // Built on first use, so it exists before any caller reaches it.
  static std::function<bool(const QString&)> f;
  return f;
}
}  // namespace

bool AbreArquivo(const QString& caminho) {
  if (abridor()) return abridor()(caminho);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void DefineAbridorDeArquivos(std::function<bool(const QString&)> f) { abridor() = std::move(f); }
