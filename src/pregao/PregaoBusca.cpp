/*
 * Describes the pregão register list for the list window and the search dialog, and supplies the
 * pieces the search panel adds to it. lista fills a RegisterList whose base condition keeps only
 * the logged-in body's pregões. The dialog variant joins the body and situation tables; the list
 * variant shows hour and situation columns instead. calculaSituacao attaches the calculated field
 * SituacaoPregao, filled row by row through nomeSituacao, which the list grid displays. condicoes
 * and valores should be built from the same Filtros so that every parameter named in the
 * conditions gets a value.
 */
#include "pregao/PregaoBusca.h"

#include "core/db/CampoCalculado.h"
#include "core/db/RecordSet.h"
#include "core/db/TmodVESTRA.h"

namespace PregaoBusca {

RegisterList lista(TmodVESTRA& dm, bool dialogoPesquisa) {
  RegisterList l;
  // The class name and caption are the only fields besides columns, joins and grid that differ
  // between the two callers.
  l.className =
      dialogoPesquisa ? QStringLiteral("dlgPesquisaPregao") : QStringLiteral("TbrwPregao");
  l.caption = dialogoPesquisa ? QStringLiteral("Pesquisa de Pregão") : QStringLiteral("Pregão");
  l.table = QStringLiteral("PREGAO");
  l.key = QStringLiteral("CODIGOPREGAO");
  l.keyTest = KeyTest::Equality;
  // Extra conditions from condicoes begin with "  AND", so they are meant to be appended after
  // this base condition.
  l.baseCondition = QStringLiteral("  PREGAO.CODIGOORGAO = :P_CODIGOORGAO");
  // The body code is bound from the login, so each search is limited to the current body.
  l.baseParams = {{QStringLiteral("P_CODIGOORGAO"), dm.login.codigoOrgao}};
  if (dialogoPesquisa) {
    // Every entry but the last ends with a comma; a new column keeps that pattern, or the
    // generated SELECT breaks.
    l.selectColumns = {QStringLiteral("  PREGAO.*,"),
                       QStringLiteral("  ORGAO.NOMEORGAO,"),
                       QStringLiteral("  ORGAO.NOMESECRETARIA,"),
                       QStringLiteral("  EQUIPEAPOIO.NOMEEQUIPEAPOIO,"),
                       QStringLiteral("  EQUIPEAPOIO.CNPJCPF,"),
                       QStringLiteral("  SITUACAOPREGAO.NOMESITUACAOPREGAO,"),
                       QStringLiteral("  MODALIDADE.NOMEMODALIDADE")};
    l.joins = {
        QStringLiteral("  LEFT JOIN ORGAO ON ORGAO.CODIGOORGAO = PREGAO.CODIGOORGAO"),
        QStringLiteral(
            "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = PREGAO.CODIGOEQUIPEAPOIO"),
        QStringLiteral("  LEFT JOIN SITUACAOPREGAO ON SITUACAOPREGAO.CODIGOSITUACAOPREGAO = "
                       "PREGAO.CODIGOSITUACAOPREGAO"),
        QStringLiteral(
            "  LEFT JOIN MODALIDADE ON MODALIDADE.CODIGOMODALIDADE = PREGAO.CODIGOMODALIDADE")};
  } else {
    l.selectColumns = {QStringLiteral("  PREGAO.*,"),
                       QStringLiteral("  EQUIPEAPOIO.NOMEEQUIPEAPOIO,"),
                       QStringLiteral("  MODALIDADE.NOMEMODALIDADE")};
    l.joins = {
        QStringLiteral(
            "  LEFT JOIN EQUIPEAPOIO ON EQUIPEAPOIO.CODIGOEQUIPEAPOIO = PREGAO.CODIGOEQUIPEAPOIO"),
        QStringLiteral(
            "  LEFT JOIN MODALIDADE ON MODALIDADE.CODIGOMODALIDADE = PREGAO.CODIGOMODALIDADE")};
  }
  // The order of these entries is the order of the panel's combo, so index 0 is the code and index
  // 1 is the pregão number.
  l.chooser = {{QStringLiteral("Código do Pregão"), QStringLiteral("CODIGOPREGAO"), {}},
               {QStringLiteral("Número do Pregão"), QStringLiteral("NUMEROPREGAO"), {}},
               {QStringLiteral("Número do Processo"), QStringLiteral("NUMEROPROCESSO"), {}},
               {QStringLiteral("Objeto"),
                QStringLiteral("OBJETO"),
                {QStringLiteral("  PREGAO.CODIGOPREGAO")}}};
  // Index 1 opens the panel on "Número do Pregão", one of the fields that allow "Em partes".
  l.preselected = 1;
  l.grid = {{QStringLiteral("CODIGOPREGAO"), QStringLiteral("Pregao"), 60},
            {QStringLiteral("NOMEMODALIDADE"), QStringLiteral("Modalidade"), 140},
            {QStringLiteral("NUMEROPREGAO"), QStringLiteral("Nº Pregao"), 90},
            {QStringLiteral("DATAPREGAO"), QStringLiteral("Data"), 80}};
  // The hour column is added only to the list. It sits between date and process, so it is inserted
  // here rather than appended at the end.
  if (!dialogoPesquisa)
    l.grid << GridColumn{QStringLiteral("HORAPREGAO"), QStringLiteral("Hora"), 70};
  l.grid << GridColumn{QStringLiteral("NUMEROPROCESSO"), QStringLiteral("Processo"), 100}
         << GridColumn{QStringLiteral("NOMEEQUIPEAPOIO"), QStringLiteral("Pregoeiro"), 220};
  // SituacaoPregao matches the field that calculaSituacao adds, so the list's record set needs
  // that call before this column can show values.
  if (!dialogoPesquisa)
    l.grid << GridColumn{QStringLiteral("SituacaoPregao"), QStringLiteral("Situação"), 90};
  l.recordSet = QStringLiteral("cdsPregao");
  // After an edit the row takes what the window changed; the auctioneer's code too, so that the
  // next access check of the row is made against the current auctioneer.
  l.refreshed = {QStringLiteral("CODIGOPREGAO"),
                 QStringLiteral("DATAPREGAO"),
                 QStringLiteral("HORAPREGAO"),
                 QStringLiteral("NUMEROPROCESSO"),
                 QStringLiteral("NUMEROPREGAO"),
                 QStringLiteral("CODIGOSITUACAOPREGAO"),
                 QStringLiteral("CODIGOEQUIPEAPOIO"),
                 QStringLiteral("NOMEEQUIPEAPOIO"),
                 QStringLiteral("OBJETO"),
                 QStringLiteral("CODIGOMODALIDADE"),
                 QStringLiteral("NOMEMODALIDADE")};
  l.waitMessage = QStringLiteral("Cadastro de Pregão");
  return l;
}

// A null code, and any code outside 1 to 4, gives an empty name. For example 3 gives "Encerrado",
// while a non-numeric value converts to 0 and gives nothing.
QString nomeSituacao(const QVariant& codigo) {
  if (codigo.isNull()) return QString();
  switch (codigo.toInt()) {
    case 1:
      return QStringLiteral("Andamento");
    case 2:
      return QStringLiteral("Recurso");
    case 3:
      return QStringLiteral("Encerrado");
    case 4:
      return QStringLiteral("Cancelado");
    default:
      return QString();
  }
}

void calculaSituacao(RecordSet& rs) {
  // The field is added only when missing, so calling this twice does not duplicate the column. The
  // handler assignment below replaces any earlier one either way.
  if (!rs.findField(QStringLiteral("SituacaoPregao"))) {
    rs.addField(campoCalculado(QStringLiteral("SituacaoPregao"), FieldType::String, 20));
  }
  // Each row's SituacaoPregao is recomputed from its CODIGOSITUACAOPREGAO whenever the record set
  // calculates fields.
  rs.onCalcFields = [](RecordSet& r, int row) {
    r.setCalculated(row, QStringLiteral("SituacaoPregao"),
                    nomeSituacao(r.value(row, QStringLiteral("CODIGOSITUACAOPREGAO"))));
  };
}

// For pregoeiro 5 with periodo on, this yields two lines and valores yields three keys; with
// pregoeiro 0 and periodo off, both are empty.
QStringList condicoes(const Filtros& f) {
  QStringList lines;
  if (f.pregoeiro != 0)
    lines << QStringLiteral("  AND PREGAO.CODIGOEQUIPEAPOIO = :P_CODIGOEQUIPEAPOIO");
  if (f.periodo) lines << QStringLiteral("  AND PREGAO.DATAPREGAO BETWEEN :P_DTINI AND :P_DTFIM");
  return lines;
}

QVariantMap valores(const Filtros& f) {
  QVariantMap v;
  if (f.pregoeiro != 0) v.insert(QStringLiteral("P_CODIGOEQUIPEAPOIO"), f.pregoeiro);
  // The dates are bound only with the period on, matching the BETWEEN line in condicoes.
  if (f.periodo) {
    v.insert(QStringLiteral("P_DTINI"), f.inicio);
    v.insert(QStringLiteral("P_DTFIM"), f.fim);
  }
  return v;
}

}  // namespace PregaoBusca
