/*
 * Fills a dialog record's unit code and name, either from a text search of UNIDADE or from the
 * unit register dialog. Both paths end in atribui, which puts the record into edit when it is not
 * already and sets both fields inside runGuarded with the data module's prompt. IncluiUnidade
 * copies the unit only after the register dialog has closed, through a scope guard.
 */
#include "pregao/UnidadeItem.h"

#include <QScopeGuard>

#include "core/ActionGuard.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "registers/TdlgUnidade.h"

namespace {
void atribui(TmodVESTRA& dm, RecordSet& destino, const QVariant& codigo, const QVariant& nome) {
  runGuarded(dm.prompt(), [&] {
    if (!destino.isEditing()) destino.edit();
    destino.setValue(QStringLiteral("CODIGOUNIDADE"), codigo);
    destino.setValue(QStringLiteral("NOMEUNIDADE"), nome);
  });
}
}  // namespace

void PesquisaUnidade(TmodVESTRA& dm, RecordSet& destino) {
  if (!dm.pesquisaTexto) return;
  const PesquisaTextoResultado r = dm.pesquisaTexto(
      QStringLiteral("Pesquisa de Unidade"),
      {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("NOMEUNIDADE")}, QString(),
      QStringLiteral("UNIDADE"), {QStringLiteral("Código"), QStringLiteral("Nome")});
  // With an empty key the record is left as it was.
  if (r.chave.isEmpty()) return;
  atribui(dm, destino, r.chave, r.texto);
}

void IncluiUnidade(TmodVESTRA& dm, QWidget* parent, RecordSet& destino) {
  RecordSet& unidade = dm.cds(QStringLiteral("cdsUnidade"));
  // Also when the dialog ends with an error: the record takes what the unit register holds.
  const auto copia = qScopeGuard([&] {
    if (unidade.isEditing()) unidade.cancel();  // only a saved unit counts
    // A current row exists only when the register holds a unit; after the cancel above that is a
    // saved one.
    if (unidade.isOpen() && unidade.recNo() >= 0)
      atribui(dm, destino, unidade.value(QStringLiteral("CODIGOUNIDADE")),
              unidade.value(QStringLiteral("NOMEUNIDADE")));
    // Closed in every case, so the shared cdsUnidade does not stay open on the unit.
    unidade.close();
  });
  runGuarded(dm.prompt(), [&] {
    unidade.close();
    unidade.setParam(QStringLiteral("P_CODIGOUNIDADE"), QVariant());  // selects no row
    unidade.open();
    TdlgUnidade dialogo(dm, parent);
    dm.ui().exec(dialogo);
  });
}
