/*
 * Adds calculated columns to the pregão item and product-sheet record sets and a check on the
 * item's kind of quotation. New fields go in through acrescenta, which skips a field already
 * present and closes the set before adding. The presence of PRECOTOTAL or VALORTOTAL marks a set
 * as already set up. Each onCalcFields handler fills its columns for one row from that row's
 * stored values.
 */
#include "pregao/CamposItens.h"

#include "core/Refusal.h"
#include "core/db/CampoCalculado.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"
#include "pregao/ItensPregao.h"

namespace {
// Fields may be added only while the record set is closed.
void acrescenta(RecordSet& rs, const FieldDef& f) {
  // A field already present is left as it is, so repeated calls add no duplicate.
  if (rs.findField(f.name)) return;
  // The set is left closed here.
  rs.close();
  rs.addField(f);
}
}  // namespace

QString NomeSituacaoItem(const QString& codigo) {
  // Exact, case-sensitive match over the seven pairs; the first equal code wins.
  static const QList<QPair<QString, QString>> nomes = {
      {QStringLiteral("AN"), QStringLiteral("Andamento")},
      {QStringLiteral("AD"), QStringLiteral("Adjudicado")},
      {QStringLiteral("RA"), QStringLiteral("Revogar/Anular")},
      {QStringLiteral("RE"), QStringLiteral("Recurso")},
      {QStringLiteral("FR"), QStringLiteral("Fracassado")},
      {QStringLiteral("RP"), QStringLiteral("Repregoando")},
      {QStringLiteral("DS"), QStringLiteral("Deserto")}};
  for (const auto& [c, nome] : nomes)
    if (c == codigo) return nome;
  return QString();
}

void InstalaCamposItens(TmodVESTRA& dm) {
  RecordSet& item = dm.cds(QStringLiteral("cdsPregaoItem"));
  // PRECOTOTAL is the last calculated field added in this block, so finding it means the item set
  // is already set up.
  if (!item.findField(QStringLiteral("PRECOTOTAL"))) {
    acrescenta(item, campoCalculado(QStringLiteral("NomeSituacaoItem"), FieldType::String, 20));
    acrescenta(item, campoCalculado(QStringLiteral("NOMETIPOCOTACAO"), FieldType::String, 30));
    acrescenta(item, campoCalculado(QStringLiteral("PRECOTOTAL"), FieldType::Float));
    item.onCalcFields = [](RecordSet& rs, int row) {
      rs.setCalculated(row, QStringLiteral("NomeSituacaoItem"),
                       NomeSituacaoItem(rs.value(row, QStringLiteral("SITUACAOITEM")).toString()));
      // A TIPOCOTACAO above 1 means the greatest discount wins; 1, 0 or a null value mean the
      // lowest price wins.
      rs.setCalculated(row, QStringLiteral("NOMETIPOCOTACAO"),
                       rs.value(row, QStringLiteral("TIPOCOTACAO")).toInt() > 1
                           ? QStringLiteral("Válido o Maior DESCONTO")
                           : QStringLiteral("Válido o Menor PREÇO"));
      // Example: quantity 10 and reference price 2.5 give 25; a null value counts as 0.
      rs.setCalculated(row, QStringLiteral("PRECOTOTAL"),
                       rs.value(row, QStringLiteral("QUANTIDADE")).toDouble() *
                           rs.value(row, QStringLiteral("PRECOREFERENCIA")).toDouble());
    };
    item.field(QStringLiteral("QUANTIDADE")).label = QStringLiteral("Quantidade");
    item.field(QStringLiteral("CODIGOUNIDADE")).label = QStringLiteral("Unidade");
    item.field(QStringLiteral("NOMEBASICO")).label = QStringLiteral("Nome Básico");
    // The kind of quotation is frozen once the item has a bid.
    RecordSet* rs = &item;
    Database* db = &dm.db();
    item.field(QStringLiteral("TIPOCOTACAO")).validate = [rs, db](const QVariant& v) {
      // A null item number or a type of 0 or less is accepted without looking up bids.
      const QVariant numero = rs->value(QStringLiteral("CODIGOITEM"));
      if (numero.isNull() || v.toInt() <= 0) return;
      // The thrown Refusal rejects the new value.
      if (ItemTemLance(*db, rs->asInt(QStringLiteral("CODIGOPREGAO")), numero.toInt()))
        throw Refusal(MensagemCotacaoComLance());
    };
  }
  RecordSet& produto = dm.cds(QStringLiteral("cdsPregaoItemProduto"));
  if (!produto.findField(QStringLiteral("VALORTOTAL"))) {
    acrescenta(produto, campoCalculado(QStringLiteral("VALORTOTAL"), FieldType::Float));
    produto.onCalcFields = [](RecordSet& rs, int row) {
      // Example: quantity 4 at value 12.5 gives 50; a null value counts as 0.
      rs.setCalculated(row, QStringLiteral("VALORTOTAL"),
                       rs.value(row, QStringLiteral("QUANTIDADE")).toDouble() *
                           rs.value(row, QStringLiteral("VALOR")).toDouble());
    };
  }
}
