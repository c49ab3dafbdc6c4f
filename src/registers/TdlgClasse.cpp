/*
 * Builds the class maintenance dialog over the record set cdsClasse. Five text editors go on a
 * three-row grid, the record band follows the class name, and the record set is handed to the base
 * dialog once everything is bound to it.
 */
#include "registers/TdlgClasse.h"

#include <QLabel>

#include "core/db/TmodVESTRA.h"
#include "registers/PainelCampos.h"

TdlgClasse::TdlgClasse(TmodVESTRA& dm, QWidget* parent) : TdlgCadastro(dm, parent) {
  setObjectName(QStringLiteral("dlgClasse"));
  setCaption(QStringLiteral("Classe"));
  RecordSet& rs = dm.cds(QStringLiteral("cdsClasse"));
  PainelCampos p(dataPanel(), rs, dm.prompt());
  p.texto(QStringLiteral("Código"), QStringLiteral("CODIGOCLASSE"), 0, 0);
  p.texto(QStringLiteral("Nome"), QStringLiteral("NOMECLASSE"), 1, 0, 3);
  p.texto(QStringLiteral("Tipo"), QStringLiteral("TIPOCLASSE"), 2, 0);
  p.texto(QStringLiteral("Grupo"), QStringLiteral("GRUPOCLASSE"), 2, 1);
  p.texto(QStringLiteral("Sub-grupo"), QStringLiteral("SUBGRUPOCLASSE"), 2, 2);
  // The lambda holds rs by reference and reads NOMECLASSE of whatever row is current each time it
  // is called.
  PainelCampos::acompanha(recordBand(), rs,
                          [&rs] { return rs.asString(QStringLiteral("NOMECLASSE")); });
  setRecordSet(rs);
}
