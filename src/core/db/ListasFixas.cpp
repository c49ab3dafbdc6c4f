/*
 * Holds the fixed choice lists as static lists built on first use, plus a lookup from number to
 * text. The attribution list is copied from the schema's fixed rows of AMM_TIPOATRIBUICAO, so the
 * choices and the table rows come from one source.
 */
#include "core/db/ListasFixas.h"

#include "core/db/Schema.h"

namespace ListasFixas {

const QStringList& ufs() {
  static const QStringList list = {
      QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
      QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
      QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
      QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
      QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
      QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
      QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
  return list;
}

const QList<QPair<int, QString>>& atribuicoes() {
  static const QList<QPair<int, QString>> list = [] {
    QList<QPair<int, QString>> l;
    // Column 0 of each fixed row is the number and column 1 is the text. The list is read once and
    // keeps the order of the rows.
    for (const QVariantList& row : Schema::fixedRowsOf(QStringLiteral("AMM_TIPOATRIBUICAO"))->rows)
      l.append({row.at(0).toInt(), row.at(1).toString()});
    return l;
  }();
  return list;
}

const QList<QPair<int, QString>>& naturezasCargo() {
  static const QList<QPair<int, QString>> list = {{1, QStringLiteral("Servidor Efetivo")},
                                                  {2, QStringLiteral("Empregado Temporário")},
                                                  {3, QStringLiteral("Cargo em Comissão")},
                                                  {4, QStringLiteral("Agente Político")},
                                                  {99, QStringLiteral("Outra")}};
  return list;
}

// A linear search that returns the first matching number. A number not in the list gives an empty
// string.
QString texto(const QList<QPair<int, QString>>& lista, int numero) {
  for (const auto& [n, t] : lista)
    if (n == numero) return t;
  return QString();
}

}  // namespace ListasFixas
