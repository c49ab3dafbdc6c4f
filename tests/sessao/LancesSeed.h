#pragma once
#include <QSqlQuery>
#include <QStringList>

#include "../pregao/PregaoSeed.h"
#include "sessao/MotorLances.h"

// Fixture rows of the bidding of one item: proposals, and the stored bids read back.
namespace LancesSeed {

// Suppliers 1..n with proposals at the given values, each with its representative "REP i"
// (code 10 + i); those listed in meepp are small businesses (ME/EPP). One pregão, item 1 "AN"
// of the given quotation type with session 1 "AN".
inline SessaoDeLances propostas(TestFixture& f, const QList<double>& valores, int tipo = 1,
                                const QList<int>& meepp = {}) {
  PregaoSeed::addBasics(f, int(valores.size()));
  PregaoSeed::addPregao(f, 1, 1);
  PregaoSeed::addItem(f, 1, 1, 1, QStringLiteral("AN"));
  f.db().exec(QStringLiteral("UPDATE PREGAOITEM SET TIPOCOTACAO = :T"), {{"T", tipo}});
  PregaoSeed::addSessao(f, 1, 1, 1, 1, QStringLiteral("AN"));
  for (int i = 1; i <= valores.size(); ++i) {
    f.db().exec(QStringLiteral("UPDATE FORNECEDOR SET MEEPP = :M WHERE CODIGOFORNECEDOR = :F"),
                {{"M", meepp.contains(i) ? "S" : "N"}, {"F", i}});
    f.db().exec(QStringLiteral("INSERT INTO REPRESENTANTE (CODIGOREPRESENTANTE, "
                               "NOMEREPRESENTANTE, CNPJCPF) VALUES (:R, :N, :R)"),
                {{"R", 10 + i}, {"N", QStringLiteral("REP %1").arg(i)}});
    f.db().exec(QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                               "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, "
                               "HORAPROPOSTA, CODIGOREPRESENTANTE, SITUACAOPROPOSTA) VALUES (1, 1, "
                               "1, :F, :F, :V, '2026-03-10', '09:00', :R, 1)"),
                {{"F", i}, {"V", valores.at(i - 1)}, {"R", 10 + i}});
  }
  SessaoDeLances s;
  s.item.orgao = 1;
  s.item.pregao = 1;
  s.item.item = 1;
  s.item.tipoCotacao = tipo;
  s.sessao = 1;
  return s;
}

// The stored bids in the grid's order, "r<round> f<supplier> <value> <situation> <marker>"
// (nothing after the situation when the call marker is empty).
inline QStringList lances(TestFixture& f) {
  QStringList out;
  QSqlQuery q = f.dm().freeQuery(
      "SELECT CODIGORODADA, CODIGOFORNECEDOR, VALORLANCE, SITUACAOLANCE, "
      "COALESCE(CHAMOUEMPATEFICTO, '') FROM PREGAOLANCE ORDER BY CODIGORODADA, DATALANCE, "
      "HORALANCE, CODIGOFORNECEDOR");
  while (q.next())
    out << QStringLiteral("r%1 f%2 %3 %4 %5")
               .arg(q.value(0).toInt())
               .arg(q.value(1).toInt())
               .arg(q.value(2).toDouble())
               .arg(q.value(3).toString(), q.value(4).toString())
               .trimmed();
  return out;
}

}  // namespace LancesSeed
