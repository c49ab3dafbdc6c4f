/*
 * Writes fixture rows for pregão tests straight into the tables with one parameterised INSERT per
 * row, through the fixture's database. Later helpers take the keys of rows made by earlier ones:
 * items use unit 'UN' from addBasics, items, sessions and proposals use a pregão from addPregao,
 * bids name a session and a supplier. Values not passed as arguments are fixed in the SQL, such as
 * the same day and 09:00 for sessions, bids and proposals. The helpers return nothing and do not
 * check for existing rows.
 */
#pragma once
#include <QDate>
#include <QTime>
#include <QVariant>

#include "TestFixture.h"

// Fixture rows of pregões, items, sessions and bids, written straight into the tables.
namespace PregaoSeed {

// Single value of a query, with optional named parameters.
inline QVariant scalar(TestFixture& f, const QString& sql, const QVariantMap& p = {}) {
  return f.db().scalar(sql, p);
}

// Unit "UN" and suppliers 1..n, each needed once per database.
inline void addBasics(TestFixture& f, int suppliers = 3) {
  // Calling this twice on one database inserts the same unit key and supplier codes again.
  f.db().exec(
      QStringLiteral("INSERT INTO UNIDADE (CODIGOUNIDADE, NOMEUNIDADE) VALUES ('UN', "
                     "'UNIDADE')"));
  // Supplier i gets "FORNECEDOR i" as both company and trade name, and is active; passing 0
  // suppliers adds only the unit.
  for (int i = 1; i <= suppliers; ++i)
    f.db().exec(
        QStringLiteral("INSERT INTO FORNECEDOR (CODIGOFORNECEDOR, RAZAOSOCIAL, "
                       "NOMEFANTASIA, ATIVO) VALUES (:C, :N, :N, 'S')"),
        {{QStringLiteral("C"), i}, {QStringLiteral("N"), QStringLiteral("FORNECEDOR %1").arg(i)}});
}

// A second buying body, for rows that must stay out of the current body's lists.
inline void addOrgao(TestFixture& f, int codigo) {
  // The new body uses support team 1.
  f.db().exec(QStringLiteral("INSERT INTO ORGAO (CODIGOORGAO, NOMEORGAO, CODIGOEQUIPEAPOIO) "
                             "VALUES (:C, 'OUTRO ORGAO', 1)"),
              {{QStringLiteral("C"), codigo}});
}

// NUMEROPREGAO is the pregão code padded to four digits plus "/2026", so pregão 7 gives
// "0007/2026"; the pregoeiro argument is stored as CODIGOEQUIPEAPOIO.
inline void addPregao(TestFixture& f, int orgao, int pregao, int situacao = 1, int pregoeiro = 1) {
  f.db().exec(
      QStringLiteral("INSERT INTO PREGAO (CODIGOORGAO, CODIGOPREGAO, "
                     "CODIGOSITUACAOPREGAO, HORAPREGAO, NUMEROPREGAO, "
                     "CODIGOEQUIPEAPOIO, OBJETO, CODIGOMODALIDADE)\n"
                     "  VALUES (:O, :P, :S, '09:00', :N, :E, 'OBJETO', 1)"),
      {{QStringLiteral("O"), orgao},
       {QStringLiteral("P"), pregao},
       {QStringLiteral("S"), situacao},
       {QStringLiteral("N"), QStringLiteral("%1/2026").arg(pregao, 4, 10, QLatin1Char('0'))},
       {QStringLiteral("E"), pregoeiro}});
}

// The item is named "ITEM n" with unit 'UN', is not composite, and uses quote type 1; quantity
// defaults to 1 and reference price to 10.
inline void addItem(TestFixture& f, int orgao, int pregao, int item, const QString& situacao,
                    double quantidade = 1, double referencia = 10) {
  f.db().exec(QStringLiteral("INSERT INTO PREGAOITEM (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                             "QUANTIDADE, CODIGOUNIDADE, PRECOREFERENCIA, NOMEBASICO, "
                             "SITUACAOITEM, ITEMCOMPOSTO, TIPOCOTACAO)\n"
                             "  VALUES (:O, :P, :I, :Q, 'UN', :R, :N, :S, 'N', 1)"),
              {{QStringLiteral("O"), orgao},
               {QStringLiteral("P"), pregao},
               {QStringLiteral("I"), item},
               {QStringLiteral("Q"), quantidade},
               {QStringLiteral("R"), referencia},
               {QStringLiteral("N"), QStringLiteral("ITEM %1").arg(item)},
               {QStringLiteral("S"), situacao}});
}

// The session date and start time are fixed, so bids left at their default date and hour fall on
// the session's day.
inline void addSessao(TestFixture& f, int orgao, int pregao, int item, int sessao,
                      const QString& situacao) {
  f.db().exec(QStringLiteral("INSERT INTO PREGAOSESSAO (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                             "CODIGOSESSAO, SITUACAOSESSAO, DATASESSAO, HORAINICIO)\n"
                             "  VALUES (:O, :P, :I, :S, :SS, '2026-03-02', '09:00')"),
              {{QStringLiteral("O"), orgao},
               {QStringLiteral("P"), pregao},
               {QStringLiteral("I"), item},
               {QStringLiteral("S"), sessao},
               {QStringLiteral("SS"), situacao}});
}

