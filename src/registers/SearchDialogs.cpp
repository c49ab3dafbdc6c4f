#include "registers/SearchDialogs.h"

#include <QApplication>

#include "registers/TdlgPesquisaTexto.h"

namespace Registers {

// Replaces both search operations of the data module with lambdas. Each shows a modal dialog over
// the currently active window and returns its result, capturing dm by reference.
void installSearchDialogs(TmodVESTRA& dm) {
  dm.pesquisa = [&dm](const QString& caption, const QStringList& columns, const QString& where,
                      const QString& table, const QStringList& captions) {
    TdlgPesquisa dlg(dm, caption, columns, where, table, captions, QApplication::activeWindow());
    dm.ui().exec(dlg);
    return dlg.resultado();
  };
  dm.pesquisaTexto = [&dm](const QString& caption, const QStringList& columns, const QString& where,
                           const QString& table, const QStringList& captions) {
    TdlgPesquisaTexto dlg(dm, caption, columns, where, table, captions,
                          QApplication::activeWindow());
    dm.ui().exec(dlg);
    return dlg.resultadoTexto();
  };
}

}  // namespace Registers
