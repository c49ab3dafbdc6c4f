/*
 * Unit register dialog. It binds a code field and a wider name field to cdsUnidade and makes the
 * record band show the unit's name. It then hands the record set to the base dialog after the
 * fields are bound.
 */
#include "registers/TdlgUnidade.h"

#include <QLabel>

#include "core/db/TmodVESTRA.h"
#include "registers/PainelCampos.h"

TdlgUnidade::TdlgUnidade(TmodVESTRA& dm, QWidget* parent) : TdlgCadastro(dm, parent) {
  setObjectName(QStringLiteral("dlgUnidade"));
  setCaption(QStringLiteral("Unidade"));
  RecordSet& rs = dm.cds(QStringLiteral("cdsUnidade"));
  PainelCampos p(dataPanel(), rs, dm.prompt());
  p.texto(QStringLiteral("Código"), QStringLiteral("CODIGOUNIDADE"), 0, 0);
  p.texto(QStringLiteral("Nome"), QStringLiteral("NOMEUNIDADE"), 1, 0, 2);
  PainelCampos::acompanha(recordBand(), rs,
                          [&rs] { return rs.asString(QStringLiteral("NOMEUNIDADE")); });
  setRecordSet(rs);
}
