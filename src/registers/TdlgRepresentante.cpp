/*
 * Representative register dialog. The constructor lays out the shared channel fields on the data
 * page. The two navigation methods link it with the supplier dialog, each side marked as opened
 * from the other.
 */
#include "registers/TdlgRepresentante.h"

#include <QGridLayout>
#include <QLabel>

#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "registers/PainelCampos.h"
#include "registers/TdlgFornecedor.h"

TdlgRepresentante::TdlgRepresentante(TmodVESTRA& dm, QWidget* parent)
    : TdlgCadastroCanal(dm, CanalRepresentacao::Lado::Representante, parent) {
  PainelCampos painel(paginaDados(), *recordSet(), dm.prompt());
  const int row = montaCampos(painel, 0, camposComuns(QStringLiteral("Nome"), false));
  // Stretching the row after the last field keeps the fields packed at the top of the page.
  painel.grid()->setRowStretch(row, 1);
}

void TdlgRepresentante::abertoDoFornecedor(const QString& razaoSocial) {
  titleBand()->setText(QStringLiteral("Representante") + QStringLiteral(" (Fornecedor: ") +
                       razaoSocial + QStringLiteral(")"));
  setAbertoDoOutro(true);
}

void TdlgRepresentante::abreOutro(RecordSet& outro, bool incluir) {
  TdlgFornecedor dlg(dm(), this);
  dlg.abertoDoRepresentante();
  // The new record is appended before the supplier dialog runs, so that dialog opens on it.
  if (incluir) outro.append();
  dm().ui().exec(dlg);
}
