/*
 * Wires the register screens into the data module at start-up. install adds calculated certificate
 * status fields to the supplier record set and installs the search dialogs. It then registers a
 * maintenance dialog factory for each list name and hooks the audit-court identifier prompt into
 * SchemaUpgrade. The factories and the calculation lambda capture dm by reference, so the data
 * module must outlive them.
 */
#include "registers/RegistersSetup.h"

#include <QScopeGuard>

#include "core/Clock.h"
#include "core/db/CampoCalculado.h"
#include "core/db/RecordSet.h"
#include "core/db/SchemaUpgrade.h"
#include "core/db/TmodVESTRA.h"
#include "core/Prompt.h"
#include "registers/CertificadoStatus.h"
#include "registers/RegisterCatalogue.h"
#include "registers/SearchDialogs.h"
#include "registers/TdlgClasse.h"
#include "registers/TdlgEquipeApoio.h"
#include "registers/TdlgFornecedor.h"
#include "registers/TdlgOrgao.h"
#include "registers/TdlgProduto.h"
#include "registers/TdlgRepresentante.h"
#include "registers/TdlgUnidade.h"

namespace {
const QString kInss = QStringLiteral("SITUACAO_INSS");
const QString kFgts = QStringLiteral("SITUACAO_FGTS");

// Builds a 20-character calculated text field whose label is its own name.
FieldDef statusField(const QString& name) {
  FieldDef f = campoCalculado(name, FieldType::String, 20);
  f.label = name;
  return f;
}

QString situacaoDe(const RecordSet& rs, int row, const QString& numero, const QString& validade) {
  return CertificadoStatus::situacao(rs.value(row, numero).toString(),
                                     rs.value(row, validade).toDate(), Clock::today());
}
}  // namespace

namespace Registers {

void installSupplierFields(TmodVESTRA& dm) {
  RecordSet& rs = dm.cds(QStringLiteral("cdsFornecedor"));
  // Returns at once if the INSS field already exists, which is what makes a repeated call change
  // nothing.
  if (rs.findField(kInss)) return;
  rs.addField(statusField(kInss));
  rs.addField(statusField(kFgts));
  // Chains onto any existing handler: for each row, the earlier handler runs first, then both
  // statuses are computed from the certificate number and validity date against today.
  auto previous = rs.onCalcFields;
  rs.onCalcFields = [previous](RecordSet& r, int row) {
    if (previous) previous(r, row);
    r.setCalculated(row, kInss,
                    situacaoDe(r, row, QStringLiteral("NRCERTIFREGULARINSS"),
                               QStringLiteral("DTVALCERTIFREGULARINSS")));
    r.setCalculated(row, kFgts,
                    situacaoDe(r, row, QStringLiteral("NRCERTIFREGULARFGTS"),
                               QStringLiteral("DTVALCERTIFREGULARFGTS")));
  };
}

namespace {
template <typename Dialog>
void dialogOf(TmodVESTRA& dm, const char* list) {
  // The factory captures dm by reference and creates a new dialog on every call.
  RegisterCatalogue::setDialog(QString::fromLatin1(list), [&dm](QWidget* parent) -> TdlgCadastro* {
    return new Dialog(dm, parent);
  });
}

// The audit-court upgrade asks for the body's identifier in the buying-body dialog itself.
void askIdentifierInBodyDialog(TmodVESTRA& dm) {
  // Opens body 1 alone through P_CODIGOORGAO, puts it in edit mode and opens the body dialog. The
  // scope guard cancels a pending edit and closes the record set on every exit, including a throw.
  RecordSet& rs = dm.cds(QStringLiteral("cdsOrgao"));
  rs.close();
  rs.setParam(QStringLiteral("P_CODIGOORGAO"), 1);
  rs.open();
  const auto closeAgain = qScopeGuard([&rs] {
    if (rs.isEditing()) rs.cancel();
    rs.close();
  });
  if (rs.isEmpty()) return;  // no body 1: nothing to edit
  rs.edit();
  dm.prompt().inform(
      QStringLiteral("É necessário inserir o IDENTIFICADOR DE PESSOA junto ao TCE/PR!\r"
                     "Caso a UF seja diferente de PR deixe este campo em branco!"));
  openOrgaoForAuditCourt(dm);
}
}  // namespace

void install(TmodVESTRA& dm) {
  installSupplierFields(dm);
  installSearchDialogs(dm);
  dialogOf<TdlgOrgao>(dm, "TbrwOrgao");
  dialogOf<TdlgEquipeApoio>(dm, "TbrwEquipeApoio");
  dialogOf<TdlgFornecedor>(dm, "TbrwFornecedor");
  dialogOf<TdlgRepresentante>(dm, "TbrwRepresentante");
  dialogOf<TdlgUnidade>(dm, "TbrwUnidade");
  dialogOf<TdlgClasse>(dm, "TbrwClasse");
  dialogOf<TdlgProduto>(dm, "TbrwProduto");
  SchemaUpgrade::askAuditCourtIdentifier = askIdentifierInBodyDialog;
}

}  // namespace Registers
