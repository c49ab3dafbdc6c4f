/*
 * Builds one finished pregão on the fixture's database by calling the PregaoSeed helpers and then
 * adjusting their rows with plain SQL through one exec wrapper. The UPDATE statements on
 * suppliers, the pregão, items and proposals each follow the helper call that inserts the rows
 * they change. Moving one of them above its helper would leave the row as the helper wrote it.
 */
#pragma once
#include <QDate>

#include "../pregao/PregaoSeed.h"
#include "TestFixture.h"

// A closed pregão of body 1 ("0012/2005", opened 2005-03-07) ready for the audit-court export:
// audit-court identity 1234; three credentialed suppliers (a CNPJ with its registration, a CPF,
// a bare CNPJ); item 1 awarded to supplier 1, supplier 2's proposal disqualified, supplier 3
// without a proposal; item 2 described on two lines and supplier 3's proposal;
// the auctioneer (member 1) and member 2 in the support team.
namespace SimamSeed {

// Runs the statement on the fixture's connection; the default empty map suits statements without
// placeholders.
inline void exec(TestFixture& f, const QString& sql, const QVariantMap& p = {}) {
  f.db().exec(sql, p);
}

inline void pregaoFechado(TestFixture& f) {
  using namespace PregaoSeed;
  exec(f, QStringLiteral("UPDATE ORGAO SET AMM_IDPESSOA = '1234' WHERE CODIGOORGAO = 1"));
  // The auctioneer gets the same CPF that supplier 2 receives below, so one document number
  // appears both as a team member and as a supplier.
  exec(f, QStringLiteral("UPDATE EQUIPEAPOIO SET CNPJCPF = '11144477735' WHERE "
                         "CODIGOEQUIPEAPOIO = 1"));
  // Member 2 is not an auctioneer; the PREGAOEQUIPEAPOIO row inserted below is what puts it in
  // this pregão's support team.
  exec(f, QStringLiteral("INSERT INTO EQUIPEAPOIO (CODIGOEQUIPEAPOIO, NOMEEQUIPEAPOIO, CNPJCPF, "
                         "PREGOEIRO, ATIVO, ATODESIGNACAO, DATAATODESIGNACAO, IDNATUREZACARGO)\n"
                         "  VALUES (2, 'BRUNO DE APOIO', '22233344405', 'N', 'S', '', "
                         "'2005-01-01', 1)"));
  addBasics(f, 3);
  exec(f, QStringLiteral("UPDATE FORNECEDOR SET CNPJCPF = '12345678000190', IE = '123-4', UF = "
                         "'PR', NRCERTIFREGULARINSS = 'INSS1', DTCERTIFREGULARINSS = "
                         "'2026-01-02' WHERE CODIGOFORNECEDOR = 1"));
  exec(f, QStringLiteral("UPDATE FORNECEDOR SET CNPJCPF = '11144477735', UF = 'SC' WHERE "
                         "CODIGOFORNECEDOR = 2"));
  exec(f, QStringLiteral("UPDATE FORNECEDOR SET CNPJCPF = '98765432000110' WHERE "
                         "CODIGOFORNECEDOR = 3"));
  addPregao(f, 1, 1, 3);
  // The object holds a CR LF and a bar, the characters the export's text fields must replace.
  exec(f, QStringLiteral("UPDATE PREGAO SET DATAPREGAO = '2005-03-07', NUMEROPREGAO = "
                         "'0012/2005', OBJETO = :O, VALORMAXIMO = 1500.5, DATAJULGAMENTO = "
                         "'2005-03-08' WHERE CODIGOPREGAO = 1"),
       {{QStringLiteral("O"), QStringLiteral("Compra de\r\nmaterial | escolar")}});
  exec(f, QStringLiteral("INSERT INTO PREGAOEQUIPEAPOIO (CODIGOORGAO, CODIGOPREGAO, "
                         "CODIGOEQUIPEAPOIO) VALUES (1, 1, 2)"));
  for (int s = 1; s <= 3; ++s)
    exec(f,
         QStringLiteral("INSERT INTO PREGAOFORNECEDOR (CODIGOORGAO, CODIGOPREGAO, "
                        "CODIGOFORNECEDOR, CODIGOREPRESENTANTE, CREDENCIADO, REPRESENTADO) "
                        "VALUES (1, 1, :F, 0, 'S', 'N')"),
         {{QStringLiteral("F"), s}});
  addItem(f, 1, 1, 1, QStringLiteral("AD"), 10, 2.5);
  addItem(f, 1, 1, 2, QStringLiteral("FR"), 1, 1234.5);
  exec(f, QStringLiteral("UPDATE PREGAOITEM SET ESPECIFICACAO = :E WHERE CODIGOITEM = 2"),
       {{QStringLiteral("E"), QStringLiteral("Papel A4\n75 g")}});
  addProposta(f, 1, 1, 1, 1, QStringLiteral("M1"), 2.0, 0);
  addProposta(f, 1, 1, 1, 2, QStringLiteral("M2"), 2.2, 0);
  exec(f, QStringLiteral("UPDATE PREGAOPROPOSTA SET SITUACAOPROPOSTA = 4 WHERE CODIGOITEM = 1 "
                         "AND CODIGOFORNECEDOR = 2"));
  addProposta(f, 1, 1, 2, 3, QStringLiteral("M3"), 1200, 0);
  // Item 2 has only supplier 3's proposal, so this update touches that single row.
  exec(f, QStringLiteral("UPDATE PREGAOPROPOSTA SET SITUACAOPROPOSTA = 2, NRQUANTIDADE = 1, "
                         "DSFORMAPAGAMENTO = '30 DIAS', DTVALIDADEPROPOSTA = '2005-04-01' WHERE "
                         "CODIGOITEM = 2"));
  // The awarding bid repeats supplier 1's proposal value of 2.0.
  addSessao(f, 1, 1, 1, 1, QStringLiteral("AD"));
  addLance(f, 1, 1, 1, 1, 0, 1, 2.0, QStringLiteral("AD"));
}

}  // namespace SimamSeed
