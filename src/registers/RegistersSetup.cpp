#include "registers/RegistersSetup.h"

#include "core/Clock.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "registers/CertificadoStatus.h"

namespace {
const QString kInss = QStringLiteral("SITUACAO_INSS");
const QString kFgts = QStringLiteral("SITUACAO_FGTS");

FieldDef statusField(const QString& name) {
  FieldDef f;
  f.name = name;
  f.label = name;
  f.type = FieldType::String;
  f.size = 20;
  f.calculated = true;
  f.inKey = f.inWhere = f.inUpdate = false;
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
  if (rs.findField(kInss)) return;
  rs.addField(statusField(kInss));
  rs.addField(statusField(kFgts));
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

}  // namespace Registers