// Round and session are separate keys, so one item can have bids in several sessions, as
// tst_ataassistente's item 1 does.
inline void addLance(TestFixture& f, int orgao, int pregao, int item, int sessao, int rodada,
                     int fornecedor, double valor, const QString& situacao,
                     const QTime& hora = QTime(9, 0), const QDate& data = QDate(2026, 3, 2)) {
  f.db().exec(QStringLiteral("INSERT INTO PREGAOLANCE (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                             "CODIGORODADA, CODIGOFORNECEDOR, CODIGOSESSAO, DATALANCE, "
                             "HORALANCE, VALORLANCE, SITUACAOLANCE)\n"
                             "  VALUES (:O, :P, :I, :R, :F, :S, :D, :H, :V, :SL)"),
              {{QStringLiteral("O"), orgao},
               {QStringLiteral("P"), pregao},
               {QStringLiteral("I"), item},
               {QStringLiteral("R"), rodada},
               {QStringLiteral("F"), fornecedor},
               {QStringLiteral("S"), sessao},
               {QStringLiteral("D"), data},
               {QStringLiteral("H"), hora},
               {QStringLiteral("V"), valor},
               {QStringLiteral("SL"), situacao}});
}

// A written proposal of the supplier for the item, with its brand.
inline void addProposta(TestFixture& f, int orgao, int pregao, int item, int fornecedor,
                        const QString& marca, double valor = 10, int representante = 1) {
  // The supplier code fills both CODIGOFORNECEDOR and CODIGOPROPOSTA, so each supplier has at most
  // one proposal per item here; the situation is always 1.
  f.db().exec(QStringLiteral("INSERT INTO PREGAOPROPOSTA (CODIGOORGAO, CODIGOPREGAO, CODIGOITEM, "
                             "CODIGOFORNECEDOR, CODIGOPROPOSTA, VALORPROPOSTA, DATAPROPOSTA, "
                             "HORAPROPOSTA, CODIGOREPRESENTANTE, SITUACAOPROPOSTA, NOMEMARCA)\n"
                             "  VALUES (:O, :P, :I, :F, :F, :V, '2026-03-02', '09:00', :R, 1, :M)"),
              {{QStringLiteral("O"), orgao},
               {QStringLiteral("P"), pregao},
               {QStringLiteral("I"), item},
               {QStringLiteral("F"), fornecedor},
               {QStringLiteral("V"), valor},
               {QStringLiteral("R"), representante},
               {QStringLiteral("M"), marca}});
}

}  // namespace PregaoSeed
